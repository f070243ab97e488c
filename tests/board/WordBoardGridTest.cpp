// The crossword layout: square size, placeholders and shared cells, coins, and switching levels.
#include <gtest/gtest.h>

#include "BoardScene.h"
#include "board/WordBoardGrid.h"
#include "engine/core/Log.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scenes/BoardTemplates.h"

namespace Lexilink {
namespace {

using testing::BoardScene;
using testing::TestLevel;
using State = WordBoardCell::State;

// CAT across and CAR down share the C in the top-left square; both carry a coin there.
constexpr const char* kCrossing = R"({"id":"t-1","type":0,"letters":"CATR","rowCount":3,"colCount":4,
  "words":[{"word":"CAT","vertical":false,"rowIndex":0,"colIndex":0,"coinIndices":[0,2]},
           {"word":"CAR","vertical":true,"rowIndex":0,"colIndex":0,"coinIndices":[0]}]})";

// Tests get their grid from MakeGrid and lay a TestLevel on it with Setup. Pointers from
// GetWordGridCells belong to the level laid out at that moment, so a test that calls Setup again
// also asks for the cells again.
class WordBoardGridTest : public BoardScene {
protected:
    // The template is assigned before Initialize, the same order the other board fixtures keep.
    // The element that Area made owns the component; the caller just borrows the reference.
    WordBoardGrid& MakeGrid(engine::Vec2 size = {600, 400}) {
        engine::Element& e = Area("grid", size);
        auto& grid = e.AddComponent<WordBoardGrid>();
        grid.wordBoardCellTemplate = &BoardTemplates::CreateCellTemplate(*canvas);
        grid.Initialize();
        return grid;
    }
    static std::string LetterOf(const WordBoardCell* cell) { return cell->letterText->text(); }
};

// One layout case: the board's size, the level's rows and columns, and the side of the square
// expected from them.
struct SizeCase {
    engine::Vec2 board;
    int rows, cols;
    float square;
};

TEST_F(WordBoardGridTest, SquareSizeFitsTheBoardUpToTheCap) {
    // The square is the smaller of two fits, each side first losing 10 for every gap between
    // squares. With 4 rows and 6 columns the width gives (600 − 5 × 10) / 6 = 91.67 and the height
    // (400 − 3 × 10) / 4 = 92.5. The 2 by 3 level would get 660 from the width and 995 from the
    // height, so the cap decides.
    const SizeCase cases[] = {
        {{600, 400}, 4, 6, 91.6667f},   // width binds: (600 − 50) / 6, height would allow 92.5
        {{600, 400}, 6, 4, 58.3333f},   // height binds: (400 − 50) / 6
        {{2000, 2000}, 2, 3, 200.0f},   // a small level stops at the 200 cap
    };
    WordBoardGrid& grid = MakeGrid();
    for (const SizeCase& c : cases) {
        // The same grid is resized between cases, so Setup has to measure the board as it is now
        // and not as it was at Initialize.
        grid.element().SetSizeDelta(c.board);
        // The word needs two squares in a line, which fit even the smallest case of 2 rows by 3
        // columns, so the word has no influence on the expected size.
        TestLevel level(R"({"type":0,"letters":"AB","rowCount":)" + std::to_string(c.rows) + R"(,"colCount":)" +
                        std::to_string(c.cols) + R"(,"words":[{"word":"AB","rowIndex":0,"colIndex":0}]})");
        grid.Setup(level.Active());
        EXPECT_NEAR(grid.gridCellSize, c.square, 1e-3) << c.rows << " x " << c.cols;
        auto* layout = grid.boardContainer->GetComponent<engine::GridLayoutGroup>();
        // The fixed column count makes the layout break lines where the level does; without it,
        // child order would no longer match rows and columns.
        EXPECT_EQ(layout->constraintCount(), c.cols);
        EXPECT_NEAR(layout->cellSize().x, c.square, 1e-3);
    }
}

