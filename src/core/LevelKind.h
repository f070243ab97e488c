// The two kinds of level: a crossword board or rows of word slots.
#pragma once

#include <cstdint>

namespace Lexilink {

enum class LevelKind : int32_t { Grid = 0, List = 1 };

}  // namespace Lexilink
