// Sizes its element to cover its parent while keeping the picture's shape: the picture fills
// the parent along one axis and overflows it, centred, along the other, so a backdrop reaches
// every edge of a screen of any shape without being stretched.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Lexilink {

class CoverParent : public engine::ComponentBase<CoverParent> {
public:
    void OnEnable() override { Fit(); }
    // The engine has no size-change callback, so the parent's size is compared once per frame.
    void LateUpdate() override;
    void Fit();

private:
    engine::Vec2 fittedParentSize_{-1, -1};
    engine::Vec2 fittedPictureSize_{-1, -1};
};

}  // namespace Lexilink
