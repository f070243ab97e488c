/*
 * Draws a text's characters around a circle. Populate rasterizes each character by itself, keeps
 * the pictures for later draws, lays their quads in a row and has ArrangeOnCircle move them into
 * place. The pictures are rebuilt when the text or pixel size changes, while the radius and colour
 * are applied on each draw and need no new ones.
 */
#include "ui/LevelPreviewText.h"

#include <cmath>

#include "engine/core/Element.h"
#include "engine/platform/Unicode.h"
#include "engine/render/Drawable.h"
#include "engine/render/FontLibrary.h"

namespace Lexilink {

void LevelPreviewText::SetRadius(float value) {
    if (value == radius) return;
    radius = value;
    // The radius is stored even when the text has no element yet; there is then nothing to touch.
    if (attached()) element().Touch();
}

void LevelPreviewText::ArrangeOnCircle(std::vector<engine::Vec2>& quadVertices, float radius) {
    const size_t count = quadVertices.size() / 6;
    if (count == 0) return;
    for (size_t c = 0; c < count; ++c) {
        engine::Vec2* quad = &quadVertices[c * 6];
        // The size is measured before any corner is overwritten, since the new corners are built
        // from it.
        const float halfWidth = std::fabs(quad[0].x - quad[1].x) / 2;
        const float halfHeight = std::fabs(quad[0].y - quad[2].y) / 2;
        // Characters share the full turn equally, and the minus on the sine makes them run
        // counter-clockwise. With four characters and radius 10 the centres are (0, 10), (-10, 0),
        // (0, -10) and (10, 0).
        const double theta = static_cast<double>(c) * 360.0 / static_cast<double>(count) * (M_PI / 180.0);
        const engine::Vec2 centre{static_cast<float>(-std::sin(theta)) * radius,
                                  static_cast<float>(std::cos(theta)) * radius};
        const engine::Vec2 topLeft{centre.x - halfWidth, centre.y + halfHeight};
        const engine::Vec2 topRight{centre.x + halfWidth, centre.y + halfHeight};
        const engine::Vec2 bottomRight{centre.x + halfWidth, centre.y - halfHeight};
        const engine::Vec2 bottomLeft{centre.x - halfWidth, centre.y - halfHeight};
        quad[0] = topLeft;
        quad[1] = topRight;
        quad[2] = bottomRight;
        quad[3] = bottomRight;
        quad[4] = bottomLeft;
        quad[5] = topLeft;
    }
}

void LevelPreviewText::Populate(engine::DrawContext& context) {
    if (text().empty() || !attached()) return;
    const engine::Color tint = color();
    if (tint.a <= 0) return;
    const float ppu = context.pixelsPerUnit > 0 ? context.pixelsPerUnit : 1.0f;
    // Rasterized at screen resolution: font size 20 at 1.5 pixels per unit gives 30 pixels. The
    // lower bound of 1 keeps a tiny text from asking for size zero.
    const int pixelSize = std::max(1, static_cast<int>(std::lround(fontSize() * ppu)));
    if (glyphsText_ != text() || glyphsPixelSize_ != pixelSize) {
        glyphs_.clear();
        engine::FontLibrary& fonts = engine::FontLibrary::Shared();
        // Split by code point rather than byte, so a letter stored as several UTF-8 bytes stays
        // whole.
        for (const std::string& character : engine::Unicode::SplitCodePoints(text())) {
            engine::TextRequest request;
            request.text = character;
            request.font = font();
            request.bold = bold();
            request.pixelSize = pixelSize;
            const engine::TextBlock block = fonts.Layout(request);
            glyphs_.push_back({fonts.Rasterize(request, block), static_cast<float>(block.width),
                               static_cast<float>(block.height)});
        }
        glyphsText_ = text();
        glyphsPixelSize_ = pixelSize;
    }

    // Quads laid out in a row as a plain text would have them, then moved onto the circle.
    std::vector<engine::Vec2> quads;
    quads.reserve(glyphs_.size() * 6);
    float x = 0;
    for (const Glyph& glyph : glyphs_) {
        // Back from pixels to layout units: a glyph 30 pixels wide at 1.5 pixels per unit takes
        // 20.
        const float w = glyph.width / ppu, h = glyph.height / ppu;
        quads.insert(quads.end(), {{x, h}, {x + w, h}, {x + w, 0}, {x + w, 0}, {x, 0}, {x, h}});
        x += w;
    }
    ArrangeOnCircle(quads, radius);
    for (size_t c = 0; c < glyphs_.size(); ++c) {
        // A character without a picture is not drawn but keeps its place on the circle, so the
        // others do not shift.
        if (!glyphs_[c].picture) continue;
        const engine::Vec2 topLeft = quads[c * 6], bottomRight = quads[c * 6 + 2];
        context.AddRect(glyphs_[c].picture,
                        engine::Rect{topLeft.x, bottomRight.y, bottomRight.x - topLeft.x, topLeft.y - bottomRight.y},
                        {}, tint);
    }
}

}  // namespace Lexilink
