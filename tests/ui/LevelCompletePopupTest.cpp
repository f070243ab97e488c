// The level-complete popup on a game scene: its lines, the counting and the bar, the chest, the
// replay, and what each way out pays.
#include <gtest/gtest.h>

#include <any>
#include <filesystem>

#include "core/GameFixture.h"
#include "engine/platform/Files.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "features/ChestAnimation.h"
#include "features/CoinAnimation_.h"
#include "ui/LevelCompletePopup.h"

namespace game_testing {
namespace {

// The popup is wired by hand on the started game's own scene, so that its data comes from levels
// really played. A test sets packs if it needs other levels, calls Begin, then alternates
// Complete, which plays a level and returns its popup data, with Show, which opens the popup on
// that data and records how it closes.
class LevelCompletePopupTest : public GameFixture {
protected:
    // Must come first in a test and after any change to packs, because Start brings up the game
    // whose element tree receives the popup.
    void Begin() {
        Start();
        engine->Step();
        engine::Element& root = *game->element().parent();
        engine::Element& e = root.CreateChild("LevelCompletePopup");
        popup = &e.AddComponent<LevelCompletePopup>();
        popup->fadeAnimationDuration = 0.25f;
        // Seconds become milliseconds, and the time is the engine's own, so Advance moves the
        // counting along and the results do not depend on how fast the machine runs.
        popup->clockMilliseconds = [this] { return engine->time().time() * 1000.0; };
        auto text = [&e](const char* name) { return &e.CreateChild(name).AddComponent<engine::Text>(); };
        popup->packNameText = text("packName");
        popup->levelText = text("level");
        popup->categoryText = text("category");
        popup->extraWordsText = text("extraWords");
        popup->nextLevelButtonText = text("next");
        popup->gamePointsText = text("points");
        popup->backgroundImage = &e.CreateChild("picture").AddComponent<engine::Image>();
        popup->categoryProgressSlider = &e.CreateChild("slider").AddComponent<engine::Slider>();
        popup->categoryProgressBar = &popup->categoryProgressSlider->element().CreateChild("fill").AddComponent<engine::Image>();
        popup->progress_Bar_Bg = &e.CreateChild("barBg");
        popup->progress_Bar_ = &e.CreateChild("bar");
        popup->progress_Bar_Text = &e.CreateChild("barText");
        popup->categoryCoinPrizeIcon = &e.CreateChild("prize");
        popup->extraWordsCoinMarker = &e.CreateChild("marker");
        engine::Element& chest = e.CreateChild("chest");
        chestAnimation = &chest.AddComponent<ChestAnimation>();
        chestAnimation->chest_Obj = &chest;
        chestAnimation->nextButton = &e.CreateChild("nextButton");
        chestAnimation->collectButton = &e.CreateChild("collect");
        // Hidden at the start, so finding it active later proves that the chest animation turned
        // it on.
        chestAnimation->collectButton->SetActive(false);
        popup->chestAnimation_Reference = chestAnimation;
        // Switched off only once everything is wired; each test then brings it up through Show.
        e.SetActive(false);
    }

    // Completes level (pack 0, category 0, levelIndex) and answers the data the game hands over.
    PopupData Complete(int levelIndex) {
        // Spelling CAT is enough to finish the level, whatever its index, which lets one helper
        // serve all the tests.
        game->StartLevel(0, 0, levelIndex);
        Spell({"CAT"});
        engine->Advance(2.1);  // the game opens the popup two seconds after the level
        EXPECT_EQ(popups->shown.back(), "level_complete");
        return popups->lastData;
    }

    // Clearing closes first means that each check on it covers the latest showing alone, so a list
    // of one entry also proves that the callback ran once.
    void Show(PopupData data) {
        closes.clear();
        popup->Show(std::move(data), [this](bool cancelled, const std::optional<PopupData>& out) {
            // Only a payload of exactly one value is read as an action name; no payload or a
            // longer one is recorded as an empty action. The cast throws if that one value is not
            // a std::string.
            std::string action = out && out->size() == 1 ? std::any_cast<std::string>((*out)[0]) : "";
            closes.push_back((cancelled ? "cancelled " : "") + action);
        });
    }

