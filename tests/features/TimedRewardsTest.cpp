// The free-hint video's cooldown, the quick coin video, and the category and milestone popups,
// in a game scene with a scripted advertising service.
#include "core/GameFixture.h"
#include "engine/ui/Text.h"
#include "features/CategoryFinish_Reward.h"
#include "features/QuickVideo.h"
#include "features/Timer_Hint_Video.h"
#include "features/YouPassedUsers.h"

using namespace game_testing;

namespace {

class TimedRewards : public GameFixture {
protected:
    TimedRewards() {
        configure = [this](GameController& controller) {
            engine::Element& root = *controller.element().parent();
            engine::Element& rewards = root.CreateChild("Rewards");
            auto label = [&rewards](const char* name) { return &rewards.CreateChild(name).AddComponent<engine::Text>(); };

            timer = &rewards.AddComponent<Timer_Hint_Video>();
            timer->timer_Text = label("timer_Text");
            timer->timer_Text_2 = label("timer_Text_2");
            timer->timer_gObj_Transparent = &rewards.CreateChild("Cover");
            timer->timer_Support_PopUp = &rewards.CreateChild("Support");
            timer->timer_Support_PopUp->SetActive(false);
            controller.timer_Hint_Video_Ref = timer;

            quick = &rewards.AddComponent<QuickVideo>();
            quick->thisObj = &rewards.CreateChild("QuickPopup");

            engine::Element& category = *controller.completedCategory_gObj;
            categoryPopup = &category.AddComponent<CategoryFinish_Reward>();
            categoryPopup->thisgObj = &category;
            categoryPopup->first_Text = &category.CreateChild("first").AddComponent<engine::Text>();
            categoryPopup->second_Text = &category.CreateChild("second").AddComponent<engine::Text>();
            categoryPopup->third_Text = &category.CreateChild("third").AddComponent<engine::Text>();
            categoryPopup->first_Text->SetText("built message");
            categoryPopup->second_Text->SetText("Reward: +50");
            categoryPopup->third_Text->SetText("built button");

            engine::Element& passed = *controller.passedLevel_PopUp;
            passedPopup = &passed.AddComponent<YouPassedUsers>();
            passedPopup->thisgObj = &passed;
            passedPopup->countText = &passed.CreateChild("count").AddComponent<engine::Text>();
            passedPopup->second_Text = &passed.CreateChild("second").AddComponent<engine::Text>();
            passedPopup->reward_Text = &passed.CreateChild("reward").AddComponent<engine::Text>();
            passedPopup->okText = &passed.CreateChild("ok").AddComponent<engine::Text>();
        };
    }

    void StoreLanguage(const std::string& code) { prefs().SetString("Language", code); }
    void Seconds(double seconds) {
        for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5); i < n; ++i) engine->Step();
    }
    std::string MainText() const { return timer->timer_Text->text(); }
    std::string SecondText() const { return timer->timer_Text_2->text(); }
    bool Covered() const { return timer->timer_gObj_Transparent->activeSelf(); }

    // Plays the level (list levels of one word "CAT") and starts the next one, as the popup's
    // next button does.
    void CompleteAndStartNext(int packIndex, int categoryIndex, int levelIndex) {
        game->StartLevel(packIndex, categoryIndex, levelIndex);
        Spell({"CAT"});
        game->PlayNextLevel(*game->CurrentActiveLevel());
    }

    Timer_Hint_Video* timer = nullptr;
    QuickVideo* quick = nullptr;
    CategoryFinish_Reward* categoryPopup = nullptr;
    YouPassedUsers* passedPopup = nullptr;
};

