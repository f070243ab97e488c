// What the game controller needs of the strip above the wheel: to show the letters being
// selected, to end them the way the spelled word's outcome says, and to empty it.
#pragma once

#include <string>

#include "core/WordOutcome.h"
#include "engine/core/Math.h"

namespace engine {
class Element;
}

namespace Lexilink {

class WordStrip {
public:
    virtual void SetSelectedLetters(const std::string& selectedLetters, engine::Color packColor) = 0;
    // Ends the letters shown as the outcome of the word says; an extra word flies to
    // `extraWordsCounter` when there is one.
    virtual void ShowOutcome(WordOutcome outcome, engine::Element* extraWordsCounter) = 0;
    // Hides the strip at once, whatever ending was running: a new level starts with it empty.
    virtual void Clear() = 0;
    // The letters the strip shows now; empty when it is hidden or faded out.
    virtual std::string ShownLetters() const = 0;

protected:
    ~WordStrip() = default;
};

}  // namespace Lexilink
