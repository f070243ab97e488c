// Clips the drawing and the pointer hits of an element's children to the element's rectangle
// (its screen-aligned bounds when rotated).
#pragma once

#include "engine/core/Component.h"
#include "engine/render/DrawListBuilder.h"

namespace engine {

class RectMask : public ComponentBase<RectMask>, public IDrawScope {
public:
    bool clipsChildren() const override { return true; }
};

}  // namespace engine
