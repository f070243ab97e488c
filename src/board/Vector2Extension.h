// 2D vector helpers.
#pragma once

#include "engine/core/Math.h"

namespace Lexilink {

class Vector2Extension {
public:
    // Counter-clockwise rotation (y up) by the given degrees.
    static engine::Vec2 Rotate(engine::Vec2 v, float degrees);
};

}  // namespace Lexilink
