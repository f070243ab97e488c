/*
 * Starts the controller in many situations and checks the state it comes up with: the balance, the
 * pointer to the next open level, the records and the singleton. The pointer is kept as pack,
 * category and level indices and moves past completed levels, while the active level changes only
 * when a level is really started. PlayNextLevel and GetNextLevel go by the active level and not by
 * the pointer, so a replay can make the two differ. Tests shape the catalogue with SimplePacks
 * before Start, whose level ids count on through categories and packs.
 */
#include "GameFixture.h"

#include <algorithm>

#include "engine/core/Log.h"

using namespace game_testing;

namespace {

class GameStart : public GameFixture {};

// Completes a level by spelling CAT, the word SimplePacks uses unless told otherwise. A failed
// ASSERT leaves only this helper and not the calling test.
void Complete(GameController& game, int pack, int category, int level) {
    LevelData* data = game.GetLevelData(pack, category, level);
    ASSERT_NE(data, nullptr);
    game.StartLevel(pack, category, level);
    game.OnWordSelected("CAT");
}

}  // namespace

TEST_F(GameStart, FirstRunStartsWith500CoinsAtTheFirstLevel) {
    GameController& game = Start();
    EXPECT_EQ(game.Coins, 500);
    EXPECT_EQ(coins->shownCoins(), 500);
    EXPECT_EQ(prefs().GetInt("Coins"), 500);
    EXPECT_EQ(game.NextPackIndex, 0);
    EXPECT_EQ(game.NextCategoryIndex, 0);
    EXPECT_EQ(game.NextLevelIndex, 0);
    EXPECT_FALSE(game.LastLevelCompleted);
    // Starting the controller only finds the next level. There is no active level until StartLevel
    // is called, and the board is initialized but not set up.
    EXPECT_EQ(game.CurrentActiveLevel(), nullptr);
    EXPECT_EQ(grid->calls, (std::vector<std::string>{"Initialize"}));
    // Exactly one listener: a second would handle each selected word twice.
    EXPECT_EQ(wheel->OnWordSelected.size(), 1u);
}

TEST_F(GameStart, StoredCoinsWinWithoutASaveFile) {
    prefs().SetInt("Coins", 120);
    EXPECT_EQ(Start().Coins, 120);
}

TEST_F(GameStart, PendingCloudBonusIsPaidOnceAtStart) {
    // The payment is reported only while online, and the last check looks for that event.
    platform->device().SetInternetReachable(true);
    pendingBonus = 40;
    GameController& game = Start();
    // The bonus of 40 comes on top of the starting 500. The pending amount is then set to 0, which
    // keeps it from being paid a second time.
    EXPECT_EQ(game.Coins, 540);
    EXPECT_EQ(economy->bonus_Coin_Playfab, 0);
    EXPECT_NE(std::find(analyticsSdk->events.begin(), analyticsSdk->events.end(),
                        "earn Coin 40 Playfab_BonusCoin/Playfab_BonusCoin"),
              analyticsSdk->events.end());
}

TEST_F(GameStart, StartingALevelCreatesItsRecordOnceAndSetsUpTheRightBoard) {
    GameController& game = Start();
    game.StartLevel(0, 0, 1);
    ASSERT_NE(game.CurrentActiveLevel(), nullptr);
    LevelSaveData* record = game.GetLevelSaveData("L2");
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(game.CurrentActiveLevel()->levelSaveData, record);
    // The level is a list, so the list board is set up and the crossword board is cleared of
    // whatever it showed.
    EXPECT_EQ(list->calls, (std::vector<std::string>{"Initialize", "Setup"}));
    EXPECT_EQ(grid->calls, (std::vector<std::string>{"Initialize", "Clear"}));
    EXPECT_EQ(uiController->levelsStarted, 1);
    EXPECT_EQ(analyticsSdk->events, std::vector<std::string>{}) << "offline: nothing is reported";
    // A second start has to find the record and not replace it, since the record holds the
    // player's progress.
    game.StartLevel(0, 0, 1);
    EXPECT_EQ(game.GetLevelSaveData("L2"), record);
    EXPECT_EQ(game.levelSaveDatas.size(), 1u);
}

TEST_F(GameStart, PositionsAtOrBeyondTheEndStartNothing) {
    GameController& game = Start();
    // The default catalogue has one pack with one category of three levels. The first three
    // positions each go one past the end in a single index, and the last is negative.
    for (auto [p, c, l] : {std::tuple{1, 0, 0}, {0, 1, 0}, {0, 0, 3}, {-1, 0, 0}}) {
        game.StartLevel(p, c, l);
        EXPECT_EQ(game.CurrentActiveLevel(), nullptr) << p << "," << c << "," << l;
    }
    EXPECT_EQ(game.GetLevelData(0, 0, 3), nullptr);
}

