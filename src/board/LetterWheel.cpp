#include "board/LetterWheel.h"

namespace Lexilink {

void LetterWheel::Initialize() {}
void LetterWheel::Setup(const ActiveLevel& level) { (void)level; }

}  // namespace Lexilink
