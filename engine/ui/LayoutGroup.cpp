#include "engine/ui/LayoutGroup.h"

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
    rectChildren_.clear();
    for (const auto& child : element().children()) {
        if (!child->activeSelf() || child->isMarkedForDestroy()) continue;
        if (LayoutUtility::GetLayoutSizes(*child).ignoreLayout) continue;
        rectChildren_.push_back(child.get());
    }
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
    totalMin_[axis] = min;
    totalPreferred_[axis] = preferred;
    totalFlexible_[axis] = flexible;
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
    const int index = static_cast<int>(childAlignment_);
    return axis == 0 ? (index % 3) * 0.5f : (index / 3) * 0.5f;
}

float LayoutGroup::StartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float required = requiredSpaceWithoutPadding + PaddingAlong(axis);
    const float available = AxisOf(element().size(), axis);
    return PaddingStart(axis) + (available - required) * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(Element& child, int axis, float pos) {
    const Vec2 size = child.size();
    SetChildAlongAxis(child, axis, pos, axis == 0 ? size.x : size.y);
}

void LayoutGroup::SetChildAlongAxis(Element& child, int axis, float pos, float size) {
    child.SetAnchors({0, 1}, {0, 1});
    Vec2 sizeDelta = child.sizeDelta();
    Vec2 position = child.anchoredPosition();
    if (axis == 0) {
        sizeDelta.x = size;
        position.x = pos + size * child.pivot().x;
    } else {
        sizeDelta.y = size;
        position.y = -pos - size * (1 - child.pivot().y);
    }
    child.SetSizeDelta(sizeDelta);
    child.SetAnchoredPosition(position);
}

}  // namespace engine
