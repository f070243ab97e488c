/*
 * Holds geometry made in code and hands it to the draw list, touching the element only when
 * something really changed.
 */
#include "engine/ui/Mesh.h"

namespace engine {

void Mesh::SetGeometry(std::vector<MeshVertex> vertices, std::vector<int> triangles) {
    if (vertices == vertices_ && triangles == triangles_) return;
    vertices_ = std::move(vertices);
    triangles_ = std::move(triangles);
    // A mesh can be filled before it is attached, when there is no element to touch.
    if (attached()) element().Touch();
}

void Mesh::Clear() { SetGeometry({}, {}); }

void Mesh::SetPicture(std::shared_ptr<const Picture> picture) {
    if (picture == picture_) return;
    picture_ = std::move(picture);
    if (attached()) element().Touch();
}

void Mesh::Populate(DrawContext& context) {
    if (vertices_.empty() || triangles_.size() < 3) return;
    const Color tint = color();
    scratch_.clear();
    scratch_.reserve(vertices_.size());
    for (const MeshVertex& v : vertices_) {
        // Tint multiplies per channel: vertex alpha 0.5 under tint alpha 0.5 draws at 0.25.
        const Color c{v.color.r * tint.r, v.color.g * tint.g, v.color.b * tint.b, v.color.a * tint.a};
        scratch_.push_back(context.MakeVertex(v.position, c, v.uv.x, v.uv.y));
    }
    context.list.AddTriangles(picture_, scratch_.data(), scratch_.size(), triangles_.data(), triangles_.size());
}

}  // namespace engine
