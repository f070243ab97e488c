#include "engine/ui/CanvasGroup.h"

#include <algorithm>

namespace engine {

void CanvasGroup::SetAlpha(float a) {
    a = std::clamp(a, 0.0f, 1.0f);
    if (a == alpha_) return;
    alpha_ = a;
    if (attached()) element().Touch();
}

// The alpha that is drawn: the draw-list builder's rule, so what the driver and the tests call
// showing is what the frame shows.
float CanvasGroup::EffectiveAlpha(const Element& element) { return DrawListBuilder::OpacityOf(element); }

// Disabled groups have no effect; a group that ignores parent groups ends the walk up.
bool CanvasGroup::ReceivesInput(const Element& element) {
    for (const Element* e = &element; e; e = e->parent()) {
        bool stop = false;
        for (const auto& component : e->components()) {
            auto* group = dynamic_cast<const CanvasGroup*>(component.get());
            if (!group || group->isDestroyed() || !group->enabled()) continue;
            if (!group->interactable_ || !group->blocksRaycasts_) return false;
            stop = stop || group->ignoreParentGroups_;
        }
        if (stop) break;
    }
    return true;
}

}  // namespace engine
