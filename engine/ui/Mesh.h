// A drawable mesh: vertices in the element's space with colours, and triangles over them
// (the selection line and other shapes made in code).
#pragma once

#include <memory>
#include <vector>

#include "engine/render/Drawable.h"
#include "engine/ui/Graphic.h"

namespace engine {

struct MeshVertex {
    Vec2 position;  // element space
    Color color = Color::White();
    Vec2 uv;        // used when the mesh has a picture
    constexpr bool operator==(const MeshVertex&) const = default;
};

class Mesh : public Graphic, public IDrawable {
public:
    Mesh() { SetRaycastTarget(false); }
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Mesh>(*this); }

    // Replaces the geometry. Triangles are index triples into `vertices`; an index out of range
    // is drawn as the first vertex, and a trailing partial triple is ignored.
    void SetGeometry(std::vector<MeshVertex> vertices, std::vector<int> triangles);
    void Clear();
    const std::vector<MeshVertex>& vertices() const { return vertices_; }
    const std::vector<int>& triangles() const { return triangles_; }

    // An optional picture sampled with the vertices' uv.
    void SetPicture(std::shared_ptr<const Picture> picture);
    const std::shared_ptr<const Picture>& picture() const { return picture_; }

    void Populate(DrawContext& context) override;

private:
    std::vector<MeshVertex> vertices_;
    std::vector<int> triangles_;
    std::shared_ptr<const Picture> picture_;
    std::vector<DrawVertex> scratch_;
};

}  // namespace engine
