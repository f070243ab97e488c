/*
 * Drives every sound from one table that ties a player's name to its clip, its player and its
 * file. AssignClips fills the clips and has to run before Awake, which hands them to the players,
 * sets the volumes and applies the stored switches. After that Play looks a player up by name, and
 * Update gives each player the chance to start once its clip is decoded. The music switch pauses
 * or resumes its player, while the effects switch only changes volumes.
 */
#include "features/Audio_DontDestroy.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/Synth.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

namespace Lexilink {

namespace {

// Null when no platform is running; callers then go on without stored settings.
engine::Preferences* Prefs() {
    engine::Platform* platform = engine::Platform::Current();
    return platform ? &platform->prefs() : nullptr;
}

// Saves at once, so the switch does not depend on a later save; without preferences it does
// nothing.
void StoreSwitch(const char* key, int value) {
    if (engine::Preferences* prefs = Prefs()) {
        prefs->SetInt(key, value);
        prefs->Save();
    }
}

}  // namespace

// Holds pointers to members, not to objects, so one table built on the first call serves any
// instance. The music stays first because Awake asks for decoding in this order.
const std::vector<Audio_DontDestroy::Entry>& Audio_DontDestroy::Entries() {
    using A = Audio_DontDestroy;
    static const std::vector<Entry> kEntries = {
        {"Background_Sound_", &A::Background_Sound, &A::Background_Sound_, "background"},
        {"Chest_Open_IN_Congrats_Sound_", &A::Chest_Open_IN_Congrats_Sound, &A::Chest_Open_IN_Congrats_Sound_,
         "chest_open"},
        {"Click_Sound_", &A::Click_Sound, &A::Click_Sound_, "click"},
        {"Correct_Word_Sound_", &A::Correct_Word_Sound, &A::Correct_Word_Sound_, "correct_word"},
        {"Earn_Coin_Sound_", &A::Earn_Coin_Sound, &A::Earn_Coin_Sound_, "earn_coin"},
        {"Hint_Sound_", &A::Hint_Sound, &A::Hint_Sound_, "hint"},
        {"Level_Opening_Sound_", &A::Level_Opening_Sound, &A::Level_Opening_Sound_, "level_opening"},
        {"Level_Pass_Sound_", &A::Level_Pass_Sound, &A::Level_Pass_Sound_, "level_pass"},
        {"Mix_Letters_Sound_", &A::Mix_Letters_Sound, &A::Mix_Letters_Sound_, "mix_letters"},
        {"Bonus_Word_Opening_Sound_", &A::Bonus_Word_Opening_Sound, &A::Bonus_Word_Opening_Sound_, "bonus_word"},
        {"Wrong_Word_Sound_", &A::Wrong_Word_Sound, &A::Wrong_Word_Sound_, "wrong_word"},
        {"Celebration_Sound_", &A::Celebration_Sound, &A::Celebration_Sound_, "celebration"},
    };
    return kEntries;
}

void Audio_DontDestroy::AssignClips(const std::filesystem::path& soundsDirectory) {
    for (const Entry& entry : Entries()) {
        // OGG as the sound tools encode it; WAV where the clip was made without an encoder.
        std::filesystem::path file = soundsDirectory / (std::string(entry.file) + ".ogg");
        // With an error code the file checks answer false on a failure instead of throwing.
        std::error_code error;
        if (!std::filesystem::is_regular_file(file, error)) {
            const std::filesystem::path wav = soundsDirectory / (std::string(entry.file) + ".wav");
            // The path changes only if the WAV exists, so when both are absent the warning below
            // names the OGG.
            if (std::filesystem::is_regular_file(wav, error)) file = wav;
        }
        if (std::filesystem::is_regular_file(file, error)) {
            this->*entry.clip = engine::AudioClip::FromFile(file.string());
        } else {
            engine::Log::Warning("[Audio_DontDestroy] No sound file " + file.string() + "; using the built-in sound");
            // The same short name picks the built-in sound, so a file name in the table must also
            // be one the synthesiser knows.
            this->*entry.clip = engine::Synth::Sound(entry.file);
        }
    }
}

void Audio_DontDestroy::Awake() {
    if (!SetInstance()) return;  // a second controller stays silent
    for (const Entry& entry : Entries()) {
        engine::SoundPlayer& source = this->*entry.source;
        source.SetClip(this->*entry.clip);
        source.SetVolume(1.0f);
        // Decoded on the audio thread, the music first: decoding its twenty seconds here would
        // hold the first frame back, and a sound decoded when first played would hold that frame.
        if (const auto& clip = this->*entry.clip) clip->Prepare();
    }
    // These settings come after the loop, which gives every player full volume and would overwrite
    // them.
    Background_Sound_.SetLoop(true);
    Background_Sound_.SetVolume(kMusicVolume);
    Wrong_Word_Sound_.SetVolume(kWrongWordVolume);

    engine::Preferences* prefs = Prefs();
    // Music is on unless a 0 is stored: a missing key or no preferences counts as on.
    if (!prefs || !prefs->HasKey("music_Pref") || prefs->GetInt("music_Pref") != 0) Background_Sound_.Play();
    else close_Music();
    // Comes after the volumes are set, since muting has to override them, the wrong-word sound's
    // included.
    if (prefs && prefs->HasKey("sound_Pref") && prefs->GetInt("sound_Pref") == 0) close_Sound();
}

void Audio_DontDestroy::Update(float) {
    for (const Entry& entry : Entries()) (this->*entry.source).StartWhenReady();
}

// The name must match the table exactly, trailing underscore included. The pointer is to a member
// of this controller and is valid only as long as it lives.
engine::SoundPlayer* Audio_DontDestroy::Source(const std::string& soundName) {
    for (const Entry& entry : Entries())
        if (soundName == entry.name) return &(this->*entry.source);
    return nullptr;
}

void Audio_DontDestroy::Play(const std::string& soundName) {
    engine::SoundPlayer* source = Source(soundName);
    if (!source) {
        engine::Log::Warning("[Audio_DontDestroy] No sound named " + soundName);
        return;
    }
    source->Play();
}

// Pauses rather than stops, so that open_Music can carry on from the same place.
void Audio_DontDestroy::close_Music() {
    Background_Sound_.Pause();
    StoreSwitch("music_Pref", 0);
}

void Audio_DontDestroy::open_Music() {
    // Carries on where the music was paused; a player that never started begins at the top.
    if (Background_Sound_.isPaused()) Background_Sound_.UnPause();
    if (!Background_Sound_.isPlaying()) Background_Sound_.Play();
    StoreSwitch("music_Pref", 1);
}

// Leaves the music out by comparing member pointers, which keeps the two switches independent.
void Audio_DontDestroy::SetEffectsVolume(float volume) {
    for (const Entry& entry : Entries())
        if (entry.source != &Audio_DontDestroy::Background_Sound_) (this->*entry.source).SetVolume(volume);
}

// Mutes the effects without stopping them; Play still works while they are off and simply can't be
// heard.
void Audio_DontDestroy::close_Sound() {
    SetEffectsVolume(0.0f);
    StoreSwitch("sound_Pref", 0);
}

void Audio_DontDestroy::open_Sound() {
    SetEffectsVolume(1.0f);
    StoreSwitch("sound_Pref", 1);
}

}  // namespace Lexilink
