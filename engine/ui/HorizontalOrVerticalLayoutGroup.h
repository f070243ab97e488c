// Shared arrangement of a row or a column: spacing, size control and force-expand per axis,
// and an optional reversed order.
#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing() const { return spacing_; }
    void SetSpacing(float spacing);
    // Whether the group sets its children's width / height (from their layout sizes).
    bool childControlWidth() const { return childControl_[0]; }
    bool childControlHeight() const { return childControl_[1]; }
    void SetChildControlWidth(bool value) { SetFlag(childControl_[0], value); }
    void SetChildControlHeight(bool value) { SetFlag(childControl_[1], value); }
    // Whether children share the free space even when none of them is flexible.
    bool childForceExpandWidth() const { return forceExpand_[0]; }
    bool childForceExpandHeight() const { return forceExpand_[1]; }
    void SetChildForceExpandWidth(bool value) { SetFlag(forceExpand_[0], value); }
    void SetChildForceExpandHeight(bool value) { SetFlag(forceExpand_[1], value); }
    // Places the last child first.
    bool reverseArrangement() const { return reverse_; }
    void SetReverseArrangement(bool value) { SetFlag(reverse_, value); }

protected:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void SetFlag(bool& flag, bool value);
    struct ChildSizes {
        float min, preferred, flexible;
    };
    ChildSizes GetChildSizes(const LayoutNode& child, int axis) const;

    float spacing_ = 0;
    bool childControl_[2] = {true, true};
    bool forceExpand_[2] = {true, true};
    bool reverse_ = false;
};

}  // namespace engine
