// One word of a level together with its place on the board.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Json.h"

#include "core/LevelKind.h"

namespace Lexilink {

class WordData {
public:
    WordData() = default;
    WordData(const engine::JsonValue& wordObject, LevelKind levelType);

    std::string Word;
    bool AwardCoins = false;
    bool IsVerticalOnBoard = false;
    int32_t BoardRowStartIndex = 0;
    int32_t BoardColStartIndex = 0;
    int32_t BoardRowEndIndex = 0;
    int32_t BoardColEndIndex = 0;
    // Grid words only; a List word has none at all.
    std::optional<std::vector<int32_t>> CoinIndices;

    // Number of letters (UTF-16 units, as the level format counts them).
    int32_t Length() const { return static_cast<int32_t>(letters_.size()); }
    // The letter at a position, as a 16-bit character; 0 outside the word.
    char16_t LetterAt(int32_t index) const;
    const std::u16string& Letters() const { return letters_; }
    // The board square of a letter: (row, col).
    int32_t RowOf(int32_t letterIndex) const { return IsVerticalOnBoard ? BoardRowStartIndex + letterIndex : BoardRowStartIndex; }
    int32_t ColOf(int32_t letterIndex) const { return IsVerticalOnBoard ? BoardColStartIndex : BoardColStartIndex + letterIndex; }
    bool Covers(int32_t row, int32_t col) const {
        return BoardRowStartIndex <= row && row <= BoardRowEndIndex && BoardColStartIndex <= col && col <= BoardColEndIndex;
    }

private:
    std::u16string letters_;
};

}  // namespace Lexilink
