/*
 * Turns its element into a centred column: Start moves the siblings inside it and calls Fit, and
 * LateUpdate calls Fit again when the parent's width differs from the last one fitted.
 */
#include "ui/ReadableColumn.h"

#include <algorithm>
#include <vector>

#include "engine/core/Element.h"

namespace Lexilink {

void ReadableColumn::Start() {
    engine::Element& self = element();
    engine::Element* screen = self.parent();
    if (!screen) return;
    // Collected before any move, since reparenting changes the child list this loop indexes.
    std::vector<engine::Element*> parts;
    for (size_t i = 0; i < screen->childCount(); ++i)
        if (screen->child(i) != &self) parts.push_back(screen->child(i));
    self.SetAsFirstSibling();
    // Local layouts are kept: a part anchored to the screen's edge now keeps to the column's.
    for (engine::Element* part : parts) part->SetParent(&self, false);
    Fit();
}

void ReadableColumn::LateUpdate() {
    const engine::Element* screen = element().parent();
    if (screen && screen->size().x != fittedFor_) Fit();
}

void ReadableColumn::Fit() {
    engine::Element& self = element();
    const engine::Element* screen = self.parent();
    if (!screen) return;
    fittedFor_ = screen->size().x;
    self.SetAnchors({0.5f, 0}, {0.5f, 1});
    self.SetPivot({0.5f, 0.5f});
    self.SetAnchoredPosition({0, 0});
    // With width 1080, a parent 1920 wide gives 1080 and one 800 wide gives 800.
    self.SetSizeDelta({std::min(width, fittedFor_), 0});
}

}  // namespace Lexilink
