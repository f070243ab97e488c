// The word-list layout: one row of letter cells per word, rows stacked in up to a few columns,
// the whole list shrunk to fit the board.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "board/WordBoard.h"

namespace Lexilink {

class ObjectPool;

class WordBoardList : public engine::ComponentBase<WordBoardList, WordBoard> {
public:
    int maxNumberOfColumns = 3;
    int preferredWordsPerColumn = 5;
    int spaceBetweenLetters = 5;
    int spaceBetweenRows = 10;
    int spaceBetweenColumns = 20;
    WordBoardCell* wordBoardCellTemplate = nullptr;

    std::shared_ptr<ObjectPool> wordBoardCellPool;
    std::shared_ptr<ObjectPool> columnContainerPool;
    std::shared_ptr<ObjectPool> rowContainerPool;
    std::shared_ptr<ObjectPool> cellContainerPool;
    engine::Element* boardContainer = nullptr;
    std::map<std::string, std::vector<WordBoardCell*>> wordBoardCells;

    void Initialize() override;
    void Setup(const ActiveLevel& level) override;
    void Clear() override;
    std::vector<WordBoardCell*> GetWordGridCells(const WordData& wordData) override;

    // Number of columns and the words each one takes, for n words.
    std::vector<int> ColumnSizes(int wordCount) const;

    // Shrinks the list uniformly to fit the board, never enlarging it.
    void ScaleContainerToFit();

    void LateUpdate() override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    engine::Element* CreateColumnContainerTemplate(engine::Element* parent);
    engine::Element* CreateRowContainerTemplate(engine::Element* parent);
    engine::Element* CreateBoardContainer(engine::Element* parent);
    void CreateWordList(const ActiveLevel& level);
    std::vector<WordBoardCell*> CreateWordBoardCells(const ActiveLevel& level, int wordIndex, engine::Element* parent);
    WordBoardCell* CreateWordBoardCell(engine::Element* parent, const std::string& letter, bool hasCoin,
                                       engine::Color packColor);
};

}  // namespace Lexilink
