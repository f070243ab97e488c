/*
 * Lays out a level's words as rows of pooled letter cells and finds a word's cells by its text.
 * The elements nest as board container, column, row, cell container and cell, with a pool for each
 * kind below the board container. Initialize builds the templates, pools and container; Setup then
 * clears the old list, spreads the words over columns, fits the result to the board and shows the
 * found words. LateUpdate repeats the fitting, so the scale follows later changes in size. The map
 * wordBoardCells points at pooled cells and is emptied whenever they go back.
 */
#include "board/WordBoardList.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "board/ObjectPool.h"
#include "board/UIAnimation.h"
#include "core/ActiveLevel.h"
#include "core/LevelData.h"
#include "core/PackInfo.h"
#include "core/TextRules.h"
#include "core/WordData.h"
#include "engine/core/Log.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace Lexilink {

// The templates must exist before the pools that are built on them. They are switched off because
// they serve only as patterns and should not appear on the board.
void WordBoardList::Initialize() {
    wordBoardCells.clear();
    engine::Element& board = element();
    engine::Element* columnTemplate = CreateColumnContainerTemplate(&board);
    engine::Element* rowTemplate = CreateRowContainerTemplate(&board);
    engine::Element& cellTemplate = board.CreateChild("cell_template");
    for (engine::Element* t : {columnTemplate, rowTemplate, &cellTemplate}) t->SetActive(false);

    engine::Element& poolContainer = ObjectPool::CreatePoolContainer(board, "pool_container");
    if (wordBoardCellTemplate)
        wordBoardCellPool = std::make_shared<ObjectPool>(wordBoardCellTemplate->element(), 10, &poolContainer);
    else
        engine::Log::Error("[WordBoardList] No cell template is set; the word list stays empty");
    columnContainerPool = std::make_shared<ObjectPool>(*columnTemplate, 10, &poolContainer);
    rowContainerPool = std::make_shared<ObjectPool>(*rowTemplate, 10, &poolContainer);
    cellContainerPool = std::make_shared<ObjectPool>(cellTemplate, 10, &poolContainer);
    boardContainer = CreateBoardContainer(&board);
}

// The spacing is read when the template is made, so changing spaceBetweenRows after Initialize
// does not alter this template. The same holds for the row template and the board container with
// their own spacings.
engine::Element* WordBoardList::CreateColumnContainerTemplate(engine::Element* parent) {
    engine::Element& column = parent->CreateChild("column_container_template");
    auto& stack = column.AddComponent<engine::VerticalLayoutGroup>();
    stack.SetSpacing(static_cast<float>(spaceBetweenRows));
    // Columns take their rows' sizes from the layout, while the row template below leaves its
    // children's sizes alone.
    stack.SetChildControlWidth(true);
    stack.SetChildControlHeight(true);
    stack.SetChildForceExpandWidth(false);
    stack.SetChildForceExpandHeight(false);
    return &column;
}

engine::Element* WordBoardList::CreateRowContainerTemplate(engine::Element* parent) {
    engine::Element& row = parent->CreateChild("row_container_template");
    auto& stack = row.AddComponent<engine::HorizontalLayoutGroup>();
    stack.SetSpacing(static_cast<float>(spaceBetweenLetters));
    // The row does not size its children, so each cell container keeps the size that
    // CreateWordBoardCell gives it.
    stack.SetChildControlWidth(false);
    stack.SetChildControlHeight(false);
    stack.SetChildForceExpandWidth(false);
    stack.SetChildForceExpandHeight(false);
    return &row;
}

engine::Element* WordBoardList::CreateBoardContainer(engine::Element* parent) {
    engine::Element& container = parent->CreateChild("board_container");
    auto& stack = container.AddComponent<engine::HorizontalLayoutGroup>();
    stack.SetSpacing(static_cast<float>(spaceBetweenColumns));
    stack.SetChildControlWidth(true);
    stack.SetChildControlHeight(true);
    stack.SetChildForceExpandWidth(true);
    stack.SetChildForceExpandHeight(true);
    auto& fitter = container.AddComponent<engine::ContentSizeFitter>();
    fitter.SetHorizontalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    fitter.SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    return &container;
}

// Uses the tighter of the two ratios, starting from 1 so that a small list is not enlarged. A 1200
// × 800 list on a 900 × 900 board gets min(1, 0.75, 1.125) = 0.75. A side of zero length is passed
// over to avoid dividing by it.
void WordBoardList::ScaleContainerToFit() {
    if (!boardContainer) return;
    const engine::Vec2 own = boardContainer->size();
    const engine::Vec2 available = element().size();
    float s = 1.0f;
    if (own.x > 0) s = std::min(s, available.x / own.x);
    if (own.y > 0) s = std::min(s, available.y / own.y);
    // This runs from LateUpdate, so the scale is written only when it differs from the present
    // one.
    if (boardContainer->localScale() != engine::Vec3{s, s, 1.0f}) boardContainer->SetLocalScale({s, s, 1.0f});
}

void WordBoardList::LateUpdate() { ScaleContainerToFit(); }

// Missing level data leaves an empty board, since the old list is cleared before the check. Found
// words come last because their cells must exist by then.
void WordBoardList::Setup(const ActiveLevel& level) {
    Clear();
    if (!level.levelData || !boardContainer) return;
    CreateWordList(level);
    // Size the rows now so the list is scaled to fit from its first frame.
    if (engine::Canvas* canvas = engine::Canvas::Of(element())) canvas->UpdateLayout();
    ScaleContainerToFit();
    ShowFoundWords(level);
}

