// Mesh of the selection line: counts of quads, caps and bend fans, and where the fan lies.
#include <gtest/gtest.h>

#include <cmath>

#include "board/UILine.h"
#include "engine/core/Log.h"

namespace Lexilink {
namespace {

using engine::Vec2;

struct LineCase {
    const char* name;
    std::vector<Vec2> points;
    int roundness;
    size_t vertices;
    size_t triangles;
};
void PrintTo(const LineCase& c, std::ostream* out) { *out << c.name; }

class UILineCounts : public ::testing::TestWithParam<LineCase> {};

TEST_P(UILineCounts, VertexAndTriangleCounts) {
    const LineCase& c = GetParam();
    UILine line;
    line.thickness = 5;
    line.lineRoundness = c.roundness;
    line.SetPoints(c.points);
    EXPECT_EQ(line.vertices().size(), c.vertices);
    EXPECT_EQ(line.triangles().size(), 3 * c.triangles);
    for (int index : line.triangles()) {
        ASSERT_GE(index, 0);
        ASSERT_LT(static_cast<size_t>(index), line.vertices().size());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, UILineCounts,
    ::testing::Values(
        // Nothing to draw without a segment.
        LineCase{"Empty", {}, 4, 0, 0}, LineCase{"OnePoint", {{3, 4}}, 4, 0, 0},
        // One quad (4 vertices, 2 triangles) and two half-disc caps of 4 triangles each.
        LineCase{"TwoPoints", {{0, 0}, {100, 0}}, 4, 4 + 12 + 12, 2 + 4 + 4},
        // Collinear middle point: two quads, no bend fill.
        LineCase{"Straight", {{0, 0}, {50, 0}, {100, 0}}, 4, 8 + 24, 4 + 8},
        // A right-angle left turn adds a fan of 4 triangles.
        LineCase{"LeftTurn", {{0, 0}, {100, 0}, {100, 100}}, 4, 8 + 24 + 12, 4 + 8 + 4},
        LineCase{"RightTurn", {{0, 0}, {100, 0}, {100, -100}}, 4, 8 + 24 + 12, 4 + 8 + 4},
        // Duplicates collapse into one point: the same mesh as two points.
        LineCase{"Duplicates", {{0, 0}, {0, 0}, {100, 0}, {100, 0}}, 4, 28, 10},
        // Roundness 0 draws only the quads.
        LineCase{"NoRoundness", {{0, 0}, {100, 0}, {100, 100}}, 0, 8, 4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UILine, LeftTurnFanSpansNinetyDegreesOnTheOuterSide) {
    UILine line;
    line.thickness = 5;
    line.lineRoundness = 4;
    line.SetPoints({{0, 0}, {100, 0}, {100, 100}});
    const auto& mesh = line.vertices();
    // Layout: start cap (12), first quad (4), second quad (4), bend fan (12), end cap (12).
    const size_t fanStart = 12 + 4 + 4;
    float minAngle = 1000, maxAngle = -1000;
    for (size_t v = fanStart; v < fanStart + 12; ++v) {
        const Vec2 offset = mesh[v].position - Vec2{100, 0};
        if (offset.Length() < 1e-3f) continue;  // the pivot
        EXPECT_NEAR(offset.Length(), 5, 1e-3);
        const float degrees = std::atan2(offset.y, offset.x) * 57.29578f;
        minAngle = std::min(minAngle, degrees);
        maxAngle = std::max(maxAngle, degrees);
    }
    // Going right then up, the outer side of the corner is below and to the right of it.
    EXPECT_NEAR(minAngle, -90, 1e-2);
    EXPECT_NEAR(maxAngle, 0, 1e-2);
}

TEST(UILine, CapsRoundOutwardsAtBothEnds) {
    UILine line;
    line.thickness = 5;
    line.lineRoundness = 6;
    line.SetPoints({{0, 0}, {100, 0}});
    const auto& mesh = line.vertices();
    float startMinX = 1000, endMaxX = -1000;
    for (size_t v = 0; v < 18; ++v) startMinX = std::min(startMinX, mesh[v].position.x);
    for (size_t v = 22; v < 40; ++v) endMaxX = std::max(endMaxX, mesh[v].position.x);
    EXPECT_NEAR(startMinX, -5, 1e-3);
    EXPECT_NEAR(endMaxX, 105, 1e-3);
}

TEST(UILine, SmoothingRaisesTheSampleCountToThePointCountAndKeepsIt) {
    UILine line;
    line.cubicSpline = true;
    line.cubicSplinePoints = 3;
    line.SetPoints({{0, 0}, {10, 5}, {20, 0}, {30, 5}, {40, 0}});
    EXPECT_EQ(line.cubicSplinePoints, 5);
    EXPECT_EQ(line.LinePoints().size(), 5u);
    line.SetPoints({{0, 0}, {10, 5}, {20, 0}});
    EXPECT_EQ(line.cubicSplinePoints, 5);
    EXPECT_EQ(line.LinePoints().size(), 5u);
    // Two points are not smoothed.
    line.SetPoints({{0, 0}, {10, 5}});
    EXPECT_EQ(line.LinePoints().size(), 2u);
}

TEST(UILine, SmoothedBendsUseOneTriangle) {
    UILine line;
    line.thickness = 5;
    line.lineRoundness = 4;
    line.cubicSpline = true;
    line.cubicSplinePoints = 12;
    line.SetPoints({{0, 0}, {100, 0}, {100, 100}});
    const auto& mesh = line.vertices();
    const size_t segments = line.LinePoints().size() - 1;
    const size_t capsAndQuads = 24 + 4 * segments;
    ASSERT_GE(mesh.size(), capsAndQuads);
    const size_t bendVertices = mesh.size() - capsAndQuads;
    EXPECT_EQ(bendVertices % 3, 0u);
    EXPECT_GT(bendVertices, 0u);
    EXPECT_LE(bendVertices, 3 * (segments - 1));
}

TEST(UILine, SmoothingFailureFallsBackToTheStraightPoints) {
    engine::LogCapture capture;
    UILine line;
    line.cubicSpline = true;
    // Points this far apart overflow the spline's chord lengths.
    line.SetPoints({{0, 0}, {3e38f, 0}, {-3e38f, 1}});
    EXPECT_EQ(line.LinePoints().size(), 3u);
    EXPECT_TRUE(capture.Contains("[UILine]", engine::LogLevel::Warning));
}

}  // namespace
}  // namespace Lexilink
