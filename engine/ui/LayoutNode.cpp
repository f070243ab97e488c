/*
 * Keeps a list of the components on an element that matter to layout and answers the layout pass
 * from it. Refresh fills the entries that the other queries walk, so it has to run before them and
 * again after components are added or removed. The queries ask Live at call time, so enabling or
 * disabling a component takes effect without another Refresh. Sizes merges what the items ask for,
 * and Inputs compares such a result, with size and pivot, to an earlier one.
 */
#include "engine/ui/LayoutNode.h"

#include <algorithm>

#include "engine/ui/LayoutController.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutItem.h"

namespace engine {

// The dynamic casts run only when the list differs. Entries keep the component order, which
// decides what group() and firstController() return, so a reordering counts as a change too. A new
// node on an element without components returns false.
bool LayoutNode::Refresh() {
    const auto& components = element_->components();
    bool same = components.size() == entries_.size();
    for (size_t i = 0; same && i < components.size(); ++i) {
        const Component* component = components[i].get();
        // The type is compared too: a new component may reuse a destroyed one's address.
        same = entries_[i].component == component && entries_[i].type == &typeid(*component);
    }
    if (same) return false;
    entries_.clear();
    for (const auto& owned : components) {
        Component* component = owned.get();
        entries_.push_back({component, &typeid(*component), dynamic_cast<const ILayoutItem*>(component),
                            dynamic_cast<LayoutGroup*>(component), dynamic_cast<LayoutController*>(component)});
    }
    return true;
}

LayoutSizes LayoutNode::Sizes() const {
    struct Resolved {
        float value = 0;
        int priority = 0;
        bool set = false;
        void Offer(float candidate, int candidatePriority) {
            // A negative value means no opinion and is dropped whatever its priority.
            if (candidate < 0) return;
            // Priority 1 asking for 80 beats priority 0 asking for 120; at equal priority 120
            // wins, in either order. The set flag lets a first offer with a priority below 0
            // count.
            if (!set || candidatePriority > priority) {
                value = candidate;
                priority = candidatePriority;
                set = true;
            } else if (candidatePriority == priority && candidate > value) {
                value = candidate;
            }
        }
    } min[2], preferred[2], flexible[2];
    LayoutSizes result;
    for (const Entry& entry : entries_) {
        if (!entry.item || !Live(*entry.component)) continue;
        const ILayoutItem& item = *entry.item;
        const int priority = item.layoutPriority();
        min[0].Offer(item.minWidth(), priority);
        min[1].Offer(item.minHeight(), priority);
        preferred[0].Offer(item.preferredWidth(), priority);
        preferred[1].Offer(item.preferredHeight(), priority);
        flexible[0].Offer(item.flexibleWidth(), priority);
        flexible[1].Offer(item.flexibleHeight(), priority);
        result.ignoreLayout = result.ignoreLayout || item.ignoreLayout();
    }
    for (int axis = 0; axis < 2; ++axis) {
        result.min[axis] = min[axis].value;
        // Raised only after merging, because the two values can come from different items: min 50
        // with preferred 30 gives 50.
        result.preferred[axis] = std::max(min[axis].value, preferred[axis].value);
        result.flexible[axis] = flexible[axis].value;
    }
    return result;
}

bool LayoutNode::IgnoresLayout() const {
    for (const Entry& entry : entries_)
        if (entry.item && Live(*entry.component) && entry.item->ignoreLayout()) return true;
    return false;
}

LayoutGroup* LayoutNode::group() const {
    for (const Entry& entry : entries_)
        if (entry.group && Live(*entry.component)) return entry.group;
    return nullptr;
}

LayoutController* LayoutNode::firstController() const {
    for (const Entry& entry : entries_)
        if (entry.controller && Live(*entry.component)) return entry.controller;
    return nullptr;
}

bool LayoutNode::Inputs::operator==(const Inputs& other) const {
    if (!(size == other.size) || !(pivot == other.pivot) || sizes.ignoreLayout != other.sizes.ignoreLayout)
        return false;
    for (int axis = 0; axis < 2; ++axis)
        if (sizes.min[axis] != other.sizes.min[axis] || sizes.preferred[axis] != other.sizes.preferred[axis] ||
            sizes.flexible[axis] != other.sizes.flexible[axis])
            return false;
    return true;
}

}  // namespace engine
