#pragma once
// The content rules of one level file, and the layout figures of a crossword level.
#include <string>
#include <unordered_set>
#include <vector>

#include "LevelFile.h"

namespace LexilinkTools {

struct GridMetrics {
    int words = 0;
    int letterSquares = 0;
    int area = 0;
    int crossings = 0;
    double Density() const { return area == 0 ? 0.0 : double(letterSquares) / double(area); }
    bool HasLoop() const { return words > 0 && crossings >= words; }
};

class LevelChecks {
public:
    static constexpr int kMaxSide = 12;

    // Every broken rule, one message each; empty when the level is sound. With accepted set,
    // every word must be in it. metrics, when given, receives the crossword's figures.
    static std::vector<std::string> Check(const LevelFile& level, const std::unordered_set<std::string>* accepted,
                                          GridMetrics* metrics = nullptr);

    // True when word can be spelled from the wheel, each wheel letter used at most once.
    static bool Spellable(const std::u32string& word, const std::u32string& wheel);
};

}  // namespace LexilinkTools
