// On an element scaled up as a whole (a panel grown for a larger screen): the text below it is
// drawn at the pixel size it shows, not at the canvas's and then stretched, so it stays sharp.
// Meant for a scale that changes with the screen's shape, not for one that is animated: each
// new scale draws the text again.
#pragma once

#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/Element.h"
#include "engine/render/DrawListBuilder.h"

namespace engine {

class CrispScale : public ComponentBase<CrispScale>, public IDrawScope {
public:
    float textScale() const override {
        const float scale = std::fabs(element().localScale().x);
        return scale > 0 ? scale : 1.0f;
    }
};

}  // namespace engine
