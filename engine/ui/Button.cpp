/*
 * Turns pointer events into clicks and a pressed look. A press saves the graphic's colour and the
 * element's scale, then changes both; Release puts them back on pointer up, on disable or when
 * interaction is switched off. pressed_ marks the saved values as valid, so a second press can't
 * save the tinted look and a second release does nothing.
 */
#include "engine/ui/Button.h"

#include "engine/core/Element.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Button::SetInteractable(bool value) {
    if (value == interactable_) return;
    interactable_ = value;
    if (!value) Release();
}

bool Button::IsInteractable() const {
    return interactable_ && isActiveAndEnabled() && CanvasGroup::ReceivesInput(element());
}

Graphic* Button::targetGraphic() const {
    if (targetGraphic_) return targetGraphic_;
    return attached() ? element().GetComponent<Graphic>() : nullptr;
}

void Button::Click() {
    // Checked again at click time, since the button may have been switched off after the press.
    if (IsInteractable()) onClick.Invoke();
}

void Button::OnPointerDown(const PointerEvent&) {
    if (!IsInteractable() || pressed_) return;
    pressed_ = true;
    if (Graphic* graphic = targetGraphic()) {
        colorBeforePress_ = graphic->color();
        graphic->SetColor({colorBeforePress_.r * pressedTint_.r, colorBeforePress_.g * pressedTint_.g,
                           colorBeforePress_.b * pressedTint_.b, colorBeforePress_.a * pressedTint_.a});
    }
    scaleBeforePress_ = element().localScale();
    // With the default 0.95, a scale of 2 becomes 1.9; z is kept.
    element().SetLocalScale(
        Vec3{scaleBeforePress_.x * pressedScale_, scaleBeforePress_.y * pressedScale_, scaleBeforePress_.z});
}

void Button::OnPointerUp(const PointerEvent&) { Release(); }

void Button::OnPointerClick(const PointerEvent&) { Click(); }

void Button::Release() {
    if (!pressed_) return;
    pressed_ = false;
    if (Graphic* graphic = targetGraphic()) graphic->SetColor(colorBeforePress_);
    if (attached()) element().SetLocalScale(scaleBeforePress_);
}

void Button::OnCloned(const CloneMap& map) {
    targetGraphic_ = map.Remap(targetGraphic_);
    pressed_ = false;
}

}  // namespace engine
