// The game's sounds, one player per sound, played by name; survives scene changes.
#pragma once

#include <string>

#include "core/SingletonComponent.h"

namespace Lexilink {

class Audio_DontDestroy : public SingletonComponent<Audio_DontDestroy> {
public:
    // Plays a sound by its field name ("Correct_Word_Sound_", "Hint_Sound_", ...).
    virtual void Play(const std::string& soundName);
};

}  // namespace Lexilink
