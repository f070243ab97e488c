#pragma once
// The fourteen content languages: codes, pack names and category stems per theme, difficulty steps.
#include <array>
#include <string>
#include <vector>

namespace LexilinkTools {

constexpr int kThemeCount = 14;

struct Theme {
    const char* key;      // English theme name, for messages
    int pictures;         // backgrounds the theme has: 3 for sunrise, 5 otherwise
    std::array<int, 3> colour;  // first picture's tint, 8-bit RGB
};

struct Language {
    std::string locale;  // ICU locale and content folder
    std::string code;    // the game's language code
    bool keepCapitalised = false;  // German nouns are capitalised
    int sevenLetterFrom = 105;     // first game level with a seven-letter wheel
    int eightLetterFrom = 535;     // first game level with an eight-letter wheel
    std::array<std::string, kThemeCount> packNames;
    std::array<std::string, kThemeCount> stems;
};

const std::array<Theme, kThemeCount>& Themes();
const std::vector<Language>& Languages();
const Language* FindLanguage(const std::string& locale);

// Game levels that end a category (the category reward levels) and the coins each category awards.
const std::vector<int>& CategoryEnds();
int CategoryCoins(int lastLevel);

constexpr int kMinLevels = 1020;
constexpr int kMaxLevels = 2200;
constexpr int kLaterCategorySize = 80;
constexpr int kMinDailyLevels = 365;

}  // namespace LexilinkTools
