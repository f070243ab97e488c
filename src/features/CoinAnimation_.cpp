/*
 * Sends a list of coins one after another along a shared curve and then puts them back at the
 * start. run_Animation replaces the routine in running_ with a new coin_Animation, which works out
 * the path and starts one Fly routine per coin. Fly moves its coin each frame to the point
 * PathPoint gives for the elapsed share of the flight. The pauses in coin_Animation must outlast
 * kFlightSeconds, since it does not wait for the flights themselves.
 */
#include "features/CoinAnimation_.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Element.h"
#include "engine/core/Engine.h"

namespace Lexilink {

namespace {

// Runs from p1 at t = 0 to p2 at t = 1; p0 and p3 only bend the curve.
engine::Vec2 CatmullRom(engine::Vec2 p0, engine::Vec2 p1, engine::Vec2 p2, engine::Vec2 p3, float t) {
    const float t2 = t * t, t3 = t2 * t;
    auto axis = [&](float a, float b, float c, float d) {
        return 0.5f * (2 * b + (-a + c) * t + (2 * a - 5 * b + 4 * c - d) * t2 + (-a + 3 * b - 3 * c + d) * t3);
    };
    return {axis(p0.x, p1.x, p2.x, p3.x), axis(p0.y, p1.y, p2.y, p3.y)};
}

// The curve is drawn through 10 samples per segment, as a path tween would.
constexpr int kSamplesPerSegment = 10;

}  // namespace

engine::Vec2 CoinAnimation_::PathPoint(const std::vector<engine::Vec2>& points, float t) {
    if (points.empty()) return {};
    if (points.size() == 1) return points.front();
    t = std::clamp(t, 0.0f, 1.0f);
    const int segments = static_cast<int>(points.size()) - 1;
    const float scaled = t * static_cast<float>(segments);
    // At t = 1 the division would name a segment past the last one, so it is held to the last,
    // with local = 1. Example with three points: t = 0.62 gives scaled 1.24, segment 1, local 0.24
    // and sample 2.4, a blend of 40% between the curve at 0.2 and at 0.3.
    const int segment = std::min(static_cast<int>(scaled), segments - 1);
    // Snap to the sampled polyline of the segment.
    const float local = scaled - static_cast<float>(segment);
    const float sample = local * kSamplesPerSegment;
    const int lower = std::min(static_cast<int>(sample), kSamplesPerSegment - 1);
    // The first and last points stand in for the neighbours a curve end lacks: segment 0 asks for
    // index -1 and gets 0.
    auto at = [&](int i) { return points[static_cast<size_t>(std::clamp(i, 0, segments))]; };
    const engine::Vec2 a = CatmullRom(at(segment - 1), at(segment), at(segment + 1), at(segment + 2),
                                      static_cast<float>(lower) / kSamplesPerSegment);
    const engine::Vec2 b = CatmullRom(at(segment - 1), at(segment), at(segment + 1), at(segment + 2),
                                      static_cast<float>(lower + 1) / kSamplesPerSegment);
    const float f = sample - static_cast<float>(lower);
    return {a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f};
}

void CoinAnimation_::run_Animation() {
    StopRoutine(running_);
    running_ = StartRoutine(coin_Animation());
}

engine::Routine CoinAnimation_::Fly(engine::Element* coin, std::vector<engine::Vec2> path) {
    float elapsed = 0;
    // The path is this coin's own copy, so its current position can go in front as the first
    // point.
    path.insert(path.begin(), coin->worldPosition());
    while (elapsed < kFlightSeconds) {
        co_await engine::NextFrame();
        elapsed += element().scene() ? element().scene()->engine().time().deltaTime() : 1.0f / 60;
        // The coin may have been destroyed during the wait, so this is checked before it is moved.
        if (coin->isMarkedForDestroy()) co_return;
        // The last step usually overshoots the flight time; PathPoint clamps that to 1, which
        // lands the coin exactly on the target.
        coin->SetWorldPosition(PathPoint(path, elapsed / kFlightSeconds));
    }
}

engine::Routine CoinAnimation_::coin_Animation() {
    if (!gidilecekAltın || !cıkışAltını) {
        running_ = {};
        co_return;
    }
    const engine::Vec2 start = cıkışAltını->worldPosition();
    const engine::Vec2 target = gidilecekAltın->worldPosition();
    // The middle point is straight above or below the start at half the height: from (0, 0) to
    // (100, 200) it is (0, 100), so the coin sets off vertically and then bends sideways.
    const std::vector<engine::Vec2> path{{start.x, (start.y + target.y) / 2}, target};
    if (coinStack) coinStack->SetActive(true);
    co_await engine::WaitForSeconds(0.1);

    for (engine::Element* coin : gidecekAltınlar_List) {
        if (!coin) continue;
        coin->SetActive(true);
        StartRoutine(Fly(coin, path));
        co_await engine::WaitForSeconds(0.03);
    }
    // Counted from the last launch, 2.5 s exceeds the 1.3 s flight, so no Fly is still moving a
    // coin when it is put back.
    co_await engine::WaitForSeconds(2.5);

    for (engine::Element* coin : gidecekAltınlar_List) {
        if (!coin) continue;
        coin->SetActive(false);
        coin->SetWorldPosition(cıkışAltını->worldPosition());
        co_await engine::WaitForSeconds(0.01);
    }
    co_await engine::WaitForSeconds(1.5);
    running_ = {};
}

void CoinAnimation_::OnDisable() {
    running_ = {};
    for (engine::Element* coin : gidecekAltınlar_List) {
        // Disabling can be part of a teardown, so coins already marked for destruction are left
        // alone.
        if (!coin || coin->isMarkedForDestroy()) continue;
        coin->SetActive(false);
        if (cıkışAltını) coin->SetWorldPosition(cıkışAltını->worldPosition());
    }
    if (coinStack && !coinStack->isMarkedForDestroy()) coinStack->SetActive(false);
}

void CoinAnimation_::OnCloned(const engine::CloneMap& map) {
    gidilecekAltın = map.Remap(gidilecekAltın);
    cıkışAltını = map.Remap(cıkışAltını);
    for (auto*& coin : gidecekAltınlar_List) coin = map.Remap(coin);
    coinStack = map.Remap(coinStack);
}

}  // namespace Lexilink