TEST_F(WordBoardGridTest, CrossingWordsShareOneCellAndEverySquareHasAPlaceholder) {
    WordBoardGrid& grid = MakeGrid();
    TestLevel level(kCrossing);
    grid.Setup(level.Active());

    ASSERT_EQ(grid.cellPlacements.size(), 3u);
    ASSERT_EQ(grid.cellPlacements[0].size(), 4u);
    EXPECT_EQ(grid.cellPlacements[2][3]->name(), "cell_2_3");
    // Placeholders are children in row-major order, index = row × columns + column, so row 1,
    // column 2 of four columns is child 6.
    EXPECT_EQ(grid.boardContainer->child(static_cast<size_t>(1 * 4 + 2)), grid.cellPlacements[1][2]);

    const auto cat = grid.GetWordGridCells(level.Word("CAT"));
    const auto car = grid.GetWordGridCells(level.Word("CAR"));
    ASSERT_EQ(cat.size(), 3u);
    ASSERT_EQ(car.size(), 3u);
    // Pointer equality is the point here: a second cell with the same letter in the corner would
    // let one word be revealed without the other.
    EXPECT_EQ(cat[0], car[0]);
    EXPECT_EQ(LetterOf(cat[2]), "T");
    EXPECT_EQ(LetterOf(car[2]), "R");
    EXPECT_EQ(car[2]->Row, 2);
    EXPECT_EQ(car[2]->Col, 0);
    EXPECT_EQ(car[2]->element().parent(), grid.cellPlacements[2][0]);
    // Squares no word covers hold no cell.
    EXPECT_EQ(grid.CellAt(1, 1), nullptr);
    // CAT covers row 0 up to column 2 and CAR covers column 0, so (2, 3) has a placeholder but a
    // null cell.
    EXPECT_EQ(grid.CellAt(2, 3), nullptr);
    // The cell template fills its square.
    EXPECT_NEAR(cat[1]->element().localScale().x, grid.gridCellSize / BoardTemplates::kCellSize, 1e-4);
    for (WordBoardCell* cell : cat) EXPECT_EQ(cell->CurrentState, State::Blank);
}

TEST_F(WordBoardGridTest, CoinsStandOnTheirSquaresUnlessTheLevelWasCompleted) {
    WordBoardGrid& grid = MakeGrid();
    TestLevel level(kCrossing);
    grid.Setup(level.Active());
    // The coin indices [0, 2] count letters within the word, so C and T carry coins and A does
    // not.
    const auto cat = grid.GetWordGridCells(level.Word("CAT"));
    EXPECT_TRUE(cat[0]->HasCoin);
    EXPECT_FALSE(cat[1]->HasCoin);
    EXPECT_TRUE(cat[2]->HasCoin);
    EXPECT_TRUE(cat[2]->coinObject->activeSelf());
    EXPECT_FALSE(cat[1]->coinObject->activeSelf());

    // The level itself still lists its coins; just the record changes. The second Setup must
    // therefore decide about coins afresh and also hide the coin objects it showed before.
    level.record->completed = true;
    grid.Setup(level.Active());
    for (WordBoardCell* cell : grid.GetWordGridCells(level.Word("CAT"))) {
        EXPECT_FALSE(cell->HasCoin);
        EXPECT_FALSE(cell->coinObject->activeSelf());
    }
}

TEST_F(WordBoardGridTest, ASecondLevelHasOnlyItsOwnPlaceholdersAndCells) {
    WordBoardGrid& grid = MakeGrid();
    TestLevel first(kCrossing);
    grid.Setup(first.Active());
    grid.ShowWord(first.Word("CAT"), false, false);

    TestLevel second(R"({"type":0,"letters":"DOG","rowCount":2,"colCount":3,
        "words":[{"word":"DOG","vertical":false,"rowIndex":1,"colIndex":0}]})");
    grid.Setup(second.Active());
    // Active children are counted because the container may still hold inactive squares of the
    // first level. That level had 3 × 4 = 12, this one has 2 × 3 = 6.
    size_t active = 0;
    for (const auto& child : grid.boardContainer->children()) active += child->activeSelf() ? 1 : 0;
    EXPECT_EQ(active, 6u);
    const auto dog = grid.GetWordGridCells(second.Word("DOG"));
    ASSERT_EQ(dog.size(), 3u);
    for (int k = 0; k < 3; ++k) {
        // DOG lies in row 1, so its cells must hang under the second row of the new placeholders,
        // whatever squares they stood on before.
        EXPECT_EQ(dog[k]->element().parent(), grid.cellPlacements[1][static_cast<size_t>(k)]);
        // Reused cells start over hidden.
        EXPECT_EQ(dog[k]->CurrentState, State::Blank);
        EXPECT_FALSE(dog[k]->letterBackground->element().activeSelf());
    }
    // The first level had its shared C in this corner. A pointer left behind here would be a cell
    // of the old level.
    EXPECT_EQ(grid.CellAt(0, 0), nullptr);

    grid.Clear();
    EXPECT_TRUE(grid.cellPlacements.empty());
    EXPECT_TRUE(grid.wordBoardCells.empty());
}

