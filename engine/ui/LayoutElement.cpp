/*
 * Stores hand-set layout sizes and, when one really changes, marks both the element and its parent
 * for layout.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/core/Element.h"

namespace engine {

void LayoutElement::SetIgnoreLayout(bool value) {
    if (value == ignoreLayout_) return;
    ignoreLayout_ = value;
    MarkDirty();
}

void LayoutElement::SetValue(Index index, float value) {
    if (value == values_[index]) return;
    values_[index] = value;
    MarkDirty();
}

void LayoutElement::SetLayoutPriority(int priority) {
    if (priority == priority_) return;
    priority_ = priority;
    MarkDirty();
}

void LayoutElement::MarkDirty() {
    // Values set before attachment are just stored; OnEnable marks the layout later.
    if (!attached()) return;
    element().MarkLayoutDirty();
    if (Element* parent = element().parent()) parent->MarkLayoutDirty();
}

}  // namespace engine
