/*
 * Compares its own and its parent's size with the last fitted pair each frame and, on a change,
 * sets a new uniform scale.
 */
#include "ui/ScaleToFit.h"

#include <algorithm>

#include "engine/core/Element.h"

namespace Lexilink {

void ScaleToFit::LateUpdate() {
    const engine::Element* parent = element().parent();
    if (element().size() != fittedSize_ || (parent && parent->size() != fittedParentSize_)) Fit();
}

void ScaleToFit::Fit() {
    engine::Element& self = element();
    const engine::Vec2 own = self.size();
    fittedSize_ = own;
    const engine::Element* parent = self.parent();
    if (!parent) return;
    const engine::Vec2 room = parent->size();
    fittedParentSize_ = room;
    // An empty element would divide by zero below; its scale stays as it was.
    if (own.x <= 0 || own.y <= 0) return;
    // An element of 400x200 in room of 300x180 gives min(1, 0.75, 0.9) = 0.75.
    const float s = std::min({1.0f, room.x / own.x, room.y / own.y});
    self.SetLocalScale(engine::Vec3{s, s, 1.0f});
}

}  // namespace Lexilink
