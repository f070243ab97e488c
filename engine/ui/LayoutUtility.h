// Reads the sizes an element asks of a layout, combining every layout item on it by priority.
#pragma once

#include "engine/core/Element.h"

namespace engine {

inline float AxisOf(Vec2 v, int axis) { return axis == 0 ? v.x : v.y; }

// Sizes along x (axis 0) and y (axis 1). Preferred sizes are at least the minimum ones.
struct LayoutSizes {
    float min[2] = {0, 0};
    float preferred[2] = {0, 0};
    float flexible[2] = {0, 0};
    bool ignoreLayout = false;
};

class LayoutUtility {
public:
    // For each value, the items of the highest priority that have an opinion decide (the
    // largest of them wins); with no opinion at all the value is 0.
    static LayoutSizes GetLayoutSizes(const Element& element);
    static float GetMinSize(const Element& element, int axis) { return GetLayoutSizes(element).min[axis]; }
    static float GetPreferredSize(const Element& element, int axis) { return GetLayoutSizes(element).preferred[axis]; }
    static float GetFlexibleSize(const Element& element, int axis) { return GetLayoutSizes(element).flexible[axis]; }
};

}  // namespace engine