TEST_F(GameStart, GetLevelDataBeyondTheLastLevelStillPicksTheCategoryBackground) {
    packs = SimplePacks({{1}});
    packs[0].packName = "SUNRISE";
    packs[0].categoryInfos[0].displayName = "SUNRISE_LEVEL2";
    GameController& game = Start();
    // The call returns nothing but still has an effect: the category's background is chosen before
    // the level index is checked.
    EXPECT_EQ(game.GetLevelData(0, 0, 1), nullptr);
    EXPECT_FALSE(game.packInfos[0].background.empty());
}

TEST_F(GameStart, EverythingCompletedPointsOnePastTheEnd) {
    packs = SimplePacks({{2}});
    GameController& game = Start();
    Complete(game, 0, 0, 0);
    Complete(game, 0, 0, 1);
    EXPECT_TRUE(game.LastLevelCompleted);
    // Two levels have the indices 0 and 1, so 2 means that none is left. Starting that position
    // changes nothing, and the level completed last stays active.
    EXPECT_EQ(game.NextLevelIndex, 2);
    const ActiveLevel* before = game.CurrentActiveLevel();
    game.StartLevel(game.NextPackIndex, game.NextCategoryIndex, game.NextLevelIndex);
    EXPECT_EQ(game.CurrentActiveLevel(), before);
    EXPECT_EQ(game.CurrentActiveLevel()->levelData->Id(), "L2");
}

TEST_F(GameStart, ReplayKeepsThePointerWhilePlayNextFollowsTheReplayedLevel) {
    packs = SimplePacks({{4}});
    GameController& game = Start();
    Complete(game, 0, 0, 0);
    Complete(game, 0, 0, 1);
    Complete(game, 0, 0, 2);
    // The three completions have moved the pointer to index 3. Replaying index 0 leaves it there,
    // but playing on follows the active level and gives index 1, which is L2 and not L4.
    Complete(game, 0, 0, 0);  // a replay
    EXPECT_EQ(game.NextLevelIndex, 3);
    game.PlayNextLevel(*game.CurrentActiveLevel());
    EXPECT_EQ(game.CurrentActiveLevel()->levelData->Id(), "L2");
}

TEST_F(GameStart, GetNextLevelCrossesCategoriesAndPacks) {
    packs = SimplePacks({{2, 1}, {1}});
    // The packs hold categories of two and one levels and then a single level, so the table meets
    // each kind of border once.
    GameController& game = Start();
    struct Case {
        int pack, category, level;
        bool found;
        int nextPack, nextCategory, nextLevel;
    } cases[] = {
        {0, 0, 0, true, 0, 0, 1},   // within the category
        {0, 0, 1, true, 0, 1, 0},   // last of a category: next category
        {0, 1, 0, true, 1, 0, 0},   // last of a pack: next pack
        {1, 0, 0, false, 1, 0, 0},  // last of the catalogue
    };
    for (const Case& c : cases) {
        game.StartLevel(c.pack, c.category, c.level);
        PackInfo* pack = nullptr;
        CategoryInfo* category = nullptr;
        // Starts at an index no level has, so a result that was not written would show.
        int32_t level = -1;
        // The outputs are filled even when nothing follows: for the last level they name that
        // level itself.
        EXPECT_EQ(game.GetNextLevel(*game.CurrentActiveLevel(), pack, category, level), c.found) << c.pack << c.category;
        EXPECT_EQ(pack, &game.packInfos[static_cast<size_t>(c.nextPack)]);
        EXPECT_EQ(category, &game.packInfos[static_cast<size_t>(c.nextPack)].categoryInfos[static_cast<size_t>(c.nextCategory)]);
        EXPECT_EQ(level, c.nextLevel);
    }
    // The loop ends with the last level of the catalogue active, so playing on leads to the home
    // screen.
    game.PlayNextLevel(*game.CurrentActiveLevel());
    EXPECT_EQ(screens->calls, (std::vector<std::string>{"Home"}));
}

TEST_F(GameStart, Level50UnlocksTheMultiHintAndLevel49DoesNot) {
    packs = SimplePacks({{50}});
    GameController& game = Start();
    // Index 48 is level 49. The unlocking comes with the start of level 50, not with its
    // completion, and is stored as a preference.
    game.StartLevel(0, 0, 48);
    EXPECT_FALSE(prefs().HasKey("MultiHint"));
    EXPECT_FALSE(game.multiHint_Cost_obj->activeSelf());
    game.StartLevel(0, 0, 49);
    EXPECT_EQ(prefs().GetInt("MultiHint"), 1);
    EXPECT_TRUE(game.multiHint_Cost_obj->activeSelf());
    EXPECT_FALSE(game.multiHint_Trasparent->activeSelf());
}

