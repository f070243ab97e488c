/*
 * Checks the bounds of the random integers and floats and that a seed fixes the sequence. Seeds
 * are constants, so a run draws the same numbers each time and the statistical checks cannot fail
 * by chance now and then.
 */
#include "engine/platform/Random.h"

#include <climits>
#include <set>
#include <vector>

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Random, IntegerRangeHonoursItsBoundsAndReachesEveryValue) {
    Random random(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = random.Range(-3, 4);
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 4);
        seen.insert(v);
    }
    // The upper bound is excluded, so the range holds -3 to 3, seven values.
    EXPECT_EQ(seen.size(), 7u);
}

TEST(Random, EmptyAndExtremeRanges) {
    Random random(1);
    EXPECT_EQ(random.Range(5, 5), 5);
    // An empty or reversed range gives back its first argument.
    EXPECT_EQ(random.Range(5, 2), 5);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(random.Range(9, 10), 9);
    for (int i = 0; i < 1000; ++i) {
        // The width of this range, 4294967295, overflows an int, so the calculation has to be done
        // in a wider or unsigned type.
        const int v = random.Range(INT_MIN, INT_MAX);
        ASSERT_LT(v, INT_MAX);
    }
}

TEST(Random, FloatsStayInTheirRange) {
    Random random(3);
    float lowest = 1, highest = 0;
    for (int i = 0; i < 20000; ++i) {
        const float v = random.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LT(v, 1.0f);
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
        const float r = random.Range(-2.5f, 2.5f);
        ASSERT_GE(r, -2.5f);
        // Unlike the integer version, the float range may return its upper bound.
        ASSERT_LE(r, 2.5f);
    }
    EXPECT_LT(lowest, 0.01f);
    EXPECT_GT(highest, 0.99f);
    EXPECT_EQ(random.Range(1.0f, 1.0f), 1.0f);
}

TEST(Random, TheSameSeedReplaysTheSameSequence) {
    Random a(42), b(99);
    b.SetSeed(42);
    EXPECT_EQ(b.seed(), 42u);
    for (int i = 0; i < 50; ++i) {
        ASSERT_EQ(a.Range(0, 1000), b.Range(0, 1000));
        ASSERT_EQ(a.Value(), b.Value());
    }
    Random c(43);
    std::vector<int> fromA, fromC;
    for (int i = 0; i < 10; ++i) {
        // By now a is 100 draws into its sequence while c is at its start; the seeds differ as
        // well.
        fromA.push_back(a.Range(0, 1 << 30));
        fromC.push_back(c.Range(0, 1 << 30));
    }
    EXPECT_NE(fromA, fromC);
}

}  // namespace
}  // namespace engine
