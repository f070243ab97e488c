// The audio output on SDL2_mixer. Opening it may fail (no sound card, no server): the game then
// runs silently, with one log line saying so.
#pragma once

#include <string>

namespace engine {

class AudioDevice {
public:
    // Makes the output a silent one (SDL's dummy driver) unless the environment names a driver:
    // a headless run makes no sound on the machine it runs on. Call it before anything opens audio.
    static void ChooseSilentDriver();
    // Opens the output once; later calls return the same answer.
    static bool Open();
    static bool available();
    // Closes the output (tests; the end of the program). Clips keep working silently.
    static void Close();
    // Pauses or resumes every playing sound (the app going to the background).
    static void PauseAll(bool paused);
    // A counter that changes whenever the device is closed, so clips know their chunks went.
    static int generation();
};

}  // namespace engine
