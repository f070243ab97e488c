// The progress record of one level: words found, letters revealed by hints, the letters standing
// on the crossword board, whether the level was ever completed, and this attempt's extra words.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/Json.h"

namespace Lexilink {

class LevelData;

class LevelSaveData {
public:
    // Hint flags per level word, in insertion order (the level's sorted word order).
    using HintIndices = std::vector<std::pair<std::string, std::vector<bool>>>;

    explicit LevelSaveData(const LevelData& levelData);
    explicit LevelSaveData(const engine::JsonValue& json);

    std::vector<std::string> foundWords;
    HintIndices hintIndicesUsed;
    // Grid levels: 0 = no word here, 32 = hidden letter, otherwise the revealed letter.
    std::vector<std::u16string> characterGrid;
    bool completed = false;
    int32_t extraWords = 0;

    void Initialize(const LevelData& levelData);
    void InitializeHintIndices(const LevelData& levelData);
    void InitializeCharacterGrid(const LevelData& levelData);
    // Clears the attempt; completed stays.
    void Reset(const LevelData& levelData);
    // True when the record fits the level as it is now: an entry of the right length for every
    // word not yet found and, for a crossword, a grid of the board's size.
    bool MatchesLevel(const LevelData& levelData) const;

    bool IsFound(const std::string& word) const;
    // The hint flags of a word, or nullptr when it has no entry.
    std::vector<bool>* HintFlags(const std::string& word);
    const std::vector<bool>* HintFlags(const std::string& word) const;
    // The square, or 0 when (row, col) lies outside the grid.
    char16_t Square(int32_t row, int32_t col) const;
    // Sets a square; ignored (false) outside the grid.
    bool SetSquare(int32_t row, int32_t col, char16_t value);

    engine::JsonValue Save() const;
    engine::JsonValue SaveHintIndices() const;
    engine::JsonValue SaveCharacterGrid() const;
    // A record beyond the limits of LevelLimits.h keeps only whether the level was completed.
    void LoadSave(const engine::JsonValue& json);
    // Why a stored record is beyond those limits, or empty when it is not.
    static std::string LimitFault(const engine::JsonValue& json);
    void LoadSavedFoundWords(const engine::JsonValue& array);
    void LoadSavedHintIndices(const engine::JsonValue& array);
    void LoadSavedCharacterGrid(const engine::JsonValue& array);
};

}  // namespace Lexilink
