#include "scenes/WheelSide.h"

#include <vector>

#include "engine/core/Element.h"
#include "scenes/GameScreenLayout.h"

namespace Lexilink {

void WheelSideKeeper::Start() {
    Gather();
    Place();
}

void WheelSideKeeper::LateUpdate() {
    const engine::Element* content = element().parent();
    if (content && content->size() != placedFor_) Place();
}

void WheelSideKeeper::Gather() {
    engine::Element& self = element();
    engine::Element* content = self.parent();
    if (!content) return;
    std::vector<engine::Element*> parts;
    for (size_t i = 0; i < content->childCount(); ++i) {
        engine::Element* child = content->child(i);
        if (child == &self) continue;
        const engine::Vec2 min = child->anchorMin(), max = child->anchorMax();
        if (min.y == 0 && max.y == 0 && min.x == max.x) parts.push_back(child);
    }
    if (parts.empty()) return;
    // The block draws where its first part did, so what drew over the parts still does.
    self.SetSiblingIndex(parts.front()->GetSiblingIndex());
    // Kept local layouts: a part anchored to the content's bottom centre, or its left or right
    // corner, now stands at the same place of the block, which in portrait is the design's
    // width centred at the bottom.
    for (engine::Element* part : parts) part->SetParent(&self, false);
}

void WheelSideKeeper::Place() {
    engine::Element& self = element();
    const engine::Element* content = self.parent();
    if (!content) return;
    const engine::Vec2 size = content->size();
    const GameScreenLayout::WheelSidePlace place = GameScreenLayout::WheelSideOn(size.x, size.y);
    self.SetAnchors({0, 0}, {0, 0});
    self.SetPivot({0.5f, 0});
    self.SetSizeDelta({GameScreenLayout::kWheelSideWidth, GameScreenLayout::kWheelSideHeight});
    self.SetAnchoredPosition({place.centreX, place.bottom});
    self.SetLocalScale({place.scale, place.scale, 1.0f});
    placedFor_ = size;
}

}  // namespace Lexilink
