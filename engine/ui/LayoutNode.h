// What the layout pass remembers about one element of a layout chain: which of its components
// take part in layout (found once, looked for again only when its components change), and the
// inputs it had at the last layout.
#pragma once

#include <typeinfo>
#include <vector>

#include "engine/core/Element.h"
#include "engine/ui/LayoutUtility.h"

namespace engine {

class ILayoutItem;
class LayoutController;
class LayoutGroup;

class LayoutNode {
public:
    explicit LayoutNode(Element* element = nullptr) : element_(element) {}

    Element* element() const { return element_; }
    // Looks at the element's components again when they changed; true when they did.
    bool Refresh();

    // The combined sizes of the enabled layout items (see LayoutUtility::GetLayoutSizes).
    LayoutSizes Sizes() const;
    bool IgnoresLayout() const;
    // The first enabled arrangement on the element, or nullptr.
    LayoutGroup* group() const;
    LayoutController* firstController() const;
    template <typename Fn>
    void ForEachController(Fn&& fn) const {
        for (const Entry& entry : entries_)
            if (entry.controller && Live(*entry.component)) fn(*entry.controller);
    }

    // Inputs of the element's layout as they were after the last layout.
    struct Inputs {
        Vec2 size;
        Vec2 pivot;
        LayoutSizes sizes;
        bool operator==(const Inputs& other) const;
    };
    Inputs CurrentInputs() const { return {element_->size(), element_->pivot(), Sizes()}; }
    Inputs recorded;
    bool hasRecord = false;

    // Sizes read once per axis pass by the arrangement that places this element.
    LayoutSizes sizes;

private:
    struct Entry {
        const Component* component;
        const std::type_info* type;
        const ILayoutItem* item;
        LayoutGroup* group;
        LayoutController* controller;
    };
    static bool Live(const Component& component) { return component.enabled() && !component.isDestroyed(); }

    Element* element_;
    std::vector<Entry> entries_;
};

}  // namespace engine
