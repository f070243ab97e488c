// A text label: UTF-8 text in a font, size, style and colour, aligned at one of nine positions
// in its rectangle, wrapped or overflowing, optionally shrunk to fit it. The drawn label is
// cached, so an unchanged label costs nothing per frame; its preferred size comes from the
// font's real metrics.
#pragma once

#include <memory>
#include <string>

#include "engine/render/Drawable.h"
#include "engine/render/FontLibrary.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutItem.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

class Text : public Graphic, public IDrawable, public ILayoutItem {
public:
    Text();
    Text(const Text& other);
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Text>(*this); }

    const std::string& text() const { return text_; }
    void SetText(std::string text);
    // A font name ("NotoSans-Bold"), a font file path, or empty for the system default.
    const std::string& font() const { return font_; }
    void SetFont(std::string font);
    float fontSize() const { return fontSize_; }
    void SetFontSize(float size);
    bool bold() const { return bold_; }
    void SetBold(bool bold);
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor alignment);
    HorizontalWrapMode horizontalOverflow() const { return horizontalOverflow_; }
    void SetHorizontalOverflow(HorizontalWrapMode mode);
    VerticalWrapMode verticalOverflow() const { return verticalOverflow_; }
    void SetVerticalOverflow(VerticalWrapMode mode);
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float spacing);
    // Best fit: a wrapping label whose text would run past its rectangle (a line wider than it,
    // or lines below it) is drawn at the largest size down to `minSize` that fits. A single
    // line taller than the rectangle is left as it is; so is a label that fits.
    bool bestFit() const { return bestFit_; }
    float bestFitMinSize() const { return bestFitMinSize_; }
    void SetBestFit(bool fit, float minSize);
    // The player's letter size: a best-fit label is drawn at its size times this scale, still
    // shrunk to its box, so it grows where its box has room and never runs past it. Labels of a
    // fixed size ignore it.
    float sizeScale() const { return sizeScale_; }
    void SetSizeScale(float scale);
    // An outline drawn round and under the glyphs, as thick as a sixteenth of the drawn size (at
    // least a pixel), so the label reads over any picture; none while its alpha is 0.
    Color outlineColor() const { return outlineColor_; }
    void SetOutline(Color color);
    // The size in pixels the label was last drawn at (after best fit), 0 before its first drawing.
    int drawnPixelSize() const { return drawnValid_ ? drawnRequest_.pixelSize : 0; }
    // The block the label draws at `pixelsPerUnit`, after best fit, in canvas units: its widest
    // line and its height. Larger than the rectangle where the text does not fit it.
    Vec2 FittedExtent(float pixelsPerUnit) const;

    // Layout sizes in canvas units: the unwrapped width, and the height at the current width.
    float preferredWidth() const override;
    float preferredHeight() const override;

    void Populate(DrawContext& context) override;

    // How often the label was drawn anew (tests and benchmarks check the cache with it).
    int rasterizeCount() const { return rasterizeCount_; }

private:
    void Changed(bool affectsLayout);
    TextRequest MakeRequest(int pixelSize, int wrapWidth, int maxHeight) const;
    int FittedPixelSize(int pixelSize, int minPixelSize, int width, int height) const;
    // The nominal size in pixels at that scale, with the player's letter size where it applies.
    int NominalPixelSize(float pixelsPerUnit) const;

    std::string text_;
    std::string font_;
    float fontSize_ = 14.0f;
    bool bold_ = false;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow_ = VerticalWrapMode::Truncate;
    float lineSpacing_ = 1.0f;
    bool bestFit_ = false;
    float bestFitMinSize_ = 1.0f;
    float sizeScale_ = 1.0f;
    Color outlineColor_ = Color(0, 0, 0, 0);

    // The drawn label, valid while the request it was made from is unchanged.
    TextRequest drawnRequest_;
    TextBlock drawnBlock_;
    std::shared_ptr<const Picture> drawn_;
    // The outline drawn under the label: the drawn glyphs grown by outlinedReach_ pixels.
    std::shared_ptr<const Picture> outlined_, outlinedFrom_;
    int outlinedReach_ = 0;
    bool drawnValid_ = false;
    bool settingsChanged_ = true;
    int rasterizeCount_ = 0;

    // The best-fit size, valid for the nominal size and rectangle (pixels) it was found for.
    int fitNominal_ = 0, fitWidth_ = 0, fitHeight_ = 0, fitPixelSize_ = 0;
    bool fitValid_ = false;

    // How far the player's letter size may grow the label in its box, for the nominal size and
    // box (pixels) it was found for.
    mutable int growthPlain_ = 0, growthHeight_ = 0, growthWidth_ = 0, growthSize_ = 0;
    mutable bool growthValid_ = false;

    // Measurements for the layout, keyed the same way.
    mutable TextRequest measuredRequest_;
    mutable TextBlock measuredBlock_;
    mutable bool measuredValid_ = false;
};

}  // namespace engine
