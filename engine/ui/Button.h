// A pressable element: calls its onClick listeners when a press is released over it, and
// shows a pressed tint and scale while held.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Graphic;

class Button : public ComponentBase<Button> {
public:
    UiEvent<> onClick;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool value);
    // Interactable, active, and not inside a group that turns input off.
    bool IsInteractable() const;

    // The graphic that is tinted while pressed; the element's own graphic when unset.
    Graphic* targetGraphic() const;
    void SetTargetGraphic(Graphic* graphic) { targetGraphic_ = graphic; }
    // Multiplies the target graphic's colour while pressed.
    Color pressedTint() const { return pressedTint_; }
    void SetPressedTint(Color tint) { pressedTint_ = tint; }
    // Multiplies the element's scale while pressed (1 turns the effect off).
    float pressedScale() const { return pressedScale_; }
    void SetPressedScale(float scale) { pressedScale_ = scale; }
    bool isPressed() const { return pressed_; }

    // Clicks from code (or the driver) as a release over the button would.
    void Click();

    bool WantsPointer() const override { return true; }
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerClick(const PointerEvent& event) override;
    void OnDisable() override { Release(); }
    void OnCloned(const CloneMap& map) override;

private:
    void Release();

    bool interactable_ = true;
    Graphic* targetGraphic_ = nullptr;
    Color pressedTint_{0.78f, 0.78f, 0.78f, 1.0f};
    float pressedScale_ = 0.95f;
    bool pressed_ = false;
    Color colorBeforePress_;
    Vec3 scaleBeforePress_;
};

}  // namespace engine
