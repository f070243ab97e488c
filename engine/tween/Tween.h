// Tweens: one value of an element (position, scale, rotation, colour, a shake, a path) moved
// from where it is now to a target over a duration, frame by frame on the engine's scaled
// time, with an easing, an optional delay and a completion callback.
//
//   engine::tween::Move(box, {13, -84}, 0.5f);
//   engine::tween::Scale(box, 1.2f, 0.5f).SetEase(engine::tween::Ease::OutBack);
//   engine::tween::Fade(lidImage, {1, 1, 1, 0}, 0.5f).SetDelay(1).OnComplete([&] { ... });
//
// A tween is a component on the element it moves, so it ends with that element. The start
// value is read when the tween starts moving (after its delay), not when it is made. A finished
// or killed tween removes itself at the end of the frame; a template copy never copies a tween.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Element;
class Graphic;
}  // namespace engine

namespace engine::tween {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InSine, OutSine, InOutSine, OutBack };

// The eased progress of t in 0..1 (clamped); 0 → 0 and 1 → 1 for every curve.
float Evaluate(Ease ease, float t);

class Tween : public ComponentBase<Tween> {
public:
    // How the tween reads its start value and writes each step: begin() is called once when
    // the delay is over, apply(eased) every frame with the eased progress, the last time with 1.
    struct Target {
        std::function<void()> begin;
        std::function<void(float eased)> apply;
    };

    Tween() = default;
    Tween(Target target, float duration) : target_(std::move(target)), duration_(duration < 0 ? 0 : duration) {}

    Tween& SetEase(Ease ease) {
        ease_ = ease;
        return *this;
    }
    Tween& SetDelay(float seconds) {
        delay_ = seconds < 0 ? 0 : seconds;
        return *this;
    }
    // Runs on unscaled time (a paused game still animates).
    Tween& SetIgnoreTimeScale(bool ignore = true) {
        ignoreTimeScale_ = ignore;
        return *this;
    }
    Tween& OnComplete(std::function<void()> callback) {
        onComplete_ = std::move(callback);
        return *this;
    }
    // Gives the tween a tag that Kill(element, tag) can pick out.
    Tween& SetId(int id) {
        id_ = id;
        return *this;
    }

    // A tween that moves, scales or turns its element (the factories below mark theirs). While
    // reducedMotion is set, the player's choice, such a tween lands on its end value as soon as
    // its delay is over, and its callback runs then.
    Tween& SetMotion(bool motion = true) {
        motion_ = motion;
        return *this;
    }
    bool motion() const { return motion_; }
    // Reduced motion, the player's choice, which every animation of the game follows: moves,
    // scales, turns, shakes and flip-book frames stand still or land at once.
    static bool reducedMotion;

    // Stops the tween where it is; with complete, jumps to the end value and runs the callback.
    void Kill(bool complete = false);

    bool IsActive() const { return !finished_; }
    bool started() const { return started_; }
    float duration() const { return duration_; }
    float elapsed() const { return elapsed_; }
    int id() const { return id_; }
    Ease ease() const { return ease_; }

    void Update(float deltaTime) override;
    void OnCloned(const CloneMap& map) override;

private:
    void Begin();
    void Finish(bool runCallback);

    Target target_;
    float duration_ = 0;
    float delay_ = 0;
    float waited_ = 0;
    float elapsed_ = 0;
    Ease ease_ = Ease::OutQuad;
    bool ignoreTimeScale_ = false;
    bool started_ = false;
    bool finished_ = false;
    bool motion_ = false;
    int id_ = 0;
    std::function<void()> onComplete_;
};

// A tween of anything: apply gets the eased progress 0..1 each frame.
Tween& Custom(Element& host, std::function<void(float eased)> apply, float duration);

// Anchored position (local to the parent's anchor), both axes or one.
Tween& Move(Element& element, Vec2 to, float duration);
Tween& MoveX(Element& element, float x, float duration);
Tween& MoveY(Element& element, float y, float duration);
// Uniform local scale (x and y; z stays).
Tween& Scale(Element& element, float to, float duration);
Tween& Scale(Element& element, Vec3 to, float duration);
// Local rotation about z, in degrees counter-clockwise, taking the plain difference (95 from 0
// turns 95 degrees, 350 from 0 turns 350).
Tween& Rotate(Element& element, float degrees, float duration);
// The colour of a picture or text, alpha included.
Tween& Fade(Graphic& graphic, Color to, float duration);
// Only the alpha of a picture or text.
Tween& FadeAlpha(Graphic& graphic, float alpha, float duration);

struct ShakeOptions {
    float strength = 1;    // largest offset from the rest position
    int vibrato = 10;      // shakes per second
    float randomness = 90; // 0..180: how far each new direction may turn from the opposite of the last
    bool snapping = false; // offsets rounded to whole units
    bool fadeOut = true;   // the offsets shrink to nothing by the end
};
// Shakes the anchored position around where it is and ends there.
Tween& ShakePosition(Element& element, float duration, ShakeOptions options);

// Moves the element through the waypoints along a Catmull-Rom curve that starts at its current
// position, at an even speed along the curve (measured on `samplesPerSegment` samples of each
// segment). World positions by default; local anchored positions with `local`.
Tween& Path(Element& element, std::vector<Vec2> waypoints, float duration, int samplesPerSegment = 10,
            bool local = false);

// The point of a Catmull-Rom curve through the points at the fraction t of its sampled length.
Vec2 CatmullRomPoint(const std::vector<Vec2>& points, float t, int samplesPerSegment = 10);

// The tweens running (or waiting) on the element.
std::vector<Tween*> TweensOf(const Element& element);
// Kills every tween of the element (only those with the id when one is given); answers how many.
int Kill(Element& element, bool complete = false);
int Kill(Element& element, int id, bool complete);

}  // namespace engine::tween
