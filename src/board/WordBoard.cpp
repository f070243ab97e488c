#include "board/WordBoard.h"

namespace Lexilink {

void WordBoard::Initialize() {}
void WordBoard::Setup(const ActiveLevel& level) { (void)level; }
void WordBoard::Clear() {}
void WordBoard::ShowWord(const WordData& wordData) { (void)wordData; }
void WordBoard::ShakeWord(const WordData& wordData) { (void)wordData; }
void WordBoard::ShowLetterForHint(const WordData& wordData, int32_t letterIndex) {
    (void)wordData;
    (void)letterIndex;
}

}  // namespace Lexilink
