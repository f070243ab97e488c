// The thick selection line of the letter wheel: a triangle mesh built from a list of points,
// with round caps, filled bends and optional spline smoothing.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Mesh.h"

namespace Lexilink {

// Triangles of the line in the element's local coordinates (vertices share the line colour).
struct LineMesh {
    std::vector<engine::Vec2> vertices;
    std::vector<int> triangles;  // index triples into vertices

    void Clear() {
        vertices.clear();
        triangles.clear();
    }
    int AddVertex(engine::Vec2 v) {
        vertices.push_back(v);
        return static_cast<int>(vertices.size()) - 1;
    }
    void AddTriangle(int a, int b, int c) { triangles.insert(triangles.end(), {a, b, c}); }
    size_t triangleCount() const { return triangles.size() / 3; }
};

// The mesh is drawn in the line colour (the element colour); its vertices are white.
class UILine : public engine::ComponentBase<UILine, engine::Mesh> {
public:
    // Half the line's width: quad corners and cap radius lie this far from the centre line.
    float thickness = 10.0f;
    // Triangles in every rounded cap and rounded bend; 0 draws neither.
    int lineRoundness = 8;
    // Smooth the points with a spline before drawing.
    bool cubicSpline = false;
    // Samples taken from the spline; raised to the point count when smaller.
    int cubicSplinePoints = 20;

    // The points actually drawn.
    const std::vector<engine::Vec2>& LinePoints() const { return linePoints; }
    // Replaces the points (consecutive duplicates dropped, then smoothed if asked) and rebuilds
    // the mesh.
    void SetPoints(const std::vector<engine::Vec2>& newPoints);

    // Fills mesh with the line of the current points.
    void OnPopulateMesh(LineMesh& mesh) const;

private:
    void PopulateCircle(LineMesh& mesh, engine::Vec2 center, engine::Vec2 direction, float angle) const;
    void FillGap(LineMesh& mesh, engine::Vec2 point1, engine::Vec2 point2, engine::Vec2 pivot, float angle) const;
    void SetVerticesDirty();

    std::vector<engine::Vec2> linePoints;
    LineMesh scratch_;
};

}  // namespace Lexilink
