#include "core/WordData.h"

#include <algorithm>
#include <climits>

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
    // A hostile file may start a word near the integer's end; such a level is refused once
    // parsed, and the end it gets meanwhile must not wrap.
    const int64_t last = (IsVerticalOnBoard ? BoardRowStartIndex : BoardColStartIndex) + int64_t{Length()} - 1;
    const int32_t end = static_cast<int32_t>(std::clamp<int64_t>(last, INT32_MIN, INT32_MAX));
    if (IsVerticalOnBoard) {
        BoardRowEndIndex = end;
        BoardColEndIndex = BoardColStartIndex;
    } else {
        BoardRowEndIndex = BoardRowStartIndex;
        BoardColEndIndex = end;
    }
    CoinIndices.emplace();
    for (const auto& index : engine::Json::GetArray(wordObject, "coinIndices")) CoinIndices->push_back(engine::Json::AsInt(index));
}

char16_t WordData::LetterAt(int32_t index) const {
    if (index < 0 || index >= Length()) return 0;
    return letters_[static_cast<size_t>(index)];
}

}  // namespace Lexilink