TEST_F(GameStart, UnlockedMultiHintShowsItsPriceAtStart) {
    // The stored preference alone is enough: the price shows although no level has been started.
    prefs().SetInt("MultiHint", 1);
    GameController& game = Start();
    EXPECT_TRUE(game.multiHint_Cost_obj->activeSelf());
    EXPECT_FALSE(game.multiHint_Trasparent->activeSelf());
}

TEST_F(GameStart, DailyQuestionIdChoosesTheLevel) {
    packs = SimplePacks({{10}});
    dailyPuzzle = true;
    struct Case {
        std::optional<int> questionId;
        int level;
        // With ten levels, the id 12 lies beyond the end and is cut to 10, one past the last
        // index, which also counts as everything completed. A missing id gives index 0.
        bool last;
    } cases[] = {{3, 3, false}, {std::nullopt, 0, false}, {12, 10, true}};
    for (const Case& c : cases) {
        if (c.questionId) prefs().SetInt("DailyPuzzle_QuestionId", *c.questionId);
        else prefs().DeleteKey("DailyPuzzle_QuestionId");
        GameController& game = Start("DailyPuzzle_EN");
        EXPECT_EQ(game.NextLevelIndex, c.level);
        EXPECT_EQ(game.LastLevelCompleted, c.last);
    }
}

TEST_F(GameStart, BrokenLevelKeepsItsNumberAndCannotStart) {
    packs = SimplePacks({{3}});
    // The text is valid JSON but not an object, so no level can be made from it.
    packs[0].categoryInfos[0].levelFiles[1] = TextAsset::FromText("[\"not an object\"]");
    engine::LogCapture log;
    GameController& game = Start();
    game.StartLevel(0, 0, 1);
    EXPECT_EQ(game.CurrentActiveLevel(), nullptr);
    EXPECT_TRUE(log.Contains("position 1 of category 0 of pack 0", engine::LogLevel::Error));
    // The broken level still takes number 2. Leaving it out would move the third level to number 2
    // and change its points and milestones.
    EXPECT_EQ(game.GetLevelData(0, 0, 2)->GameLevelNumber, 3);
    game.StartLevel(0, 0, 2);
    EXPECT_EQ(game.CurrentActiveLevel()->levelData->Id(), "L3");
}

TEST_F(GameStart, SavedRecordOfAChangedLevelStartsAgainButStaysCompleted) {
    packs = {PackInfo{}};
    packs[0].categoryInfos.push_back(MakeCategory("C", {Grid("G1", "CAT", 1, 3, {{"CAT"}})}));
    {
        GameController& game = Start();
        game.StartLevel(0, 0, 0);
        // Set by hand and not by spelling the word, so the record keeps the board of the old size,
        // three squares wide, when it is saved.
        Record().completed = true;
        game.Save();
    }
    // The level now has a longer word on a wider board.
    packs[0].categoryInfos[0] = MakeCategory("C", {Grid("G1", "CATS", 1, 4, {{"CATS"}})});
    engine::LogCapture log;
    GameController& game = Start();
    game.StartLevel(0, 0, 0);
    EXPECT_TRUE(log.Contains("does not match its level file", engine::LogLevel::Warning));
    EXPECT_TRUE(Record().completed);
    // The old row of three squares is replaced by an empty row of four, which the longer word
    // needs. The hint below then writes into the new row.
    EXPECT_EQ(Record().characterGrid, std::vector<std::u16string>{u"    "});
    game.ShowHint(true);
    EXPECT_EQ(Record().characterGrid[0][0], u'C');
}

TEST_F(GameStart, IsCategoryCompletedAndIsLastLevel) {
    // The second pack begins with an empty category. It counts as completed because it has no open
    // level.
    packs = SimplePacks({{2}, {0, 1}});
    GameController& game = Start();
    const CategoryInfo& first = game.packInfos[0].categoryInfos[0];
    EXPECT_FALSE(game.IsCategoryCompleted(first));
    EXPECT_TRUE(game.IsCategoryCompleted(game.packInfos[1].categoryInfos[0])) << "no levels";
    Complete(game, 0, 0, 0);
    EXPECT_FALSE(game.IsCategoryCompleted(first));
    Complete(game, 0, 0, 1);
    EXPECT_TRUE(game.IsCategoryCompleted(first));
    // This level ends its pack, but another pack with a level follows, so it is not the last of
    // the catalogue.
    EXPECT_FALSE(game.IsLastLevel(first.LevelDatas[1]));
    EXPECT_TRUE(game.IsLastLevel(game.packInfos[1].categoryInfos[1].LevelDatas[0]));
}

