// Base of the interface components of the board, the wheel and the level lists: gives the
// element's rectangle.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Element.h"

namespace Lexilink {

class UIComponent : public engine::Component {
public:
    // The element whose rectangle this component lays out, or nullptr before it is attached.
    engine::Element* RectT() const { return attached() ? &element() : nullptr; }
};

}  // namespace Lexilink
