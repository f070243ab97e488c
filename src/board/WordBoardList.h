// The word-list board: each word of the level as a row of slots.
#pragma once

#include "board/WordBoard.h"

namespace Lexilink {

class WordBoardList : public engine::ComponentBase<WordBoardList, WordBoard> {};

}  // namespace Lexilink
