#pragma once
// Lays a set of words out as a compact crossword in one deterministic pass: the smallest rings
// of four words round the longest word are laid first, then a narrow beam of partial layouts
// grows from them word by word, ranked by crossings and box size.
#include <string>
#include <vector>

#include "CrosswordLayout.h"

namespace LexilinkTools {

struct OnePassOptions {
    int maxRows = 12;  // at most 12 each; a larger box is clamped to 12
    int maxCols = 12;
    int beamWidth = 4;  // partial layouts kept after each of the last four words; one fewer before
};

class OnePassLayout {
public:
    // Words longer than the box or shorter than 2 letters are never placed; sets of more than
    // kMaxWords words or kMaxLetters distinct letters are laid out by one try of CrosswordLayout.
    static Layout Lay(const std::vector<std::u32string>& words, const OnePassOptions& options);

    static constexpr int kMaxWords = 32;
    static constexpr int kMaxLetters = 63;
};

}  // namespace LexilinkTools
