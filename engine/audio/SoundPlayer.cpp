// The parts of a sound player that every audio back-end shares: settings, and a play that waits
// for a clip still being prepared.
#include "engine/audio/SoundPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioDevice.h"

namespace engine {

SoundPlayer::SoundPlayer(const SoundPlayer& other)
    : ComponentBase<SoundPlayer>(other), clip_(other.clip_), loop_(other.loop_), volume_(other.volume_), mute_(other.mute_) {}

SoundPlayer::~SoundPlayer() { Stop(); }

void SoundPlayer::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == clip_) return;
    // Must come before the clip is replaced, because OwnsChannel compares the channel's chunk with
    // that of clip_.
    Stop();
    clip_ = std::move(clip);
}

void SoundPlayer::SetVolume(float volume) {
    // NaN passes through clamp unchanged, so it is turned into silence first.
    volume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    ApplyVolume();
}

void SoundPlayer::SetMute(bool mute) {
    mute_ = mute;
    ApplyVolume();
}

void SoundPlayer::Play() {
    Stop();
    if (!clip_) return;
    paused_ = false;
    AudioDevice::Open();
    // Starting now would make output() wait for the decoder and hold up the frame, so only the
    // wish to play is kept.
    if (!clip_->ready()) {
        waitingForClip_ = true;
        return;
    }
    StartChannel();
}

void SoundPlayer::StartWhenReady() {
    if (!waitingForClip_ || !clip_ || !clip_->ready()) return;
    waitingForClip_ = false;
    StartChannel();
}

void SoundPlayer::Pause() {
    if (!isPlaying()) return;
    // For a sound still waiting for its clip only the flag is set, and StartChannel pauses the
    // channel once it exists.
    paused_ = true;
    if (OwnsChannel()) PauseChannel(channel_);
}

void SoundPlayer::UnPause() {
    if (!paused_) return;
    paused_ = false;
    if (OwnsChannel()) ResumeChannel(channel_);
}

void SoundPlayer::Stop() {
    // OwnsChannel needs the old channel number, so the halt comes before the reset.
    if (OwnsChannel()) StopChannel(channel_);
    channel_ = -1;
    silentPlaying_ = false;
    waitingForClip_ = false;
    paused_ = false;
}

bool SoundPlayer::isPlaying() const {
    if (paused_) return false;
    if (waitingForClip_) return true;
    if (OwnsChannel()) return ChannelPlaying(channel_);
    return silentPlaying_;
}

}  // namespace engine
