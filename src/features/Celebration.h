// The celebration when a level is finished: a short burst of confetti from the board, and for a
// finished category a larger one with gold stars, with its own sound. With reduced motion the
// burst is a soft glow that fades in and out where the confetti would start, with the same
// sound.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Element;
class Image;
}  // namespace engine

namespace Lexilink {

class Celebration : public engine::ComponentBase<Celebration> {
public:
    // ---- Set in the scene ----
    engine::Element* origin = nullptr;  // the burst starts at its centre (the board)
    engine::Image* glow = nullptr;      // the reduced-motion form, hidden between bursts
    // Particle templates: copies of `confettiTemplate` and `starTemplate` are made once and
    // reused. They are children of this component's element, which takes no taps.
    engine::Element* confettiTemplate = nullptr;
    engine::Element* starTemplate = nullptr;
    // Whether the player asked for reduced motion; none: full motion.
    std::function<bool()> reducedMotion;

    static constexpr int kLevelConfetti = 48;
    static constexpr int kCategoryConfetti = 72;
    static constexpr int kCategoryStars = 14;
    static constexpr float kSeconds = 1.6f;      // the longest particle's life
    static constexpr float kGlowSeconds = 0.8f;  // the reduced-motion glow, in and out

    void Burst(bool categoryFinished);
    bool playing() const { return playing_; }
    // Particles flying now (the driver and tests look).
    int activeParticles() const;

    void Update(float deltaTime) override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    struct Particle {
        engine::Element* element = nullptr;
        engine::Image* image = nullptr;
        engine::Vec2 velocity;
        float spin = 0;
        float age = 0;
        float life = 0;
        bool alive = false;
    };
    Particle& Take(std::vector<Particle>& pool, engine::Element* from);
    void Launch(Particle& p, engine::Vec2 at, bool star);
    float Random01();

    std::vector<Particle> confetti_;
    std::vector<Particle> stars_;
    bool playing_ = false;
    float glowAge_ = -1;
    std::uint32_t seed_ = 0x9e3779b9u;
};

}  // namespace Lexilink
