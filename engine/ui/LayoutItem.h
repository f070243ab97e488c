// What a layout arrangement asks of a child: its minimum, preferred and flexible sizes.
// Text labels and LayoutElement components implement it; -1 means "no opinion".
#pragma once

namespace engine {

class ILayoutItem {
public:
    virtual ~ILayoutItem() = default;
    virtual float minWidth() const { return -1; }
    virtual float minHeight() const { return -1; }
    virtual float preferredWidth() const { return -1; }
    virtual float preferredHeight() const { return -1; }
    virtual float flexibleWidth() const { return -1; }
    virtual float flexibleHeight() const { return -1; }
    // Items with a higher priority win over others on the same element.
    virtual int layoutPriority() const { return 0; }
    // True when the element stays out of its parent's arrangement altogether.
    virtual bool ignoreLayout() const { return false; }
};

}  // namespace engine
