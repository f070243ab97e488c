// What the game hands the level-complete popup and what the popup answers when it closes. The
// popups take and return their values as a row of boxed values; this is the one place that puts
// the level-complete values into that row and reads them back, by name.
#pragma once

#include <any>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/ActiveLevel.h"

namespace Lexilink {

struct LevelCompletePopupData {
    ActiveLevel level;
    // The level had been completed before: no points, no category bar, no save by the popup.
    bool alreadyCompleted = false;
    int32_t gamePointsBefore = 0;
    int32_t gamePointsAwarded = 0;
    // When this level finished its category: the category's coin award and the coin total.
    int32_t categoryCoinsAwarded = 0;
    int32_t categoryCoinsAmountFrom = 0;
    int32_t categoryCoinsAmountTo = 0;
    // The extra words found in the level, and the coin total when there were any.
    int32_t extraWordsCoinsAwarded = 0;
    int32_t extraWordsCoinsAmountFrom = 0;
    int32_t extraWordsCoinsAmountTo = 0;
    bool lastLevel = false;

    // What the popup answers for each way out.
    static constexpr const char* PlayNextAction = "play_next";
    static constexpr const char* BackAction = "back";

    std::vector<std::any> Pack() const;
    // Nothing when the values hold no completed level; any other value that is missing or of
    // another type reads as its default.
    static std::optional<LevelCompletePopupData> Unpack(const std::vector<std::any>& values);
};

// How the player left the level-complete popup.
enum class LevelCompleteChoice { PlayNext, Back, Unknown };

std::vector<std::any> PackChoice(LevelCompleteChoice choice);
// Nothing when the popup closed without a choice (no single value); Unknown for a single value
// that names no choice.
std::optional<LevelCompleteChoice> UnpackChoice(const std::vector<std::any>& values);

}  // namespace Lexilink
