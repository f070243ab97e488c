// A sound: a file from the content directory or samples made in memory. The mixer's copy is
// made on first play, so clips can be made before (or without) an audio device.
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

    // The mixer's chunk, made on demand; nullptr without a device or when the file is bad
    // (logged once).
    Mix_Chunk* chunk();

private:
    AudioClip() = default;
    std::string name_;
    std::string path_;
    std::vector<float> samples_;
    int sampleRate_ = 44100;
    Mix_Chunk* chunk_ = nullptr;
    bool failed_ = false;
    int chunkGeneration_ = 0;
};

}  // namespace engine
