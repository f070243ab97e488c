// What the game controller needs of a board: to lay out a level, reveal its words and hinted
// letters, shake a word found again, and hear of tapped squares and collected coin squares.
#pragma once

#include <cstdint>
#include <vector>

#include "core/Event.h"

namespace engine {
class Element;
}

namespace Lexilink {

struct ActiveLevel;
class WordData;

// How a coin square was uncovered; the controller pays the two differently.
enum class CoinSquareReveal { Word, Hint };

class LevelBoard {
public:
    // (row, col) of a tapped square; on a word list, (word position, letter position).
    Event<int32_t, int32_t> OnWordBoardCellClicked;
    // The coin objects of the squares a reveal uncovered, each raised once; the controller pays
    // them and flies them to the counter.
    Event<const std::vector<engine::Element*>&, CoinSquareReveal> OnCoinSquaresCollected;

    // Creates the pools and containers; once, before the first Setup.
    virtual void Initialize() = 0;
    // Builds the cells of the level and restores its revealed state.
    virtual void Setup(const ActiveLevel& level) = 0;
    // Returns every cell and container to its pool.
    virtual void Clear() = 0;
    // Reveals a found word with its animation.
    virtual void ShowWord(const WordData& wordData) = 0;
    // Reveals one letter taken by a hint.
    virtual void ShowLetterForHint(const WordData& wordData, int32_t index) = 0;
    // Starts the shake of the word's cells and returns at once.
    virtual void ShakeWord(const WordData& wordData) = 0;

protected:
    ~LevelBoard() = default;
};

}  // namespace Lexilink