TEST(CooldownText, BothLabelsForEverySpan) {
    struct Case {
        int seconds;
        const char* main;
        const char* second;
    };
    const Case cases[] = {{300, "05 : 00", "05 : 00"}, {299, "04 : 59", "04 : 59"}, {245, "04 : 05", "04 : 05"},
                          {61, "01 : 01", "01 : 01"},  {60, "01 : 00", "01 : 00"},  {59, "00 : 59", "00 : 00"},
                          {10, "00 : 10", "00 : 00"},  {9, "00 : 09", "00 : 00"},   {7, "00 : 07", "00 : 00"},
                          {1, "00 : 01", "00 : 00"},   {0, "00 : 00", "00 : 00"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(Timer_Hint_Video::MainText(c.seconds), c.main);
        EXPECT_EQ(Timer_Hint_Video::SecondText(c.seconds), c.second);
    }
}

TEST_F(TimedRewards, CooldownCountsDownEverySecondAndFreesTheButtonASecondAfterOne) {
    Start();
    timer->timer_ = 62;
    timer->countDown_();
    EXPECT_EQ(MainText(), "01 : 01") << "the first step runs at once";

    // Every change of the labels, with the frames since the one before, until the cover goes.
    struct Shown {
        std::string main, second;
        int frames;
    };
    std::vector<Shown> shown{{MainText(), SecondText(), 0}};
    int framesSinceChange = 0, framesShowingOne = -1;
    for (int frame = 0; frame < 70 * 60 && Covered(); ++frame) {
        engine->Step();
        ++framesSinceChange;
        if (shown.back().main == "00 : 01") ++framesShowingOne;
        if (MainText() != shown.back().main || SecondText() != shown.back().second) {
            shown.push_back({MainText(), SecondText(), framesSinceChange});
            framesSinceChange = 0;
        }
    }
    ASSERT_FALSE(Covered());
    ASSERT_EQ(shown.size(), 62u);
    const std::pair<size_t, std::pair<const char*, const char*>> expected[] = {
        {1, {"01 : 00", "01 : 00"}}, {2, {"00 : 59", "00 : 00"}}, {54, {"00 : 07", "00 : 00"}},
        {60, {"00 : 01", "00 : 00"}}, {61, {"00 : 00", "00 : 00"}}};
    for (const auto& [index, texts] : expected) {
        EXPECT_EQ(shown[index].main, texts.first) << index;
        EXPECT_EQ(shown[index].second, texts.second) << index;
    }
    for (size_t i = 1; i < shown.size(); ++i) EXPECT_NEAR(shown[i].frames, 60, 2) << "one second per step, at " << i;
    EXPECT_NEAR(framesShowingOne, 60, 2) << "the button frees a second after 00 : 01 shows";
    EXPECT_EQ(timer->timer_, 0);
}

TEST_F(TimedRewards, SceneStartRunsTheFirstCooldownWhenAskedTo) {
    configure = [inner = configure, this](GameController& controller) {
        inner(controller);
        timer->coolDownOnStart = true;
        timer->timer_gObj_Transparent->SetActive(false);
    };
    Start();
    engine->Step();
    engine->Step();
    EXPECT_TRUE(Covered());
    EXPECT_EQ(MainText(), "04 : 59");
}

TEST_F(TimedRewards, AWatchedVideoGivesAFreeLetterAndANewCooldownAClosedOneNothing) {
    Start();
    game->StartLevel(0, 0, 0);
    game->Coins = 500;
    timer->let_Video();

    adsSdk.rewarded.FinishLoading();
    timer->watch_Video();
    adsSdk.rewarded.Close();  // closed early
    EXPECT_TRUE(list->hinted.empty());
    EXPECT_FALSE(Covered());

    adsSdk.rewarded.FinishLoading();
    timer->watch_Video();
    adsSdk.rewarded.WatchToTheEnd();
    ASSERT_EQ(list->hinted.size(), 1u);
    EXPECT_EQ(game->Coins, 500) << "the letter is free";
    EXPECT_TRUE(Covered());
    engine->Step();
    EXPECT_EQ(MainText(), "04 : 59");
}

TEST_F(TimedRewards, TappingTheCoverExplainsTheWait) {
    Start();
    timer->click_When_Timer_Run();
    EXPECT_TRUE(timer->timer_Support_PopUp->activeSelf());
    timer->exit_PopUp();
    EXPECT_FALSE(timer->timer_Support_PopUp->activeSelf());
}

TEST_F(TimedRewards, QuickVideoPaysTheVideoPriceOnlyWhenWatchedAndStaysOpen) {
    configure = [inner = configure, this](GameController& controller) {
        inner(controller);
        economy->Video_Price = 60;
    };
    platform->device().SetInternetReachable(true);
    Start();
    const int before = game->Coins;
    quick->open();
    adsSdk.rewarded.FinishLoading();
    quick->watchAVideo();
    adsSdk.rewarded.Close();
    EXPECT_EQ(game->Coins, before);
    adsSdk.rewarded.FinishLoading();
    quick->watchAVideo();
    adsSdk.rewarded.WatchToTheEnd();
    EXPECT_EQ(game->Coins, before + 60);
    EXPECT_TRUE(quick->thisObj->activeSelf());
    EXPECT_NE(std::find(analyticsSdk->events.begin(), analyticsSdk->events.end(), "earn Coin 60 Video_Reward/Video_Reward"),
              analyticsSdk->events.end());
    quick->exit();
    EXPECT_FALSE(quick->thisObj->activeSelf());
}

TEST_F(TimedRewards, CategoryPopupAtLevel21ShowsAndPaysTheTableAmount) {
    StoreLanguage("EN");
    packs = SimplePacks({{20, 3}});
    Start();
    const int before = game->Coins;
    CompleteAndStartNext(0, 0, 19);
    ASSERT_EQ(game->CurrentActiveLevel()->levelData->GameLevelNumber, 21);
    ASSERT_TRUE(game->completedCategory_gObj->activeSelf());
    EXPECT_EQ(categoryPopup->reward, 100);
    EXPECT_EQ(categoryPopup->first_Text->text(), "You've completed a category, congratulations!");
    EXPECT_EQ(categoryPopup->second_Text->text(), "Reward: +100");
    EXPECT_EQ(categoryPopup->third_Text->text(), "Collect!");
    const int afterLevel = game->Coins;
    EXPECT_GE(afterLevel, before);
    categoryPopup->close();
    EXPECT_EQ(game->Coins, afterLevel + 100) << "collecting pays the amount shown";
    EXPECT_FALSE(game->completedCategory_gObj->activeSelf());

    // One-shot: the next level starts without it.
    game->StartLevel(0, 1, 1);
    EXPECT_FALSE(game->completedCategory_gObj->activeSelf());
}

TEST_F(TimedRewards, CategoryPopupInALanguageWithoutTextsKeepsItsDesignButNamesTheAmount) {
    StoreLanguage("AL");
    packs = SimplePacks({{20, 1}});
    Start();
    CompleteAndStartNext(0, 0, 19);
    ASSERT_TRUE(game->completedCategory_gObj->activeSelf());
    EXPECT_EQ(categoryPopup->first_Text->text(), "built message");
    EXPECT_EQ(categoryPopup->third_Text->text(), "built button");
    EXPECT_EQ(categoryPopup->second_Text->text(), "+100");
}

TEST(CategoryRewardTable, TheFirstLevelOfEachRewardedCategory) {
    const std::pair<int, int> cases[] = {{21, 100},  {81, 125},  {161, 150}, {401, 250},
                                         {961, 500}, {1021, 525}, {20, 0},   {22, 0}};
    for (const auto& [level, amount] : cases) EXPECT_EQ(CategoryFinish_Reward::RewardForLevel(level), amount) << level;
}

TEST_F(TimedRewards, MilestoneAtLevel700ShowsACountAndPaysTheRewardShown) {
    StoreLanguage("EN");
    packs = SimplePacks({{700, 1}});
    Start();
    CompleteAndStartNext(0, 0, 699);
    ASSERT_TRUE(game->passedLevel_PopUp->activeSelf());
    EXPECT_EQ(game->passedLevel, 0) << "the trigger is cleared once shown";
    EXPECT_EQ(passedPopup->reward_Coin, 700);
    EXPECT_GE(passedPopup->randomNumber_1, 90);
    EXPECT_LE(passedPopup->randomNumber_1, 94);
    EXPECT_GE(passedPopup->randomNumber_2, 100);
    EXPECT_LE(passedPopup->randomNumber_2, 999);
    const std::string count = passedPopup->countText->text();
    EXPECT_EQ(count, std::to_string(passedPopup->randomNumber_1) + "." + std::to_string(passedPopup->randomNumber_2));
    EXPECT_EQ(passedPopup->reward_Text->text(), "Reward : +700");
    EXPECT_EQ(passedPopup->second_Text->text(), "Users you've passed!");
    EXPECT_EQ(passedPopup->okText->text(), "Collect!");

    const int before = game->Coins;
    passedPopup->collect();
    EXPECT_EQ(game->Coins, before + 700);
    EXPECT_FALSE(game->passedLevel_PopUp->activeSelf());
}

TEST_F(TimedRewards, MilestonePopupShownWithoutAMilestoneHidesItself) {
    Start();
    game->passedLevel_PopUp->SetActive(true);
    EXPECT_FALSE(game->passedLevel_PopUp->activeSelf());
}

TEST_F(TimedRewards, MilestoneInALanguageWithoutTextsStillNamesTheAmountAndCount) {
    StoreLanguage("BU");
    Start();
    game->passedLevel = 70;
    passedPopup->reward_Text->SetText("built");
    game->passedLevel_PopUp->SetActive(true);
    EXPECT_EQ(passedPopup->reward_Coin, 200);
    EXPECT_EQ(passedPopup->reward_Text->text(), "+200");
    EXPECT_GE(passedPopup->randomNumber_1, 10);
    EXPECT_LE(passedPopup->randomNumber_1, 14);
    EXPECT_EQ(passedPopup->countText->text().find(std::to_string(passedPopup->randomNumber_1) + "."), 0u);
}

}  // namespace