TEST_F(GameStart, FindInfosByIdentifier) {
    packs = SimplePacks({{2}, {2}});
    GameController& game = Start();
    PackInfo* pack = nullptr;
    CategoryInfo* category = nullptr;
    LevelData* level = nullptr;
    // Ids count on across packs: the first pack has L1 and L2, so L3 is the first level of the
    // second pack, with index 0.
    EXPECT_TRUE(game.FindInfos("L3", pack, category, level));
    EXPECT_EQ(pack, &game.packInfos[1]);
    EXPECT_EQ(level->LevelIndex, 0);
    // The three pointers still hold the last result. A failed search has to reset them, or a
    // caller could go on with the wrong level.
    EXPECT_FALSE(game.FindInfos("nope", pack, category, level));
    EXPECT_EQ(pack, nullptr);
    EXPECT_EQ(category, nullptr);
    EXPECT_EQ(level, nullptr);
}

TEST_F(GameStart, ASecondControllerIsWarnedAboutAndNeverRegistered) {
    engine::LogCapture log;
    GameController& game = Start();
    auto& second = engine->scenes().activeScene()->root().CreateChild("Second").AddComponent<GameController>();
    engine->Step();
    EXPECT_TRUE(log.Contains("[SingletonComponent] Instance already set for type Lexilink::GameController",
                             engine::LogLevel::Warning));
    // The first controller keeps its place as the instance; the second is only warned about.
    EXPECT_EQ(GameController::Instance(), &game);
    EXPECT_NE(GameController::Instance(), &second);
}

TEST_F(GameStart, InstanceIsFoundBeforeItsCreationHookRan) {
    engine->scenes().RegisterBuilder("Probe", [](engine::Scene& scene) {
        auto& late = scene.root().CreateChild("Popups").AddComponent<PopupController>();
        // Awake runs after the builder returns; the search finds the component already.
        EXPECT_EQ(PopupController::Instance(), &late);
    });
    // The builder, and with it the check inside it, runs during this call. Unloading the scene
    // then takes the instance away again.
    engine->scenes().LoadSceneNow("Probe");
    EXPECT_TRUE(PopupController::Exists());
    engine->scenes().UnloadActive();
    EXPECT_FALSE(PopupController::Exists());
}

// Records whose level changed under them: every word found, or every letter of the missing words
// already on the board, yet never completed. They complete when the pointer reaches them.
TEST_F(GameStart, RecordsWithNothingLeftToFindCompleteWhenThePointerReachesThem) {
    packs = {PackInfo{}};
    packs[0].categoryInfos.push_back(
        MakeCategory("C", {Grid("G1", "CATN", 2, 3, {{"CAT", 0, 0, false}, {"AN", 0, 1, true}}),
                           List("G2", "CAT", {"CAT", "ACT"}), List("G3", "CAT", {"CAT"})}));
    GameController& game = Start();
    // Puts a fresh record for the level into the table and returns its address. Each record is
    // allocated on its own, so the addresses kept below are not tied to the table's storage as it
    // grows.
    auto record = [&](int level) {
        LevelData* data = game.GetLevelData(0, 0, level);
        return &game.levelSaveDatas.Set(data->Id(), std::make_unique<LevelSaveData>(*data));
    };
    // AN is missing from the found words, but its A at row 0 and its N at row 1 of column 1 are
    // both on the board.
    LevelSaveData* crossword = record(0);  // CAT found; AN's letters both on the board
    crossword->foundWords = {"CAT"};
    crossword->SetSquare(0, 0, u'C');
    crossword->SetSquare(0, 1, u'A');
    crossword->SetSquare(0, 2, u'T');
    crossword->SetSquare(1, 1, u'N');
    LevelSaveData* list = record(1);  // both words found
    list->foundWords = {"ACT", "CAT"};
    LevelSaveData* open = record(2);  // CAT still to find
    // Two of three letters are shown and the T is still hidden, so this record has to stay open.
    open->HintFlags("CAT")->assign({true, true, false});

    // The pointer passes over the first two levels, completes both on its way and stops at the
    // open third, index 2.
    game.SetNextLevelIndices();
    EXPECT_TRUE(crossword->completed);
    EXPECT_TRUE(crossword->foundWords.empty()) << "the attempt is cleared as a completion clears it";
    EXPECT_TRUE(list->completed);
    EXPECT_FALSE(open->completed);
    EXPECT_EQ(game.NextLevelIndex, 2);
    // The first level has four letters and number 1, which gives 4. The second has three letters
    // and number 2, and the square root of 2, about 1.41, rounds to 1, which gives 3.
    EXPECT_EQ(game.GamePoints, 4 * 1 + 3 * 1) << "each paid as its first completion";
}
