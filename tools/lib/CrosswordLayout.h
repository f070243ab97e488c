#pragma once
// Lays a set of words out as a compact connected crossword: greedy placement by crossing
// candidates, scored for crossings and a small square box, repeated over seeded tries.
#include <cstdint>
#include <string>
#include <vector>

namespace LexilinkTools {

struct Placement {
    int word = 0;  // index into the input words
    int row = 0;   // first letter, 0-based from the top of the box
    int col = 0;
    bool down = false;
};

struct Layout {
    std::vector<Placement> placements;  // one per placed word, in placing order
    int rows = 0;
    int cols = 0;
    int letterSquares = 0;
    int crossings = 0;
    bool complete = false;  // every word placed

    double Density() const { return rows * cols == 0 ? 0.0 : double(letterSquares) / double(rows * cols); }
    // Words cross at most once, so a connected layout has a loop when crossings reach the word count.
    bool HasLoop() const { return crossings >= int(placements.size()) && !placements.empty(); }
};

struct LayoutOptions {
    int maxRows = 12;
    int maxCols = 12;
    int tries = 6;
    uint64_t seed = 1;
};

class CrosswordLayout {
public:
    // Best layout over options.tries tries; complete layouts beat incomplete ones, then the
    // score of Quality decides. Words longer than the box or shorter than 2 letters are never placed.
    static Layout Lay(const std::vector<std::u32string>& words, const LayoutOptions& options);

    static double Quality(const Layout& layout);
};

}  // namespace LexilinkTools
