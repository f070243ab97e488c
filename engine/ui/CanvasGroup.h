// Opacity group: a group alpha and input flags that multiply down the tree.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Element.h"
#include "engine/render/DrawListBuilder.h"

namespace engine {

class CanvasGroup : public ComponentBase<CanvasGroup>, public IDrawScope {
public:
    float alpha() const { return alpha_; }
    void SetAlpha(float a);
    bool interactable() const { return interactable_; }
    void SetInteractable(bool v) { interactable_ = v; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool v) { blocksRaycasts_ = v; }
    // When set, groups above this one do not affect it.
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool v) { ignoreParentGroups_ = v; }

    float opacity() const override { return alpha_; }
    bool replacesParentOpacity() const override { return ignoreParentGroups_; }

    // Product of the alphas of every group on the element and its ancestors.
    static float EffectiveAlpha(const Element& element);
    // False when some group on the element or its ancestors is not interactable or does not
    // block raycasts (input passes through it).
    static bool ReceivesInput(const Element& element);

private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace engine
