// The colours of the board's squares by state. A square's state shows by shape or mark as well
// (a hinted letter carries a dot, a coin square its coin, a found square a filled face), and the
// colours stay apart for players with red-green or blue-yellow colour blindness: the found face
// is the pack colour darkened, the hinted face a mid blue no deficiency merges with white, gold
// or the darkened pack colours.
#pragma once

#include "engine/core/Math.h"

namespace Lexilink {

struct CellPalette {
    engine::Color blank;      // the face of a square still to be found
    engine::Color hint;       // the face of a square whose letter a hint showed
    engine::Color coin;       // the coin on a square that pays one
    engine::Color letter;     // the letter on a blank or hinted face
    engine::Color hintMark;   // the dot under a hinted letter
    float foundShade = 1.0f;  // the pack colour times this is the found face
    engine::Color outline;    // the square's rim; clear for none

    engine::Color Found(engine::Color packColor) const {
        return {packColor.r * foundShade, packColor.g * foundShade, packColor.b * foundShade, 1.0f};
    }

    static const CellPalette& Standard();
    static const CellPalette& HighContrast();
    // The palette the board draws with now: high contrast or standard, as the player chose.
    static const CellPalette& Current();
    static void UseHighContrast(bool on);
};

}  // namespace Lexilink
