// SDL2_mixer adapter: the audio device, clips and sound players.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"

namespace engine {

namespace {
enum class DeviceState { Unopened, Open, Unavailable };
DeviceState deviceState = DeviceState::Unopened;
// Starts at 1 while clips and players start at 0, so a clip's first ResetForDevice always runs and
// records the current generation.
int deviceGeneration = 1;

// A 16-bit mono WAV image of the samples, so SDL converts it to whatever the device plays.
std::vector<std::uint8_t> ToWav(const std::vector<float>& samples, int rate) {
    // Two bytes per sample follow a 44-byte header. Three samples give 6 data bytes, a 50-byte
    // image and a RIFF size field of 42, which leaves out the first 8 bytes.
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<std::uint8_t> wav(44 + dataBytes);
    auto put32 = [&](size_t at, std::uint32_t v) { for (int i = 0; i < 4; ++i) wav[at + i] = (v >> (8 * i)) & 0xFF; };
    auto put16 = [&](size_t at, std::uint16_t v) { wav[at] = v & 0xFF; wav[at + 1] = v >> 8; };
    std::memcpy(&wav[0], "RIFF", 4);
    put32(4, 36 + dataBytes);
    std::memcpy(&wav[8], "WAVEfmt ", 8);
    put32(16, 16);
    put16(20, 1);  // PCM
    put16(22, 1);  // mono
    put32(24, static_cast<std::uint32_t>(rate));
    put32(28, static_cast<std::uint32_t>(rate * 2));
    put16(32, 2);
    put16(34, 16);
    std::memcpy(&wav[36], "data", 4);
    put32(40, dataBytes);
    for (size_t i = 0; i < samples.size(); ++i) {
        const float s = std::clamp(samples[i], -1.0f, 1.0f);
        // Scaling by 32767 keeps both ends in range: 1.0 becomes 32767 and -1.0 becomes -32767.
        // The cast to unsigned keeps the bit pattern, so put16 can split it into low and high
        // bytes.
        put16(44 + i * 2, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(s * 32767.0f))));
    }
    return wav;
}

}  // namespace

// Sole owner of a mixer chunk. Copying is deleted because two owners would free the same chunk
// twice.
struct AudioClip::Output {
    explicit Output(Mix_Chunk* made) : chunk(made) {}
    ~Output() { Mix_FreeChunk(chunk); }
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;
    Mix_Chunk* chunk;
};

namespace {

// Maps a failed load to a null Output, which the callers then record as failed_.
std::unique_ptr<AudioClip::Output> Keep(Mix_Chunk* chunk) {
    return chunk ? std::make_unique<AudioClip::Output>(chunk) : nullptr;
}

// Goes through output(), so it can wait for the decoding thread or load the clip on the calling
// thread.
Mix_Chunk* ChunkOf(AudioClip& clip) {
    AudioClip::Output* output = clip.output();
    return output ? output->chunk : nullptr;
}

}  // namespace

// The hand-over between a clip and the decoding thread. Both hold it by shared_ptr, so a clip may
// be destroyed while its job is queued or running. A chunk that no clip took over is freed with
// the job.
struct AudioClip::Decoding {
    // Set before the job is queued, read by the decoding thread.
    std::string path;
    std::vector<std::uint8_t> wav;
    std::string name;
    // Set by the decoding thread under the mutex.
    std::mutex mutex;
    // The chunk and error are final only once this is true, so read it under the mutex before
    // using them.
    bool done = false;
    bool cancelled = false;  // the device closed before the job ran
    Mix_Chunk* chunk = nullptr;
    std::string error;
    ~Decoding() {
        if (chunk) Mix_FreeChunk(chunk);
    }
};

namespace {

// One thread decodes the clips in the order they were prepared: the mixer's decoders are opened
// with the device and may run beside the main thread's playing, but not beside each other.
class DecodingThread {
public:
    ~DecodingThread() { Stop(); }

    void Add(std::shared_ptr<AudioClip::Decoding> job) {
        {
            std::lock_guard lock(mutex_);
            queue_.push_back(std::move(job));
            // The thread starts with the first job. After Stop has joined it, it is no longer
            // joinable, so a later Add clears stopping_ and starts a new one.
            if (!thread_.joinable()) {
                stopping_ = false;
                thread_ = std::thread([this] { Run(); });
            }
        }
        wake_.notify_one();
    }

