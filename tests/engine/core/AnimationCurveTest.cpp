/*
 * Checks the values an animation curve returns between, on and outside its keys. The ready-made
 * shapes are sampled first, then curves built from explicit keys, whose four numbers are time,
 * value, incoming tangent and outgoing tangent. The last test covers curves with no key or one
 * key, infinite tangents and keys given out of order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "engine/core/AnimationCurve.h"

using namespace engine;

TEST(AnimationCurve, LinearFollowsTheLineAndClampsOutsideItsKeys) {
    const AnimationCurve curve = AnimationCurve::Linear(1, 10, 3, 30);
    // The line rises 10 per unit of time, so 1.5 gives 15 and 2.9 gives 29. Times 0 and 7 lie
    // outside the keys and take the end values 10 and 30.
    struct Case { float time, value; } cases[] = {{0, 10}, {1, 10}, {1.5f, 15}, {2, 20}, {2.9f, 29}, {3, 30}, {7, 30}};
    for (const auto& c : cases) EXPECT_NEAR(curve.Evaluate(c.time), c.value, 1e-4f) << "at " << c.time;
}

TEST(AnimationCurve, EaseInOutIsSlowAtBothEndsAndSymmetric) {
    const AnimationCurve curve = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_NEAR(curve.Evaluate(0.5f), 0.5f, 1e-5f);
    EXPECT_LT(curve.Evaluate(0.1f), 0.1f);
    EXPECT_GT(curve.Evaluate(0.9f), 0.9f);
    EXPECT_NEAR(curve.Evaluate(0.25f) + curve.Evaluate(0.75f), 1.0f, 1e-5f);
}

TEST(AnimationCurve, HermiteUsesTheTangentsOfBothKeys) {
    // With flat ends the segment is smoothstep, 3s^2 - 2s^3; slopes matching the chord make
    // it the straight line.
    const AnimationCurve flat({{0, 0, 0, 0}, {2, 1, 0, 0}});
    // The keys are 2 apart, so time 0.5 is s = 0.25 and the result is 0.15625.
    EXPECT_NEAR(flat.Evaluate(0.5f), 3 * 0.0625f - 2 * 0.015625f, 1e-5f);
    // Tangents are in value per unit of time, not per segment: a rise of 1 over 2 is a slope of
    // 0.5.
    const AnimationCurve sloped({{0, 0, 0, 0.5f}, {2, 1, 0.5f, 0}});
    EXPECT_NEAR(sloped.Evaluate(0.5f), 0.25f, 1e-5f);
}

TEST(AnimationCurve, OvershootPassesBeyondOneAndSettles) {
    const AnimationCurve curve = AnimationCurve::Overshoot(0.2f);
    float peak = 0;
    for (int i = 0; i <= 100; ++i) peak = std::max(peak, curve.Evaluate(i / 100.0f));
    EXPECT_NEAR(peak, 1.2f, 1e-3f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0), 0);
    EXPECT_FLOAT_EQ(curve.Evaluate(1), 1);
}

TEST(AnimationCurve, EdgeShapes) {
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(0.3f), 0);
    EXPECT_FLOAT_EQ(AnimationCurve({{0.5f, 4, 0, 0}}).Evaluate(0.1f), 4);
    const float inf = std::numeric_limits<float>::infinity();
    // An infinite tangent makes the segment a step: it holds the left key's value until the next
    // key's time.
    const AnimationCurve step({{0, 1, 0, inf}, {1, 2, inf, 0}});
    EXPECT_FLOAT_EQ(step.Evaluate(0.99f), 1);

    AnimationCurve unsorted({{1, 5, 0, 0}, {0, 1, 0, 0}});
    unsorted.AddKey({1, 9, 0, 0});  // same time replaces the key
    ASSERT_EQ(unsorted.keys().size(), 2u);
    EXPECT_FLOAT_EQ(unsorted.keys().front().value, 1);
    EXPECT_FLOAT_EQ(unsorted.Evaluate(1), 9);
}
