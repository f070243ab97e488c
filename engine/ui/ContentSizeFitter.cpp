/*
 * Writes the minimum or preferred size of the element's own layout node into the element, one axis
 * per layout pass; changing a mode only marks the layout dirty.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/Element.h"
#include "engine/ui/LayoutUtility.h"

namespace engine {

void ContentSizeFitter::SetHorizontalFit(FitMode mode) {
    if (mode == fit_[0]) return;
    fit_[0] = mode;
    SetDirty();
}

void ContentSizeFitter::SetVerticalFit(FitMode mode) {
    if (mode == fit_[1]) return;
    fit_[1] = mode;
    SetDirty();
}

void ContentSizeFitter::Fit(int axis) {
    if (fit_[axis] == FitMode::Unconstrained) return;
    LayoutNode& node = selfNode();
    node.Refresh();
    const LayoutSizes sizes = node.Sizes();
    const float wanted = fit_[axis] == FitMode::MinSize ? sizes.min[axis] : sizes.preferred[axis];
    // Starts from the current size so that the other axis keeps its value.
    Vec2 size = element().size();
    if (axis == 0)
        size.x = wanted;
    else
        size.y = wanted;
    element().SetSize(size);
}

}  // namespace engine
