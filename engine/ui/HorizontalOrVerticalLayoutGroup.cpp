/*
 * Measures and then places the children of a row or column, one axis at a time (0 is width, 1 is
 * height). CalcAlongAxis folds the children's sizes into the group's own totals, and
 * SetChildrenAlongAxis later divides the real size by those totals, so for a given axis the
 * calculation has to come first. Both read a child through GetChildSizes, so measuring and placing
 * agree on what it asks for. The setters mark the layout dirty only when a value really changes.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/ui/LayoutUtility.h"

namespace engine {

void HorizontalOrVerticalLayoutGroup::SetSpacing(float spacing) {
    if (spacing == spacing_) return;
    spacing_ = spacing;
    SetDirty();
}

void HorizontalOrVerticalLayoutGroup::SetFlag(bool& flag, bool value) {
    if (flag == value) return;
    flag = value;
    SetDirty();
}

HorizontalOrVerticalLayoutGroup::ChildSizes HorizontalOrVerticalLayoutGroup::GetChildSizes(const LayoutNode& child,
                                                                                       int axis) const {
    ChildSizes sizes{};
    // An uncontrolled child's current size serves as both its minimum and its preferred size, so
    // squeezing the group never shrinks its cell.
    if (!childControl_[axis]) {
        sizes.min = AxisOf(child.element()->size(), axis);
        sizes.preferred = sizes.min;
        sizes.flexible = 0;
    } else {
        // Read by CalcAlongAxis for this axis, after the child's own calculation.
        const LayoutSizes& layout = child.sizes;
        sizes.min = layout.min[axis];
        sizes.preferred = layout.preferred[axis];
        sizes.flexible = layout.flexible[axis];
    }
    // Only weights below 1 are raised: a child with weight 3 still gets three times the share of a
    // plain one. This also applies to uncontrolled children, whose cell then grows while they keep
    // their own size.
    if (forceExpand_[axis]) sizes.flexible = std::max(sizes.flexible, 1.0f);
    return sizes;
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    const float combinedPadding = PaddingAlong(axis);
    float totalMinSize = combinedPadding;
    float totalPreferredSize = combinedPadding;
    float totalFlexibleSize = 0;
    // The cross axis of a row is the height: there the largest child decides, not the sum.
    const bool alongOtherAxis = isVertical != (axis == 1);
    for (LayoutNode& child : childNodes_) {
        // Kept on the node because SetChildrenAlongAxis reads this stored copy instead of asking
        // the child again.
        if (childControl_[axis]) child.sizes = child.Sizes();
        const ChildSizes sizes = GetChildSizes(child, axis);
        if (alongOtherAxis) {
            totalMinSize = std::max(sizes.min + combinedPadding, totalMinSize);
            totalPreferredSize = std::max(sizes.preferred + combinedPadding, totalPreferredSize);
            totalFlexibleSize = std::max(sizes.flexible, totalFlexibleSize);
        } else {
            totalMinSize += sizes.min + spacing_;
            totalPreferredSize += sizes.preferred + spacing_;
            totalFlexibleSize += sizes.flexible;
        }
    }
    // The loop adds spacing after every child, one gap too many. Three children of 50 with spacing
    // 10 and padding 20 give 20 + 180 - 10 = 190. An empty group has no gap to take back and stays
    // at its padding.
    if (!alongOtherAxis && !childNodes_.empty()) {
        totalMinSize -= spacing_;
        totalPreferredSize -= spacing_;
    }
    // Keeps preferred at or above minimum, so the divisor of minMaxLerp is never negative.
    totalPreferredSize = std::max(totalMinSize, totalPreferredSize);
    SetLayoutInputForAxis(totalMinSize, totalPreferredSize, totalFlexibleSize, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    const float size = AxisOf(element().size(), axis);
    const bool controlSize = childControl_[axis];
    const float alignmentOnAxis = AlignmentOnAxis(axis);
    const bool alongOtherAxis = isVertical != (axis == 1);

    // Pointers rather than copies, so reversing the order leaves childNodes_ itself in sibling
    // order.
    std::vector<const LayoutNode*> order;
    order.reserve(childNodes_.size());
    for (const LayoutNode& node : childNodes_) order.push_back(&node);
    if (reverse_) std::reverse(order.begin(), order.end());

    if (alongOtherAxis) {
        const float innerSize = size - PaddingAlong(axis);
        for (const LayoutNode* node : order) {
            Element* child = node->element();
            const ChildSizes sizes = GetChildSizes(*node, axis);
            // With size 120 and padding 20, a child of minimum 20 and preferred 60 gets 60, or the
            // full inner 100 if it is flexible. A minimum of 150 wins over the inner size and
            // overflows. The inner std::max keeps the upper bound from falling below the lower
            // one, which std::clamp requires.
            const float requiredSpace =
                std::clamp(innerSize, sizes.min, std::max(sizes.min, sizes.flexible > 0 ? size : sizes.preferred));
            const float startOffset = StartOffset(axis, requiredSpace);
            if (controlSize) {
                SetChildAlongAxis(*child, axis, startOffset, requiredSpace);
            } else {
                const float offsetInCell = (requiredSpace - AxisOf(child->size(), axis)) * alignmentOnAxis;
                SetChildAlongAxis(*child, axis, startOffset + offsetInCell);
            }
        }
        return;
    }

    float pos = PaddingStart(axis);
    float itemFlexibleMultiplier = 0;
    // Without flexible children the whole block moves by the alignment; StartOffset adds the
    // padding itself, so it is taken off first. Otherwise the surplus is shared by weight: 60 left
    // over for weights 1 and 2 gives 20 per unit, so 20 and 40.
    const float surplusSpace = size - totalPreferred(axis);
    if (surplusSpace > 0) {
        if (totalFlexible(axis) == 0)
            pos = StartOffset(axis, totalPreferred(axis) - PaddingAlong(axis));
        else if (totalFlexible(axis) > 0)
            itemFlexibleMultiplier = surplusSpace / totalFlexible(axis);
    }
    float minMaxLerp = 0;
    // With minimum 100, preferred 200 and size 150 this is 0.5, so children sit halfway between
    // their two sizes. Below the total minimum it stays 0 and the children overflow. Equal totals
    // are skipped to avoid dividing by zero.
    if (totalMin(axis) != totalPreferred(axis))
        minMaxLerp = std::clamp((size - totalMin(axis)) / (totalPreferred(axis) - totalMin(axis)), 0.0f, 1.0f);

    for (const LayoutNode* node : order) {
        Element* child = node->element();
        const ChildSizes sizes = GetChildSizes(*node, axis);
        float childSize = sizes.min + (sizes.preferred - sizes.min) * minMaxLerp;
        childSize += sizes.flexible * itemFlexibleMultiplier;
        if (controlSize) {
            SetChildAlongAxis(*child, axis, pos, childSize);
        } else {
            const float offsetInCell = (childSize - AxisOf(child->size(), axis)) * alignmentOnAxis;
            SetChildAlongAxis(*child, axis, pos + offsetInCell);
        }
        // Advances by the cell, not by the child's own size, so an uncontrolled child never shifts
        // the ones after it.
        pos += childSize + spacing_;
    }
}

}  // namespace engine
