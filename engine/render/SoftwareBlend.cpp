/*
 * Fills and copies RGBA pixels with integer arithmetic, one byte per channel. Both operations
 * first cut their rectangle to the clip and the target's bounds, so the row pointers formed
 * afterwards need no per-pixel checks. Every division rounds down, and the order of the divisions
 * decides the resulting bytes.
 */
#include "engine/render/SoftwareBlend.h"

#include <algorithm>

namespace engine {

namespace {

// Exact v / 255 for v up to 255 * 255, as SDL divides; the compiler makes it a multiply.
inline unsigned Div255(unsigned v) { return v / 255u; }

}  // namespace

PixelRect PixelRect::Intersect(const PixelRect& o) const {
    // Right and bottom edges are exclusive. Spans 0 to 10 and 20 to 25 give x0 = 20 and x1 = 10,
    // which the clamp below turns into width 0.
    const int x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    const int x1 = std::min(x + width, o.x + o.width), y1 = std::min(y + height, o.y + o.height);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void BlendFill(const PixelRows& target, const PixelRect& area, const PixelRect& clip, Rgba8 color) {
    const PixelRect r = area.Intersect(clip).Intersect({0, 0, target.width, target.height});
    if (r.empty()) return;
    const unsigned a = color.a, keep = 255u - a;
    // The colour is the same for every pixel, so it is premultiplied once, outside the loops. Red
    // 200 at alpha 128 gives 100; over a 50 the result is 127 * 50 / 255 = 24, plus 100 = 124. The
    // two parts cannot exceed keep + a = 255, so the byte never wraps.
    const unsigned red = Div255(color.r * a), green = Div255(color.g * a), blue = Div255(color.b * a);
    for (int y = r.y; y < r.y + r.height; ++y) {
        std::uint8_t* p = target.pixels + static_cast<size_t>(y) * static_cast<size_t>(target.pitch) + static_cast<size_t>(r.x) * 4;
        for (int x = 0; x < r.width; ++x, p += 4) {
            p[0] = static_cast<std::uint8_t>(Div255(keep * p[0]) + red);
            p[1] = static_cast<std::uint8_t>(Div255(keep * p[1]) + green);
            p[2] = static_cast<std::uint8_t>(Div255(keep * p[2]) + blue);
            p[3] = static_cast<std::uint8_t>(Div255(keep * p[3]) + a);
        }
    }
}

void ModulatedCopy(const PixelRows& target, int atX, int atY, const PixelRect& clip, const PixelRows& source, Rgba8 modulate,
                   bool blend) {
    const PixelRect r =
        PixelRect{atX, atY, source.width, source.height}.Intersect(clip).Intersect({0, 0, target.width, target.height});
    if (r.empty()) return;
    const unsigned mr = modulate.r, mg = modulate.g, mb = modulate.b, ma = modulate.a;
    for (int y = r.y; y < r.y + r.height; ++y) {
        std::uint8_t* d = target.pixels + static_cast<size_t>(y) * static_cast<size_t>(target.pitch) + static_cast<size_t>(r.x) * 4;
        // Clipping may have moved r past the picture's corner, so the source starts at the same
        // offset: with atX = -3 and r.x = 0, reading begins at column 3.
        const std::uint8_t* s = source.pixels + static_cast<size_t>(y - atY) * static_cast<size_t>(source.pitch) +
                                static_cast<size_t>(r.x - atX) * 4;
        for (int x = 0; x < r.width; ++x, d += 4, s += 4) {
            // A modulation by 255 and a premultiplication by 255 leave a channel as it is, so
            // they are applied whatever the flags SDL would have set.
            unsigned sr = Div255(s[0] * mr), sg = Div255(s[1] * mg), sb = Div255(s[2] * mb);
            const unsigned sa = Div255(s[3] * ma);
            // Without blending the colour is stored unmultiplied by alpha, and the target's alpha
            // is replaced too.
            if (!blend) {
                d[0] = static_cast<std::uint8_t>(sr);
                d[1] = static_cast<std::uint8_t>(sg);
                d[2] = static_cast<std::uint8_t>(sb);
                d[3] = static_cast<std::uint8_t>(sa);
                continue;
            }
            // Kept apart from the tint's division because each rounds down: 199 tinted by 128
            // gives 99, then 49 at alpha 128, where one combined division would give 50.
            sr = Div255(sr * sa);
            sg = Div255(sg * sa);
            sb = Div255(sb * sa);
            const unsigned keep = 255u - sa;
            d[0] = static_cast<std::uint8_t>(sr + Div255(keep * d[0]));
            d[1] = static_cast<std::uint8_t>(sg + Div255(keep * d[1]));
            d[2] = static_cast<std::uint8_t>(sb + Div255(keep * d[2]));
            d[3] = static_cast<std::uint8_t>(sa + Div255(keep * d[3]));
        }
    }
}

}  // namespace engine
