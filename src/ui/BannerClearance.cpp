#include "ui/BannerClearance.h"

#include <algorithm>

#include "engine/core/Element.h"
#include "engine/core/Engine.h"
#include "services/AdsController.h"

namespace Lexilink {

void BannerClearance::LateUpdate() {
    engine::Element& panel = element();
    const engine::Element* area = panel.parent();
    if (!area) return;
    if (!restPosition_) {
        restPosition_ = panel.anchoredPosition();
        restScale_ = panel.localScale().x;
    }
    // The banner's height in the area's units: the area covers the screen.
    float banner = 0;
    const float areaHeight = area->rect().height;
    const engine::Engine* engine = engine::Engine::Current();
    AdsController* ads = AdsController::Instance();
    if (ads && ads->isBannerShown && engine && engine->screenHeight() > 0)
        banner = ads->BannerHeightInPixels() * areaHeight / static_cast<float>(engine->screenHeight());
    const float height = panel.size().y * restScale_;
    const float room = areaHeight - banner - 2 * margin;
    const float scale = banner > 0 && height > room && height > 0 ? restScale_ * std::max(room, 0.0f) / height : restScale_;
    panel.SetLocalScale(scale);
    // The banner stands along the bottom edge, where the game asks for it.
    panel.SetAnchoredPosition({restPosition_->x, restPosition_->y + banner / 2});
}

void BannerClearance::OnCloned(const engine::CloneMap&) { restPosition_.reset(); }

}  // namespace Lexilink
