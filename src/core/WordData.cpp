#include "core/WordData.h"

#include "engine/platform/Json.h"
#include "core/TextRules.h"

namespace Lexilink {

WordData::WordData(const engine::JsonValue& wordObject, LevelKind levelType) {
    Word = engine::Json::GetString(wordObject, "word");
    AwardCoins = engine::Json::GetBool(wordObject, "awardCoins");
    letters_ = Utf16::FromUtf8(Word);
    if (levelType != LevelKind::Grid) return;
    IsVerticalOnBoard = engine::Json::GetBool(wordObject, "vertical");
    BoardRowStartIndex = engine::Json::GetInt(wordObject, "rowIndex");
    BoardColStartIndex = engine::Json::GetInt(wordObject, "colIndex");
    const int32_t n = Length();
    if (IsVerticalOnBoard) {
        BoardRowEndIndex = BoardRowStartIndex + n - 1;
        BoardColEndIndex = BoardColStartIndex;
    } else {
        BoardRowEndIndex = BoardRowStartIndex;
        BoardColEndIndex = BoardColStartIndex + n - 1;
    }
    CoinIndices.emplace();
    for (const auto& index : engine::Json::GetArray(wordObject, "coinIndices")) CoinIndices->push_back(engine::Json::AsInt(index));
}

char16_t WordData::LetterAt(int32_t index) const {
    if (index < 0 || index >= Length()) return 0;
    return letters_[static_cast<size_t>(index)];
}

}  // namespace Lexilink
