#include "core/WordData.h"

#include <nlohmann/json.hpp>

#include "core/JsonRead.h"
#include "core/TextRules.h"

namespace Lexilink {

WordData::WordData(const nlohmann::json& wordObject, LevelKind levelType) {
    Word = JsonRead::Text(wordObject, "word");
    AwardCoins = JsonRead::Bool(wordObject, "awardCoins");
    letters_ = Utf16::FromUtf8(Word);
    if (levelType != LevelKind::Grid) return;
    IsVerticalOnBoard = JsonRead::Bool(wordObject, "vertical");
    BoardRowStartIndex = JsonRead::Int(wordObject, "rowIndex");
    BoardColStartIndex = JsonRead::Int(wordObject, "colIndex");
    const int32_t n = Length();
    if (IsVerticalOnBoard) {
        BoardRowEndIndex = BoardRowStartIndex + n - 1;
        BoardColEndIndex = BoardColStartIndex;
    } else {
        BoardRowEndIndex = BoardRowStartIndex;
        BoardColEndIndex = BoardColStartIndex + n - 1;
    }
    CoinIndices.emplace();
    for (const auto& index : JsonRead::Array(wordObject, "coinIndices")) CoinIndices->push_back(JsonRead::Int(index));
}

char16_t WordData::LetterAt(int32_t index) const {
    if (index < 0 || index >= Length()) return 0;
    return letters_[static_cast<size_t>(index)];
}

}  // namespace Lexilink
