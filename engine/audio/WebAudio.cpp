// Web Audio adapter: the audio device, clips and sound players in the browser. The browser decodes
// sound files itself, off the main thread, and a page may make no sound before the player's first
// touch or key: until then the output waits, music started meanwhile begins at that touch, and
// short sounds asked for before it are skipped rather than all sounding at once.
#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"

namespace engine {

// Every buffer and playing sound lives in the page's table under a number; numbers are never
// reused, so a clip made for a closed output cannot reach a buffer of the next one.
EM_JS(int, lexilink_audio_open, (), {
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return 0;
    var audio = Module.lexilinkAudio || (Module.lexilinkAudio = { buffers: {}, voices: {}, nextId: 1 });
    try {
        audio.context = new Context();
    } catch (e) {
        return 0;
    }
    audio.unlocked = audio.context.state === "running";
    audio.paused = false;
    // A gesture lets the page start its sound (and start it again after the browser stopped it).
    audio.unlock = function () {
        audio.unlocked = true;
        if (!audio.paused && audio.context && audio.context.state !== "running" && audio.context.state !== "closed")
            audio.context.resume().catch(function () {});
    };
    ["touchend", "mousedown", "keydown", "pointerup"].forEach(function (type) {
        window.addEventListener(type, audio.unlock, true);
    });
    return 1;
});

EM_JS(void, lexilink_audio_close, (), {
    var audio = Module.lexilinkAudio;
    if (!audio || !audio.context) return;
    ["touchend", "mousedown", "keydown", "pointerup"].forEach(function (type) {
        window.removeEventListener(type, audio.unlock, true);
    });
    for (var id in audio.voices) {
        var voice = audio.voices[id];
        if (voice.source) {
            voice.source.onended = null;
            try { voice.source.stop(); } catch (e) {}
        }
    }
    audio.voices = {};
    audio.buffers = {};
    audio.context.close().catch(function () {});
    audio.context = null;
});

EM_JS(void, lexilink_audio_pause_all, (int paused), {
    var audio = Module.lexilinkAudio;
    if (!audio || !audio.context) return;
    audio.paused = !!paused;
    if (paused) audio.context.suspend().catch(function () {});
    else if (audio.unlocked) audio.context.resume().catch(function () {});
});

// Hands a copy of the file's bytes to the browser's decoder; the buffer's state is read later.
EM_JS(int, lexilink_audio_decode, (const unsigned char* bytes, int length), {
    var audio = Module.lexilinkAudio;
    var id = audio.nextId++;
    var entry = { state: 0, buffer: null, error: "" };
    audio.buffers[id] = entry;
    var fail = function (e) {
        entry.state = 2;
        entry.error = e && e.message ? e.message : "the browser cannot decode it";
    };
    try {
        // A copy of its own (the module's memory may be shared between threads, which the decoder refuses).
        var copy = HEAPU8.slice(bytes, bytes + length);
        var decoding = audio.context.decodeAudioData(copy.buffer, function (buffer) {
            entry.buffer = buffer;
            entry.state = 1;
        }, fail);
        if (decoding && decoding.catch) decoding.catch(function () {});
    } catch (e) {
        fail(e);
    }
    return id;
});

EM_JS(int, lexilink_audio_from_samples, (const float* samples, int count, int rate), {
    var audio = Module.lexilinkAudio;
    try {
        var buffer = audio.context.createBuffer(1, count, rate);
        buffer.getChannelData(0).set(HEAPF32.subarray(samples >> 2, (samples >> 2) + count));
        var id = audio.nextId++;
        audio.buffers[id] = { state: 1, buffer: buffer, error: "" };
        return id;
    } catch (e) {
        return 0;
    }
});

// 0 while decoding, 1 decoded, 2 failed (or no such buffer).
EM_JS(int, lexilink_audio_buffer_state, (int id), {
    var entry = Module.lexilinkAudio.buffers[id];
    return entry ? entry.state : 2;
});

EM_JS(void, lexilink_audio_buffer_error, (int id, char* text, int capacity), {
    var entry = Module.lexilinkAudio.buffers[id];
    stringToUTF8(entry ? entry.error : "no such buffer", text, capacity);
});

EM_JS(double, lexilink_audio_buffer_duration, (int id), {
    var entry = Module.lexilinkAudio.buffers[id];
    return entry && entry.buffer ? entry.buffer.duration : 0;
});

EM_JS(void, lexilink_audio_release, (int id), {
    var audio = Module.lexilinkAudio;
    if (audio) delete audio.buffers[id];
});

// Starts a sound of a decoded buffer; 0 when it does not start (a short sound before the first
// gesture or while paused, or no such buffer).
EM_JS(int, lexilink_audio_play, (int bufferId, int loop, double gain), {
    var audio = Module.lexilinkAudio;
    var entry = audio.context && audio.buffers[bufferId];
    if (!entry || !entry.buffer) return 0;
    if (!loop && (!audio.unlocked || audio.paused)) return 0;
    var voice = { buffer: entry.buffer, loop: !!loop, gain: audio.context.createGain(), source: null,
                  startedAt: 0, offset: 0, ended: false, paused: false };
    voice.gain.gain.value = gain;
    voice.gain.connect(audio.context.destination);
    audio.startVoice = audio.startVoice || function (v, offset) {
        var source = audio.context.createBufferSource();
        source.buffer = v.buffer;
        source.loop = v.loop;
        source.connect(v.gain);
        source.onended = function () { if (v.source === source) v.ended = true; };
        source.start(0, offset);
        v.source = source;
        v.startedAt = audio.context.currentTime - offset;
        v.ended = false;
    };
    audio.startVoice(voice, 0);
    var id = audio.nextId++;
    audio.voices[id] = voice;
    return id;
});

EM_JS(void, lexilink_audio_voice_gain, (int id, double gain), {
    var voice = Module.lexilinkAudio.voices[id];
    if (voice) voice.gain.gain.value = gain;
});

// Web Audio's sources cannot pause: a paused sound keeps its place and starts a new source there.
EM_JS(void, lexilink_audio_voice_pause, (int id), {
    var audio = Module.lexilinkAudio;
    var voice = audio.voices[id];
    if (!voice || voice.paused || voice.ended || !voice.source) return;
    var duration = voice.buffer.duration;
    var at = audio.context.currentTime - voice.startedAt;
    if (voice.loop && duration > 0) at = at % duration;
    voice.offset = Math.min(Math.max(at, 0), duration);
    voice.source.onended = null;
    try { voice.source.stop(); } catch (e) {}
    voice.source = null;
    voice.paused = true;
});

EM_JS(void, lexilink_audio_voice_resume, (int id), {
    var audio = Module.lexilinkAudio;
    var voice = audio.voices[id];
    if (!voice || !voice.paused) return;
    voice.paused = false;
    if (!voice.loop && voice.offset >= voice.buffer.duration) voice.ended = true;
    else audio.startVoice(voice, voice.offset);
});

EM_JS(void, lexilink_audio_voice_stop, (int id), {
    var audio = Module.lexilinkAudio;
    var voice = audio.voices[id];
    if (!voice) return;
    if (voice.source) {
        voice.source.onended = null;
        try { voice.source.stop(); } catch (e) {}
    }
    voice.gain.disconnect();
    delete audio.voices[id];
});

EM_JS(int, lexilink_audio_voice_playing, (int id), {
    var voice = Module.lexilinkAudio.voices[id];
    return voice && !voice.ended ? 1 : 0;
});

namespace {
enum class DeviceState { Unopened, Open, Unavailable };
DeviceState deviceState = DeviceState::Unopened;
int deviceGeneration = 1;
}  // namespace

struct AudioClip::Output {
    explicit Output(int id) : buffer(id) {}
    ~Output() { lexilink_audio_release(buffer); }
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;
    int buffer;
};

struct AudioClip::Decoding {
    int buffer = 0;  // the page's buffer, decoded or not yet
};

// ---- AudioDevice ----

// A browser tab has no other output to choose: it is silent until the player first touches it.
void AudioDevice::ChooseSilentDriver() {}

bool AudioDevice::Open() {
    if (deviceState != DeviceState::Unopened) return deviceState == DeviceState::Open;
    if (!lexilink_audio_open()) {
        Log::Info("[Audio] No audio device (this browser offers no Web Audio); sounds are silent");
        deviceState = DeviceState::Unavailable;
        return false;
    }
    deviceState = DeviceState::Open;
    return true;
}

bool AudioDevice::available() { return deviceState == DeviceState::Open; }

void AudioDevice::Close() {
    if (deviceState == DeviceState::Open) lexilink_audio_close();
    deviceState = DeviceState::Unopened;
    ++deviceGeneration;
}

void AudioDevice::PauseAll(bool paused) {
    if (deviceState == DeviceState::Open) lexilink_audio_pause_all(paused ? 1 : 0);
}

int AudioDevice::generation() { return deviceGeneration; }

// ---- AudioClip ----

AudioClip::AudioClip() = default;
AudioClip::~AudioClip() = default;

double AudioClip::duration() const {
    if (!samples_.empty()) return static_cast<double>(samples_.size()) / sampleRate_;
    return output_ ? lexilink_audio_buffer_duration(output_->buffer) : 0;
}

void AudioClip::ResetForDevice() {
    if (outputGeneration_ == AudioDevice::generation()) return;
    // Made for an output that has since closed, whose buffers went with it.
    output_.reset();
    decoding_.reset();
    failed_ = false;
    outputGeneration_ = AudioDevice::generation();
}

void AudioClip::Prepare() {
    if (!AudioDevice::Open()) return;
    ResetForDevice();
    if (output_ || failed_ || decoding_) return;
    if (!path_.empty()) {
        std::optional<std::string> bytes;
        if (Files::IsRegularFile(path_)) bytes = Files::ReadText(path_);
        if (!bytes) {
            Log::Warning("[Audio] Cannot read sound " + path_ + ": missing or not a regular file");
            failed_ = true;
            return;
        }
        auto job = std::make_shared<Decoding>();
        job->buffer = lexilink_audio_decode(reinterpret_cast<const unsigned char*>(bytes->data()), static_cast<int>(bytes->size()));
        decoding_ = std::move(job);
    } else if (!samples_.empty()) {
        const int buffer = lexilink_audio_from_samples(samples_.data(), static_cast<int>(samples_.size()), sampleRate_);
        if (buffer) output_ = std::make_unique<Output>(buffer);
        else Log::Warning("[Audio] Cannot prepare sound " + name_ + ": the browser refused its samples");
        failed_ = output_ == nullptr;
    }
}

void AudioClip::TakeDecoded() {
    const int buffer = std::exchange(decoding_, nullptr)->buffer;
    if (lexilink_audio_buffer_state(buffer) == 1) {
        output_ = std::make_unique<Output>(buffer);
        return;
    }
    char error[256] = {};
    lexilink_audio_buffer_error(buffer, error, sizeof error);
    lexilink_audio_release(buffer);
    failed_ = true;
    Log::Warning("[Audio] Cannot read sound " + name_ + ": " + error);
}

// The browser decodes on its own time, so a clip nobody prepared starts decoding here and is not
// ready yet: its sound starts once it is (SoundPlayer::StartWhenReady).
bool AudioClip::ready() {
    if (!AudioDevice::available()) return true;
    ResetForDevice();
    if (!decoding_ && !output_ && !failed_) Prepare();
    if (!decoding_) return true;
    if (lexilink_audio_buffer_state(decoding_->buffer) == 0) return false;
    TakeDecoded();
    return true;
}

// The main thread cannot wait for the browser's decoder (it answers on this very thread): a clip
// still decoding has no copy yet.
AudioClip::Output* AudioClip::output() {
    if (!AudioDevice::available()) return nullptr;
    ready();
    return output_.get();
}

// ---- SoundPlayer ----

bool SoundPlayer::OwnsChannel() const {
    return channel_ > 0 && deviceGeneration_ == AudioDevice::generation() && AudioDevice::available();
}

void SoundPlayer::ApplyVolume() const {
    if (OwnsChannel()) lexilink_audio_voice_gain(channel_, mute_ ? 0.0 : volume_);
}

void SoundPlayer::StartChannel() {
    AudioClip::Output* output = clip_->output();
    if (!output) {
        silentPlaying_ = loop_;
        return;
    }
    channel_ = lexilink_audio_play(output->buffer, loop_ ? 1 : 0, mute_ ? 0.0 : volume_);
    deviceGeneration_ = AudioDevice::generation();
    if (channel_ > 0 && paused_) lexilink_audio_voice_pause(channel_);  // paused while it waited for its clip
}

void SoundPlayer::PauseChannel(int channel) { lexilink_audio_voice_pause(channel); }

void SoundPlayer::ResumeChannel(int channel) { lexilink_audio_voice_resume(channel); }

void SoundPlayer::StopChannel(int channel) { lexilink_audio_voice_stop(channel); }

bool SoundPlayer::ChannelPlaying(int channel) { return lexilink_audio_voice_playing(channel) != 0; }

}  // namespace engine
