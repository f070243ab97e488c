// A small synthesiser, so the game has its own sounds without shipping recorded files:
// tones with envelopes, and the named sounds the game plays.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine::Synth {

constexpr int kSampleRate = 44100;

enum class Wave { Sine, Triangle, Square, Noise };

struct Note {
    float frequency = 440.0f;  // Hz
    float start = 0.0f;        // seconds from the clip start
    float length = 0.2f;       // seconds
    float volume = 0.5f;
    Wave wave = Wave::Sine;
    float attack = 0.005f;     // seconds to full volume
    float release = 0.1f;      // seconds of fade at the end
    float glide = 0.0f;        // frequency change per second (Hz/s)
};

// Mixes the notes into one buffer of mono samples in -1..1 (soft-limited).
std::vector<float> Render(const std::vector<Note>& notes, float extraSeconds = 0.0f);

// The named sounds: "click", "correct_word", "wrong_word", "earn_coin", "hint", "level_opening",
// "level_pass", "mix_letters", "bonus_word", "chest_open", and "background" (a soft loop whose
// end joins its start). An unknown name logs a warning and gives a click.
std::shared_ptr<AudioClip> Sound(const std::string& name);
std::vector<std::string> SoundNames();

}  // namespace engine::Synth
