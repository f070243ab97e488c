// The game screen's wheel side: the wheel, the strip, the round controls, the extra-words
// counter, the praise ribbon and the refusal line — every part anchored to the bottom of the
// screen's content — in one block that stands where the content's shape wants it: centred at
// the bottom in portrait, grown into the right part beside the board on a wide screen
// (GameScreenLayout::WheelSideOn), again whenever the content changes size.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Lexilink {

class WheelSideKeeper : public engine::ComponentBase<WheelSideKeeper> {
public:
    // Takes in the bottom-anchored siblings once the scene's assembly has built them all.
    void Start() override;
    void LateUpdate() override;

private:
    void Gather();
    void Place();

    engine::Vec2 placedFor_{-1, -1};
};

}  // namespace Lexilink
