/*
 * Plays levels to their end and checks what a completion sets off: points, the saved record, the
 * popup, milestones, interstitials and analytics. A test prepares the catalogue and settings
 * first, calls Start, spells a level's word and then advances the engine clock, since the
 * completion popup opens two seconds after the last word. The popup receives its values as a list
 * read by position, so their order and types are part of what is tested. Most effects are seen
 * through the recording popups, screens, audio and SDK objects of the fixture.
 */
#include "GameFixture.h"

using namespace game_testing;

namespace {

// The default catalogue is one category of 100 levels that all spell CATS, with ids that count
// from L1. A test that needs another shape replaces packs before it calls Start.
class Completion : public GameFixture {
protected:
    // Starts level k (0-based, single category) and spells its word.
    void Play(GameController& game, int k) {
        // The level has to be started first, because a selected word is judged against the active
        // level. Starting it again also begins a new attempt at a level that is already completed.
        game.StartLevel(0, 0, k);
        game.OnWordSelected("CATS");
    }
    Completion() { packs = SimplePacks({{100}}, "CATS"); }

    // Reads one value of the data last handed to a popup. The any_cast throws unless the stored
    // type is exactly T, and at() throws when the position does not exist, so a change in the
    // popup's list fails the test instead of being misread.
    template <typename T>
    T At(int position) {
        return std::any_cast<T>(popups->lastData.at(static_cast<size_t>(position)));
    }
};

}  // namespace

TEST_F(Completion, FirstCompletionAwardsPointsAndShowsThePopupAfterTwoSeconds) {
    GameController& game = Start();
    Play(game, 0);
    EXPECT_EQ(game.GamePoints, 4) << "4 letters x sqrt(1)";
    EXPECT_TRUE(game.GetLevelSaveData("L1")->completed);
    EXPECT_TRUE(game.GetLevelSaveData("L1")->foundWords.empty());
    EXPECT_EQ(audio->played.back(), "Level_Pass_Sound_");
    EXPECT_EQ(game.NextLevelIndex, 1);
    EXPECT_TRUE(popups->shown.empty());
    // 1.9 seconds stay just under the two-second delay and the next 0.2 pass it, so both edges of
    // the delay are checked.
    engine->Advance(1.9);
    EXPECT_TRUE(popups->shown.empty());
    engine->Advance(0.2);
    ASSERT_EQ(popups->shown, std::vector<std::string>{"level_complete"});
    // Positions 0 to 10 hold the level, the replay flag, the points before the award, the points
    // awarded, the category's coins, two coin balances, the number of extra words, two more
    // balances and the last-level flag.
    ASSERT_EQ(popups->lastData.size(), 11u);
    EXPECT_EQ(At<ActiveLevel>(0).levelData->Id(), "L1");
    EXPECT_FALSE(At<bool>(1));
    EXPECT_EQ(At<int32_t>(2), 0);
    EXPECT_EQ(At<int32_t>(3), 4);
    EXPECT_FALSE(At<bool>(10));

    EXPECT_FALSE(game.tutorial_gObj->activeSelf());
    // Completing level 1 only arms the tutorial. The next StartLevel shows it and clears the flag,
    // so it is not shown again at the start after that.
    game.StartLevel(0, 0, 1);
    EXPECT_TRUE(game.tutorial_gObj->activeSelf()) << "the tutorial follows level 1";
    EXPECT_FALSE(game.tutorial_Boolean);
}

TEST_F(Completion, PointsGrowWithTheSquareRootOfTheLevelNumber) {
    packs = SimplePacks({{50}}, "CATSUP");
    GameController& game = Start();
    // Index 49 is level number 50. The square root of 50 is about 7.07, which rounds to 7, and six
    // letters times 7 give 42.
    game.StartLevel(0, 0, 49);
    EXPECT_EQ(game.CalculateGamePointsAwardedForLevel(*game.CurrentActiveLevel()), 42) << "6 x round(sqrt(50))";
}

TEST_F(Completion, ReplayAwardsNothingAndSaysSo) {
    GameController& game = Start();
    Play(game, 0);
    const int points = game.GamePoints;
    game.StartLevel(0, 0, 0);
    // The word is spelled in a replay that Play then restarts. It must leave no trace in the
    // extra-word values checked below.
    Spell({"SCAT"});  // not an accepted word: no extra word
    Play(game, 0);
    engine->Advance(2.1);
    EXPECT_EQ(game.GamePoints, points);
    EXPECT_TRUE(At<bool>(1));
    EXPECT_EQ(At<int32_t>(2), points);
    // Points, category coins, extra words and the balances that go with them are all handed over
    // as 0 when nothing is awarded.
    for (int position = 3; position <= 9; ++position) EXPECT_EQ(At<int32_t>(position), 0) << position;
}

