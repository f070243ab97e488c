// Blending into an RGBA pixel buffer with the arithmetic of SDL's software renderer, for the
// draws that SDL itself sends through its generic per-pixel blitter (a tinted or faded picture,
// a translucent fill): the same bytes come out, several times faster.
#pragma once

#include <cstdint>

#include "engine/render/Picture.h"

namespace engine {

// A rectangle of pixels; also used for a clip.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool empty() const { return width <= 0 || height <= 0; }
    PixelRect Intersect(const PixelRect& o) const;
};

// Rows of RGBA pixels that a blend writes into or reads from.
struct PixelRows {
    std::uint8_t* pixels = nullptr;
    int width = 0, height = 0;
    int pitch = 0;  // bytes from one row to the next
};

// A fill of `area` (clipped to `clip`) in `color` over what is there, as SDL's software renderer
// blends a fill: the colour premultiplied by its alpha, the destination kept by 255 − alpha.
void BlendFill(const PixelRows& target, const PixelRect& area, const PixelRect& clip, Rgba8 color);

// Copies `source` (the picture already at its drawn size) to `at` (its top-left corner),
// clipped to `clip`, each pixel multiplied by `modulate` and, with `blend`, blended over what
// is there: SDL's arithmetic for a tinted or faded copy.
void ModulatedCopy(const PixelRows& target, int atX, int atY, const PixelRect& clip, const PixelRows& source, Rgba8 modulate,
                   bool blend);

}  // namespace engine
