// A small catalogue played from a fresh start to its end, saved, and read back by a new controller.
#include "GameFixture.h"

#include "engine/platform/Files.h"

using namespace game_testing;

namespace {

class ScriptedPlay : public GameFixture {
protected:
    ScriptedPlay() {
        packs.assign(2, PackInfo{});
        packs[0].packName = "SUNRISE";
        packs[0].categoryInfos.push_back(MakeCategory(
            "SUNRISE_LEVEL1",
            {Grid("p1", "CATN", 2, 3, {{"CAT", 0, 0, false}, {"AN", 0, 1, true}}),
             List("p2", "ACTS", {"CAT", "ACT", "CATS"})},
            120));
        packs[1].packName = "SKY";
        packs[1].categoryInfos.push_back(MakeCategory(
            "SKY_LEVEL1", {Grid("p3", "CATBEDOGU", 6, 3,
                                {{"CAT", 0, 0, false}, {"CAB", 0, 0, true}, {"BED", 2, 0, false},
                                 {"TOD", 0, 2, true}, {"GO", 4, 0, false}, {"GU", 4, 0, true}})},
            200));
        words = "CAT\nACT\nTAC\nSCAT\nDOG\nBAD";
    }

    void PlayNext(GameController& game) { game.StartLevel(game.NextPackIndex, game.NextCategoryIndex, game.NextLevelIndex); }
    void ClosePopupWithPlayNext() {
        engine->Advance(2.1);
        ASSERT_TRUE(popups->lastHandler);
        auto handler = popups->lastHandler;
        popups->lastHandler = nullptr;
        handler(false, PopupData{std::string("play_next")});
    }

    // Plays the whole catalogue; answers the save file text.
    std::string PlayThrough() {
        GameController& game = Start();
        EXPECT_EQ(game.Coins, 500);

        // Level 1, a crossword: one word spelled, a paid hint finishes AN.
        PlayNext(game);
        Spell({"TAC", "CAT"});
        game.ShowHint(false);
        EXPECT_TRUE(game.GetLevelSaveData("p1")->completed);
        EXPECT_EQ(game.Coins, 400);
        ClosePopupWithPlayNext();

        // Level 2, a word list, reached through the popup: an extra word, a target hint, spelling.
        EXPECT_EQ(game.CurrentActiveLevel()->levelData->Id(), "p2");
        Spell({"SCAT", "ACT", "ACT"});
        game.TogglePlayerSelectingHint();
        list->OnWordBoardCellClicked.Invoke(1, 0);  // C of CAT
        EXPECT_EQ(game.Coins, 375);
        Spell({"CAT", "CATS"});
        EXPECT_TRUE(game.GetLevelSaveData("p2")->completed);
        engine->Advance(2.1);
        EXPECT_EQ(std::any_cast<int32_t>(popups->lastData.at(4)), 120) << "the category is finished";
        EXPECT_EQ(std::any_cast<int32_t>(popups->lastData.at(7)), 1) << "one extra word";
        ClosePopupWithPlayNext();

        // Level 3, the last crossword: three words, then a multi-hint reveals the rest.
        EXPECT_EQ(game.CurrentActiveLevel()->levelData->Id(), "p3");
        Spell({"CAT", "CAB", "BED", "DOG"});
        game.ShowMultiHint();
        EXPECT_TRUE(game.GetLevelSaveData("p3")->completed);
        EXPECT_TRUE(game.LastLevelCompleted);
        engine->Advance(2.1);
        EXPECT_TRUE(std::any_cast<bool>(popups->lastData.at(10)));
        EXPECT_EQ(game.GamePoints, 4 * 1 + 4 * 1 + 9 * 2);
        EXPECT_EQ(game.found_Extra_Words_Number, 3);
        EXPECT_EQ(game.Coins, 75);
        game.Save();
        return engine::Files::ReadText(game.SaveFilePath()).value_or("");
    }
};

}  // namespace

TEST_F(ScriptedPlay, WholeCatalogueSurvivesASaveAndAReload) {
    const std::string saved = PlayThrough();
    ASSERT_FALSE(saved.empty());

    GameController& reloaded = Start();
    EXPECT_EQ(reloaded.Coins, 75);
    EXPECT_EQ(reloaded.GamePoints, 26);
    EXPECT_EQ(reloaded.found_Extra_Words_Number, 3);
    EXPECT_TRUE(reloaded.LastLevelCompleted);
    for (const char* id : {"p1", "p2", "p3"}) {
        const LevelSaveData* record = reloaded.GetLevelSaveData(id);
        ASSERT_NE(record, nullptr) << id;
        EXPECT_TRUE(record->completed) << id;
        EXPECT_TRUE(record->foundWords.empty()) << id;
    }
    EXPECT_EQ(reloaded.SaveFileText(), saved);
}

TEST_F(ScriptedPlay, AnInterruptedLevelResumesWhereItWasLeft) {
    {
        GameController& game = Start();
        PlayNext(game);
        Spell({"TAC"});
        game.ShowHint(true);  // reveals the A of AN / CAT
        engine->SetPaused(true);
    }
    GameController& game = Start();
    PlayNext(game);
    EXPECT_EQ(game.CurrentActiveLevel()->levelData->Id(), "p1");
    EXPECT_EQ(Record().foundWords, std::vector<std::string>{"TAC"});
    EXPECT_EQ(Record().extraWords, 1);
    EXPECT_EQ(Record().characterGrid[0], std::u16string(u" A "));
    EXPECT_EQ(*Record().HintFlags("AN"), (std::vector<bool>{true, false}));
}

TEST_F(ScriptedPlay, SameSeedSameGame) {
    const std::string first = PlayThrough();
    // A second, independent run from a fresh data directory with the same seed.
    MakePlatformAndEngine("second-run");
    EXPECT_EQ(PlayThrough(), first);
}
