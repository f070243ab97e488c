/*
 * Builds a crossword board out of pooled elements and looks up the cells of a word on it.
 * Initialize has to run first, since it makes the pools and the container. Setup then clears the
 * previous level, sizes the squares, fills the container with placeholders, puts letter cells into
 * the covered ones and shows the words already found. Two tables indexed [row][col] link these
 * steps: cellPlacements holds the placeholder of a square, wordBoardCells its cell or nullptr.
 * Both point at pooled objects, so Clear returns the objects and empties the tables together.
 */
#include "board/WordBoardGrid.h"

#include <algorithm>
#include <string>

#include "board/ObjectPool.h"
#include "board/UIAnimation.h"
#include "core/ActiveLevel.h"
#include "core/LevelData.h"
#include "core/LevelSaveData.h"
#include "core/PackInfo.h"
#include "core/TextRules.h"
#include "core/WordData.h"
#include "engine/core/Log.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Lexilink {

// Makes the parts that are kept from level to level. Setup and FitSquaresToArea return early until
// boardContainer is set at the end of this method.
void WordBoardGrid::Initialize() {
    cellPlacements.clear();
    wordBoardCells.clear();
    engine::Element& board = element();
    engine::Element& cellTemplate = board.CreateChild("cell_template");
    cellTemplate.SetActive(false);
    engine::Element& poolContainer = ObjectPool::CreatePoolContainer(board, "pool_container");
    cellPlacementPool = std::make_shared<ObjectPool>(cellTemplate, 9, &poolContainer);
    if (wordBoardCellTemplate)
        wordBoardCellPool = std::make_shared<ObjectPool>(wordBoardCellTemplate->element(), 9, &poolContainer);
    else
        engine::Log::Error("[WordBoardGrid] No cell template is set; the crossword board stays empty");

    engine::Element& container = board.CreateChild("board_container");
    auto& grid = container.AddComponent<engine::GridLayoutGroup>();
    // With a fixed column count, filled row by row from the upper left, a placeholder's square
    // follows from its order among the children alone.
    grid.SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
    grid.SetStartCorner(engine::GridLayoutGroup::Corner::UpperLeft);
    grid.SetStartAxis(engine::GridLayoutGroup::Axis::Horizontal);
    auto& fitter = container.AddComponent<engine::ContentSizeFitter>();
    fitter.SetHorizontalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    fitter.SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    boardContainer = &container;
}

// Sizing comes before the cells because CreateWordGridCell scales by gridCellSize, and the
// placeholders come before them because they become the cells' parents. A level without data
// leaves the board empty, as Clear has already run.
void WordBoardGrid::Setup(const ActiveLevel& level) {
    Clear();
    if (!level.levelData || !boardContainer) return;
    SetupGridContainer(*level.levelData);
    CreateCellPlacements(*level.levelData);
    CreateWordGridCells(level);
    ShowFoundWords(level);
}

void WordBoardGrid::SetupGridContainer(const LevelData& levelData) {
    // At least one row and one column are passed on, since SizeSquares divides by both.
    SizeSquares(std::max(1, static_cast<int>(levelData.BoardRows())), std::max(1, static_cast<int>(levelData.BoardCols())));
}

// Takes the largest square that fits both ways, up to maxCellSize, after the gaps are taken off.
// For 5 rows and 4 columns on a 1080 × 1000 board with gaps of 10, height allows (1000 - 40) / 5 =
// 192 and width (1080 - 30) / 4 = 262.5, so the side is 192. If the gaps alone exceed the board,
// the side is 0 rather than negative.
void WordBoardGrid::SizeSquares(int rows, int cols) {
    const engine::Vec2 size = element().size();
    gridCellSize = std::max(0.0f, std::min({maxCellSize,
                                            (size.y - cellSpacing * static_cast<float>(rows - 1)) / static_cast<float>(rows),
                                            (size.x - cellSpacing * static_cast<float>(cols - 1)) / static_cast<float>(cols)}));
    auto* grid = boardContainer->GetComponent<engine::GridLayoutGroup>();
    grid->SetConstraintCount(cols);
    grid->SetSpacing({cellSpacing, cellSpacing});
    grid->SetCellSize({gridCellSize, gridCellSize});
}