// Spreads the words as evenly as possible, with the longer columns first. With the default limits,
// 7 words give 2 columns of 4 and 3; 17 words would need 4 columns, are held to 3, and split into
// 6, 6 and 5. Once the column limit is reached, columns grow past preferredWordsPerColumn.
std::vector<int> WordBoardList::ColumnSizes(int wordCount) const {
    if (wordCount <= 0) return {};
    // A preferred count of zero or less is treated as 1, which also keeps the division below
    // valid. As a result there are never more columns than words, so no size is 0.
    const int perColumn = std::max(1, preferredWordsPerColumn);
    const int columns = std::max(
        1, std::min(maxNumberOfColumns, static_cast<int>(std::ceil(static_cast<double>(wordCount) / perColumn))));
    const int base = wordCount / columns;
    // The remainder of the division, handed out one word at a time to the first columns.
    int extra = wordCount - base * columns;
    std::vector<int> sizes;
    for (int c = 0; c < columns; ++c) {
        sizes.push_back(extra > 0 ? base + 1 : base);
        if (extra > 0) --extra;
    }
    return sizes;
}

// Takes the words in level order, filling one column before starting the next.
void WordBoardList::CreateWordList(const ActiveLevel& level) {
    const std::vector<WordData>& words = level.levelData->Words();
    const int n = static_cast<int>(words.size());
    int wordIndex = 0;
    for (int wordsInColumn : ColumnSizes(n)) {
        engine::Element* column = &columnContainerPool->GetObject(*boardContainer);
        for (int i = 0; i < wordsInColumn && wordIndex < n; ++i, ++wordIndex) {
            const WordData& word = words[static_cast<size_t>(wordIndex)];
            // The cells are keyed by the word's text: a repeated word would lose the first
            // one's cells, so it is left out and the rest of the list still shows.
            if (wordBoardCells.count(word.Word)) {
                engine::Log::Warning("[WordBoardList] The word \"" + word.Word +
                                     "\" appears twice in the level; the repeat is not shown");
                // The loop still advances both counters, so a repeat uses up its place and its
                // column ends up one row shorter.
                continue;
            }
            engine::Element* row = &rowContainerPool->GetObject(*column);
            wordBoardCells[word.Word] = CreateWordBoardCells(level, wordIndex, row);
        }
    }
}

// Without a cell pool the result is empty, yet the word is still entered in the map, so looking it
// up later returns no cells and logs no warning.
std::vector<WordBoardCell*> WordBoardList::CreateWordBoardCells(const ActiveLevel& level, int wordIndex,
                                                                engine::Element* parent) {
    const WordData& word = level.levelData->Words()[static_cast<size_t>(wordIndex)];
    const engine::Color packColor = level.packInfo ? level.packInfo->color : engine::Color::White();
    std::vector<WordBoardCell*> cells;
    if (!wordBoardCellPool) return cells;
    for (int i = 0; i < word.Length(); ++i) {
        // The coin setting belongs to the whole word here, so its letters all receive the same
        // value.
        WordBoardCell* cell =
            CreateWordBoardCell(parent, Utf16::ToUtf8(std::u16string(1, word.LetterAt(i))), word.AwardCoins, packColor);
        // In this layout Row is the word's index in the level and Col the letter's index in the
        // word, and a tap reports this pair.
        cell->Row = wordIndex;
        cell->Col = i;
        cell->OnCellClicked = CellClickHandler();
        cells.push_back(cell);
    }
    return cells;
}

// Sets up one pooled cell inside its own container, overwriting what an earlier level may have
// left on it: letter, colour, state, coin and animations.
WordBoardCell* WordBoardList::CreateWordBoardCell(engine::Element* parent, const std::string& letter, bool hasCoin,
                                                  engine::Color packColor) {
    engine::Element* cellContainer = &cellContainerPool->GetObject(*parent);
    WordBoardCell* cell = wordBoardCellPool->GetObject<WordBoardCell>(*cellContainer);
    // The row's layout reads the container's size and not the cell's, so it is copied over.
    cellContainer->SetSizeDelta(cell->element().size());
    cell->element().SetAnchoredPosition({0, 0});
    if (cell->letterText) cell->letterText->SetText(letter);
    cell->SetPackColor(packColor);
    cell->SetState(WordBoardCell::State::Blank);
    // Set after SetState, which also deals with the coin badge, so that the values given here are
    // the ones that remain.
    cell->HasCoin = hasCoin;
    if (cell->coinObject) cell->coinObject->SetActive(hasCoin);
    // A shake cut short by a level change must not keep moving the reused cell.
    UIAnimation::DestroyAllAnimations(cell->element());
    if (cell->letterText) UIAnimation::DestroyAllAnimations(cell->letterText->element());
    if (cell->letterBackground) UIAnimation::DestroyAllAnimations(cell->letterBackground->element());
    return cell;
}

// Matches on the text alone, so a repeated word gets the cells of its first appearance.
std::vector<WordBoardCell*> WordBoardList::GetWordGridCells(const WordData& wordData) {
    auto it = wordBoardCells.find(wordData.Word);
    if (it == wordBoardCells.end()) {
        engine::Log::Warning("[WordBoardList] The board does not hold the word \"" + wordData.Word + "\"");
        return {};
    }
    return it->second;
}

// Stops routines before the cells they may be using are returned. Objects go back from the inside
// out: cells, cell containers, rows, then columns. A pool may be null before Initialize, and the
// cell pool also when no template is set.
void WordBoardList::Clear() {
    StopAllRoutines();
    for (const auto& pool : {wordBoardCellPool, cellContainerPool, rowContainerPool, columnContainerPool})
        if (pool) pool->ReturnAllObjectsToPool();
    wordBoardCells.clear();
}

void WordBoardList::OnCloned(const engine::CloneMap& map) {
    wordBoardCellTemplate = map.Remap(wordBoardCellTemplate);
    boardContainer = map.Remap(boardContainer);
}

}  // namespace Lexilink
