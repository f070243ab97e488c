// Board coins: a coin square is raised once, the game controller pays it and flies it from its
// square to the counter; resuming a level pays nothing.
#include <gtest/gtest.h>

#include "BoardScene.h"
#include "board/WordBoardGrid.h"
#include "ui/CoinController.h"
#include "core/GameController.h"
#include "engine/core/Log.h"
#include "scenes/BoardTemplates.h"
#include "scenes/GameControllerConnections.h"

namespace Lexilink {
namespace {

using testing::BoardScene;
using testing::TestLevel;

// Records every flight the board asks for.
class RecordingCoins : public CoinController {
public:
    struct Flight {
        int32_t from, to;
        std::vector<engine::Element*> rects;
    };
    void AnimateCoins(int32_t from, int32_t to, const std::vector<engine::Element*>& rects) override {
        flights.push_back({from, to, rects});
    }
    std::vector<Flight> flights;
};

// CAT across and CAR down share the C square, which carries a coin for both words; T has one too.
constexpr const char* kCrossing = R"({"id":"t-3","type":0,"letters":"CATR","rowCount":3,"colCount":3,
  "words":[{"word":"CAT","vertical":false,"rowIndex":0,"colIndex":0,"coinIndices":[0,2]},
           {"word":"CAR","vertical":true,"rowIndex":0,"colIndex":0,"coinIndices":[0,1]}]})";

class WordBoardCoinsTest : public BoardScene {
protected:
    void SetUp() override {
        BoardScene::SetUp();
        engine::Element& e = Area("grid", {600, 600});
        grid = &e.AddComponent<WordBoardGrid>();
        grid->wordBoardCellTemplate = &BoardTemplates::CreateCellTemplate(*canvas);
        coins = &canvas->CreateChild("coins").AddComponent<RecordingCoins>();
        // The controller initialises the board it is given at its start and hears of its coin
        // squares; it starts once wired, as a scene builder's would.
        engine::Element& holder = canvas->CreateChild("game");
        holder.SetActive(false);
        game = &holder.AddComponent<GameController>();
        game->wordBoardGrid = grid;
        ConnectGameController(*game);
        holder.SetActive(true);
        game->Coins = 100;
        level = std::make_unique<TestLevel>(kCrossing);
    }
    std::vector<WordBoardCell*> Cells(const std::string& word) { return grid->GetWordGridCells(level->Word(word)); }

    // A game controller without a catalogue or word file says so; the tests do not care.
    engine::LogCapture quiet_;
    GameController* game = nullptr;
    RecordingCoins* coins = nullptr;
    WordBoardGrid* grid = nullptr;
    std::unique_ptr<TestLevel> level;
};

TEST_F(WordBoardCoinsTest, ASharedCoinSquarePaysOnceAndEachCoinFliesFromItsSquare) {
    grid->Setup(level->Active());
    const auto cat = Cells("CAT");
    grid->ShowWord(level->Word("CAT"));
    EXPECT_EQ(game->Coins, 102);
    ASSERT_EQ(coins->flights.size(), 1u);
    EXPECT_EQ(coins->flights[0].from, 100);
    EXPECT_EQ(coins->flights[0].to, 102);
    EXPECT_EQ(coins->flights[0].rects, (std::vector<engine::Element*>{cat[0]->coinObject, cat[2]->coinObject}));
    EXPECT_FALSE(cat[0]->coinObject->activeSelf());
    EXPECT_TRUE(cat[0]->HasCoin);

    // CAR shares the already found C: only its A pays.
    grid->ShowWord(level->Word("CAR"));
    EXPECT_EQ(game->Coins, 103);
    ASSERT_EQ(coins->flights.size(), 2u);
    EXPECT_EQ(coins->flights[1].rects, (std::vector<engine::Element*>{Cells("CAR")[1]->coinObject}));

    // A word found again pays nothing.
    grid->ShowWord(level->Word("CAT"));
    EXPECT_EQ(game->Coins, 103);
    EXPECT_EQ(coins->flights.size(), 2u);
}

TEST_F(WordBoardCoinsTest, AHintedCoinPaysOnceAndTheWordThenPaysOnlyItsBlankCoins) {
    grid->Setup(level->Active());
    grid->ShowLetterForHint(level->Word("CAT"), 2);
    EXPECT_EQ(game->Coins, 101);
    grid->ShowLetterForHint(level->Word("CAT"), 2);
    EXPECT_EQ(game->Coins, 101);
    grid->ShowWord(level->Word("CAT"));
    EXPECT_EQ(game->Coins, 102);  // the C only
    ASSERT_EQ(coins->flights.size(), 2u);
    EXPECT_EQ(coins->flights[1].rects.size(), 1u);
}

TEST_F(WordBoardCoinsTest, WithoutACoinDisplayAHintPaysNothingButAWordStillPays) {
    coins->element().Destroy();
    Frames(1);
    ASSERT_FALSE(CoinController::Exists());
    grid->Setup(level->Active());
    grid->ShowLetterForHint(level->Word("CAT"), 2);
    EXPECT_EQ(game->Coins, 100);
    grid->ShowWord(level->Word("CAR"));
    EXPECT_EQ(game->Coins, 102);
}

TEST_F(WordBoardCoinsTest, ResumingALevelPaysNoCoins) {
    level->record->foundWords.push_back("CAT");
    (*level->record->HintFlags("CAR"))[1] = true;
    grid->Setup(level->Active());
    EXPECT_EQ(game->Coins, 100);
    EXPECT_TRUE(coins->flights.empty());
    // The coins of revealed squares are gone; the rest still pay later.
    EXPECT_FALSE(Cells("CAT")[2]->coinObject->activeSelf());
    EXPECT_FALSE(Cells("CAR")[1]->coinObject->activeSelf());
    grid->ShowWord(level->Word("CAR"));
    EXPECT_EQ(game->Coins, 100);
}

}  // namespace
}  // namespace Lexilink