TEST_F(WordBoardGridTest, CellTapsReportRowAndColumn) {
    WordBoardGrid& grid = MakeGrid();
    std::vector<std::pair<int, int>> taps;
    grid.OnWordBoardCellClicked.Subscribe([&](int row, int col) { taps.emplace_back(row, col); });
    TestLevel level(kCrossing);
    grid.Setup(level.Active());
    // The taps go to the end of CAR at (2, 0) and the middle of CAT at (0, 1). The unequal
    // coordinates reveal a swapped row and column, and the order of the calls must be kept.
    grid.GetWordGridCells(level.Word("CAR"))[2]->OnClick();
    grid.GetWordGridCells(level.Word("CAT"))[1]->OnClick();
    EXPECT_EQ(taps, (std::vector<std::pair<int, int>>{{2, 0}, {0, 1}}));
}

TEST_F(WordBoardGridTest, WordsTheBoardDoesNotHoldAreLoggedAndSkipped) {
    WordBoardGrid& grid = MakeGrid();
    TestLevel level(kCrossing);
    grid.Setup(level.Active());
    // XYZ would fit the 3 by 4 board, so it is turned down for not being among the words laid out,
    // not for its position.
    TestLevel other(R"({"type":0,"letters":"XYZ","rowCount":3,"colCount":4,
        "words":[{"word":"XYZ","vertical":false,"rowIndex":2,"colIndex":1}]})");
    engine::LogCapture capture;
    EXPECT_TRUE(grid.GetWordGridCells(other.Word("XYZ")).empty());
    grid.ShowWord(other.Word("XYZ"));
    grid.ShowLetterForHint(other.Word("XYZ"), 0);
    // CAT has letters 0 to 2, so 3 and −1 lie just outside the range at either end.
    grid.ShowLetterForHint(level.Word("CAT"), 3);
    grid.ShowLetterForHint(level.Word("CAT"), -1);
    grid.ShakeWord(other.Word("XYZ"));
    EXPECT_TRUE(capture.Contains("does not hold the word \"XYZ\"", engine::LogLevel::Warning));
    EXPECT_TRUE(capture.Contains("No letter 3 in the word \"CAT\"", engine::LogLevel::Warning));
    // The rejected calls must leave the board untouched: no letter of CAT may have become a hint.
    for (WordBoardCell* cell : grid.GetWordGridCells(level.Word("CAT"))) EXPECT_EQ(cell->CurrentState, State::Blank);
}

TEST_F(WordBoardGridTest, AWordLeavingTheBoardDoesNotCrashTheLayout) {
    WordBoardGrid& grid = MakeGrid();
    // On two columns C lands on (1, 0) and A on (1, 1), while T would need (1, 2). The letters
    // that fit are kept and the fault is logged.
    TestLevel level(R"({"type":0,"letters":"CAT","rowCount":2,"colCount":2,
        "words":[{"word":"CAT","vertical":false,"rowIndex":1,"colIndex":0}]})");
    engine::LogCapture capture;
    grid.Setup(level.Active());
    EXPECT_TRUE(capture.Contains("leaves the board", engine::LogLevel::Warning));
    EXPECT_NE(grid.CellAt(1, 0), nullptr);
    EXPECT_NE(grid.CellAt(1, 1), nullptr);
}

}  // namespace
}  // namespace Lexilink
