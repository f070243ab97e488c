// The crossword board: the level's words laid out as crossing squares.
#pragma once

#include "board/WordBoard.h"

namespace Lexilink {

class WordBoardGrid : public engine::ComponentBase<WordBoardGrid, WordBoard> {};

}  // namespace Lexilink
