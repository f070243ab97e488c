/*
 * Turns a list of points into the triangles of a thick line. SetPoints cleans the list, optionally
 * replaces it with samples of a smooth curve, and rebuilds the mesh at once. The mesh is made of
 * one quad per segment, a filler on the outer side of each bend and a rounded cap at both ends.
 * Thickness is measured from the centre line to one edge, so the line is twice that wide.
 */
#include "board/UILine.h"

#include <cmath>
#include <exception>
#include <string>

#include "board/CubicSpline.h"
#include "engine/core/Log.h"

namespace Lexilink {

namespace {

using engine::Vec2;

constexpr float kDegreesPerRadian = 57.29578f;

// Positive degrees turn counter-clockwise with y up: (1, 0) by 90 becomes (0, 1).
Vec2 Rotate(Vec2 v, float degrees) {
    const float a = degrees * engine::kDegToRad;
    const float c = std::cos(a);
    const float s = std::sin(a);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

Vec2 Normalized(Vec2 v) {
    const float length = v.Length();
    return length > 0 ? v / length : Vec2{};
}

float Cross(Vec2 u, Vec2 v) { return u.x * v.y - u.y * v.x; }
float Dot(Vec2 u, Vec2 v) { return u.x * v.x + u.y * v.y; }

}  // namespace

void UILine::SetPoints(const std::vector<Vec2>& newPoints) {
    linePoints.clear();
    // Drops a point equal to the one kept just before it, since a segment of no length has no
    // direction. A point that recurs later in the list stays.
    for (const Vec2& p : newPoints)
        if (linePoints.empty() || !(p == linePoints.back())) linePoints.push_back(p);

    // Two points stay a straight segment. With more, the curve gets at least as many samples as
    // there are points, and a raised count stays in cubicSplinePoints for later calls.
    if (cubicSpline && linePoints.size() >= 3) {
        if (cubicSplinePoints < static_cast<int>(linePoints.size()))
            cubicSplinePoints = static_cast<int>(linePoints.size());
        std::vector<float> x, y;
        x.reserve(linePoints.size());
        y.reserve(linePoints.size());
        for (const Vec2& p : linePoints) {
            x.push_back(p.x);
            y.push_back(p.y);
        }
        std::vector<float> xs, ys;
        try {
            CubicSpline::FitParametric(x, y, cubicSplinePoints, xs, ys);
            bool finite = true;
            for (size_t i = 0; i < xs.size() && finite; ++i) finite = std::isfinite(xs[i]) && std::isfinite(ys[i]);
            if (finite) {
                // The points are replaced after the whole result has been checked, so a failed fit
                // leaves them intact for the straight line.
                linePoints.clear();
                for (size_t i = 0; i < xs.size(); ++i) linePoints.push_back({xs[i], ys[i]});
            } else {
                engine::Log::Warning("[UILine] Smoothing gave no finite curve; drawing the points unsmoothed");
            }
        } catch (const std::exception& e) {
            // The line never fails: it draws the straight segments instead.
            engine::Log::Warning(std::string("[UILine] Smoothing failed, drawing the points unsmoothed: ") + e.what());
        }
    }
    SetVerticesDirty();
}

void UILine::SetVerticesDirty() {
    OnPopulateMesh(scratch_);
    std::vector<engine::MeshVertex> vertices;
    vertices.reserve(scratch_.vertices.size());
    for (const Vec2& v : scratch_.vertices) vertices.push_back({v, engine::Color::White(), {}});
    SetGeometry(std::move(vertices), scratch_.triangles);
}

void UILine::OnPopulateMesh(LineMesh& mesh) const {
    mesh.Clear();
    const size_t m = linePoints.size();
    // The mesh has been cleared by now, so fewer than two points erase the line drawn before.
    if (m < 2) return;
    const float t = thickness;

    // The direction points away from the line, so the half circle bulges outwards.
    PopulateCircle(mesh, linePoints[0], linePoints[0] - linePoints[1], 180.0f);

    bool haveSegment = false;
    Vec2 prevDirection;
    Vec2 prevOuterLeft;   // previous segment's p + r'·t
    Vec2 prevOuterRight;  // previous segment's p − r'·t
    for (size_t i = 1; i < m; ++i) {
        const Vec2 q = linePoints[i - 1];
        const Vec2 p = linePoints[i];
        if (p == q) continue;
        const Vec2 d = Normalized(p - q);
        const Vec2 r = Normalized({d.y, -d.x});  // d rotated by −90°: the right-hand normal

        // From q = (0, 0) to p = (10, 0) with t = 2, r is (0, -1) and the corners are (0, 2), (10,
        // 2), (10, -2) and (0, -2).
        const int k = mesh.AddVertex(q - r * t);
        mesh.AddVertex(p - r * t);
        mesh.AddVertex(p + r * t);
        mesh.AddVertex(q + r * t);
        mesh.AddTriangle(k, k + 1, k + 2);
        mesh.AddTriangle(k + 2, k + 3, k);

        if (haveSegment) {
            // Positive for a left turn, which opens a wedge on the + r side; a right turn opens it
            // on the other. Going from (1, 0) to (0, 1) gives 90 degrees. Smoothed lines close the
            // wedge with one triangle, straight ones with a rounded fan.
            const float angle = std::atan2(Cross(prevDirection, d), Dot(prevDirection, d));
            if (angle > 0) {
                if (cubicSpline) {
                    const int a = mesh.AddVertex(q + r * t);
                    mesh.AddVertex(prevOuterLeft);
                    mesh.AddVertex(q);
                    mesh.AddTriangle(a, a + 1, a + 2);
                } else {
                    FillGap(mesh, q + r * t, prevOuterLeft, q, angle * kDegreesPerRadian);
                }
            } else if (angle < 0) {
                if (cubicSpline) {
                    const int a = mesh.AddVertex(prevOuterRight);
                    mesh.AddVertex(q - r * t);
                    mesh.AddVertex(q);
                    mesh.AddTriangle(a, a + 1, a + 2);
                } else {
                    FillGap(mesh, prevOuterRight, q - r * t, q, angle * kDegreesPerRadian);
                }
            }
        }
        haveSegment = true;
        prevDirection = d;
        prevOuterLeft = p + r * t;
        prevOuterRight = p - r * t;
    }

    PopulateCircle(mesh, linePoints[m - 1], linePoints[m - 1] - linePoints[m - 2], 180.0f);
}

void UILine::PopulateCircle(LineMesh& mesh, Vec2 center, Vec2 direction, float angle) const {
    const int n = lineRoundness;
    if (n <= 0) return;
    // A zero direction has no side to round towards.
    if (direction.Length() <= 0) return;
    // The fan is centred on direction: for 180 degrees and n = 4 it starts at +90 and steps
    // through 45, 0 and -45 to -90.
    Vec2 previous = Normalized(Rotate(direction, angle / 2));
    const Vec2 start = previous;
    for (int k = 1; k <= n; ++k) {
        const Vec2 current = Normalized(Rotate(start, -static_cast<float>(k) * angle / static_cast<float>(n)));
        const int a = mesh.AddVertex(center + previous * thickness);
        mesh.AddVertex(center + current * thickness);
        mesh.AddVertex(center);
        mesh.AddTriangle(a, a + 1, a + 2);
        previous = current;
    }
}

void UILine::FillGap(LineMesh& mesh, Vec2 point1, Vec2 point2, Vec2 pivot, float angle) const {
    // The midpoint of the two corners, seen from the pivot, gives the middle of the wedge. A
    // negative angle sweeps the same wedge the other way round.
    PopulateCircle(mesh, pivot, (point1 + point2) * 0.5f - pivot, angle);
}

}  // namespace Lexilink
