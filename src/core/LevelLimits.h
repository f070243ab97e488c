// The largest level the game takes: far above any level the content holds (12 x 12 boards,
// 8-letter wheels, about a dozen words of 3 to 8 letters) and far below what would hurt the
// game (memory for the board's cells, time for a search over the wheel). A level file or a saved
// record beyond them is refused with a log line.
#pragma once

#include <cstddef>
#include <cstdint>

namespace Lexilink::LevelLimits {

// Rows and columns of a crossword board.
inline constexpr int32_t kMaxBoardSide = 64;
// Words of one level.
inline constexpr int32_t kMaxWords = 256;
// Letters of one word and of the wheel (UTF-16 units, as the level format counts them).
inline constexpr int32_t kMaxWordLength = 32;
inline constexpr int32_t kMaxWheelLetters = 32;
// Bytes of one level file; the content's are 1 to 2 KB.
inline constexpr std::size_t kMaxLevelFileBytes = std::size_t{256} << 10;
// Words a saved attempt may hold: the level's words and the extra words found beside them.
inline constexpr std::size_t kMaxFoundWords = 4096;

}  // namespace Lexilink::LevelLimits
