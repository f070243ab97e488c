// The board of a level, the part shared by the crossword grid and the word list: set up for a
// level, cleared, and told which words and letters to reveal; raises a cell-clicked event.
#pragma once

#include <cstdint>

#include "core/ActiveLevel.h"
#include "core/Event.h"
#include "engine/core/Component.h"

namespace Lexilink {

class WordData;

class WordBoard : public engine::Component {
public:
    // (row, col) of a tapped square; on a word list, (word position, letter position).
    Event<int32_t, int32_t> OnWordBoardCellClicked;

    virtual void Initialize();
    virtual void Setup(const ActiveLevel& level);
    virtual void Clear();
    // Reveals a found word (and pays its coin squares).
    virtual void ShowWord(const WordData& wordData);
    // Shakes an already found word.
    virtual void ShakeWord(const WordData& wordData);
    // Reveals one letter taken by a hint.
    virtual void ShowLetterForHint(const WordData& wordData, int32_t letterIndex);
};

}  // namespace Lexilink
