/*
 * Holds two fixed palettes and one process-wide flag that picks between them; Current reads the
 * flag on each call, so a switch shows only once the caller asks again.
 */
#include "board/CellPalette.h"

namespace Lexilink {

namespace {
bool highContrastInUse = false;
}

const CellPalette& CellPalette::Standard() {
    // Values go by position and must follow the field order in the struct. With foundShade 0.6, a
    // pack red of 1.0 becomes 0.6.
    static const CellPalette palette{engine::Color::FromRgb(0xFFFFFF),
                                     engine::Color::FromRgb(0x8FB8EE),
                                     engine::Color::FromRgb(0xF7B52C),
                                     engine::Color::FromRgb(0x2E3A59),
                                     engine::Color::FromRgb(0x2E3A59),
                                     0.6f,
                                     engine::Color::Clear()};
    return palette;
}

const CellPalette& CellPalette::HighContrast() {
    static const CellPalette palette{engine::Color::FromRgb(0xFFFFFF),
                                     engine::Color::FromRgb(0x8FB8EE),
                                     engine::Color::FromRgb(0xFFC21A),
                                     engine::Color::FromRgb(0x000000),
                                     engine::Color::FromRgb(0x000000),
                                     0.5f,
                                     engine::Color::FromRgb(0x000000)};
    return palette;
}

// A reference kept from an earlier call still points to the palette chosen then.
const CellPalette& CellPalette::Current() { return highContrastInUse ? HighContrast() : Standard(); }

void CellPalette::UseHighContrast(bool on) { highContrastInUse = on; }

}  // namespace Lexilink
