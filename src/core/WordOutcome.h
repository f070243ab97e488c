// What the game did with a word spelled on the wheel. The controller decides it once; the strip's
// ending, the driver's answer and the tests all read this one value.
#pragma once

#include <string_view>

namespace Lexilink {

enum class WordOutcome {
    Correct,              // a word of the level, now found
    Extra,                // an accepted word the level does not need, counted for the first time
    ExtraAlreadyCounted,  // an extra word already counted in this attempt
    Wrong,                // no word at all
    AlreadyFound,         // a word of the level found before
    TooShort,             // a single letter: no word of any language is that short
    LevelFinished,        // the level is done (or none is playing); the word is ignored
};

// The name the driver answers: "correct", "extra", "extra_already_counted", "wrong",
// "already_found", "too_short", "level_finished".
constexpr std::string_view WordOutcomeName(WordOutcome outcome) {
    switch (outcome) {
        case WordOutcome::Correct: return "correct";
        case WordOutcome::Extra: return "extra";
        case WordOutcome::ExtraAlreadyCounted: return "extra_already_counted";
        case WordOutcome::Wrong: return "wrong";
        case WordOutcome::AlreadyFound: return "already_found";
        case WordOutcome::TooShort: return "too_short";
        case WordOutcome::LevelFinished: return "level_finished";
    }
    return "wrong";
}

}  // namespace Lexilink
