// Keeps a popup's panel clear of the banner advert along the screen's bottom edge: while a banner is
// shown, the panel stands in the middle of the room the banner leaves, shrunk when it would not
// fit there (a wide window's banner takes a fifth of its height).
#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Lexilink {

class BannerClearance : public engine::ComponentBase<BannerClearance> {
public:
    // Canvas units kept free between the panel and the banner, and at the opposite edge.
    float margin = 20;

    void LateUpdate() override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    // Where the builder put the panel and at what scale, without a banner.
    std::optional<engine::Vec2> restPosition_;
    float restScale_ = 1;
};

}  // namespace Lexilink
