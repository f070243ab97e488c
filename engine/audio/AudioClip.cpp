// The parts of a clip that every audio back-end shares.
#include "engine/audio/AudioClip.h"

#include <algorithm>

namespace engine {

std::shared_ptr<AudioClip> AudioClip::FromFile(std::string path) {
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = path;
    clip->path_ = std::move(path);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<float> samples, int sampleRate) {
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = std::move(name);
    clip->samples_ = std::move(samples);
    clip->sampleRate_ = std::max(sampleRate, 1);
    return clip;
}

}  // namespace engine
