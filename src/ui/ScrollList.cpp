#include "ui/ScrollList.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Element.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"

namespace Lexilink {

void ScrollList::BeginDrag(const engine::PointerEvent& event) {
    scrolling_ = false;
    pressedButton_ = event.pressed ? event.pressed->GetComponent<engine::Button>() : nullptr;
}

void ScrollList::Drag(const engine::PointerEvent& event) {
    if (!content) return;
    const float travelled = std::fabs(event.position.y - event.pressPosition.y);
    if (!scrolling_ && travelled < dragThreshold) return;
    if (!scrolling_) {
        scrolling_ = true;
        // The row under the finger must not count this gesture as a tap; it comes back after
        // the release has been handled.
        if (pressedButton_ && pressedButton_->enabled()) {
            pressedButton_->SetEnabled(false);
            suspended_.push_back(pressedButton_);
        }
    }
    // Screen y grows downwards, canvas y upwards; scale the pixels to canvas units: the canvas
    // maps units to pixels by its own factor, on top of the elements' scales, so on a screen
    // smaller than the design the content moves as far as the finger does.
    const engine::Vec2 scale = element().lossyScale();
    const engine::Canvas* canvas = engine::Canvas::Of(element());
    const float pixelsPerUnit = (canvas ? canvas->scaleFactor() : 1.0f) * scale.y;
    const float unitsPerPixel = pixelsPerUnit != 0 ? 1.0f / pixelsPerUnit : 1.0f;
    ScrollBy(-event.delta.y * unitsPerPixel);
}

void ScrollList::EndDrag() {
    pressedButton_ = nullptr;
    scrolling_ = false;
}

void ScrollList::ScrollBy(float dy) {
    if (!content) return;
    const engine::Vec2 position = content->anchoredPosition();
    content->SetAnchoredPosition({position.x, position.y + dy});
    Clamp();
}

void ScrollList::ScrollToTop() {
    if (!content) return;
    content->SetAnchoredPosition({content->anchoredPosition().x, 0});
}

void ScrollList::Reveal(const engine::Element& row) {
    if (!content) return;
    // The row's extent in the viewport's own units, the units the content moves in.
    engine::Vec2 corners[4];
    row.GetWorldCorners(corners);
    float bottom = std::numeric_limits<float>::max(), top = std::numeric_limits<float>::lowest();
    for (const engine::Vec2& corner : corners) {
        const float y = element().InverseTransformPoint(corner).y;
        bottom = std::min(bottom, y);
        top = std::max(top, y);
    }
    const engine::Rect view = element().rect();
    if (top - bottom >= view.height || top > view.yMax()) ScrollBy(view.yMax() - top);
    else if (bottom < view.yMin()) ScrollBy(view.yMin() - bottom);
}

void ScrollList::Clamp() {
    const float overflow = std::max(0.0f, content->size().y - element().size().y);
    const engine::Vec2 position = content->anchoredPosition();
    const float y = std::clamp(position.y, 0.0f, overflow);
    if (y != position.y) content->SetAnchoredPosition({position.x, y});
}

void ScrollList::LateUpdate() {
    if (scrolling_ || suspended_.empty()) return;
    for (engine::Button* button : suspended_)
        if (button && !button->isDestroyed()) button->SetEnabled(true);
    suspended_.clear();
}

void ScrollList::OnCloned(const engine::CloneMap& map) {
    content = map.Remap(content);
    pressedButton_ = nullptr;
    suspended_.clear();
}

ScrollList* ScrollDragForwarder::List() const {
    const engine::Element* parent = element().parent();
    return parent ? parent->GetComponentInParent<ScrollList>() : nullptr;
}

void ScrollDragForwarder::OnPointerDown(const engine::PointerEvent& event) {
    if (ScrollList* list = List()) list->BeginDrag(event);
}

void ScrollDragForwarder::OnDrag(const engine::PointerEvent& event) {
    if (ScrollList* list = List()) list->Drag(event);
}

void ScrollDragForwarder::OnPointerUp(const engine::PointerEvent&) {
    if (ScrollList* list = List()) list->EndDrag();
}

}  // namespace Lexilink
