/*
 * Makes the game's sounds in code instead of reading them from files. Sound picks a list of notes
 * by name, Render mixes them into mono samples, and the result becomes an in-memory AudioClip. The
 * background loop is summed directly from sine waves and bypasses Render. Noise starts from a
 * constant seed, so the same notes give the same samples. Nothing is cached: each call to Sound
 * builds a new clip.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/Log.h"

namespace engine::Synth {

namespace {
constexpr float kTwoPi = 6.28318530718f;

// The phase counts cycles, not radians. Noise ignores it and advances the caller's state by one
// step per sample.
float Oscillator(Wave wave, float phase, std::uint32_t& noise) {
    switch (wave) {
        case Wave::Sine: return std::sin(kTwoPi * phase);
        // Four times the distance to the nearest whole number, less 1: phase 0 gives -1, 0.25
        // gives 0 and 0.5 gives 1.
        case Wave::Triangle: return 4.0f * std::fabs(phase - std::floor(phase + 0.5f)) - 1.0f;
        case Wave::Square: return phase - std::floor(phase) < 0.5f ? 0.6f : -0.6f;
        case Wave::Noise:
            noise = noise * 1664525u + 1013904223u;  // fixed seed: the same sound every run
            // The top 24 bits divided by 2^23 cover 0 to just under 2, shifted here to -1..1.
            return static_cast<float>(noise >> 8) / static_cast<float>(1u << 23) - 1.0f;
    }
    return 0.0f;
}

// Semitones above A4.
float Pitch(int semitones) { return 440.0f * std::pow(2.0f, semitones / 12.0f); }

// Notes start step seconds apart and overlap when length is greater. Four notes with step 0.07 and
// length 0.25 start at 0, 0.07, 0.14 and 0.21 and end at 0.46.
std::vector<Note> Arpeggio(std::initializer_list<int> semitones, float step, float length, float volume, Wave wave) {
    std::vector<Note> notes;
    float t = 0;
    for (int s : semitones) {
        notes.push_back({Pitch(s), t, length, volume, wave, 0.004f, length * 0.7f});
        t += step;
    }
    return notes;
}

std::vector<float> BackgroundLoop() {
    // Four soft pad chords, two seconds each; every partial completes whole cycles within its
    // chord and fades in and out, so the loop joins without a click.
    const int chords[4][3] = {{-9, -5, -2}, {-12, -7, -4}, {-14, -10, -7}, {-11, -7, -4}};
    const float chordSeconds = 2.0f;
    const int chordSamples = static_cast<int>(chordSeconds * kSampleRate);
    std::vector<float> out(static_cast<size_t>(chordSamples) * 4, 0.0f);
    for (int c = 0; c < 4; ++c)
        for (int n = 0; n < 3; ++n) {
            // Rounds to a multiple of 0.5 Hz, which gives whole cycles in two seconds. Semitone -9
            // is about 261.63 Hz and becomes 261.5, or 523 cycles.
            const float f = std::round(Pitch(chords[c][n]) * chordSeconds) / chordSeconds;
            for (int i = 0; i < chordSamples; ++i) {
                const float t = static_cast<float>(i) / kSampleRate;
                const float env = std::sin(3.14159265f * i / chordSamples);
                // The squared envelope is 0 at both ends of the chord and 1 in the middle. Three
                // notes of at most 0.08 * 1.3 stay below 0.32 in sum, so no limiting is needed.
                out[static_cast<size_t>(c) * chordSamples + i] += 0.08f * env * env * (std::sin(kTwoPi * f * t) + 0.3f * std::sin(kTwoPi * 2 * f * t));
            }
        }
    return out;
}
}  // namespace

std::vector<float> Render(const std::vector<Note>& notes, float extraSeconds) {
    float end = 0;
    for (const Note& n : notes) end = std::max(end, n.start + n.length);
    // The extra sample keeps the buffer from being empty even without notes.
    std::vector<float> out(static_cast<size_t>((end + std::max(extraSeconds, 0.0f)) * kSampleRate) + 1, 0.0f);
    // One state runs through the whole list, so a second noise note continues the sequence instead
    // of repeating the first.
    std::uint32_t noise = 0x1234567u;
    for (const Note& n : notes) {
        const size_t first = static_cast<size_t>(std::max(n.start, 0.0f) * kSampleRate);
        const size_t count = static_cast<size_t>(std::max(n.length, 0.0f) * kSampleRate);
        float phase = 0;
        for (size_t i = 0; i < count && first + i < out.size(); ++i) {
            const float t = static_cast<float>(i) / kSampleRate;
            float env = 1.0f;
            if (n.attack > 0 && t < n.attack) env = t / n.attack;
            const float left = n.length - t;
            // Where attack and release overlap, the lower level wins. In a note of 0.035 s with a
            // release of 0.03, the fade starts at 0.005 s and is at half level at 0.02 s.
            if (n.release > 0 && left < n.release) env = std::min(env, std::max(left, 0.0f) / n.release);
            out[first + i] += n.volume * env * Oscillator(n.wave, phase, noise);
            // Adding up the phase step by step keeps the wave continuous while glide, in Hz per
            // second, changes the pitch. The floor of 1 Hz stops a steep downward glide from
            // reaching zero or running backwards.
            phase += std::max(n.frequency + n.glide * t, 1.0f) / kSampleRate;
            phase -= std::floor(phase);
        }
    }
    // Bends overlapping notes smoothly into -1..1 instead of cutting them off: a sum of 1.5
    // becomes about 0.91, while 0.3 stays near 0.29.
    for (float& s : out) s = std::tanh(s);
    return out;
}

std::vector<std::string> SoundNames() {
    return {"click", "correct_word", "wrong_word", "earn_coin", "hint", "level_opening",
            "level_pass", "mix_letters", "bonus_word", "chest_open", "celebration", "background"};
}

std::shared_ptr<AudioClip> Sound(const std::string& name) {
    std::vector<Note> notes;
    if (name == "click") {
        // The last value is the glide: 1800 Hz falling by 20000 Hz per second reaches 1100 Hz
        // after 0.035 s.
        notes = {{1800, 0, 0.035f, 0.35f, Wave::Triangle, 0.001f, 0.03f, -20000}};
    } else if (name == "correct_word") {
        notes = Arpeggio({3, 7, 10, 15}, 0.07f, 0.25f, 0.3f, Wave::Sine);
    } else if (name == "wrong_word") {
        notes = {{220, 0, 0.18f, 0.3f, Wave::Square, 0.005f, 0.08f, -300}, {180, 0.12f, 0.22f, 0.3f, Wave::Square, 0.005f, 0.1f, -200}};
    } else if (name == "earn_coin") {
        notes = {{Pitch(14), 0, 0.08f, 0.3f, Wave::Square, 0.002f, 0.03f}, {Pitch(19), 0.07f, 0.3f, 0.3f, Wave::Square, 0.002f, 0.25f}};
    } else if (name == "hint") {
        notes = Arpeggio({12, 19, 24}, 0.05f, 0.4f, 0.25f, Wave::Sine);
    } else if (name == "level_opening") {
        notes = {{300, 0, 0.5f, 0.25f, Wave::Sine, 0.05f, 0.3f, 900}, {200, 0, 0.5f, 0.08f, Wave::Noise, 0.1f, 0.35f}};
    } else if (name == "level_pass") {
        notes = Arpeggio({3, 7, 10, 15, 19, 22, 27}, 0.09f, 0.5f, 0.25f, Wave::Triangle);
    } else if (name == "mix_letters") {
        notes = {{400, 0, 0.3f, 0.2f, Wave::Noise, 0.08f, 0.2f}, {500, 0, 0.3f, 0.1f, Wave::Sine, 0.05f, 0.2f, 1500}};
    } else if (name == "bonus_word") {
        notes = Arpeggio({10, 17, 22, 29}, 0.06f, 0.35f, 0.25f, Wave::Sine);
    } else if (name == "chest_open") {
        notes = Arpeggio({-2, 5, 10, 14, 17, 22}, 0.05f, 0.6f, 0.22f, Wave::Triangle);
        notes.push_back({800, 0, 0.25f, 0.08f, Wave::Noise, 0.01f, 0.2f});
    } else if (name == "celebration") {
        // Confetti: a quick run of high sparkles over two soft pops.
        notes = Arpeggio({19, 26, 22, 31, 27, 34}, 0.045f, 0.3f, 0.18f, Wave::Sine);
        notes.push_back({1200, 0, 0.08f, 0.12f, Wave::Noise, 0.002f, 0.06f});
        notes.push_back({1600, 0.12f, 0.08f, 0.1f, Wave::Noise, 0.002f, 0.06f});
    } else if (name == "background") {
        return AudioClip::FromSamples(name, BackgroundLoop(), kSampleRate);
    } else {
        Log::Warning("[Synth] Unknown sound \"" + name + "\"; using a click");
        // Recurses only once, since "click" matches the first branch. The clip returned is named
        // "click", not the name asked for.
        return Sound("click");
    }
    return AudioClip::FromSamples(name, Render(notes, 0.05f), kSampleRate);
}

}  // namespace engine::Synth