// Row and column counts come from the placeholder table, so no level is needed, but Setup must
// have filled the table. The cells are kept and only rescaled.
void WordBoardGrid::FitSquaresToArea() {
    if (!boardContainer || cellPlacements.empty() || cellPlacements.front().empty()) return;
    SizeSquares(static_cast<int>(cellPlacements.size()), static_cast<int>(cellPlacements.front().size()));
    for (const std::vector<WordBoardCell*>& row : wordBoardCells)
        for (WordBoardCell* cell : row) {
            // Squares that no word covers hold nullptr.
            if (!cell) continue;
            const engine::Vec2 own = cell->element().size();
            const float larger = std::max(own.x, own.y);
            const float s = larger > 0 ? gridCellSize / larger : 1.0f;
            cell->element().SetLocalScale({s, s, 1.0f});
        }
}

// Rows are the outer loop because the grid layout places children in the order they are added;
// swapping the loops would put placeholders on the wrong squares.
void WordBoardGrid::CreateCellPlacements(const LevelData& levelData) {
    for (int row = 0; row < levelData.BoardRows(); ++row) {
        std::vector<engine::Element*> placements;
        for (int col = 0; col < levelData.BoardCols(); ++col) {
            engine::Element* placeholder = &cellPlacementPool->GetObject(*boardContainer);
            placeholder->SetName("cell_" + std::to_string(row) + "_" + std::to_string(col));
            placements.push_back(placeholder);
        }
        cellPlacements.push_back(std::move(placements));
    }
}

void WordBoardGrid::CreateEmptyWordGridCellsList(const LevelData& levelData) {
    // The column count is clamped before the cast, as a negative one would turn into a huge size.
    for (int row = 0; row < levelData.BoardRows(); ++row)
        wordBoardCells.emplace_back(static_cast<size_t>(std::max(0, static_cast<int>(levelData.BoardCols()))), nullptr);
}

void WordBoardGrid::CreateWordGridCells(const ActiveLevel& level) {
    CreateEmptyWordGridCellsList(*level.levelData);
    // Without a cell pool the table keeps its null entries, so CellAt still works and
    // GetWordGridCells reports the words as not held.
    if (!wordBoardCellPool) return;
    for (const WordData& word : level.levelData->Words()) CreateWordGridCells(level, word);
}

// Writes one word into the grid, creating cells or reusing those of words it crosses. At a
// crossing the later word sets the letter and pack colour again.
void WordBoardGrid::CreateWordGridCells(const ActiveLevel& level, const WordData& wordData) {
    const engine::Color packColor = level.packInfo ? level.packInfo->color : engine::Color::White();
    const bool completed = level.levelSaveData && level.levelSaveData->completed;
    // Stands in for a word without a coin list, so the search below finds nothing.
    const std::vector<int32_t> noCoins;
    const std::vector<int32_t>& coinIndices = wordData.CoinIndices ? *wordData.CoinIndices : noCoins;
    for (int k = 0; k < wordData.Length(); ++k) {
        const int row = wordData.RowOf(k);
        const int col = wordData.ColOf(k);
        // Level files are not checked against their board size; a square outside it is skipped.
        if (!InsideGrid(row, col)) {
            engine::Log::Warning("[WordBoardGrid] The word \"" + wordData.Word + "\" leaves the board at (" +
                                 std::to_string(row) + ", " + std::to_string(col) + "); that letter is not shown");
            // The word's other letters are still placed, but GetWordGridCells will return no cells
            // for this word.
            continue;
        }
        WordBoardCell* cell = CreateWordGridCell(row, col);
        if (cell->letterText) cell->letterText->SetText(Utf16::ToUtf8(std::u16string(1, wordData.LetterAt(k))));
        cell->SetPackColor(packColor);
        // A coin given by one word stays when a crossing word has none there. Coins are left out
        // once the level is completed; without a save record the level counts as not completed.
        if (!cell->HasCoin) {
            cell->HasCoin = !completed && std::find(coinIndices.begin(), coinIndices.end(), k) != coinIndices.end();
            if (cell->coinObject) cell->coinObject->SetActive(cell->HasCoin);
        }
    }
}

