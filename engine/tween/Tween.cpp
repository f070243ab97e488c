/*
 * Runs timed changes of an element's values and builds the ready-made ones. A factory packs two
 * closures into a Tween component on the host: begin stores the start value, apply writes the mix
 * for an eased progress (Custom has no begin). Update first spends the delay, then calls begin
 * once and feeds apply until progress reaches 1. Finish then marks the tween finished, destroys it
 * and runs the callback. The finished_ flag, checked on entry by Update, Kill and Finish, keeps a
 * tween that is waiting to be removed from acting again.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <random>

#include "engine/core/Element.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Graphic.h"

namespace engine::tween {

// Clamping first keeps overrun progress on the curve's end. The result itself may leave 0..1:
// OutBack at t = 0.5 has u = -0.5 and gives 1 - 0.338 + 0.425, about 1.09, so apply functions must
// cope with values above 1.
float Evaluate(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    constexpr float kPi = std::numbers::pi_v<float>;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return t * (2 - t);
        // The two halves meet at the middle: at t = 0.5 both formulas give 0.5, so there is no
        // jump.
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: {
            const float u = 1 - t;
            return 1 - u * u * u;
        }
        case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - 4 * (1 - t) * (1 - t) * (1 - t);
        case Ease::InSine: return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine: return std::sin(t * kPi / 2);
        case Ease::InOutSine: return 0.5f * (1 - std::cos(t * kPi));
        case Ease::OutBack: {
            constexpr float c1 = 1.70158f, c3 = c1 + 1;
            const float u = t - 1;
            return 1 + c3 * u * u * u + c1 * u * u;
        }
    }
    return t;
}

// ---- Tween ----

bool Tween::reducedMotion = false;

void Tween::Begin() {
    started_ = true;
    if (target_.begin) target_.begin();
}

// Ends the tween at most once. The flag is set before the callback runs, so a callback that kills
// this tween again, directly or through Kill(element), returns at once instead of recursing.
void Tween::Finish(bool runCallback) {
    if (finished_) return;
    finished_ = true;
    Destroy();
    if (runCallback && onComplete_) {
        // The callback may start new tweens here, or kill this element's others.
        auto callback = std::move(onComplete_);
        callback();
    }
}

void Tween::Kill(bool complete) {
    if (finished_) return;
    if (complete) {
        // A tween killed during its delay has not read its start value yet. Begin must run before
        // apply(1), because a path, for instance, builds its samples there.
        if (!started_) Begin();
        if (target_.apply) target_.apply(1);
    }
    Finish(complete);
}

void Tween::Update(float deltaTime) {
    if (finished_) return;
    float step = deltaTime;
    // The unscaled step comes from the engine of the element's scene; a tween without a scene
    // falls back to the deltaTime it was given.
    if (ignoreTimeScale_ && attached() && element().scene()) step = element().scene()->engine().time().unscaledDeltaTime();
    if (!started_) {
        waited_ += step;
        if (waited_ < delay_) return;
        // The part of the frame past the delay counts as movement, so timing doesn't drift with
        // the frame rate: delay 0.5, waited 0.48 and a step of 0.05 leave 0.03 to move in this
        // same frame.
        step = waited_ - delay_;
        Begin();
        // This check sits inside the start branch, so setting reducedMotion later doesn't cut
        // short a tween that is already moving.
        if (reducedMotion && motion_) {
            if (target_.apply) target_.apply(1);
            Finish(true);
            return;
        }
    }
    elapsed_ += step;
    // A zero duration would divide by zero; it counts as complete instead, so such a tween lands
    // on its end value in the frame it starts.
    const float progress = duration_ <= 0 ? 1 : std::min(elapsed_ / duration_, 1.0f);
    // The last step passes exactly 1 rather than the curve's value, so rounding in sin or cos
    // can't leave the element slightly off its target.
    if (target_.apply) target_.apply(progress >= 1 ? 1 : Evaluate(ease_, progress));
    if (progress >= 1) Finish(true);
}

void Tween::OnCloned(const CloneMap& map) {
    (void)map;
    // A copied template starts still: its tween pointed into the original.
    finished_ = true;
    // The copied closures still refer to the original element and share its stored start value, so
    // they are dropped along with the callback, and neither can run from the copy.
    target_ = {};
    onComplete_ = {};
    Destroy();
}

// ---- Factories ----

namespace {

Tween& Add(Element& host, Tween::Target target, float duration) {
    return host.AddComponent<Tween>(std::move(target), duration);
}

// A tween that moves, scales or turns the element.
Tween& AddMotion(Element& host, Tween::Target target, float duration) {
    return Add(host, std::move(target), duration).SetMotion();
}

// t isn't clamped, so an overshooting ease carries the value past b: from 0 to 10 at 1.09 gives
// 10.9.
float Mix(float a, float b, float t) { return a + (b - a) * t; }

// The graphic, if it is still on its element (it may be removed before its tween ends).
bool StillThere(Element& host, const Graphic* graphic) {
    // Compares addresses without dereferencing the graphic, so a pointer to one that has been
    // removed can be passed in.
    for (const Graphic* g : host.GetComponents<Graphic>())
        if (g == graphic) return true;
    return false;
}

// Without a platform the seeds are 1, 2, 3 and so on, which makes the shakes repeat identically
// from run to run.
std::uint64_t ShakeSeed() {
    if (Platform* platform = Platform::Current()) return platform->random().Next();
    static std::uint64_t counter = 0;
    return ++counter;
}

}  // namespace

Tween& Custom(Element& host, std::function<void(float eased)> apply, float duration) {
    return Add(host, {nullptr, std::move(apply)}, duration);
}

Tween& Move(Element& element, Vec2 to, float duration) {
    // Both closures hold the same shared Vec2, so what begin stores is what apply reads, even
    // after the functions are copied or moved. The element is held by reference, which relies on
    // the tween living on that element.
    auto from = std::make_shared<Vec2>();
    return AddMotion(element,
               {[&element, from] { *from = element.anchoredPosition(); },
                [&element, from, to](float t) { element.SetAnchoredPosition(Vec2::Lerp(*from, to, t)); }},
               duration);
}

Tween& MoveX(Element& element, float x, float duration) {
    auto from = std::make_shared<float>();
    return AddMotion(element,
               {[&element, from] { *from = element.anchoredPosition().x; },
                [&element, from, x](float t) {
                    // y is read afresh at each step instead of being stored, so a MoveY on the
                    // same element can run at the same time without either undoing the other.
                    element.SetAnchoredPosition({Mix(*from, x, t), element.anchoredPosition().y});
                }},
               duration);
}

Tween& MoveY(Element& element, float y, float duration) {
    auto from = std::make_shared<float>();
    return AddMotion(element,
               {[&element, from] { *from = element.anchoredPosition().y; },
                [&element, from, y](float t) {
                    element.SetAnchoredPosition({element.anchoredPosition().x, Mix(*from, y, t)});
                }},
               duration);
}

Tween& Scale(Element& element, Vec3 to, float duration) {
    auto from = std::make_shared<Vec3>();
    return AddMotion(element,
               {[&element, from] { *from = element.localScale(); },
                [&element, from, to](float t) {
                    element.SetLocalScale({Mix(from->x, to.x, t), Mix(from->y, to.y, t), Mix(from->z, to.z, t)});
                }},
               duration);
}

Tween& Scale(Element& element, float to, float duration) { return Scale(element, Vec3{to, to, to}, duration); }

Tween& Rotate(Element& element, float degrees, float duration) {
    auto from = std::make_shared<float>();
    return AddMotion(element,
               {[&element, from] { *from = element.localRotationZ(); },
                [&element, from, degrees](float t) { element.SetLocalRotationZ(Mix(*from, degrees, t)); }},
               duration);
}

Tween& Fade(Graphic& graphic, Color to, float duration) {
    // The host is taken now and captured on its own, since asking the graphic for its element
    // later would fail once the graphic is gone. If that happens the tween runs on without
    // writing, and its callback still comes at the end.
    Element& host = graphic.element();
    auto from = std::make_shared<Color>();
    Graphic* target = &graphic;
    return Add(host,
               {[&host, target, from] {
                    if (StillThere(host, target)) *from = target->color();
                },
                [&host, target, from, to](float t) {
                    if (StillThere(host, target)) target->SetColor(Color::Lerp(*from, to, t));
                }},
               duration);
}

Tween& FadeAlpha(Graphic& graphic, float alpha, float duration) {
    Element& host = graphic.element();
    auto from = std::make_shared<float>();
    Graphic* target = &graphic;
    return Add(host,
               {[&host, target, from] {
                    if (StillThere(host, target)) *from = target->color().a;
                },
                [&host, target, from, alpha](float t) {
                    if (!StillThere(host, target)) return;
                    Color c = target->color();
                    // An overshooting ease would push alpha out of range, so it is clamped. The
                    // other channels are read from the current colour and written back, leaving
                    // changes made elsewhere in place.
                    c.a = std::clamp(Mix(*from, alpha, t), 0.0f, 1.0f);
                    target->SetColor(c);
                }},
               duration);
}

Tween& ShakePosition(Element& element, float duration, ShakeOptions options) {
    // The offsets are drawn once: one per shake, each turned from the opposite of the last by
    // up to `randomness` degrees either way, the last one back at rest.
    const int shakes = std::max(1, static_cast<int>(std::lround(static_cast<double>(options.vibrato) * duration)));
    std::mt19937_64 random(ShakeSeed());
    const float turn = std::clamp(options.randomness, 0.0f, 180.0f);
    std::uniform_real_distribution<float> turnBy(-turn, turn);
    std::uniform_real_distribution<float> firstAngle(0, 360);
    auto offsets = std::make_shared<std::vector<Vec2>>();
    offsets->reserve(static_cast<size_t>(shakes) + 1);
    offsets->push_back({0, 0});
    float angle = firstAngle(random);
    constexpr float kDegrees = std::numbers::pi_v<float> / 180;
    for (int i = 1; i < shakes; ++i) {
        // With 5 shakes and strength 1, fading gives the drawn offsets lengths of 0.8, 0.6, 0.4
        // and 0.2 before the closing zero.
        const float strength =
            options.fadeOut ? options.strength * (1 - static_cast<float>(i) / shakes) : options.strength;
        Vec2 offset{std::cos(angle * kDegrees) * strength, std::sin(angle * kDegrees) * strength};
        if (options.snapping) offset = {std::round(offset.x), std::round(offset.y)};
        offsets->push_back(offset);
        // Turning by 180 sends the next offset to the other side: from 30 degrees with a
        // randomness of 90, the next angle lies between -240 and -60.
        angle = angle - 180 + turnBy(random);
    }
    offsets->push_back({0, 0});

    auto rest = std::make_shared<Vec2>();
    Tween& tween = AddMotion(element,
                       {[&element, rest] { *rest = element.anchoredPosition(); },
                        [&element, rest, offsets, snapping = options.snapping](float t) {
                            const float at = t * static_cast<float>(offsets->size() - 1);
                            // Capping the index keeps i + 1 inside the list. With 6 points, t = 1
                            // gives at = 5 and i = 4, so the fraction is 1 and the result is the
                            // closing zero, back at rest.
                            const size_t i = std::min(static_cast<size_t>(at), offsets->size() - 2);
                            Vec2 offset = Vec2::Lerp((*offsets)[i], (*offsets)[i + 1], at - static_cast<float>(i));
                            // Mixing two whole offsets gives fractions again, so the mix has to be
                            // rounded too.
                            if (snapping) offset = {std::round(offset.x), std::round(offset.y)};
                            element.SetAnchoredPosition(*rest + offset);
                        }},
                       duration);
    // The default OutQuad would rush the early shakes and stretch the late ones; Linear gives each
    // the same time.
    return tween.SetEase(Ease::Linear);
}

namespace {

// Runs from p1 at t = 0 to p2 at t = 1; p0 and p3 only bend the curve, which is why neighbouring
// segments join.
Vec2 CatmullRomSegment(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, float t) {
    const float t2 = t * t, t3 = t2 * t;
    auto axis = [&](float a, float b, float c, float d) {
        return 0.5f * (2 * b + (-a + c) * t + (2 * a - 5 * b + 4 * c - d) * t2 + (-a + 3 * b - 3 * c + d) * t3);
    };
    return {axis(p0.x, p1.x, p2.x, p3.x), axis(p0.y, p1.y, p2.y, p3.y)};
}

// The curve sampled into a polyline, the ends' missing neighbours taken as the ends themselves.
std::vector<Vec2> SampleCurve(const std::vector<Vec2>& points, int samplesPerSegment) {
    std::vector<Vec2> samples;
    if (points.empty()) return samples;
    samples.push_back(points.front());
    const int last = static_cast<int>(points.size()) - 1;
    auto at = [&](int i) { return points[static_cast<size_t>(std::clamp(i, 0, last))]; };
    // s starts at 1 because a segment's first point is already there as the previous one's last.
    // Three points at 10 samples each give 1 + 2 * 10 = 21.
    for (int segment = 0; segment < last; ++segment)
        for (int s = 1; s <= samplesPerSegment; ++s)
            samples.push_back(CatmullRomSegment(at(segment - 1), at(segment), at(segment + 1), at(segment + 2),
                                                static_cast<float>(s) / static_cast<float>(samplesPerSegment)));
    return samples;
}

// The point at the fraction t of a polyline's length, with its cumulative lengths.
Vec2 AlongPolyline(const std::vector<Vec2>& samples, const std::vector<float>& lengths, float t) {
    if (samples.size() == 1 || lengths.back() <= 0) return samples.back();
    const float wanted = std::clamp(t, 0.0f, 1.0f) * lengths.back();
    const auto upper = std::lower_bound(lengths.begin(), lengths.end(), wanted);
    // At t = 0 the search returns index 0, which has no predecessor; starting from 1 gives f = 0
    // and so the first sample.
    const size_t i = std::max<size_t>(1, static_cast<size_t>(upper - lengths.begin()));
    if (i >= samples.size()) return samples.back();
    const float span = lengths[i] - lengths[i - 1];
    const float f = span > 0 ? (wanted - lengths[i - 1]) / span : 1;
    return Vec2::Lerp(samples[i - 1], samples[i], f);
}

std::vector<float> CumulativeLengths(const std::vector<Vec2>& samples) {
    std::vector<float> lengths(samples.size(), 0);
    for (size_t i = 1; i < samples.size(); ++i) lengths[i] = lengths[i - 1] + Vec2::Distance(samples[i - 1], samples[i]);
    return lengths;
}

}  // namespace

Vec2 CatmullRomPoint(const std::vector<Vec2>& points, float t, int samplesPerSegment) {
    if (points.empty()) return {};
    const std::vector<Vec2> samples = SampleCurve(points, std::max(1, samplesPerSegment));
    return AlongPolyline(samples, CumulativeLengths(samples), t);
}

Tween& Path(Element& element, std::vector<Vec2> waypoints, float duration, int samplesPerSegment, bool local) {
    struct Curve {
        std::vector<Vec2> samples;
        std::vector<float> lengths;
    };
    auto curve = std::make_shared<Curve>();
    const int resolution = std::max(1, samplesPerSegment);
    return AddMotion(element,
               {[&element, curve, waypoints = std::move(waypoints), resolution, local]() mutable {
                    // Adding the current position makes it the curve's start and guarantees a
                    // point even for an empty waypoint list. The insertion alters the captured
                    // list, hence the mutable lambda, and relies on begin running once.
                    waypoints.insert(waypoints.begin(), local ? element.anchoredPosition() : element.worldPosition());
                    curve->samples = SampleCurve(waypoints, resolution);
                    curve->lengths = CumulativeLengths(curve->samples);
                },
                [&element, curve, local](float t) {
                    // AlongPolyline clamps t, so an overshooting ease holds a path at its last
                    // point instead of running past it.
                    const Vec2 point = AlongPolyline(curve->samples, curve->lengths, t);
                    if (local) element.SetAnchoredPosition(point);
                    else element.SetWorldPosition(point);
                }},
               duration);
}

// ---- Over an element ----

std::vector<Tween*> TweensOf(const Element& element) {
    std::vector<Tween*> live;
    for (Tween* tween : element.GetComponents<Tween>())
        if (tween->IsActive()) live.push_back(tween);
    return live;
}

int Kill(Element& element, bool complete) {
    int killed = 0;
    // Walks a separate list, because a completion callback may add tweens to the element during
    // the loop; those new ones are not killed.
    for (Tween* tween : TweensOf(element)) {
        tween->Kill(complete);
        ++killed;
    }
    return killed;
}

int Kill(Element& element, int id, bool complete) {
    int killed = 0;
    for (Tween* tween : TweensOf(element))
        if (tween->id() == id) {
            tween->Kill(complete);
            ++killed;
        }
    return killed;
}

}  // namespace engine::tween
