#include "features/Audio_DontDestroy.h"

namespace Lexilink {

void Audio_DontDestroy::Play(const std::string& soundName) { (void)soundName; }

}  // namespace Lexilink
