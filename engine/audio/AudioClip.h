// A sound: a file from the content directory or samples made in memory. The output's copy is
// made on first play, so clips can be made before (or without) an audio device, or ahead of it
// (Prepare: on the audio decoding thread, or by the browser), so that no frame waits for a file
// to be decoded.
#pragma once

#include <memory>
#include <string>
#include <vector>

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

    // Starts making the output's copy ahead of its first play (opening the device first);
    // nothing to do without a device or when it is made already.
    void Prepare();
    // False while a copy that Prepare started is still being made; true otherwise. The
    // decoder's failure is logged here, on the calling thread, once it is known.
    bool ready();
    // Whether the output's copy has been made (and taken over from the decoder).
    bool loaded() const { return output_ != nullptr; }
    // The output's copy, made on demand where the back-end can (waiting for one being
    // prepared); nullptr without a device, while the browser still decodes it, or when the file
    // is bad (logged once).
    struct Output;    // the back-end's copy: SDL_mixer's chunk, or a Web Audio buffer
    Output* output();

    struct Decoding;  // a copy being made by the decoder

private:
    AudioClip();  // made by the back-end, which knows its Output
    std::string name_;
    std::string path_;
    std::vector<float> samples_;
    int sampleRate_ = 44100;
    // Takes over the finished copy of the decoder.
    void TakeDecoded();
    void ResetForDevice();

    std::unique_ptr<Output> output_;
    std::shared_ptr<Decoding> decoding_;
    bool failed_ = false;
    int outputGeneration_ = 0;
};

}  // namespace engine
