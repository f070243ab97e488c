// Clips the drawing and the pointer hits of an element's children to the element's rectangle
// (its screen-aligned bounds when rotated).
#pragma once

#include "engine/core/Component.h"

namespace engine {

class RectMask : public ComponentBase<RectMask> {};

}  // namespace engine
