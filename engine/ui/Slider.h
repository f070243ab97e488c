// A value between a minimum and a maximum, set by pressing and dragging along the element's
// rectangle; optional fill and handle elements follow the value.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Element;

class Slider : public ComponentBase<Slider> {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    UiEvent<float> onValueChanged;

    float value() const { return value_; }
    // Clamps (and rounds with wholeNumbers), then calls onValueChanged when the value changed.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    void SetMinValue(float value);
    void SetMaxValue(float value);
    bool wholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool value);
    Direction direction() const { return direction_; }
    void SetDirection(Direction direction);
    bool interactable() const { return interactable_; }
    void SetInteractable(bool value) { interactable_ = value; }

    // 0 at the minimum, 1 at the maximum.
    float normalizedValue() const;
    void SetNormalizedValue(float normalized);

    // A child stretched from the start to the value, and one that sits at the value.
    Element* fillRect() const { return fillRect_; }
    void SetFillRect(Element* fill);
    Element* handleRect() const { return handleRect_; }
    void SetHandleRect(Element* handle);

    bool WantsPointer() const override { return true; }
    void OnPointerDown(const PointerEvent& event) override { FollowPointer(event); }
    void OnDrag(const PointerEvent& event) override { FollowPointer(event); }
    void OnEnable() override { UpdateVisuals(); }
    void OnCloned(const CloneMap& map) override;

private:
    void Set(float value, bool notify);
    float Clamped(float value) const;
    void FollowPointer(const PointerEvent& event);
    void UpdateVisuals();

    float value_ = 0;
    float min_ = 0;
    float max_ = 1;
    bool wholeNumbers_ = false;
    bool interactable_ = true;
    Direction direction_ = Direction::LeftToRight;
    Element* fillRect_ = nullptr;
    Element* handleRect_ = nullptr;
};

}  // namespace engine
