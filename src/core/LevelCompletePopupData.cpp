/*
 * Carries the popup's values through a row of boxed values and back. Pack and Unpack share the
 * Position indices, so both sides must use the same slot and exactly the same type for a value.
 * PackChoice and UnpackChoice do the same for the answer, which travels as a single string.
 */
#include "core/LevelCompletePopupData.h"

#include <string>

namespace Lexilink {

namespace {

// The positions of the popup's values, in the order the popup has always been shown them.
enum Position : size_t {
    kLevel,
    kAlreadyCompleted,
    kGamePointsBefore,
    kGamePointsAwarded,
    kCategoryCoinsAwarded,
    kCategoryCoinsAmountFrom,
    kCategoryCoinsAmountTo,
    kExtraWordsCoinsAwarded,
    kExtraWordsCoinsAmountFrom,
    kExtraWordsCoinsAmountTo,
    kLastLevel,
    // Has to stay last: it is the length of the row that Pack creates.
    kValueCount
};

// The pointer form of any_cast gives null on a mismatch instead of throwing. The match is exact: a
// number boxed as int64_t and read as int32_t gives 0, not a converted value.
template <typename T>
T Read(const std::vector<std::any>& values, Position position) {
    if (position >= values.size()) return T{};
    if (const T* value = std::any_cast<T>(&values[position])) return *value;
    return T{};
}

}  // namespace

std::vector<std::any> LevelCompletePopupData::Pack() const {
    std::vector<std::any> values(kValueCount);
    values[kLevel] = level;
    values[kAlreadyCompleted] = alreadyCompleted;
    values[kGamePointsBefore] = gamePointsBefore;
    values[kGamePointsAwarded] = gamePointsAwarded;
    values[kCategoryCoinsAwarded] = categoryCoinsAwarded;
    values[kCategoryCoinsAmountFrom] = categoryCoinsAmountFrom;
    values[kCategoryCoinsAmountTo] = categoryCoinsAmountTo;
    values[kExtraWordsCoinsAwarded] = extraWordsCoinsAwarded;
    values[kExtraWordsCoinsAmountFrom] = extraWordsCoinsAmountFrom;
    values[kExtraWordsCoinsAmountTo] = extraWordsCoinsAmountTo;
    values[kLastLevel] = lastLevel;
    return values;
}

std::optional<LevelCompletePopupData> LevelCompletePopupData::Unpack(const std::vector<std::any>& values) {
    // The level is the one required value. The empty check comes first because slot 0 must exist
    // before its address is taken.
    if (values.empty() || !std::any_cast<ActiveLevel>(&values[kLevel])) return std::nullopt;
    LevelCompletePopupData data;
    data.level = Read<ActiveLevel>(values, kLevel);
    data.alreadyCompleted = Read<bool>(values, kAlreadyCompleted);
    data.gamePointsBefore = Read<int32_t>(values, kGamePointsBefore);
    data.gamePointsAwarded = Read<int32_t>(values, kGamePointsAwarded);
    data.categoryCoinsAwarded = Read<int32_t>(values, kCategoryCoinsAwarded);
    data.categoryCoinsAmountFrom = Read<int32_t>(values, kCategoryCoinsAmountFrom);
    data.categoryCoinsAmountTo = Read<int32_t>(values, kCategoryCoinsAmountTo);
    data.extraWordsCoinsAwarded = Read<int32_t>(values, kExtraWordsCoinsAwarded);
    data.extraWordsCoinsAmountFrom = Read<int32_t>(values, kExtraWordsCoinsAmountFrom);
    data.extraWordsCoinsAmountTo = Read<int32_t>(values, kExtraWordsCoinsAmountTo);
    data.lastLevel = Read<bool>(values, kLastLevel);
    return data;
}

std::vector<std::any> PackChoice(LevelCompleteChoice choice) {
    switch (choice) {
        // Boxed as std::string, since UnpackChoice casts to that type and a boxed const char*
        // would not match.
        case LevelCompleteChoice::PlayNext: return {std::string(LevelCompletePopupData::PlayNextAction)};
        case LevelCompleteChoice::Back: return {std::string(LevelCompletePopupData::BackAction)};
        case LevelCompleteChoice::Unknown: break;
    }
    // Unknown still packs one value; an empty row would unpack as no choice made.
    return {std::string()};
}

std::optional<LevelCompleteChoice> UnpackChoice(const std::vector<std::any>& values) {
    if (values.size() != 1) return std::nullopt;
    const std::string* action = std::any_cast<std::string>(&values[0]);
    // The pointer is null when the value is not a string, and that case falls through to Unknown.
    if (action && *action == LevelCompletePopupData::PlayNextAction) return LevelCompleteChoice::PlayNext;
    if (action && *action == LevelCompletePopupData::BackAction) return LevelCompleteChoice::Back;
    return LevelCompleteChoice::Unknown;
}

}  // namespace Lexilink
