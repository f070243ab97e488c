// The daily bonus panel and the daily puzzle scenes as the game's scene builders make them,
// driven through the wall clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "core/CatalogueManifest.h"
#include "core/GameController.h"
#include "core/LevelData.h"
#include "core/LevelSaveData.h"
#include "core/WordData.h"
#include "engine/analytics/AnalyticsSdk.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "features/DailyBonus.h"
#include "features/DailyPuzzleManager.h"
#include "features/OpenDailyPuzzle.h"
#include "scenes/DailyAssembly.h"
#include "services/GA_LogManager.h"
#include "services/PlayFabLogin.h"
#include "tests/scenes/SceneFixture.h"
#include "ui/CoinController.h"
#include "ui/LanguageTable.h"
#include "ui/PopupController.h"
#include "ui/ScreenController.h"

namespace Lexilink {
namespace {

// Drives the bonus panel and the daily puzzle through a settable wall clock, stored preferences
// and engine time, and checks what each leaves in the preferences, the save files, the coins and
// the analytics. A test first stores the preferences it needs, then calls Boot, which sets the
// clock and creates the services that outlive scene changes, and only then loads a game scene.
// This recorder stands in for the analytics service, so a test can read which coin rewards were
// reported.
struct RecordingAnalytics : engine::AnalyticsSdk {
    std::vector<std::string> sources;
    void ResourceEvent(engine::ResourceFlow flow, const std::string&, float amount, const std::string&,
                       const std::string& id) override {
        // Keeps coins earned and drops coins spent. An entry is the id, a space and the amount cut
        // to a whole number, such as "DailyBonus_FirstDay 200".
        if (flow == engine::ResourceFlow::Source) sources.push_back(id + " " + std::to_string(static_cast<int>(amount)));
    }
    void ProgressionEvent(engine::ProgressionStatus, const std::string&) override {}
    void SetCustomDimension01(const std::string&) override {}
};

// The coins lent out of the coin pool: each one is in flight.
int FlyingCoins(const engine::Element& layer) {
    int count = 0;
    // Coins waiting in the pool stay children of the layer but are switched off, so the child
    // count alone would be too high.
    for (size_t i = 0; i < layer.childCount(); ++i)
        if (layer.child(i)->activeSelf()) ++count;
    return count;
}

// The fixture of both halves, bonus and puzzle. Its helpers look things up by name on each call,
// so after another Load they answer for the scene that is active then.
class DailySceneTest : public testing::SceneFixture {
protected:
    // Prepares the platform and registers the Boot scene, but loads nothing yet. That leaves a
    // test free to change the language or a stored day before Boot or Load reads it.
    DailySceneTest() {
        clock = &platform->UseSettableClock();
        // With no day stored the panel takes the run for the first day; a test that wants a later
        // day stores one itself.
        platform->prefs().DeleteKey("DailyBonus_Day");
        platform->device().SetInternetReachable(true);  // coin events reach the analytics
        analytics = std::make_shared<RecordingAnalytics>();
        // Boot holds only the services the game scenes expect to find. The builder uses the
        // fixture's recorder, which therefore has to exist before Boot is loaded.
        engine.scenes().RegisterBuilder("Boot", [this](engine::Scene& scene) {
            engine::Element& keep = scene.root().CreateChild("Persistent");
            keep.AddComponent<PlayFabLogin>();
            keep.AddComponent<GA_LogManager>().SetSdk(analytics);
            keep.AddComponent<DailyPuzzleManager>();
            // Without this the services would go away with the Boot scene, and the daily manager's
            // flags could not carry from one scene to the next.
            scene.engine().scenes().DontDestroyOnLoad(keep);
        });
        platform->prefs().SetString("Language", "EN");
    }