TEST_F(Completion, MilestonesArmTheirPopupsForTheNextLevelStart) {
    struct Case {
        int level;
        bool tutorial, category;
        int passed;
    } cases[] = {{1, true, false, 0}, {20, false, true, 0}, {70, false, false, 70}, {21, false, false, 0}};
    GameController& game = Start();
    for (const Case& c : cases) {
        // The flags are reset by hand because starting a level does not clear passedLevel. Without
        // this the 70 left by the third case would still be there for level 21.
        game.tutorial_Boolean = game.completedCategory_bool = false;
        game.passedLevel = 0;
        // The table gives level numbers counted from 1, while Play takes an index counted from 0.
        Play(game, c.level - 1);
        EXPECT_EQ(game.tutorial_Boolean, c.tutorial) << c.level;
        EXPECT_EQ(game.completedCategory_bool, c.category) << c.level;
        EXPECT_EQ(game.passedLevel, c.passed) << c.level;
    }
    // The flags are armed directly here to test the showing apart from the arming. The category
    // flag is cleared once its popup is shown, but passedLevel keeps its 70 while its popup is
    // open.
    game.completedCategory_bool = true;
    game.passedLevel = 70;
    game.StartLevel(0, 0, 0);
    EXPECT_TRUE(game.completedCategory_gObj->activeSelf());
    EXPECT_TRUE(game.passedLevel_PopUp->activeSelf());
    EXPECT_FALSE(game.completedCategory_bool);
    EXPECT_EQ(game.passedLevel, 70) << "the milestone popup clears it";
}

TEST_F(Completion, FinishingACategoryHandsItsCoinsToThePopup) {
    // One pack with two categories, of two levels and one level. The second level is played first,
    // so the category stays open until the first is completed too, and only that completion hands
    // over the 150 coins.
    packs = SimplePacks({{2, 1}}, "CATS");
    packs[0].categoryInfos[0].coinsAwarded = 150;
    GameController& game = Start();
    Play(game, 1);
    engine->Advance(2.1);
    EXPECT_EQ(At<int32_t>(4), 0) << "level 1 of the category is not completed yet";
    Play(game, 0);
    engine->Advance(2.1);
    EXPECT_EQ(At<int32_t>(4), 150);
    EXPECT_EQ(At<int32_t>(5), game.Coins);
    EXPECT_EQ(At<int32_t>(6), game.Coins);
}

TEST_F(Completion, ExtraWordsOfTheAttemptGoToThePopup) {
    // The accepted extra words, one to a line. None of the three is a word of the level, so they
    // count as extras.
    words = "ACT\nTAC\nSAT";
    GameController& game = Start();
    game.StartLevel(0, 0, 0);
    // CATS has to come last: it completes the level, and the extra words counted for the popup are
    // those of the attempt up to then.
    Spell({"ACT", "TAC", "SAT", "CATS"});
    engine->Advance(2.1);
    EXPECT_EQ(At<int32_t>(7), 3);
    EXPECT_EQ(At<int32_t>(8), game.Coins);
    EXPECT_EQ(At<int32_t>(9), game.Coins);
}

TEST_F(Completion, LastLevelOfTheCatalogueIsFlagged) {
    packs = SimplePacks({{1}, {2}}, "CATS");
    GameController& game = Start();
    // Pack 1 ends with index 1 of its only category. The levels before it are still open, so the
    // flag depends on the level's position and not on everything being completed.
    game.StartLevel(1, 0, 1);
    Spell({"CATS"});
    engine->Advance(2.1);
    EXPECT_TRUE(At<bool>(10));
}

TEST_F(Completion, InterstitialsFollowTheIntervalOfTheLanguageAndLevel) {
    struct Case {
        std::string language;
        int sixLetterInterval;
        std::vector<int> shownAfter;
    } cases[] = {
        {"TR", 3, {3, 6, 9}},
        {"TR", 0, {}},
        {"EN", 3, {5, 10}},  // English keeps the constructor's 5
    };
    for (const Case& c : cases) {
        languageCode = c.language;
        // The economy's interval is set through the configure hook, which Start applies to the
        // controller it creates. The lambda refers to the loop's case, so it must not be called
        // after this pass.
        configure = [&c, this](GameController&) { economy->Untill_6Letter_AdsCount = c.sixLetterInterval; };
        adsSdk.interstitialShows = 0;
        GameController& game = Start();
        std::vector<int> shown;
        for (int n = 1; n <= 10; ++n) {
            // Comparing the count before and after each completion records which ones brought an
            // interstitial. With an interval of 3, ten completions give 3, 6 and 9; an interval of
            // 0 gives none.
            const int before = adsSdk.interstitialShows;
            Play(game, n - 1);
            if (adsSdk.interstitialShows > before) shown.push_back(n);
        }
        EXPECT_EQ(shown, c.shownAfter) << c.language << " " << c.sixLetterInterval;
    }
}

TEST_F(Completion, DailyPuzzleShowsItsFinishPanelInsteadOfThePopup) {
    dailyPuzzle = true;
    GameController& game = Start("DailyPuzzle_EN");
    game.StartLevel(game.NextPackIndex, game.NextCategoryIndex, game.NextLevelIndex);
    Spell({"CATS"});
    // Three seconds are well past the popup's two-second delay, so an empty list means that no
    // popup was opened and not that it is still to come.
    engine->Advance(3);
    EXPECT_TRUE(game.DailyPuzzle_Finish->activeSelf());
    EXPECT_TRUE(popups->shown.empty());
}

