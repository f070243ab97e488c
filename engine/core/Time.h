// Virtual frame time: scaled and unscaled, counted in integer ticks (microseconds).
#pragma once

#include "engine/core/Routine.h"

namespace engine {

class Time {
public:
    // Scaled seconds of the current frame (time scale applied).
    float deltaTime() const { return static_cast<float>(scaledDelta_) / kTicksPerSecond; }
    float unscaledDeltaTime() const { return static_cast<float>(unscaledDelta_) / kTicksPerSecond; }
    // Seconds since the engine started.
    double time() const { return static_cast<double>(scaledTotal_) / kTicksPerSecond; }
    double unscaledTime() const { return static_cast<double>(unscaledTotal_) / kTicksPerSecond; }
    Ticks scaledTicks() const { return scaledTotal_; }
    Ticks unscaledTicks() const { return unscaledTotal_; }
    Ticks scaledDeltaTicks() const { return scaledDelta_; }
    Ticks unscaledDeltaTicks() const { return unscaledDelta_; }
    std::uint64_t frameCount() const { return frameCount_; }

    float timeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }

    // Advances by one frame of the given unscaled length.
    void Advance(Ticks unscaledDelta) {
        unscaledDelta_ = unscaledDelta;
        scaledDelta_ = static_cast<Ticks>(static_cast<double>(unscaledDelta) * timeScale_ + 0.5);
        unscaledTotal_ += unscaledDelta_;
        scaledTotal_ += scaledDelta_;
        ++frameCount_;
    }

private:
    Ticks scaledDelta_ = 0;
    Ticks unscaledDelta_ = 0;
    Ticks scaledTotal_ = 0;
    Ticks unscaledTotal_ = 0;
    std::uint64_t frameCount_ = 0;
    float timeScale_ = 1.0f;
};

// 60 frames per second, as the driver steps virtual time.
constexpr Ticks kFrameTicks60 = kTicksPerSecond / 60;  // 16666 µs

}  // namespace engine
