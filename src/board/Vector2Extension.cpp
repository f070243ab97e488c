/*
 * Rotates a vector with the usual sine and cosine matrix: (1, 0) by 90 degrees gives about (0, 1).
 */
#include "board/Vector2Extension.h"

#include <cmath>

namespace Lexilink {

engine::Vec2 Vector2Extension::Rotate(engine::Vec2 v, float degrees) {
    const float a = degrees * engine::kDegToRad;
    const float c = std::cos(a);
    const float s = std::sin(a);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace Lexilink
