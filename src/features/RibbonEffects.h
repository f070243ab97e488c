// The praise ribbons that run across the game screen after found words.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"

namespace Lexilink {

class RibbonEffects : public engine::ComponentBase<RibbonEffects> {
public:
    // Picks the ribbon look for the level that starts.
    virtual void choose_Ribbons_Type();
    virtual void Run_Animation(int32_t ribbonId);
};

}  // namespace Lexilink