    LevelCompletePopup* popup = nullptr;
    ChestAnimation* chestAnimation = nullptr;
    std::vector<std::string> closes;
};

TEST_F(LevelCompletePopupTest, LinesInTheLanguageOfTheScene) {
    struct Case {
        const char* language;
        int levelIndex;  // of 3 levels; the last one is the last of the game
        const char* completed;
        const char* next;
    };
    const Case cases[] = {{"EN", 0, "LEVEL 1 COMPLETED", "LEVEL 2"},
                          {"AL", 1, "NIVEAU 2 ABGESCHLOSSEN", "NIVEAU 3"},
                          {"EN", 2, "LEVEL 3 COMPLETED", "HOME"},
                          {"AL", 2, "NIVEAU 3 ABGESCHLOSSEN", "ZUHAUSE"}};
    Begin();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + std::to_string(c.levelIndex));
        // Set before the level is completed and the popup shown, so the whole round runs in this
        // language.
        language->Language = c.language;
        Show(Complete(c.levelIndex));
        EXPECT_EQ(popup->levelText->text(), c.completed);
        EXPECT_EQ(popup->nextLevelButtonText->text(), c.next);
        EXPECT_EQ(popup->packNameText->text(), "PACK0");
        // Closes this showing so that the next case opens the popup afresh.
        popup->OnBackClicked();
    }
}

// The bar runs from 0.095 to 1, so a share s of the category sits at 0.095 + 0.905 * s. Level 1 of
// 10 moves it from share 0 to share 0.1, which is 0.095 to 0.1855. Level 5 of 5 starts at share
// 0.8, which is 0.819, and ends at exactly 1.
TEST(LevelCompletePopupProgress, BarPositionsAroundALevel) {
    EXPECT_FLOAT_EQ(LevelCompletePopup::ProgressBefore(1, 10), 0.095f);
    EXPECT_FLOAT_EQ(LevelCompletePopup::ProgressAfter(1, 10), 0.1855f);
    EXPECT_FLOAT_EQ(LevelCompletePopup::ProgressBefore(5, 5), 0.095f + 0.905f * 0.8f);
    EXPECT_EQ(LevelCompletePopup::ProgressAfter(5, 5), 1.0f);
}

TEST_F(LevelCompletePopupTest, PointsCountUpAndTheBarFillsToThisLevel) {
    packs = SimplePacks({{10}});
    Begin();
    const PopupData data = Complete(0);
    // Entry 2 is the total before this level and entry 3 what the level adds; the label has to
    // travel from the first to the sum of both.
    const int before = std::any_cast<int32_t>(data[2]), awarded = std::any_cast<int32_t>(data[3]);
    ASSERT_EQ(awarded, 3);
    // Removed after the level has ended, so the file found below can only have been written by the
    // showing.
    std::filesystem::remove(game->SaveFilePath());
    Show(data);
    EXPECT_EQ(popup->gamePointsText->text(), std::to_string(before));
    // The first of ten levels starts from share 0 and, once filled, ends at 0.1855.
    EXPECT_FLOAT_EQ(popup->categoryProgressSlider->value(), 0.095f);
    EXPECT_TRUE(engine::Files::Exists(game->SaveFilePath()));  // the popup saves on showing
    EXPECT_EQ(popup->categoryProgressBar->color(), game->packInfos[0].color);
    EXPECT_EQ(popup->categoryText->text(), "PACK0 1 / 10");

    engine->Advance(0.55);  // past the fade and the pause: counting has begun
    const int shown = std::stoi(popup->gamePointsText->text());
    // A range, since the exact number depends on the frame reached: at least one point has been
    // counted and the total is not overshot.
    EXPECT_GE(shown, before + 1);
    EXPECT_LE(shown, before + awarded);
    engine->Advance(2.0);
    EXPECT_EQ(popup->gamePointsText->text(), std::to_string(before + awarded));
    EXPECT_FLOAT_EQ(popup->categoryProgressSlider->value(), 0.1855f);
    // The handle tests false once the animation has run out, which tells a finished count from one
    // that is merely slow.
    EXPECT_FALSE(popup->animationEnumerator);
    EXPECT_TRUE(popup->progress_Bar_->activeSelf());  // not the end of the category: no chest
    EXPECT_TRUE(chestAnimation->nextButton->activeSelf());
}

