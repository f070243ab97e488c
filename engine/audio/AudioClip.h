// A sound: a file from the content directory or samples made in memory. The mixer's copy is
// made on first play, so clips can be made before (or without) an audio device, or ahead of it
// on the audio decoding thread (Prepare), so that no frame waits for a file to be decoded.
#pragma once

#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace engine {

class AudioClip {
public:
    // A clip read from a file (WAV, OGG, ...). The file is opened on first play.
    static std::shared_ptr<AudioClip> FromFile(std::string path);
    // A clip of mono samples in -1..1 at the given rate.
    static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<float> samples, int sampleRate = 44100);

    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return name_; }
    // Length in seconds (0 for a file clip that has not been read yet).
    double duration() const;
    const std::vector<float>& samples() const { return samples_; }
    int sampleRate() const { return sampleRate_; }

    // Starts making the mixer's chunk on the audio decoding thread (opening the device first);
    // nothing to do without a device or when it is made already.
    void Prepare();
    // False while a chunk that Prepare started is still being made; true otherwise. The
    // decoding thread's failure is logged here, on the calling thread, once it is known.
    bool ready();
    // Whether the mixer's chunk has been made (and taken over from the decoding thread).
    bool loaded() const { return chunk_ != nullptr; }
    // The mixer's chunk, made on demand (waiting for one being prepared); nullptr without a
    // device or when the file is bad (logged once).
    Mix_Chunk* chunk();

    struct Decoding;  // a chunk being made on the decoding thread

private:
    AudioClip() = default;
    std::string name_;
    std::string path_;
    std::vector<float> samples_;
    int sampleRate_ = 44100;
    // Takes over the finished chunk of the decoding thread.
    void TakeDecoded();
    void ResetForDevice();

    Mix_Chunk* chunk_ = nullptr;
    std::shared_ptr<Decoding> decoding_;
    bool failed_ = false;
    int chunkGeneration_ = 0;
};

}  // namespace engine
