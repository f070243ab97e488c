// The game's sounds, one player per sound, played by name; survives scene changes. The music and
// sound switches are kept in the preference store and applied when the controller is made.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/GameSounds.h"
#include "core/SingletonComponent.h"
#include "engine/audio/SoundPlayer.h"

namespace engine {
class AudioClip;
}

namespace Lexilink {

class Audio_DontDestroy : public SingletonComponent<Audio_DontDestroy>, public GameSounds {
public:
    static constexpr float kMusicVolume = 0.5f;
    static constexpr float kWrongWordVolume = 0.8f;

    // ---- Set in the scene: the clips ----
    std::shared_ptr<engine::AudioClip> Background_Sound;
    std::shared_ptr<engine::AudioClip> Chest_Open_IN_Congrats_Sound;
    std::shared_ptr<engine::AudioClip> Click_Sound;
    std::shared_ptr<engine::AudioClip> Correct_Word_Sound;
    std::shared_ptr<engine::AudioClip> Earn_Coin_Sound;
    std::shared_ptr<engine::AudioClip> Hint_Sound;
    std::shared_ptr<engine::AudioClip> Level_Opening_Sound;
    std::shared_ptr<engine::AudioClip> Level_Pass_Sound;
    std::shared_ptr<engine::AudioClip> Mix_Letters_Sound;
    std::shared_ptr<engine::AudioClip> Bonus_Word_Opening_Sound;
    std::shared_ptr<engine::AudioClip> Wrong_Word_Sound;
    std::shared_ptr<engine::AudioClip> Celebration_Sound;  // the confetti of a finished level

    // ---- The players, made from the clips when the controller is created ----
    engine::SoundPlayer Background_Sound_;
    engine::SoundPlayer Chest_Open_IN_Congrats_Sound_;
    engine::SoundPlayer Click_Sound_;
    engine::SoundPlayer Correct_Word_Sound_;
    engine::SoundPlayer Earn_Coin_Sound_;
    engine::SoundPlayer Hint_Sound_;
    engine::SoundPlayer Level_Opening_Sound_;
    engine::SoundPlayer Level_Pass_Sound_;
    engine::SoundPlayer Celebration_Sound_;
    engine::SoundPlayer Mix_Letters_Sound_;
    engine::SoundPlayer Bonus_Word_Opening_Sound_;
    engine::SoundPlayer Wrong_Word_Sound_;

    // Fills every clip from the sound files of the content folder ("Sounds/click.ogg", ...); a
    // missing file is logged and replaced by the built-in synthesised sound of the same name.
    void AssignClips(const std::filesystem::path& soundsDirectory);

    void Awake() override;
    // Starts the sounds that were asked for while their clips were being decoded.
    void Update(float deltaTime) override;

    // Plays a sound by its player's name ("Correct_Word_Sound_", "Hint_Sound_", ...).
    void Play(const std::string& soundName) override;
    // The player of that name, or null.
    engine::SoundPlayer* Source(const std::string& soundName);

    void close_Music();
    void open_Music();
    void close_Sound();
    void open_Sound();

private:
    struct Entry {
        const char* name;
        std::shared_ptr<engine::AudioClip> Audio_DontDestroy::*clip;
        engine::SoundPlayer Audio_DontDestroy::*source;
        const char* file;  // in the content's sounds folder, without the extension
    };
    static const std::vector<Entry>& Entries();
    void SetEffectsVolume(float volume);
};

}  // namespace Lexilink
