// What the game controller needs of the letter wheel: to set it up for a level and to hear the
// letters selected and the word spelled.
#pragma once

#include <string>

#include "core/Event.h"

namespace Lexilink {

struct ActiveLevel;

class SpellingWheel {
public:
    // Raised on release with the spelled word (only when a letter was selected).
    Event<const std::string&> OnWordSelected;
    // Raised whenever the selection grows or shrinks, with the letters selected so far.
    Event<const std::string&> OnSelectedLettersUpdated;

    // Creates the letter pool; once, before the first Setup.
    virtual void Initialize() = 0;
    // Lays the level's letters out on the wheel.
    virtual void Setup(const ActiveLevel& level) = 0;

protected:
    ~SpellingWheel() = default;
};

}  // namespace Lexilink
