// Base of the arrangements that place their active children: padding, alignment, and the
// sizes the arrangement itself asks of its parent.
#pragma once

#include "engine/ui/TextAnchor.h"

#include <vector>

#include "engine/core/Element.h"
#include "engine/ui/LayoutController.h"
#include "engine/ui/LayoutItem.h"
#include "engine/ui/LayoutNode.h"

namespace engine {

struct RectOffset {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
    bool operator==(const RectOffset&) const = default;
};

class LayoutGroup : public LayoutController, public ILayoutItem {
public:
    LayoutGroup() = default;
    // A copy keeps the settings; what was collected about the original's children stays behind.
    LayoutGroup(const LayoutGroup& other)
        : LayoutController(other), ILayoutItem(other), padding_(other.padding_), childAlignment_(other.childAlignment_) {}

    RectOffset padding() const { return padding_; }
    void SetPadding(RectOffset padding);
    TextAnchor childAlignment() const { return childAlignment_; }
    void SetChildAlignment(TextAnchor alignment);

    bool ControlsChildren() const override { return true; }
    // Collects the children taking part (active, not ignoring layout), in sibling order. The
    // rebuilder calls it before the children's own calculations.
    void CollectChildren();

    float minWidth() const override { return totalMin_[0]; }
    float preferredWidth() const override { return totalPreferred_[0]; }
    float flexibleWidth() const override { return totalFlexible_[0]; }
    float minHeight() const override { return totalMin_[1]; }
    float preferredHeight() const override { return totalPreferred_[1]; }
    float flexibleHeight() const override { return totalFlexible_[1]; }

    const std::vector<Element*>& rectChildren() const { return rectChildren_; }
    // The same children with what the layout pass remembers of each.
    std::vector<LayoutNode>& childNodes() { return childNodes_; }
    const std::vector<LayoutNode>& childNodes() const { return childNodes_; }

protected:
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
    float totalMin(int axis) const { return totalMin_[axis]; }
    float totalPreferred(int axis) const { return totalPreferred_[axis]; }
    float totalFlexible(int axis) const { return totalFlexible_[axis]; }
    // 0, 0.5 or 1: how far along the free space the content sits (y counts from the top).
    float AlignmentOnAxis(int axis) const;
    // Offset from the top-left corner where content of that size starts, padding included.
    float StartOffset(int axis, float requiredSpaceWithoutPadding) const;
    float PaddingAlong(int axis) const { return axis == 0 ? padding_.horizontal() : padding_.vertical(); }
    float PaddingStart(int axis) const { return axis == 0 ? padding_.left : padding_.top; }
    // Places a child's edge at pos from the top-left (y counting down), keeping or setting its size.
    static void SetChildAlongAxis(Element& child, int axis, float pos);
    static void SetChildAlongAxis(Element& child, int axis, float pos, float size);

    std::vector<Element*> rectChildren_;
    std::vector<LayoutNode> childNodes_;

private:
    RectOffset padding_;
    TextAnchor childAlignment_ = TextAnchor::UpperLeft;
    float totalMin_[2] = {0, 0};
    float totalPreferred_[2] = {0, 0};
    float totalFlexible_[2] = {0, 0};
};

}  // namespace engine
