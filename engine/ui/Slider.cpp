/*
 * Keeps a number within two bounds and ties it to the screen both ways: a press or drag along the
 * element becomes a value, and the value becomes anchors for the fill and the handle. Each value
 * change ends in Set, which clamps, drops repeats, redraws and then tells the listeners. Changes
 * to a bound or to the direction move the picture even while the value stays the same, so they
 * call UpdateVisuals themselves.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Element.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

float Slider::Clamped(float value) const {
    // The bounds may be given in reverse, and std::clamp needs its low end first.
    const float low = std::min(min_, max_);
    const float high = std::max(min_, max_);
    value = std::clamp(value, low, high);
    if (wholeNumbers_) value = std::round(value);
    return value;
}

void Slider::Set(float value, bool notify) {
    // A NaN would pass through the clamp and never equal value_, so it is dropped here together
    // with infinities.
    if (!std::isfinite(value)) return;
    value = Clamped(value);
    if (value == value_) return;
    value_ = value;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::SetValue(float value) { Set(value, true); }
void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

void Slider::SetMinValue(float value) {
    if (value == min_) return;
    min_ = value;
    // Set returns early when the value is still in range, yet its place has moved: 5 in 0..10 sits
    // at 0.5, and in 4..10 at about 0.17. Hence the redraw after it.
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetMaxValue(float value) {
    if (value == max_) return;
    max_ = value;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool value) {
    if (value == wholeNumbers_) return;
    wholeNumbers_ = value;
    Set(value_, true);
}

void Slider::SetDirection(Direction direction) {
    if (direction == direction_) return;
    direction_ = direction;
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    // Equal bounds would divide by zero. Reversed bounds work, as both differences change sign: 4
    // between 10 and 0 gives -6 / -10 = 0.6.
    if (max_ == min_) return 0;
    return std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float normalized) {
    SetValue(min_ + (max_ - min_) * std::clamp(normalized, 0.0f, 1.0f));
}

void Slider::SetFillRect(Element* fill) {
    fillRect_ = fill;
    UpdateVisuals();
}

void Slider::SetHandleRect(Element* handle) {
    handleRect_ = handle;
    UpdateVisuals();
}

void Slider::FollowPointer(const PointerEvent& event) {
    if (!interactable_ || !CanvasGroup::ReceivesInput(element())) return;
    const Canvas* canvas = Canvas::Of(element());
    if (!canvas) return;
    Vec2 local;
    if (!canvas->ScreenPointToLocalPointInRectangle(element(), event.position, local)) return;
    const Rect area = element().rect();
    const bool horizontal = direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft;
    const float length = horizontal ? area.width : area.height;
    if (length <= 0) return;
    float t = horizontal ? (local.x - area.xMin()) / length : (local.y - area.yMin()) / length;
    // The fraction is measured from the left or bottom edge, so the two reversed directions flip
    // it: 50 into a width of 200 is 0.25, or 0.75 from right to left.
    if (direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom) t = 1 - t;
    SetNormalizedValue(t);
}

void Slider::UpdateVisuals() {
    const float t = normalizedValue();
    const bool horizontal = direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft;
    const bool reversed = direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
    if (fillRect_) {
        Vec2 low{0, 0};
        Vec2 high{1, 1};
        if (horizontal) {
            if (reversed) low.x = 1 - t; else high.x = t;
        } else {
            if (reversed) low.y = 1 - t; else high.y = t;
        }
        fillRect_->SetAnchors(low, high);
    }
    if (handleRect_) {
        const float at = reversed ? 1 - t : t;
        Vec2 low{0, 0};
        Vec2 high{1, 1};
        // Both anchors meet at one point along the slider and keep the full span across it.
        if (horizontal) low.x = high.x = at; else low.y = high.y = at;
        handleRect_->SetAnchors(low, high);
    }
}

void Slider::OnCloned(const CloneMap& map) {
    // The copied pointers still name the original's elements until the map replaces them.
    fillRect_ = map.Remap(fillRect_);
    handleRect_ = map.Remap(handleRect_);
}

}  // namespace engine
