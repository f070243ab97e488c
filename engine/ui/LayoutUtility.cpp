#include "engine/ui/LayoutUtility.h"

#include <algorithm>

#include "engine/ui/LayoutItem.h"

namespace engine {
namespace {

// One layout value combined across the items of an element.
struct Resolved {
    float value = 0;
    int priority = 0;
    bool set = false;

    void Offer(float candidate, int candidatePriority) {
        if (candidate < 0) return;
        if (!set || candidatePriority > priority) {
            value = candidate;
            priority = candidatePriority;
            set = true;
        } else if (candidatePriority == priority && candidate > value) {
            value = candidate;
        }
    }
};

}  // namespace

LayoutSizes LayoutUtility::GetLayoutSizes(const Element& element) {
    Resolved min[2], preferred[2], flexible[2];
    LayoutSizes sizes;
    for (const auto& component : element.components()) {
        if (!component->enabled() || component->isDestroyed()) continue;
        const auto* item = dynamic_cast<const ILayoutItem*>(component.get());
        if (!item) continue;
        const int priority = item->layoutPriority();
        min[0].Offer(item->minWidth(), priority);
        min[1].Offer(item->minHeight(), priority);
        preferred[0].Offer(item->preferredWidth(), priority);
        preferred[1].Offer(item->preferredHeight(), priority);
        flexible[0].Offer(item->flexibleWidth(), priority);
        flexible[1].Offer(item->flexibleHeight(), priority);
        sizes.ignoreLayout = sizes.ignoreLayout || item->ignoreLayout();
    }
    for (int axis = 0; axis < 2; ++axis) {
        sizes.min[axis] = min[axis].value;
        sizes.preferred[axis] = std::max(min[axis].value, preferred[axis].value);
        sizes.flexible[axis] = flexible[axis].value;
    }
    return sizes;
}

}  // namespace engine
