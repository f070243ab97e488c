/*
 * Gathers the children that take part in an arrangement and converts computed positions into
 * anchored rectangles. CollectChildren fills the lists that a derived group walks, so it has to
 * run before measuring and placing. The totals stored by SetLayoutInputForAxis are what the group
 * reports as its own layout sizes.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/ui/LayoutUtility.h"

namespace engine {

void LayoutGroup::SetPadding(RectOffset padding) {
    if (padding == padding_) return;
    padding_ = padding;
    SetDirty();
}

void LayoutGroup::SetChildAlignment(TextAnchor alignment) {
    if (alignment == childAlignment_) return;
    childAlignment_ = alignment;
    SetDirty();
}

void LayoutGroup::CollectChildren() {
    std::vector<LayoutNode> previous;
    previous.swap(childNodes_);
    rectChildren_.clear();
    size_t next = 0;  // children mostly keep their order, so the search starts after the last match
    for (const auto& child : element().children()) {
        if (!child->activeSelf() || child->isMarkedForDestroy()) continue;
        auto matches = [&child](const LayoutNode& node) { return node.element() == child.get(); };
        auto found = std::find_if(previous.begin() + static_cast<std::ptrdiff_t>(next), previous.end(), matches);
        if (found == previous.end()) {
            // Wraps round to the part before the last match. With A, B, C remembered and C, A now,
            // C sets next to 3, so A is found only here. A miss returns the end of this shorter
            // range, which is turned into previous.end() for the test below.
            found = std::find_if(previous.begin(), previous.begin() + static_cast<std::ptrdiff_t>(next), matches);
            if (found == previous.begin() + static_cast<std::ptrdiff_t>(next)) found = previous.end();
        }
        LayoutNode node(child.get());
        if (found != previous.end()) {
            node = std::move(*found);
            next = static_cast<size_t>(found - previous.begin()) + 1;
        }
        node.Refresh();
        // An ignoring child's node is dropped, so it starts with a fresh one if it joins again.
        if (node.IgnoresLayout()) continue;
        rectChildren_.push_back(child.get());
        childNodes_.push_back(std::move(node));
    }
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
    totalMin_[axis] = min;
    totalPreferred_[axis] = preferred;
    totalFlexible_[axis] = flexible;
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
    // Relies on TextAnchor running row by row, three to a row: index 5 gives 5 % 3 = 2, so 1
    // (right), and 5 / 3 = 1 in whole numbers, so 0.5 (middle).
    const int index = static_cast<int>(childAlignment_);
    return axis == 0 ? (index % 3) * 0.5f : (index / 3) * 0.5f;
}

float LayoutGroup::StartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float required = requiredSpaceWithoutPadding + PaddingAlong(axis);
    const float available = AxisOf(element().size(), axis);
    // With 200 available, padding 10 on both sides and content of 80, centring gives 10 + (200 -
    // 100) * 0.5 = 60. Content that is too large makes the free space negative, so when centred it
    // spills over both ends.
    return PaddingStart(axis) + (available - required) * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(Element& child, int axis, float pos) {
    const Vec2 size = child.size();
    SetChildAlongAxis(child, axis, pos, axis == 0 ? size.x : size.y);
}

void LayoutGroup::SetChildAlongAxis(Element& child, int axis, float pos, float size) {
    // Both anchors sit on one point, the top-left corner, so the size delta is the size itself.
    child.SetAnchors({0, 1}, {0, 1});
    Vec2 sizeDelta = child.sizeDelta();
    Vec2 position = child.anchoredPosition();
    if (axis == 0) {
        sizeDelta.x = size;
        position.x = pos + size * child.pivot().x;
    } else {
        sizeDelta.y = size;
        // Anchored y counts up while pos counts down: pos 10, size 40 and pivot 0.5 give -10 - 20
        // = -30.
        position.y = -pos - size * (1 - child.pivot().y);
    }
    child.SetSizeDelta(sizeDelta);
    child.SetAnchoredPosition(position);
}

}  // namespace engine