    // Finishes the job under way, cancels the queued ones and ends the thread (before the device
    // closes: a chunk is made in the device's output format).
    void Stop() {
        std::deque<std::shared_ptr<AudioClip::Decoding>> dropped;
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
            // Emptying the queue under the lock keeps the thread from taking another job. The
            // dropped jobs are marked after the join, without holding the queue's mutex.
            dropped.swap(queue_);
        }
        wake_.notify_all();
        if (thread_.joinable()) thread_.join();
        for (const auto& job : dropped) {
            std::lock_guard lock(job->mutex);
            // A cancelled job is also done, so a caller polling ready() stops waiting for it.
            job->done = job->cancelled = true;
        }
    }

private:
    void Run() {
        for (;;) {
            std::shared_ptr<AudioClip::Decoding> job;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
                // Tested before the queue, so a stop wins over waiting jobs. A job already taken
                // runs to its end, because this point is reached only between jobs.
                if (stopping_) break;
                job = std::move(queue_.front());
                queue_.pop_front();
            }
            // An empty path means the job carries a WAV image in memory. The load runs without
            // either mutex held, so Add and ready() do not wait for a decode. The job keeps the
            // image alive while the mixer reads it, and the final 1 makes the mixer close the
            // stream.
            Mix_Chunk* chunk = job->path.empty()
                                   ? Mix_LoadWAV_RW(SDL_RWFromConstMem(job->wav.data(), static_cast<int>(job->wav.size())), 1)
                                   : Mix_LoadWAV(job->path.c_str());
            std::lock_guard lock(job->mutex);
            job->chunk = chunk;
            // SDL keeps its error text per thread, so it must be copied here for the main thread
            // to log it.
            if (!chunk) job->error = Mix_GetError();
            job->done = true;
        }
        SDL_TLSCleanup();  // the error message of a failed decoding is kept per thread
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::shared_ptr<AudioClip::Decoding>> queue_;
    bool stopping_ = false;
    std::thread thread_;
};

DecodingThread& TheDecodingThread() {
    static DecodingThread thread;
    return thread;
}

}  // namespace

// ---- AudioDevice ----

void AudioDevice::ChooseSilentDriver() { SDL_setenv("SDL_AUDIODRIVER", "dummy", 0); }

// Both outcomes are remembered: after a failure, later calls return false without trying again
// until Close sets the state back to Unopened. If the mixer fails to open, the audio subsystem
// started just before is shut down again.
bool AudioDevice::Open() {
    if (deviceState != DeviceState::Unopened) return deviceState == DeviceState::Open;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Info(std::string("[Audio] No audio device (") + SDL_GetError() + "); sounds are silent");
        deviceState = DeviceState::Unavailable;
        return false;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::Info(std::string("[Audio] No audio device (") + Mix_GetError() + "); sounds are silent");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        deviceState = DeviceState::Unavailable;
        return false;
    }
    // Limits the mix to 32 sounds at once. With all of them busy, Mix_PlayChannel(-1, ...) returns
    // -1 and StartChannel logs a warning.
    Mix_AllocateChannels(32);
    deviceState = DeviceState::Open;
    return true;
}

bool AudioDevice::available() { return deviceState == DeviceState::Open; }

