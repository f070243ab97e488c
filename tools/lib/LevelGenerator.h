#pragma once
// Builds one language's main and daily levels from its accepted words and its ranked common words.
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "Languages.h"
#include "LevelFile.h"

namespace LexilinkTools {

struct GeneratorInput {
    const Language* language = nullptr;
    std::vector<std::string> accepted;      // the word file, upper-cased
    std::vector<std::string> common;        // admitted level words, most common first; only accepted ones are used
    // Admitted words of 7 or 8 letters that are not common: the full-length word of a wheel once the
    // common ones of both sizes are used up.
    std::unordered_set<std::string> fullLengthWords;
    int maxLevels = kMaxLevels;
    int minLevels = kMinLevels;  // fewer main levels than this is a failure
    int dailyLevels = 366;
    int minDailyLevels = kMinDailyLevels;
    int tries = 24;
    uint64_t seed = 1;
};

struct GeneratorOutput {
    std::vector<LevelFile> main;   // in game level order
    std::vector<LevelFile> daily;
    std::vector<std::string> notes;  // what the generator had to give up, for the log
};

class LevelGenerator {
public:
    // Fails (false, error set) when fewer than minLevels main or minDailyLevels daily levels can be made.
    static bool Generate(const GeneratorInput& input, GeneratorOutput& output, std::string& error);

    // Wheel size and word counts for a main-game level number.
    struct Step {
        int letters;
        int words;
        int minWords;
    };
    static Step StepFor(int levelNumber, const Language& language);
    static bool IsListLevel(int levelNumber) { return levelNumber >= 30 && levelNumber % 10 == 7; }
};

}  // namespace LexilinkTools
