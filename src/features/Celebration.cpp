/*
 * Throws confetti and stars, or shows a glow under reduced motion, and animates them by hand each
 * frame. Burst places the pieces and sets them going; Update then moves, fades and retires them
 * until nothing is left and playing_ turns false, after which it returns at once. Finished pieces
 * stay in their pool, hidden, and Take hands them out again, so new elements are made only when a
 * burst needs more than are idle.
 */
#include "features/Celebration.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Element.h"
#include "engine/ui/Image.h"
#include "features/Audio_DontDestroy.h"

namespace Lexilink {

namespace {

constexpr float kGravity = 2200.0f;  // canvas units per second squared
constexpr float kPi = 3.14159265f;

// The colours of the game's buttons and packs, so the confetti looks like the rest of the game.
constexpr engine::Color kConfettiColours[] = {
    {0.27f, 0.47f, 0.91f, 1}, {0.91f, 0.31f, 0.55f, 1}, {0.33f, 0.69f, 0.25f, 1},
    {0.98f, 0.60f, 0.20f, 1}, {1.00f, 0.82f, 0.25f, 1}, {0.60f, 0.42f, 0.95f, 1},
};

// Eases from 0 to 1 with a flat start and end; values outside that range are clamped.
float Smoothstep(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

}  // namespace

// Drops the low 8 bits, the least random of such a generator, and divides the other 24 by 2^24.
// The result can be 0 but never reaches 1.
float Celebration::Random01() {
    // A fixed sequence: every burst of a run is different, every run the same.
    seed_ = seed_ * 1664525u + 1013904223u;
    return static_cast<float>(seed_ >> 8) / static_cast<float>(1u << 24);
}

// The reference holds only until the next Take on the same pool, since adding a particle may move
// the others. Burst therefore launches each one before taking the next.
Celebration::Particle& Celebration::Take(std::vector<Particle>& pool, engine::Element* from) {
    for (Particle& p : pool)
        if (!p.alive) return p;
    Particle& p = pool.emplace_back();
    p.element = &from->Instantiate(&element());
    p.image = p.element->GetComponent<engine::Image>();
    return p;
}

void Celebration::Launch(Particle& p, engine::Vec2 at, bool star) {
    // Up and out in a fan, the middle the fastest; stars slower and longer-lived.
    const float angle = kPi / 2 + (Random01() - 0.5f) * (star ? 2.2f : 2.6f);
    // Confetti starts at 900 to 1700 units a second, stars at 700 to 1200.
    const float speed = (star ? 700.0f : 900.0f) + Random01() * (star ? 500.0f : 800.0f);
    p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
    p.spin = (Random01() - 0.5f) * (star ? 360.0f : 1400.0f);
    // Confetti lives 0.96 to 1.6 seconds and stars 1.36 to 1.6, so kSeconds is the upper limit for
    // both.
    p.life = kSeconds * (star ? 0.85f + 0.15f * Random01() : 0.6f + 0.4f * Random01());
    p.age = 0;
    p.alive = true;
    p.element->SetAnchoredPosition({at.x + (Random01() - 0.5f) * 240.0f, at.y + (Random01() - 0.5f) * 80.0f});
    p.element->SetLocalRotationZ(Random01() * 360.0f);
    p.element->SetLocalScale(0.7f + 0.6f * Random01());
    if (p.image) {
        // Sets the whole colour, alpha included, because a reused piece ended its last flight
        // faded out.
        engine::Color colour = star ? engine::Color::White()
                                    : kConfettiColours[static_cast<size_t>(Random01() * 6) % 6];
        p.image->SetColor(colour);
    }
    p.element->SetActive(true);
}

void Celebration::Burst(bool categoryFinished) {
    if (Audio_DontDestroy* audio = Audio_DontDestroy::Instance()) audio->Play("Celebration_Sound_");
    // Pieces are children of this element, so the origin's world position is brought into its
    // space.
    const engine::Vec2 at = origin ? element().InverseTransformPoint(origin->worldPosition()) : engine::Vec2{0, 0};
    // Set before anything is launched; if nothing could be shown, the next Update clears it.
    playing_ = true;
    if (reducedMotion && reducedMotion()) {
        if (!glow) return;
        glow->element().SetAnchoredPosition(at);
        glow->element().SetActive(true);
        glowAge_ = 0;
        // A step of no time sets the glow's alpha to 0 now, so it doesn't flash at its old
        // strength before fading in.
        Update(0);
        return;
    }
    if (confettiTemplate)
        for (int i = 0; i < (categoryFinished ? kCategoryConfetti : kLevelConfetti); ++i)
            Launch(Take(confetti_, confettiTemplate), at, false);
    if (categoryFinished && starTemplate)
        for (int i = 0; i < kCategoryStars; ++i) Launch(Take(stars_, starTemplate), at, true);
}

int Celebration::activeParticles() const {
    int count = 0;
    for (const auto* pool : {&confetti_, &stars_})
        for (const Particle& p : *pool) count += p.alive ? 1 : 0;
    return count;
}

void Celebration::Update(float deltaTime) {
    if (!playing_) return;
    bool any = false;
    for (auto* pool : {&confetti_, &stars_})
        for (Particle& p : *pool) {
            if (!p.alive) continue;
            p.age += deltaTime;
            // Only hidden, not destroyed: clearing `alive` is what makes the piece free for Take.
            if (p.age >= p.life) {
                p.alive = false;
                p.element->SetActive(false);
                continue;
            }
            any = true;
            // Air slows the pieces, gravity brings them down, and they fade over their last third.
            const float drag = std::pow(0.3f, deltaTime);
            // The power makes drag independent of the frame rate: two steps of half a second leave
            // 30% of the speed, just as one step of a second does.
            p.velocity = {p.velocity.x * drag, p.velocity.y * drag - kGravity * deltaTime};
            const engine::Vec2 at = p.element->anchoredPosition();
            p.element->SetAnchoredPosition({at.x + p.velocity.x * deltaTime, at.y + p.velocity.y * deltaTime});
            p.element->SetLocalRotationZ(p.element->localRotationZ() + p.spin * deltaTime);
            if (p.image) {
                engine::Color colour = p.image->color();
                // Opaque up to 66% of its life, half faded at 83% (0.17 / 0.34 = 0.5) and gone at
                // the end.
                colour.a = 1 - Smoothstep((p.age / p.life - 0.66f) / 0.34f);
                p.image->SetColor(colour);
            }
        }
    // A negative age means no glow is running.
    if (glowAge_ >= 0 && glow) {
        glowAge_ += deltaTime;
        const float t = glowAge_ / kGlowSeconds;
        if (t >= 1) {
            glow->element().SetActive(false);
            glowAge_ = -1;
        } else {
            engine::Color colour = glow->color();
            // Half a sine wave: nothing at either end and 0.7 at the middle, 0.4 seconds in.
            colour.a = 0.7f * std::sin(kPi * t);
            glow->SetColor(colour);
            any = true;
        }
    }
    playing_ = any;
}

void Celebration::OnCloned(const engine::CloneMap& map) {
    origin = map.Remap(origin);
    glow = map.Remap(glow);
    confettiTemplate = map.Remap(confettiTemplate);
    starTemplate = map.Remap(starTemplate);
    // Copied entries would still point at the original's pieces, so a clone starts with empty
    // pools and makes its own.
    confetti_.clear();
    stars_.clear();
    playing_ = false;
    glowAge_ = -1;
}

}  // namespace Lexilink