// The order matters: the decoding thread is joined first because it makes chunks in the open
// device's format, then channels are halted and the device is closed. The new generation makes
// clips drop their old chunks and players disown their old channels. Open may be called again
// afterwards.
void AudioDevice::Close() {
    TheDecodingThread().Stop();
    if (deviceState == DeviceState::Open) {
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    deviceState = DeviceState::Unopened;
    ++deviceGeneration;
}

void AudioDevice::PauseAll(bool paused) {
    if (deviceState != DeviceState::Open) return;
    if (paused)
        Mix_Pause(-1);
    else
        Mix_Resume(-1);
}

int AudioDevice::generation() { return deviceGeneration; }

// ---- AudioClip ----

AudioClip::AudioClip() = default;
// Defined here because destroying the unique_ptr needs the complete Output type.
AudioClip::~AudioClip() = default;

double AudioClip::duration() const {
    if (!samples_.empty()) return static_cast<double>(samples_.size()) / sampleRate_;
    if (!output_) return 0;
    int freq = 0, channels = 0;
    Uint16 format = 0;
    if (!Mix_QuerySpec(&freq, &format, &channels) || freq == 0 || channels == 0) return 0;
    // Bytes are divided by bytes per sample, channels and rate. In 16-bit stereo at 44100 Hz,
    // 176400 bytes are 88200 samples, 44100 frames and so 1 second.
    return static_cast<double>(output_->chunk->alen) / (SDL_AUDIO_BITSIZE(format) / 8) / channels / freq;
}

// Prepare, ready and output call this before they look at output_, decoding_ or failed_, so none
// of them acts on state from a closed device. Clearing failed_ gives a bad clip one new try per
// generation.
void AudioClip::ResetForDevice() {
    if (outputGeneration_ == AudioDevice::generation()) return;
    // Made for a device that has since closed: its samples are in the old output format.
    output_.reset();
    decoding_.reset();
    failed_ = false;
    outputGeneration_ = AudioDevice::generation();
}

void AudioClip::Prepare() {
    if (!AudioDevice::Open()) return;
    ResetForDevice();
    // A clip that is loaded, known to be bad or already queued is left alone, so repeated calls
    // add no second job.
    if (output_ || failed_ || decoding_) return;
    auto job = std::make_shared<Decoding>();
    job->name = name_;
    if (!path_.empty()) job->path = path_;
    else if (!samples_.empty()) job->wav = ToWav(samples_, sampleRate_);
    else return;
    decoding_ = job;
    TheDecodingThread().Add(std::move(job));
}

// Call only when decoding_ is set and its job is done. Moving decoding_ out first ends the pending
// state whatever the result. The local job is declared before the lock, so the mutex outlives its
// unlocking.
void AudioClip::TakeDecoded() {
    std::shared_ptr<Decoding> job = std::move(decoding_);
    std::lock_guard lock(job->mutex);
    if (job->cancelled) return;  // made again on demand
    // The exchange leaves null in the job, so its destructor does not free the chunk the clip now
    // owns.
    output_ = Keep(std::exchange(job->chunk, nullptr));
    failed_ = output_ == nullptr;
    if (failed_) Log::Warning("[Audio] Cannot read sound " + name_ + ": " + job->error);
}

// True means there is nothing to wait for, not that the clip can sound: it is also the answer
// without a device and after a failed decode.
bool AudioClip::ready() {
    if (!AudioDevice::available()) return true;
    ResetForDevice();
    if (!decoding_) return true;
    {
        // This lock must end before TakeDecoded, which locks the same non-recursive mutex.
        std::lock_guard lock(decoding_->mutex);
        if (!decoding_->done) return false;
    }
    TakeDecoded();
    return true;
}

AudioClip::Output* AudioClip::output() {
    if (!AudioDevice::available()) return nullptr;
    ResetForDevice();
    if (decoding_) {
        // Needed at once: wait for the decoding thread rather than decode the file twice.
        while (!ready()) std::this_thread::yield();
    }
    // After a cancelled job neither is set, so the clip is loaded below on the calling thread.
    if (output_ || failed_) return output_.get();
    if (!path_.empty()) {
        // A pipe in place of a sound file would block the game in the loader.
        const bool regular = Files::IsRegularFile(path_);
        output_ = Keep(regular ? Mix_LoadWAV(path_.c_str()) : nullptr);
        if (!output_) Log::Warning("[Audio] Cannot read sound " + path_ + ": " + (regular ? Mix_GetError() : "missing or not a regular file"));
    } else if (!samples_.empty()) {
        const auto wav = ToWav(samples_, sampleRate_);
        output_ = Keep(Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1));
        if (!output_) Log::Warning("[Audio] Cannot prepare sound " + name_ + ": " + Mix_GetError());
    }
    // Remembers the failure so that later calls return null without loading or logging again. A
    // clip with neither path nor samples also ends here, with no log line.
    failed_ = output_ == nullptr;
    return output_.get();
}

// ---- SoundPlayer ----

bool SoundPlayer::OwnsChannel() const {
    // The mixer hands finished channels to other sounds, so the number alone proves nothing: the
    // channel must also still hold this clip's chunk. The cheap tests come first, so an idle
    // player, with channel_ at -1, never makes ChunkOf load a clip.
    return channel_ >= 0 && deviceGeneration_ == AudioDevice::generation() && AudioDevice::available() && clip_ &&
           Mix_GetChunk(channel_) == ChunkOf(*clip_);
}

void SoundPlayer::ApplyVolume() const {
    // Scales 0..1 to the mixer's 0..128, so 0.5 becomes 64. Muting leaves volume_ unchanged, ready
    // for unmuting.
    if (OwnsChannel()) Mix_Volume(channel_, mute_ ? 0 : static_cast<int>(std::lround(volume_ * MIX_MAX_VOLUME)));
}

void SoundPlayer::StartChannel() {
    Mix_Chunk* chunk = ChunkOf(*clip_);
    if (!chunk) {
        // Without a chunk, a one-shot counts as finished at once, while a looping sound counts as
        // playing until Stop.
        silentPlaying_ = loop_;
        return;
    }
    channel_ = Mix_PlayChannel(-1, chunk, loop_ ? -1 : 0);
    // Must be recorded before ApplyVolume, whose OwnsChannel test would otherwise reject the new
    // channel.
    deviceGeneration_ = AudioDevice::generation();
    if (channel_ < 0) {
        Log::Warning("[Audio] Cannot play " + clip_->name() + ": " + Mix_GetError());
        return;
    }
    ApplyVolume();
    if (paused_) Mix_Pause(channel_);  // paused while it waited for its clip
}

void SoundPlayer::PauseChannel(int channel) { Mix_Pause(channel); }

void SoundPlayer::ResumeChannel(int channel) { Mix_Resume(channel); }

void SoundPlayer::StopChannel(int channel) { Mix_HaltChannel(channel); }

bool SoundPlayer::ChannelPlaying(int channel) { return Mix_Playing(channel) != 0; }

}  // namespace engine