TEST_F(Completion, PopupClosedHandler) {
    packs = SimplePacks({{2}}, "CATS");
    GameController& game = Start();
    Play(game, 0);
    engine->Advance(2.1);
    ASSERT_TRUE(popups->lastHandler);
    // The first argument says whether the popup was cancelled. Without a cancel, a single
    // "play_next" starts the level after the active one, here L2.
    popups->lastHandler(false, PopupData{std::string("play_next")});
    EXPECT_EQ(game.CurrentActiveLevel()->levelData->Id(), "L2");

    // A cancel outweighs the action that comes with it. Missing data and data with more than one
    // value also lead back.
    popups->lastHandler(true, PopupData{std::string("play_next")});
    popups->lastHandler(false, std::nullopt);
    popups->lastHandler(false, PopupData{std::string("a"), std::string("b")});
    // The whole list is compared, so it also proves that the earlier "play_next" changed no
    // screen.
    EXPECT_EQ(screens->calls, (std::vector<std::string>{"Back", "Back", "Back"}));
    // A single action that is not known leaves the active level as it is.
    popups->lastHandler(false, PopupData{std::string("other")});
    EXPECT_EQ(game.CurrentActiveLevel()->levelData->Id(), "L2");

    Play(game, 1);  // the last level
    engine->Advance(2.1);
    // No level follows the last one of the catalogue, so the same action goes to the home screen
    // instead.
    popups->lastHandler(false, PopupData{std::string("play_next")});
    EXPECT_EQ(screens->calls.back(), "Home");
}

TEST_F(Completion, RatingPromptOpensWhenItsCountdownRunsOut) {
    configure = [](GameController& game) { game.rateUs_Timer = 3; };
    GameController& game = Start();
    // The countdown starts at 3: after 2.5 seconds it is still running, and after 3.5 it has run
    // out.
    engine->Advance(2.5);
    EXPECT_FALSE(game.rateUs_PopUp->activeSelf());
    engine->Advance(1);
    EXPECT_TRUE(game.rateUs_PopUp->activeSelf());
}

TEST_F(Completion, RatingPromptDoesNotCountOnceRated) {
    // The rating has to be stored before Start. The timer then keeps its exact starting value, so
    // it is not merely late in opening the prompt.
    prefs().SetInt("User_Rate_OurGame", 1);
    configure = [](GameController& game) { game.rateUs_Timer = 1; };
    GameController& game = Start();
    engine->Advance(3);
    EXPECT_FALSE(game.rateUs_PopUp->activeSelf());
    EXPECT_EQ(game.rateUs_Timer, 1);
}

TEST_F(Completion, CompletionIsReportedOnceOnline) {
    platform->device().SetInternetReachable(true);
    GameController& game = Start();
    Play(game, 1);
    // The language controller reports the scene's language when it starts.
    EXPECT_EQ(analyticsSdk->events,
              (std::vector<std::string>{"dimension EN", "start Start_Level_2", "complete Complete_Level_2"}));
}

TEST_F(Completion, WordsAndHintsBeforeThePopupLeaveTheFinishedRecordAlone) {
    // AT and NO fill every square, so AN and TO are found with them and the level is done while
    // the wheel still takes words until the popup comes.
    packs = {PackInfo{}};
    packs[0].packName = "P";
    // AT fills the top row and NO the bottom row, so the left column reads AN and the right column
    // TO. The two words across therefore leave no square for the words down.
    packs[0].categoryInfos.push_back(MakeCategory(
        "C", {Grid("L1", "ATNO", 2, 2, {{"AT", 0, 0, false}, {"NO", 1, 0, false}, {"AN", 0, 0, true}, {"TO", 0, 1, true}}),
              List("L2", "CAT", {"CAT"})}));
    GameController& game = Start();
    game.StartLevel(0, 0, 0);
    game.OnWordSelected("AT");
    game.OnWordSelected("NO");
    // The reference stays on the finished record while further words and hints arrive, so the
    // checks below see anything that was written into it after the completion.
    const LevelSaveData& record = *game.GetLevelSaveData("L1");
    ASSERT_TRUE(record.completed);
    const int coins = game.Coins;
    game.OnWordSelected("TO");
    game.ShowHint(false);
    game.ShowMultiHint();
    EXPECT_TRUE(record.foundWords.empty());
    EXPECT_EQ(record.Square(0, 1), u' ') << "the finished board keeps no letter of a new attempt";
    EXPECT_EQ(game.Coins, coins) << "no hint is sold for a finished level";
    engine->Advance(2.1);
    EXPECT_EQ(popups->shown, std::vector<std::string>{"level_complete"});

    // The next level takes words again.
    game.StartLevel(0, 0, 1);
    game.OnWordSelected("CAT");
    EXPECT_TRUE(game.GetLevelSaveData("L2")->completed);
}
