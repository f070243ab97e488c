// A text that draws its letters on a circle: the first at the top, the others following
// counter-clockwise, each upright. Level rows use it to preview a level's wheel.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Text.h"

namespace engine {
class Picture;
}

namespace Lexilink {

class LevelPreviewText : public engine::Text {
public:
    float radius = 0;

    LevelPreviewText() = default;
    LevelPreviewText(const LevelPreviewText& other) : engine::Text(other), radius(other.radius) {}
    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<LevelPreviewText>(*this); }

    void SetRadius(float value);

    // Moves each character's quad (six vertices: top-left, top-right, bottom-right,
    // bottom-right, bottom-left, top-left) so its centre lies on the circle, size kept.
    static void ArrangeOnCircle(std::vector<engine::Vec2>& quadVertices, float radius);

    void Populate(engine::DrawContext& context) override;

private:
    // One drawn picture per character, kept while the text and size stay the same.
    struct Glyph {
        std::shared_ptr<const engine::Picture> picture;
        float width = 0, height = 0;  // in pixels
    };
    std::vector<Glyph> glyphs_;
    std::string glyphsText_;
    int glyphsPixelSize_ = 0;
};

}  // namespace Lexilink
