// Shrinks its element uniformly so that it fits inside its parent; never enlarges it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Lexilink {

class ScaleToFit : public engine::ComponentBase<ScaleToFit> {
public:
    void OnEnable() override { Fit(); }
    // The engine has no size-change callback, so its own and its parent's sizes are compared
    // once per frame.
    void LateUpdate() override;
    void Fit();

private:
    engine::Vec2 fittedSize_{-1, -1};
    engine::Vec2 fittedParentSize_{-1, -1};
};

}  // namespace Lexilink
