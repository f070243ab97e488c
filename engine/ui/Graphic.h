// Base of the drawn parts of an element (image, text, mesh): a colour and whether it can be hit.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Element.h"
#include "engine/core/Math.h"

namespace engine {

class Graphic : public Component {
public:
    Color color() const { return color_; }
    void SetColor(Color c) {
        if (c == color_) return;
        color_ = c;
        if (attached()) element().Touch();
    }
    // Whether pointer input can hit this element through this graphic.
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool value) { raycastTarget_ = value; }
    bool WantsPointer() const override { return raycastTarget_; }

private:
    Color color_ = Color::White();
    bool raycastTarget_ = true;
};

}  // namespace engine
