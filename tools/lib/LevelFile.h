#pragma once
// One level file in the game's format: reading, writing and the crossword squares it covers.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace LexilinkTools {

struct LevelWord {
    std::string word;
    bool awardCoins = false;
    bool vertical = false;
    int rowIndex = 0;
    int colIndex = 0;
    std::vector<int> coinIndices;
};

struct LevelFile {
    static constexpr int kGrid = 0;
    static constexpr int kList = 1;

    std::string id;
    int type = kGrid;
    std::string letters;
    std::vector<LevelWord> words;
    int rowCount = 0;
    int colCount = 0;

    // Keys in a fixed order with no spaces, so the same level always gives the same bytes.
    std::string ToText() const;
    // The level, or nothing with error set when the text is not a level object.
    static std::optional<LevelFile> Parse(const std::string& text, std::string& error);
};

}  // namespace LexilinkTools
