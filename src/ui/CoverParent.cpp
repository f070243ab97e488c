/*
 * Centres the element on its parent and enlarges or shrinks the picture by one factor until it
 * covers both sides. LateUpdate compares against the sizes kept by the last Fit, so the layout is
 * redone only when the parent or picture changes.
 */
#include "ui/CoverParent.h"

#include <algorithm>

#include "engine/core/Element.h"
#include "engine/ui/Image.h"

namespace Lexilink {

namespace {
engine::Vec2 PictureSize(const engine::Element& element) {
    const engine::Image* image = element.GetComponent<engine::Image>();
    return image ? image->nativeSize() : engine::Vec2{0, 0};
}
}  // namespace

void CoverParent::LateUpdate() {
    const engine::Element* parent = element().parent();
    if (!parent) return;
    if (parent->size() != fittedParentSize_ || PictureSize(element()) != fittedPictureSize_) Fit();
}

void CoverParent::Fit() {
    engine::Element& self = element();
    const engine::Element* parent = self.parent();
    if (!parent) return;
    const engine::Vec2 room = parent->size();
    const engine::Vec2 picture = PictureSize(self);
    // Noted before the early return below, so an empty size is not fitted again every frame.
    fittedParentSize_ = room;
    fittedPictureSize_ = picture;
    self.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    self.SetPivot({0.5f, 0.5f});
    self.SetAnchoredPosition({0, 0});
    if (picture.x <= 0 || picture.y <= 0 || room.x <= 0 || room.y <= 0) {
        self.SetSizeDelta(room);
        return;
    }
    // The larger ratio covers both axes: a 100 x 200 picture in a 300 x 400 parent takes 3, not 2,
    // and becomes 300 x 600.
    const float scale = std::max(room.x / picture.x, room.y / picture.y);
    self.SetSizeDelta(picture * scale);
}

}  // namespace Lexilink
