// What the game controller needs of the ribbon effects: a colour for each level that starts and
// a ribbon run as words are found.
#pragma once

#include <cstdint>

namespace Lexilink {

class LevelRibbons {
public:
    // Picks the ribbon colour for the level that starts.
    virtual void choose_Ribbons_Type() = 0;
    virtual void Run_Animation(int32_t ribbonId) = 0;

protected:
    ~LevelRibbons() = default;
};

}  // namespace Lexilink
