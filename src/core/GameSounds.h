// What the game needs of the audio controller: to play a game sound by its player's name
// ("Correct_Word_Sound_", "Hint_Sound_", ...).
#pragma once

#include <string>

namespace Lexilink {

class GameSounds {
public:
    virtual void Play(const std::string& soundName) = 0;

protected:
    ~GameSounds() = default;
};

}  // namespace Lexilink
