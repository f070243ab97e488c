// A sound player for one clip: play, pause, resume, stop, loop and volume. Silent, with the same
// state changes, when there is no audio device.
#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

class SoundPlayer : public ComponentBase<SoundPlayer> {
public:
    SoundPlayer() = default;
    explicit SoundPlayer(std::shared_ptr<AudioClip> clip) : clip_(std::move(clip)) {}
    // A copy shares the clip and settings but not the playing sound.
    SoundPlayer(const SoundPlayer& other);
    ~SoundPlayer() override;

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    void SetClip(std::shared_ptr<AudioClip> clip);
    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    float volume() const { return volume_; }
    void SetVolume(float volume);  // clamped to 0..1
    bool mute() const { return mute_; }
    void SetMute(bool mute);

    // Starts the clip from the beginning (restarting it if it was playing). A clip still being
    // prepared starts once it is ready, at a call of StartWhenReady; it counts as playing meanwhile.
    void Play();
    // Starts a sound that Play left waiting for its clip, once the clip is ready.
    void StartWhenReady();
    void Pause();
    void UnPause();
    void Stop();
    // True while the clip sounds (or, silently, while a looping clip has not been stopped).
    bool isPlaying() const;
    bool isPaused() const { return paused_; }

    void OnDisable() override { Stop(); }

private:
    // What each audio back-end defines: its own channel's state and the calls on it.
    bool OwnsChannel() const;
    void StartChannel();
    void ApplyVolume() const;
    static void PauseChannel(int channel);
    static void ResumeChannel(int channel);
    static void StopChannel(int channel);
    static bool ChannelPlaying(int channel);

    std::shared_ptr<AudioClip> clip_;
    bool loop_ = false;
    float volume_ = 1.0f;
    bool mute_ = false;
    int channel_ = -1;
    int deviceGeneration_ = 0;
    bool silentPlaying_ = false;
    bool waitingForClip_ = false;
    bool paused_ = false;
};

}  // namespace engine
