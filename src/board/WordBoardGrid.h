// The crossword layout: a rows × columns grid of squares sized to fit the board, with a letter
// cell in every square a word covers; crossing words share their square's cell.
#pragma once

#include <memory>
#include <vector>

#include "board/WordBoard.h"

namespace Lexilink {

class ObjectPool;
class LevelData;

class WordBoardGrid : public engine::ComponentBase<WordBoardGrid, WordBoard> {
public:
    float maxCellSize = 200.0f;
    float cellSpacing = 10.0f;
    WordBoardCell* wordBoardCellTemplate = nullptr;

    std::shared_ptr<ObjectPool> cellPlacementPool;
    std::shared_ptr<ObjectPool> wordBoardCellPool;
    engine::Element* boardContainer = nullptr;
    float gridCellSize = 0.0f;
    std::vector<std::vector<engine::Element*>> cellPlacements;
    std::vector<std::vector<WordBoardCell*>> wordBoardCells;

    void Initialize() override;
    void Setup(const ActiveLevel& level) override;
    void Clear() override;
    std::vector<WordBoardCell*> GetWordGridCells(const WordData& wordData) override;

    // Sizes the squares again to the board's present rectangle (after the screen changed size).
    void FitSquaresToArea();

    // The cell of a square, or nullptr for an empty square or one outside the grid.
    WordBoardCell* CellAt(int row, int col) const;

    void OnCloned(const engine::CloneMap& map) override;

private:
    void SetupGridContainer(const LevelData& levelData);
    void SizeSquares(int rows, int cols);
    void CreateCellPlacements(const LevelData& levelData);
    void CreateEmptyWordGridCellsList(const LevelData& levelData);
    void CreateWordGridCells(const ActiveLevel& level);
    void CreateWordGridCells(const ActiveLevel& level, const WordData& wordData);
    WordBoardCell* CreateWordGridCell(int row, int col);
    bool InsideGrid(int row, int col) const;
};

}  // namespace Lexilink
