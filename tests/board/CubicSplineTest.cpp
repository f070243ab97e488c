// The line's spline and its tridiagonal solver: the numbers they must reproduce and the
// messages with which they refuse misuse.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "board/CubicSpline.h"
#include "board/TriDiagonalMatrixF.h"

namespace Lexilink {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

// Runs the call and returns the text of what it throws. A call that throws nothing yields "(no
// exception)", so the comparison fails with a readable text. Exceptions not derived from
// std::exception pass through.
template <typename Call>
std::string MessageOf(Call call) {
    try {
        call();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "(no exception)";
}

TEST(TriDiagonalMatrixF, SolvesTheNaturalSplineSystemOfThreeEvenPoints) {
    // The slope system of the points (0, 0), (1, 1), (2, 0) with natural ends.
    TriDiagonalMatrixF m(3);
    // The rows read 2a + b = 3, a + 4b + c = 0 and b + 2c = -3 for the three slopes. Putting in
    // 1.5, 0 and -1.5 satisfies all of them.
    m.Set(0, 0, 2);
    m.Set(0, 1, 1);
    m.Set(1, 0, 1);
    m.Set(1, 1, 4);
    m.Set(1, 2, 1);
    m.Set(2, 1, 1);
    m.Set(2, 2, 2);
    const auto k = m.Solve({3, 0, -3});
    ASSERT_EQ(k.size(), 3u);
    EXPECT_NEAR(k[0], 1.5f, 1e-6);
    EXPECT_NEAR(k[1], 0.0f, 1e-6);
    EXPECT_NEAR(k[2], -1.5f, 1e-6);
}

TEST(TriDiagonalMatrixF, IndexerReadsTheThreeDiagonalsAndZeroElsewhere) {
    // Both side diagonals are indexed by row, so row 1 keeps its left neighbour in A[1] and its
    // right one in C[1]. Reading a cell off the diagonals gives 0, whereas setting one throws.
    TriDiagonalMatrixF m(3);
    m.Set(1, 0, 7);  // sub-diagonal, stored at A[1]
    m.Set(1, 2, 9);  // super-diagonal, stored at C[1]
    m.Set(2, 2, 5);
    EXPECT_EQ(m.A[1], 7);
    EXPECT_EQ(m.C[1], 9);
    EXPECT_EQ(m(1, 0), 7);
    EXPECT_EQ(m(1, 2), 9);
    EXPECT_EQ(m(2, 2), 5);
    EXPECT_EQ(m(0, 2), 0);
    EXPECT_EQ(m.N(), 3);
    EXPECT_EQ(TriDiagonalMatrixF().N(), 0);
}

TEST(TriDiagonalMatrixF, RefusesMisuseWithItsMessages) {
    TriDiagonalMatrixF m(3);
    EXPECT_EQ(MessageOf([&] { m.Set(0, 2, 1); }), "Only the main, super, and sub diagonals can be set.");
    // (3, 3) lies on the main diagonal but outside a 3x3 matrix, and it is refused with the same
    // message.
    EXPECT_EQ(MessageOf([&] { m.Set(3, 3, 1); }), "Only the main, super, and sub diagonals can be set.");
    EXPECT_EQ(MessageOf([&] { m.Solve({1, 2}); }), "The input d is not the same size as this matrix.");
}

TEST(TriDiagonalMatrixF, DisplayString) {
    EXPECT_EQ(TriDiagonalMatrixF().ToDisplayString("", "> "), "> 0x0 Matrix");
    TriDiagonalMatrixF m(2);
    m.Set(0, 0, 1);
    m.Set(0, 1, 0.5f);
    m.Set(1, 0, 2);
    m.Set(1, 1, 3);
    // The prefix starts each row and a line break ends each one, the last included. The empty
    // matrix above has no line break.
    EXPECT_EQ(m.ToDisplayString(":F1", "  "), "  1.0, 0.5\n  2.0, 3.0\n");
}

TEST(CubicSpline, NaturalFitThroughAPeakHasSlopesOneAndAHalfZeroAndMinusOneAndAHalf) {
    CubicSpline spline({0, 1, 2}, {0, 1, 0});
    const auto slopes = spline.EvalSlope({0, 1, 2});
    EXPECT_NEAR(slopes[0], 1.5f, 1e-5);
    EXPECT_NEAR(slopes[1], 0.0f, 1e-5);
    EXPECT_NEAR(slopes[2], -1.5f, 1e-5);
    // It passes through the points and is symmetric about the peak.
    const auto values = spline.Eval({0, 0.5f, 1, 1.5f, 2});
    EXPECT_NEAR(values[0], 0, 1e-6);
    EXPECT_NEAR(values[2], 1, 1e-6);
    EXPECT_NEAR(values[4], 0, 1e-6);
    EXPECT_NEAR(values[1], values[3], 1e-6);
    // On the first segment the curve is 1.5x - 0.5x³, which gives 0.75 - 0.0625 at x = 0.5.
    EXPECT_NEAR(values[1], 0.6875f, 1e-5);
}

TEST(CubicSpline, ClampedEndsFollowTheGivenSlopes) {
    // The last two arguments fix the slopes at the first and last point. The uneven spacing, 1 and
    // then 2, exercises segments of different width.
    CubicSpline spline({0, 1, 3}, {0, 2, 1}, 4.0f, -1.0f);
    const auto slopes = spline.EvalSlope({0, 3});
    EXPECT_NEAR(slopes[0], 4.0f, 1e-5);
    EXPECT_NEAR(slopes[1], -1.0f, 1e-5);
}

TEST(CubicSpline, ExtrapolatesBeyondTheLastPointWithTheLastSegment) {
    // Two points: the natural spline is the straight line through them.
    const auto values = CubicSpline::Compute({0, 2}, {1, 5}, {0, 1, 4});
    // The line is y = 1 + 2x, so 1 gives 3, and 4, which lies past the last point at 2, gives 9.
    EXPECT_NEAR(values[1], 3, 1e-5);
    EXPECT_NEAR(values[2], 9, 1e-5);
}

TEST(CubicSpline, RefusesMisuseWithItsMessages) {
    CubicSpline unfitted;
    EXPECT_EQ(MessageOf([&] { unfitted.Eval({0}); }), "Fit must be called before you can evaluate.");
    // The points themselves are valid here, so only the infinite slope can cause the refusal. The
    // next line does the same for the end slope.
    EXPECT_EQ(MessageOf([&] { unfitted.Fit({0, 1}, {0, 1}, kInf); }), "startSlope and endSlope cannot be infinity.");
    EXPECT_EQ(MessageOf([&] { unfitted.Fit({0, 1}, {0, 1}, 0, -kInf); }), "startSlope and endSlope cannot be infinity.");
    EXPECT_EQ(MessageOf([&] { unfitted.Fit({0}, {0}); }), "x and y must hold the same number of values, at least two.");
    EXPECT_EQ(MessageOf([&] { unfitted.Fit({0, 1, 2}, {0, 1}); }),
              "x and y must hold the same number of values, at least two.");

    CubicSpline fitted({0, 1, 2}, {0, 1, 0});
    // Both values lie inside the fitted range, so it is their descending order that is refused.
    EXPECT_EQ(MessageOf([&] { fitted.Eval({1.5f, 0.5f}); }), "The X values to evaluate must be sorted.");

    // A zero vector has no direction, so it throws instead of dividing by a length of 0.
    float dx = 0, dy = 0;
    EXPECT_EQ(MessageOf([&] { CubicSpline::NormalizeVector(dx, dy); }), "The input vector is too small to be normalized.");
}

TEST(CubicSpline, NormalizeVector) {
    float dx = 3, dy = -4;
    CubicSpline::NormalizeVector(dx, dy);
    EXPECT_FLOAT_EQ(dx, 0.6f);
    EXPECT_FLOAT_EQ(dy, -0.8f);
    // One NaN component turns both into NaN, and no exception is thrown, unlike for the zero
    // vector.
    dx = CubicSpline::kNaN;
    dy = 2;
    CubicSpline::NormalizeVector(dx, dy);
    EXPECT_TRUE(std::isnan(dx));
    EXPECT_TRUE(std::isnan(dy));
}

TEST(CubicSpline, FitParametricSamplesFromTheFirstToTheLastPoint) {
    // A right angle: (0, 0) → (10, 0) → (10, 10).
    std::vector<float> xs, ys;
    // The chord length is 10 + 10 = 20, and nine samples leave eight steps of 2.5. Sample 4
    // therefore falls at 10, the corner, and sample 3 at 7.5, before it.
    CubicSpline::FitParametric({0, 10, 10}, {0, 0, 10}, 9, xs, ys);
    ASSERT_EQ(xs.size(), 9u);
    ASSERT_EQ(ys.size(), 9u);
    EXPECT_NEAR(xs.front(), 0, 1e-4);
    EXPECT_NEAR(ys.front(), 0, 1e-4);
    EXPECT_NEAR(xs.back(), 10, 1e-3);
    EXPECT_NEAR(ys.back(), 10, 1e-3);
    // The middle sample (half the chord length) passes through the corner point.
    EXPECT_NEAR(xs[4], 10, 1e-3);
    EXPECT_NEAR(ys[4], 0, 1e-3);
    // Smoothing bends the path: the sample before the corner leaves the straight leg y = 0.
    EXPECT_GT(std::fabs(ys[3]), 0.1f);
}

}  // namespace
}  // namespace Lexilink
