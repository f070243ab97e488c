// Sizes set by hand for an element inside an arrangement, overriding what its other layout
// items report; or takes the element out of the arrangement.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/LayoutItem.h"

namespace engine {

class LayoutElement : public ComponentBase<LayoutElement>, public ILayoutItem {
public:
    bool ignoreLayout() const override { return ignoreLayout_; }
    void SetIgnoreLayout(bool value);

    float minWidth() const override { return values_[kMinWidth]; }
    float minHeight() const override { return values_[kMinHeight]; }
    float preferredWidth() const override { return values_[kPreferredWidth]; }
    float preferredHeight() const override { return values_[kPreferredHeight]; }
    float flexibleWidth() const override { return values_[kFlexibleWidth]; }
    float flexibleHeight() const override { return values_[kFlexibleHeight]; }
    int layoutPriority() const override { return priority_; }

    // -1 leaves the value to the element's other items.
    void SetMinWidth(float value) { SetValue(kMinWidth, value); }
    void SetMinHeight(float value) { SetValue(kMinHeight, value); }
    void SetPreferredWidth(float value) { SetValue(kPreferredWidth, value); }
    void SetPreferredHeight(float value) { SetValue(kPreferredHeight, value); }
    void SetFlexibleWidth(float value) { SetValue(kFlexibleWidth, value); }
    void SetFlexibleHeight(float value) { SetValue(kFlexibleHeight, value); }
    void SetLayoutPriority(int priority);

    void OnEnable() override { MarkDirty(); }
    void OnDisable() override { MarkDirty(); }

private:
    enum Index { kMinWidth, kMinHeight, kPreferredWidth, kPreferredHeight, kFlexibleWidth, kFlexibleHeight };
    void SetValue(Index index, float value);
    // The element and the arrangement it sits in must both be laid out again.
    void MarkDirty();

    float values_[6] = {-1, -1, -1, -1, -1, -1};
    int priority_ = 1;
    bool ignoreLayout_ = false;
};

}  // namespace engine