// Expects a position that InsideGrid has accepted, because the tables are indexed unchecked.
WordBoardCell* WordBoardGrid::CreateWordGridCell(int row, int col) {
    // A reference into the table, so the assignment at the end registers the new cell for later
    // crossing words.
    WordBoardCell*& slot = wordBoardCells[static_cast<size_t>(row)][static_cast<size_t>(col)];
    if (slot) return slot;
    WordBoardCell* cell = wordBoardCellPool->GetObject<WordBoardCell>(*cellPlacements[static_cast<size_t>(row)][static_cast<size_t>(col)]);
    cell->Row = row;
    cell->Col = col;
    // A reused cell may still carry a coin from an earlier level, and the caller decides about
    // coins only while this is false.
    cell->HasCoin = false;
    cell->OnCellClicked = CellClickHandler();
    cell->SetState(WordBoardCell::State::Blank);
    cell->element().SetAnchoredPosition({0, 0});
    const engine::Vec2 size = cell->element().size();
    const float larger = std::max(size.x, size.y);
    // Scales by the longer side so the whole cell fits its square: a 150 × 100 cell in a 75 square
    // gets 0.5. A cell without size keeps scale 1.
    const float s = larger > 0 ? gridCellSize / larger : 1.0f;
    cell->element().SetLocalScale({s, s, 1.0f});
    // A shake cut short by a level change must not keep moving the reused cell.
    UIAnimation::DestroyAllAnimations(cell->element());
    if (cell->letterText) UIAnimation::DestroyAllAnimations(cell->letterText->element());
    if (cell->letterBackground) UIAnimation::DestroyAllAnimations(cell->letterBackground->element());
    slot = cell;
    return cell;
}

// Negative values are ruled out first, since the casts to size_t would make them large positive
// numbers.
bool WordBoardGrid::InsideGrid(int row, int col) const {
    return row >= 0 && col >= 0 && static_cast<size_t>(row) < wordBoardCells.size() &&
           static_cast<size_t>(col) < wordBoardCells[static_cast<size_t>(row)].size() &&
           static_cast<size_t>(row) < cellPlacements.size() &&
           static_cast<size_t>(col) < cellPlacements[static_cast<size_t>(row)].size();
}

WordBoardCell* WordBoardGrid::CellAt(int row, int col) const {
    if (row < 0 || col < 0 || static_cast<size_t>(row) >= wordBoardCells.size()) return nullptr;
    const auto& cells = wordBoardCells[static_cast<size_t>(row)];
    return static_cast<size_t>(col) < cells.size() ? cells[static_cast<size_t>(col)] : nullptr;
}

// Gives the cells in letter order, or none at all if a single letter has no cell, so callers never
// get part of a word.
std::vector<WordBoardCell*> WordBoardGrid::GetWordGridCells(const WordData& wordData) {
    std::vector<WordBoardCell*> cells;
    for (int k = 0; k < wordData.Length(); ++k) {
        WordBoardCell* cell = CellAt(wordData.RowOf(k), wordData.ColOf(k));
        if (!cell) {
            engine::Log::Warning("[WordBoardGrid] The board does not hold the word \"" + wordData.Word + "\"");
            return {};
        }
        cells.push_back(cell);
    }
    return cells;
}

// Routines are stopped first so that none goes on working with cells about to be reused. The pools
// may be null here, before Initialize or without a cell template.
void WordBoardGrid::Clear() {
    StopAllRoutines();
    if (cellPlacementPool) cellPlacementPool->ReturnAllObjectsToPool();
    if (wordBoardCellPool) wordBoardCellPool->ReturnAllObjectsToPool();
    cellPlacements.clear();
    wordBoardCells.clear();
}

void WordBoardGrid::OnCloned(const engine::CloneMap& map) {
    wordBoardCellTemplate = map.Remap(wordBoardCellTemplate);
    boardContainer = map.Remap(boardContainer);
}

}  // namespace Lexilink