    // The clock is set before the load, so the services already see the test's time when they are
    // created.
    void Boot(int year, int month, int day, int hour, int minute = 0) {
        clock->Set(year, month, day, hour, minute, 0);
        Load("Boot");
    }
    void Advance(double seconds) { engine.Advance(seconds); }
    // A scene change asked for during a frame happens at its end.
    void Settle() { engine.Step(); }
    std::string SceneName() { return engine.scenes().activeSceneName(); }
    // Fetched anew each time, because a reload builds another panel; a reference taken before a
    // Load should not be used after it.
    DailyBonus& Bonus() { return *Find("DailyBonus").GetComponent<DailyBonus>(); }
    bool Active(const std::string& name) { return Find(name).activeInHierarchy(); }
    DailyPuzzleManager& Daily() { return *DailyPuzzleManager::Instance(); }
    int Coins() { return GameController::Instance()->Coins; }
    // An id with no popup attached, or one not in the list at all, counts as not showing.
    bool Showing(const std::string& id) {
        for (const auto& info : PopupController::Instance()->popupInfos)
            if (info.popupId == id && info.popup && info.popup->isShowing) return true;
        return false;
    }

    // Borrowed from the platform, not owned. Moving it changes the date and hour the game sees,
    // while Advance moves engine time.
    engine::SettableWallClock* clock = nullptr;
    // Shared with the log manager, so what the game reports can be read here.
    std::shared_ptr<RecordingAnalytics> analytics;
};

// ---- Daily bonus ----

TEST_F(DailySceneTest, FirstDayBoxPaysTheFirstDayAmountAndClosesOnItsOwn) {
    Boot(2026, 3, 5, 10);
    Load("Main_Grid_English");
    ASSERT_TRUE(Active("DailyBonus"));
    EXPECT_FALSE(platform->prefs().HasKey(DailyBonus::kDateKey)) << "nothing is taken before a box opens";
    EXPECT_EQ(Find("DailyBonus").FindPath("Panel/Title")->GetComponent<engine::Text>()->text(), "DAILY BONUS");

    DailyBonus& bonus = Bonus();
    bonus.click_Box_2();
    // The date is kept as one number, year * 10000 + month * 100 + day: 5 March 2026 gives
    // 20260000 + 300 + 5 = 20260305.
    EXPECT_EQ(platform->prefs().GetInt(DailyBonus::kDateKey), 20260305);
    EXPECT_EQ(platform->prefs().GetInt(DailyBonus::kOpenBoxAmountKey), 200) << "kept from the moment it opens";
    EXPECT_FALSE(bonus.Box_1->activeSelf());
    EXPECT_FALSE(bonus.Box_3->activeSelf());
    EXPECT_FALSE(bonus.Text_1->element().activeSelf()) << "hidden while the box opens";
    bonus.click_Box_2();  // a second tap while it opens changes nothing
    // Part of the way through the opening: the box has reached its place and its larger size, but
    // there is nothing to collect yet.
    Advance(0.8);
    EXPECT_EQ(bonus.Box_2->anchoredPosition(), engine::Vec2(13, -84));
    EXPECT_FLOAT_EQ(bonus.Box_2->localScale().x, 1.2f);
    EXPECT_FALSE(Active("DailyBonusCollectButton"));
    // 5.2 seconds after the tap in all, when the opening is over. The later tests wait the same
    // 5.2 seconds in one go.
    Advance(4.4);
    EXPECT_EQ(bonus.box_Top_2->color().a, 0);
    EXPECT_EQ(bonus.box_Bot_2->color().a, 0);
    EXPECT_EQ(bonus.Box_2->anchoredPosition(), engine::Vec2(13, -84)) << "the shake ends where it began";
    EXPECT_FLOAT_EQ(bonus.altin_1->element().localScale().x, 3);
    EXPECT_EQ(bonus.Text_1->text(), "Congrats!");
    EXPECT_TRUE(bonus.Text_1->element().activeSelf());
    EXPECT_EQ(bonus.reward_Text_Obj->text(), "200");
    EXPECT_TRUE(Active("DailyBonusAmount"));
    {
        // The coin and the amount are centred together under the panel's title.
        auto horizontalSpan = [](const engine::Element& e) {
            engine::Vec2 corners[4];
            e.GetWorldCorners(corners);
            // Corners 0 and 2 lie diagonally across the box, so their x values are its left and
            // right edges.
            return std::pair{corners[0].x, corners[2].x};
        };
        engine::Element& row = Find("DailyBonusAmount");
        const auto [coinLeft, coinRight] = horizontalSpan(*row.Find("Coin"));
        const auto [amountLeft, amountRight] = horizontalSpan(*row.Find("Amount"));
        const auto [panelLeft, panelRight] = horizontalSpan(*Find("DailyBonus").FindPath("Panel"));
        EXPECT_LT(coinRight, amountLeft);
        EXPECT_LT(amountRight - amountLeft, 200) << "as wide as \"200\", not the row";
        // The middle is taken from the coin's left edge to the amount's right edge, so the pair
        // has to be centred as a whole, not each part alone. Two units are allowed for rounding.
        EXPECT_NEAR((coinLeft + amountRight) / 2, (panelLeft + panelRight) / 2, 2);
    }
    ASSERT_TRUE(Active("DailyBonusCollectButton"));
    // The coin spins through its frames.
    const std::string frame = bonus.altin_1->picturePath();
    Advance(0.1);
    EXPECT_NE(bonus.altin_1->picturePath(), frame);
    EXPECT_EQ(bonus.altin_1->picturePath().rfind("CoinAnimation/coin animation", 0), 0u);

    const int before = Coins();
    // Called twice in a row, as a fast double tap would do, with no time passing in between.
    bonus.get_Reward();
    bonus.get_Reward();
    EXPECT_EQ(Coins(), before + 200) << "paid once";
    EXPECT_EQ(platform->prefs().GetInt("Coins"), before + 200);
    // The first day reports under an id of its own, which sets it apart from the plain
    // "DailyBonus" of later days.
    EXPECT_NE(std::find(analytics->sources.begin(), analytics->sources.end(), "DailyBonus_FirstDay 200"),
              analytics->sources.end());
    EXPECT_FALSE(Active("DailyBonusCollectButton"));
    EXPECT_FALSE(Active("DailyBonusNewBoxButton")) << "no second box on the first day";
    EXPECT_FALSE(platform->prefs().HasKey(DailyBonus::kOpenBoxAmountKey)) << "collected";
    // 1.9 and then 0.2 seconds put the closing between 1.9 and 2.1 seconds after the collect.
    Advance(1.9);
    EXPECT_TRUE(Active("DailyBonus"));
    Advance(0.2);
    EXPECT_FALSE(Active("DailyBonus"));
    // The marker stays unset through the whole first day; it is written when the panel comes up on
    // a later day.
    EXPECT_FALSE(platform->prefs().HasKey("NotFirstDay_"));

    // Nothing but the stored date holds the panel back here, as the clock has not moved since the
    // first load.
    Load("Main_Grid_English");
    EXPECT_FALSE(Active("DailyBonus")) << "the same day twice shows it once";
}

TEST_F(DailySceneTest, LaterDayPaysAListedAmountAndOffersASecondBoxForAVideo) {
    // Day 5 under the old key with the clock on the 6th makes this a later day, so the bonus is
    // due but not as a first one.
    platform->prefs().SetInt("DailyBonus_Day", 5);
    Boot(2026, 3, 6, 10);
    Load("Main_Grid_English");
    ASSERT_TRUE(Active("DailyBonus"));
    EXPECT_EQ(platform->prefs().GetInt("NotFirstDay_", 0), 1);
    EXPECT_FALSE(platform->prefs().HasKey(DailyBonus::kDayKey)) << "the old day of the month is read once";

    DailyBonus& bonus = Bonus();
    bonus.click_Box_1();
    Advance(5.2);
    const std::vector<int> amounts{30, 40, 50, 60, 70};
    // randomNumber is used as an index into the five amounts below, so its range is checked first.
    // A draw of 3, for example, pays 60.
    ASSERT_GE(bonus.randomNumber, 0);
    ASSERT_LT(bonus.randomNumber, 5);
    const int first = amounts[static_cast<size_t>(bonus.randomNumber)];
    EXPECT_EQ(bonus.reward_Text_Obj->text(), std::to_string(first));
    const int before = Coins();
    bonus.get_Reward();
    EXPECT_EQ(Coins(), before + first);
    // The payment is the latest coin event, so it stands at the back of the list.
    EXPECT_EQ(analytics->sources.back(), "DailyBonus " + std::to_string(first));
    EXPECT_TRUE(Active("DailyBonusNewBoxButton"));
    EXPECT_TRUE(Active("DailyBonusCloseButton"));
    // Longer than the two seconds or so after which the first-day panel closes by itself.
    Advance(3);
    EXPECT_TRUE(Active("DailyBonus")) << "stays open for the second box";

    // The argument tells whether the video earned its reward. Both outcomes are handed in
    // directly, so no video has to play.
    bonus.watch_Video_NewBox_(false);
    EXPECT_FALSE(Active("DailyBonusNewBoxPopup")) << "no reward, no second box";
    bonus.watch_Video_NewBox_(true);
    ASSERT_TRUE(Active("DailyBonusNewBoxPopup"));
    EXPECT_EQ(bonus.Text_1->text(), "İkinci kutunu seç!");
    EXPECT_FALSE(Active("DailyBonusAmount"));

    bonus.New_click_Box_3();
    EXPECT_FALSE(bonus.New_Box_1->activeSelf());
    Advance(5.2);
    ASSERT_TRUE(Active("DailyBonusNewBoxCollectButton"));
    // By now randomNumber holds the draw for the second box, which is why the first amount was
    // copied out earlier. The two draws may be equal.
    const int second = amounts[static_cast<size_t>(bonus.randomNumber)];
    EXPECT_EQ(bonus.reward_Text_Obj->text(), std::to_string(second));
    bonus.newBox_Collect();
    bonus.newBox_Collect();
    EXPECT_EQ(Coins(), before + first + second) << "the second box pays once";
    EXPECT_EQ(analytics->sources.back(), "DailyBonus_NewBox " + std::to_string(second));
    // The second box's coins fly over the bonus to the counter, which already shows them.
    const engine::Element& coinLayer = Find("CoinLayer");
    EXPECT_GT(FlyingCoins(coinLayer), 0);
    const engine::Text& counter = *CoinController::Instance()->coinsText;
    EXPECT_EQ(counter.text(), std::to_string(Coins()));
    // 0.6 seconds into the flight coins are still on their way; 2.1 seconds after the collect they
    // are all back in the pool and the panel is closed.
    Advance(0.6);
    EXPECT_GT(FlyingCoins(coinLayer), 0);
    Capture("daily_bonus_second_box_coin_flight.png");
    Advance(1.5);
    EXPECT_FALSE(Active("DailyBonus"));
    EXPECT_EQ(FlyingCoins(coinLayer), 0);
    EXPECT_EQ(counter.text(), std::to_string(before + first + second));
}

// Whole dates are compared; a day of the month stored by the game before it kept dates is read
// once as that day of the current month.
TEST_F(DailySceneTest, TheBonusIsDueOnAnotherDateAndTheOldDayOfTheMonthIsReadOnce) {
    // One row stores a single value under a single key, loads the main scene and states whether
    // the panel should open.
    struct Case {
        const char* name;
        const char* key;
        int stored;
        bool due;
        int dateAfter;  // what kDateKey holds after the panel decided
    };
    // The clock stands at 5 April 2026. An old day 5 becomes 20260405, which is today, so nothing
    // is due; an old day 4 becomes 20260404, another date, so the bonus is due.
    const Case cases[] = {
        {"the same day of a later month", DailyBonus::kDateKey, 20260305, true, 20260305},
        {"the same day of a later year", DailyBonus::kDateKey, 20250405, true, 20250405},
        {"today", DailyBonus::kDateKey, 20260405, false, 20260405},
        {"an old day of the month that is today", DailyBonus::kDayKey, 5, false, 20260405},
        {"an old day of the month that is not today", DailyBonus::kDayKey, 4, true, 20260404},
    };
    // One Boot serves all the rows, since only the preferences differ between them.
    Boot(2026, 4, 5, 10);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The row before leaves its date and its marker behind, and either could decide this row's
        // result.
        for (const char* key : {DailyBonus::kDateKey, DailyBonus::kDayKey, DailyBonus::kNotFirstDayKey})
            platform->prefs().DeleteKey(key);
        platform->prefs().SetInt(c.key, c.stored);
        Load("Main_Grid_English");
        EXPECT_EQ(Active("DailyBonus"), c.due);
        // Coming due does not move the date to today; that happens when a box is opened. A due row
        // therefore keeps the date it had, or the one its old day was turned into.
        EXPECT_EQ(platform->prefs().GetInt(DailyBonus::kDateKey), c.dateAfter);
        EXPECT_FALSE(platform->prefs().HasKey(DailyBonus::kDayKey));
        EXPECT_EQ(platform->prefs().HasKey(DailyBonus::kNotFirstDayKey), c.due) << "a later day than the first";
    }
}

// A box once opened keeps its amount until it is collected: the game closed before Collect shows
// the same box again, with no second pick, and it pays once.
TEST_F(DailySceneTest, AnOpenedBoxSurvivesARestartUntilItIsCollected) {
    // Yesterday's date makes this a later day, whose first box leads on to the offer of a second.
    platform->prefs().SetInt(DailyBonus::kDateKey, 20260305);
    Boot(2026, 3, 6, 10);
    Load("Main_Grid_English");
    ASSERT_TRUE(Active("DailyBonus"));
    Bonus().click_Box_3();
    Advance(5.2);
    // The amount is drawn at random, so it is noted here and compared as text after the restart.
    const std::string amount = Bonus().reward_Text_Obj->text();
    ASSERT_TRUE(Active("DailyBonusCollectButton"));

    // The game is closed here and opened again the same day.
    Load("Main_Grid_English");
    // The new panel can know of the opened box only from the preferences. It comes up with the
    // amount and the collect button at once, so no time has to pass before these checks.
    ASSERT_TRUE(Active("DailyBonus"));
    EXPECT_TRUE(Active("DailyBonusCollectButton"));
    EXPECT_TRUE(Active("DailyBonusAmount"));
    EXPECT_EQ(Bonus().reward_Text_Obj->text(), amount);
    for (const char* box : {"DailyBonusBox1", "DailyBonusBox2", "DailyBonusBox3"}) EXPECT_FALSE(Active(box)) << box;
    // The handler is called directly, although its box is hidden, to show that the panel itself
    // refuses another pick.
    Bonus().click_Box_1();
    EXPECT_FALSE(Active("DailyBonusBox1")) << "no second pick";

    const int before = Coins();
    Bonus().get_Reward();
    EXPECT_EQ(Coins(), before + std::stoi(amount));
    EXPECT_EQ(analytics->sources.back(), "DailyBonus " + amount);
    EXPECT_TRUE(Active("DailyBonusNewBoxButton")) << "a later day's first box still leads to the second pick";

    // The stored date is today and no uncollected amount is left, so neither reason to show the
    // panel remains.
    Load("Main_Grid_English");
    EXPECT_FALSE(Active("DailyBonus")) << "collected: nothing more today";
    EXPECT_EQ(Coins(), before + std::stoi(amount));
}

TEST_F(DailySceneTest, ALanguageOutsideTheTableKeepsTheHeadlineHidden) {
    // FR does have a game scene in the language table; what it lacks is a headline among the
    // panel's own texts. The box must still open and offer its coins without one.
    platform->prefs().SetString("Language", "FR");
    Boot(2026, 3, 5, 10);
    Load(std::string(LanguageTable::Find("FR")->gameScene));
    ASSERT_TRUE(Active("DailyBonus"));
    DailyBonus& bonus = Bonus();
    bonus.click_Box_1();
    Advance(5.2);
    EXPECT_TRUE(Active("DailyBonusCollectButton"));
    EXPECT_FALSE(bonus.Text_1->element().activeSelf());
    // The code is spelled with a dotted capital I, U+0130, and is written as an escape so that it
    // cannot be mistaken for a plain I.
    EXPECT_EQ(DailyBonus::CongratulationText("L\u0130"), "Sveikinimai!");
}

// ---- Daily puzzle ----

std::string FirstWordsLevelId(const std::filesystem::path& content, int index) {
    // Reads the English daily catalogue from the content folder by itself, so the tests have an id
    // to compare that does not come from the running game.
    auto manifest = CatalogueManifest::Load(DailyCatalogueFileFor(content, "EN"));
    // An unreadable catalogue gives an empty id, which then shows up as a mismatch in the caller's
    // comparison.
    if (!manifest) return {};
    // The index counts from 0 and must be smaller than the number of level files, as nothing
    // checks it here.
    LevelData level(manifest->packInfos[0].categoryInfos[0].levelFiles[static_cast<size_t>(index)]);
    return level.Id();
}

TEST_F(DailySceneTest, EveryLanguageHasADailySceneOnItsDailyCatalogue) {
    Boot(2026, 3, 5, 10);
    for (const LanguageTable::Language& language : LanguageTable::All()) {
        SCOPED_TRACE(std::string(language.code));
        const std::string name = "DailyPuzzle_" + std::string(language.code);
        ASSERT_TRUE(engine.scenes().HasBuilder(name));
        platform->prefs().SetString("Language", std::string(language.code));
        // Set by hand in place of pressing the button, which leaves the same flag set when it
        // opens the daily scene.
        Daily().isDailyPuzzle = true;
        Load(name);
        const GameController* game = GameController::Instance();
        ASSERT_NE(game, nullptr);
        ASSERT_EQ(game->packInfos.size(), 1u);
        EXPECT_EQ(game->packInfos[0].categoryInfos.size(), 1u);
        // 366 also covers a leap year, one level a day.
        EXPECT_GE(game->packInfos[0].categoryInfos[0].levelFiles.size(), 366u) << "a level for every day of a year";
        ASSERT_NE(game->CurrentActiveLevel(), nullptr) << "the day's level starts at once";
        // A first run at ten in the morning plays question 0, so the active level must be the
        // first entry itself; the addresses are compared, not the contents.
        EXPECT_EQ(game->CurrentActiveLevel()->levelData, &game->packInfos[0].categoryInfos[0].LevelDatas[0]);
        EXPECT_EQ(ScreenController::Instance()->CurrentScreenId(), ScreenController::GameScreenId);
        EXPECT_EQ(engine.scenes().activeScene()->root().Find("DailyBonus"), nullptr);
    }
}

TEST_F(DailySceneTest, EveryLanguagesMainScreenShowsTheLockAndTheCountdownWhileLocked) {
    Boot(2026, 3, 5, 21);
    // Locked once, before any main scene is loaded. The manager outlives the loads, so each
    // language's scene finds the same lock.
    Daily().Lock_Puzzle();
    for (const LanguageTable::Language& language : LanguageTable::All()) {
        SCOPED_TRACE(std::string(language.code));
        platform->prefs().SetString("Language", std::string(language.code));
        Load(std::string(language.gameScene));
        // Gives the button a frame to take up the lock and write its countdown.
        Settle();
        engine::Element& button = Find("DailyPuzzleButton");
        EXPECT_FALSE(button.GetComponent<engine::Button>()->interactable());
        EXPECT_TRUE(Active("DailyPuzzleLock"));
        // The next puzzle comes at 20:00. From 21:00 today to 20:00 tomorrow is 23 hours.
        EXPECT_EQ(Find("DailyPuzzleCountdown").GetComponent<engine::Text>()->text(), "23 : 00 : 00");
        EXPECT_EQ(button.GetComponent<engine::Image>()->picturePath(), OpenDailyPuzzle::kCountdownPicture);
    }
}

TEST_F(DailySceneTest, AQuestionPastTheLastDailyLevelStartsTheCatalogueOver) {
    Boot(2026, 3, 5, 10);
    auto manifest = CatalogueManifest::Load(DailyCatalogueFileFor(platform->paths().contentDirectory(), "EN"));
    ASSERT_TRUE(manifest);
    // The count is read from the catalogue, so adding levels does not break the test; it needs
    // more than five of them for question 5 to exist.
    const auto levels = static_cast<int>(manifest->packInfos[0].categoryInfos[0].levelFiles.size());
    // Question n + 5 of n levels goes round to n + 5 - n = 5. The daily scene must both play that
    // level and store the smaller number.
    platform->prefs().SetInt("DailyPuzzle_QuestionId", levels + 5);
    Daily().isDailyPuzzle = true;
    Load("DailyPuzzle_EN");
    const ActiveLevel* level = GameController::Instance()->CurrentActiveLevel();
    ASSERT_NE(level, nullptr) << "a year of puzzles later there is still one to play";
    EXPECT_EQ(level->levelData->Id(), FirstWordsLevelId(platform->paths().contentDirectory(), 5));
    EXPECT_EQ(platform->prefs().GetInt("DailyPuzzle_QuestionId"), 5);
    // Starting over must not be taken for having finished the last level.
    EXPECT_FALSE(GameController::Instance()->LastLevelCompleted);
}

TEST_F(DailySceneTest, ThePressedButtonSavesTheMainGameAndOpensTheDailySceneTwoSecondsLater) {
    Boot(2026, 3, 5, 21);  // first run after eight: question 2
    Load("Main_Grid_English");
    // With no day stored, the first-day bonus opens together with the main screen, so it is closed
    // before the button is used.
    Bonus().close();
    const std::filesystem::path mainSave = dir / "data" / "save.json";
    // Removed so that finding the file again proves that the press wrote it.
    std::filesystem::remove(mainSave);
    Find("DailyPuzzleButton").GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_TRUE(Active("DailyPuzzle_Wait"));
    EXPECT_EQ(Find("DailyPuzzle_Wait").FindPath("Panel/Message")->GetComponent<engine::Text>()->text(),
              "Daily Puzzle Loading...");
    EXPECT_TRUE(std::filesystem::exists(mainSave));
    // Still the main scene after 1.9 seconds and the daily one after 2.1, which brackets the
    // two-second wait.
    Advance(1.9);
    EXPECT_EQ(SceneName(), "Main_Grid_English");
    Advance(0.2);
    EXPECT_EQ(SceneName(), "DailyPuzzle_EN");
    EXPECT_TRUE(Daily().isDailyPuzzle);
    const ActiveLevel* level = GameController::Instance()->CurrentActiveLevel();
    ASSERT_NE(level, nullptr);
    // A first run before eight would have played question 0; after eight it is question 2.
    EXPECT_EQ(level->levelData->Id(), FirstWordsLevelId(platform->paths().contentDirectory(), 2));
}

TEST_F(DailySceneTest, LeavingThroughTheBackConfirmationKeepsTheProgressAndTheLockOpen) {
    Boot(2026, 3, 5, 10);
    Daily().isDailyPuzzle = true;
    Load("DailyPuzzle_EN");
    GameController& game = *GameController::Instance();
    const ActiveLevel* level = game.CurrentActiveLevel();
    ASSERT_NE(level, nullptr);
    const std::string id = level->levelData->Id();
    // A single word is found, so the level is under way and there is some progress to lose.
    const std::string word = level->levelData->Words().front().Word;
    game.OnWordSelected(word);

    // The game screen's back button asks first.
    EXPECT_FALSE(Find("Screen_game").Find("BackButton")->activeSelf());
    Find("DailyPuzzleBackButton").GetComponent<engine::Button>()->onClick.Invoke();
    // Time for the confirmation to open; the scene must not have changed by then.
    Advance(0.5);
    ASSERT_TRUE(Showing("daily_puzzle_back"));
    EXPECT_EQ(SceneName(), "DailyPuzzle_EN") << "nothing leaves before OK";

    Find("DailyPuzzleBackOkButton").GetComponent<engine::Button>()->onClick.Invoke();
    Settle();
    EXPECT_EQ(SceneName(), "Main_Grid_English");
    // Going back without finishing clears the daily flag but does not lock, so the button can be
    // pressed again the same day.
    EXPECT_FALSE(Daily().isDailyPuzzle);
    EXPECT_FALSE(Daily().isPuzzle_Lock);
    EXPECT_TRUE(Find("DailyPuzzleButton").GetComponent<engine::Button>()->interactable());
    std::stringstream saved;
    // The daily game writes to a file of its own. It is searched as plain text, as the level's id
    // appearing in it is enough here.
    saved << std::ifstream(dir / "data" / "save_DailyPuzzle.json").rdbuf();
    EXPECT_NE(saved.str().find(id), std::string::npos);
    // The main save need not exist in this test; when it does, the daily level's id must not be in
    // it.
    if (std::filesystem::exists(dir / "data" / "save.json")) {
        std::stringstream main;
        main << std::ifstream(dir / "data" / "save.json").rdbuf();
        EXPECT_EQ(main.str().find(id), std::string::npos) << "daily play never touches the main progress";
    }

    // The second visit has to rebuild the level from the daily save, since a new scene is loaded
    // for it.
    Daily().isDailyPuzzle = true;
    Load("DailyPuzzle_EN");
    const ActiveLevel* resumed = GameController::Instance()->CurrentActiveLevel();
    ASSERT_NE(resumed, nullptr);
    EXPECT_EQ(resumed->levelData->Id(), id);
    ASSERT_NE(resumed->levelSaveData, nullptr);
    // The whole list is compared, so a word lost or stored twice would fail as well.
    EXPECT_EQ(resumed->levelSaveData->foundWords, std::vector<std::string>{word});
}

TEST_F(DailySceneTest, FinishingThePuzzleAtNineLocksTheButtonWithTheCountdown) {
    // Already past eight, so the puzzle played is the one that stays current until 20:00 the next
    // day.
    Boot(2026, 3, 5, 20, 30);
    Daily().isDailyPuzzle = true;
    Load("DailyPuzzle_EN");
    GameController& game = *GameController::Instance();
    const ActiveLevel* level = game.CurrentActiveLevel();
    ASSERT_NE(level, nullptr);
    for (const WordData& word : level->levelData->Words()) game.OnWordSelected(word.Word);
    ASSERT_TRUE(Active("DailyPuzzle_Finish"));
    // Finishing a level of the main game brings up the level-complete popup within this time; the
    // daily scene shows its own finish popup instead.
    Advance(2.5);
    EXPECT_FALSE(Showing("level_complete"));
    auto text = [&](const char* name) { return Find("DailyPuzzle_Finish").Find(name)->GetComponent<engine::Text>()->text(); };
    EXPECT_EQ(text("text1"), "CONGRATULATIONS!");
    EXPECT_EQ(text("text2"), "You finished today's puzzle!");
    EXPECT_EQ(text("text3"), "The new puzzle will be ready at 20:00!");
    EXPECT_EQ(Find("DailyPuzzleFinishOkButton").Find("Caption")->GetComponent<engine::Text>()->text(), "OK!");

    // Moved on before OK is pressed, so the countdown below starts from 21:00. At 20:30 it would
    // have read 23 and a half hours.
    clock->Set(2026, 3, 5, 21, 0, 0);
    Find("DailyPuzzleFinishOkButton").GetComponent<engine::Button>()->onClick.Invoke();
    Settle();
    EXPECT_EQ(SceneName(), "Main_Grid_English");
    EXPECT_TRUE(Daily().isPuzzle_Lock);
    EXPECT_EQ(platform->prefs().GetInt("isPuzzleLock"), 1);
    // The frame before ended with the change of scene; this one lets the new main screen's button
    // show the lock.
    Settle();
    engine::Element& button = Find("DailyPuzzleButton");
    EXPECT_FALSE(button.GetComponent<engine::Button>()->interactable());
    EXPECT_TRUE(Active("DailyPuzzleLock"));
    EXPECT_EQ(Find("DailyPuzzleCountdown").GetComponent<engine::Text>()->text(), "23 : 00 : 00");
    EXPECT_EQ(button.GetComponent<engine::Image>()->picturePath(), OpenDailyPuzzle::kCountdownPicture);
}

// The app closed on the finish popup, before its OK: the puzzle is already stored as finished, so
// the next start finds the button locked, not the same puzzle blank.
TEST_F(DailySceneTest, TheFinishedPuzzleIsStoredAsFinishedBeforeItsPopupIsClosed) {
    Boot(2026, 3, 5, 10);
    Daily().isDailyPuzzle = true;
    Load("DailyPuzzle_EN");
    GameController& game = *GameController::Instance();
    const ActiveLevel* level = game.CurrentActiveLevel();
    ASSERT_NE(level, nullptr);
    const std::string id = level->levelData->Id();
    for (const WordData& word : level->levelData->Words()) game.OnWordSelected(word.Word);
    ASSERT_TRUE(Active("DailyPuzzle_Finish"));

    // OK has not been pressed at this point, so the lock must have been stored by the last word
    // itself.
    EXPECT_EQ(platform->prefs().GetInt("isPuzzleLock"), 1);
    const nlohmann::json save = nlohmann::json::parse(std::ifstream(platform->paths().DataFile("save_DailyPuzzle.json")));
    // Stays false when the level has no entry at all, so a missing save entry fails the same way
    // as an unfinished one.
    bool completed = false;
    for (const auto& entry : save["levels"])
        if (entry["id"] == id) completed = entry["data"]["completed"].get<bool>();
    EXPECT_TRUE(completed) << save.dump();

    // The next start of the game: the manager reads the lock back.
    DailyPuzzleManager reread;
    // This manager is a separate object that shares no memory with the one from Boot, so it can
    // learn of the lock only from what was stored.
    reread.load_Data();
    EXPECT_TRUE(reread.isPuzzle_Lock);
}

}  // namespace
}  // namespace Lexilink