TEST_F(LevelCompletePopupTest, TheLastLevelOfACategoryFillsTheBarAndOpensTheChest) {
    // Five levels in the first category make index 4 its last. The second category keeps that
    // level from being the last of the game.
    packs = SimplePacks({{5, 1}});
    Begin();
    // The four earlier levels are completed without showing the popup, so only the fifth drives
    // the bar.
    for (int i = 0; i < 4; ++i) Complete(i);
    Show(Complete(4));
    EXPECT_FLOAT_EQ(popup->categoryProgressSlider->value(), 0.095f + 0.905f * 0.8f);
    engine->Advance(1.55);  // fade, pause, points and bar
    EXPECT_EQ(popup->categoryProgressSlider->value(), 1.0f);
    EXPECT_TRUE(popup->progress_Bar_->activeSelf());  // the bar waits half a second first
    // This brings the time since Show to 2.15 seconds, past the half-second wait, when the three
    // parts of the bar give way to the chest.
    engine->Advance(0.6);
    EXPECT_FALSE(popup->progress_Bar_->activeSelf());
    EXPECT_FALSE(popup->progress_Bar_Bg->activeSelf());
    EXPECT_FALSE(popup->progress_Bar_Text->activeSelf());
    EXPECT_FALSE(chestAnimation->nextButton->activeSelf());  // the chest is opening
    engine->Advance(3.0);
    EXPECT_TRUE(chestAnimation->collectButton->activeSelf());
}

TEST_F(LevelCompletePopupTest, AReplayShowsNoBarCountsNothingAndDoesNotSave) {
    Begin();
    Complete(0);
    // The same level a second time; entry 1 of the data is the flag that marks a replay.
    const PopupData replay = Complete(0);
    ASSERT_TRUE(std::any_cast<bool>(replay[1]));
    // Deleted after both completions, so the check at the end concerns the showing alone.
    std::filesystem::remove(game->SaveFilePath());
    Show(replay);
    EXPECT_FALSE(popup->categoryProgressSlider->element().activeSelf());
    EXPECT_FALSE(popup->categoryText->element().activeSelf());
    EXPECT_FALSE(popup->extraWordsText->element().activeSelf());
    EXPECT_FALSE(popup->animationEnumerator);
    engine->Advance(2.0);
    // With no count to run, the label holds the game's current total.
    EXPECT_EQ(popup->gamePointsText->text(), std::to_string(game->GamePoints));
    EXPECT_FALSE(engine::Files::Exists(game->SaveFilePath()));
}

TEST_F(LevelCompletePopupTest, EachWayOutPaysItsRewardOnce) {
    Begin();
    const int price = economy->LevelComplete_Price;

    Show(Complete(0));
    int coins = game->Coins;
    // An unsuccessful video neither pays nor closes, which leaves the player free to try again or
    // choose the other button.
    popup->watch_Video_x3_(false);  // a failed or skipped video
    engine->Advance(3.0);
    EXPECT_EQ(game->Coins, coins);
    EXPECT_TRUE(popup->isShowing);
    EXPECT_TRUE(closes.empty());

    popup->watch_Video_x3_(true);
    popup->OnPlayNextClicked_();  // a second tap while the coins fly pays nothing more
    // The threefold reward is added at once, before the coins have flown, and the second tap adds
    // no single price on top. The popup itself closes only later, within the 2.1 seconds advanced
    // next.
    EXPECT_EQ(game->Coins, coins + 3 * price);
    engine->Advance(2.1);
    EXPECT_EQ(closes, std::vector<std::string>{"play_next"});

    Show(Complete(1));
    coins = game->Coins;
    // Without the video the same exit pays the price once and reports the same action.
    popup->OnPlayNextClicked_();
    engine->Advance(2.1);
    EXPECT_EQ(game->Coins, coins + price);
    EXPECT_EQ(closes, std::vector<std::string>{"play_next"});
}

TEST_F(LevelCompletePopupTest, LeavingWhileCountingStopsTheCountAtItsLastValue) {
    Begin();
    Show(Complete(0));
    // Long enough for counting to have begun but not to have ended, so an animation is there to be
    // stopped.
    engine->Advance(0.6);
    const std::string shown = popup->gamePointsText->text();
    const int coins = game->Coins;
    // Unlike OnPlayNextClicked_, this closes immediately and pays nothing.
    popup->OnPlayNextClicked();
    EXPECT_FALSE(popup->animationEnumerator);
    EXPECT_EQ(closes, std::vector<std::string>{"play_next"});
    EXPECT_EQ(game->Coins, coins);
    // A count still running would change the label during this second.
    engine->Advance(1.0);
    EXPECT_EQ(popup->gamePointsText->text(), shown);

    Show(Complete(1));
    popup->OnBackClicked();
    EXPECT_EQ(closes, std::vector<std::string>{"back"});
}

}  // namespace
}  // namespace game_testing
