/*
 * Turns a string and its style into a cached picture and places it in the element's rectangle.
 * Setters record a change through Changed; Populate later picks a pixel size, builds a TextRequest
 * and rasterizes again when that request differs from the last one drawn. With best fit,
 * NominalPixelSize may first raise the size for the player's scale, and FittedPixelSize then
 * lowers it until the text fits. Preferred sizes take a separate path with their own cached
 * measurement, at one pixel per canvas unit and without best fit.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace engine {

Text::Text() { SetRaycastTarget(false); }

// A copy draws its own label: the cached picture belongs to the original.
Text::Text(const Text& other)
    : Graphic(other),
      IDrawable(other),
      ILayoutItem(other),
      text_(other.text_),
      font_(other.font_),
      fontSize_(other.fontSize_),
      bold_(other.bold_),
      alignment_(other.alignment_),
      horizontalOverflow_(other.horizontalOverflow_),
      verticalOverflow_(other.verticalOverflow_),
      lineSpacing_(other.lineSpacing_),
      bestFit_(other.bestFit_),
      bestFitMinSize_(other.bestFitMinSize_),
      sizeScale_(other.sizeScale_),
      outlineColor_(other.outlineColor_) {}

// The fit and growth caches are keyed by pixel sizes alone, so a new text or font must invalidate
// them here. The measurement cache needs no reset, because its key is the whole request. A label
// that is not attached has no element to notify, but its caches are still dropped.
void Text::Changed(bool affectsLayout) {
    settingsChanged_ = true;
    fitValid_ = false;
    growthValid_ = false;
    if (!attached()) return;
    element().Touch();
    if (affectsLayout) element().MarkLayoutDirty();
}

void Text::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    Changed(true);
}

void Text::SetFont(std::string font) {
    if (font == font_) return;
    font_ = std::move(font);
    Changed(true);
}

void Text::SetFontSize(float size) {
    size = std::max(size, 1.0f);
    if (size == fontSize_) return;
    fontSize_ = size;
    Changed(true);
}

void Text::SetSizeScale(float scale) {
    scale = std::clamp(scale, 0.25f, 4.0f);
    if (scale == sizeScale_) return;
    sizeScale_ = scale;
    Changed(true);
}

void Text::SetOutline(Color color) {
    if (color == outlineColor_) return;
    outlineColor_ = color;
    // The outline is no part of the text request and adds nothing to the preferred size, so
    // neither the glyphs nor the layout are redone.
    Changed(false);
}

// Gives the size best fit starts from. For font size 20, scale 1.5 and 2 pixels per unit, plain is
// 40 and scaled is 60. If the text at 40 is one line of 240 by 48 in a box of 300 by 100, height
// allows 40 * 100 / 48 = 83 and width 40 * 300 / 240 = 50, so the result is 50.
int Text::NominalPixelSize(float pixelsPerUnit) const {
    const int plain = std::max(1, static_cast<int>(std::lround(fontSize_ * pixelsPerUnit)));
    if (!bestFit_ || horizontalOverflow_ != HorizontalWrapMode::Wrap || sizeScale_ == 1.0f || !attached()) return plain;
    const int scaled = std::max(1, static_cast<int>(std::lround(fontSize_ * sizeScale_ * pixelsPerUnit)));
    // A smaller letter size needs no room check, as shrinking cannot cause an overflow that the
    // plain size did not have.
    if (scaled <= plain) return scaled;
    // Best fit leaves a single line taller than its box as it is, so a label grows only as far
    // as its lines still fit the box's height; and a label on one line stays on one line, as a
    // second line would reach where its box's neighbours expect room.
    const Rect rect = element().rect();
    // The small addition keeps float error from costing a pixel: 23.995 counts as 24, while 23.9
    // still rounds down to 23.
    const int height = std::max(1, static_cast<int>(std::floor(rect.height * pixelsPerUnit + 0.01f)));
    const int width = std::max(1, static_cast<int>(std::floor(rect.width * pixelsPerUnit + 0.01f)));
    if (!growthValid_ || growthPlain_ != plain || growthHeight_ != height || growthWidth_ != width) {
        FontLibrary& fonts = FontLibrary::Shared();
        // Wrap width 0 lays the text out unwrapped, so the lines counted below come from the
        // text's own line breaks.
        const TextBlock block = fonts.Layout(MakeRequest(plain, 0, 0));
        // The product is taken in 64 bits so that a large size times a large box cannot overflow
        // an int.
        growthSize_ = block.height > 0 ? static_cast<int>(static_cast<long long>(plain) * height / block.height) : plain;
        if (block.lines.size() <= 1 && block.width > 0)
            growthSize_ = std::min(growthSize_, static_cast<int>(static_cast<long long>(plain) * width / block.width));
        growthPlain_ = plain;
        growthHeight_ = height;
        growthWidth_ = width;
        growthValid_ = true;
    }
    // The result never drops below plain, even when the box is too small for it; shrinking is left
    // to FittedPixelSize.
    return std::max(plain, std::min(scaled, growthSize_));
}

void Text::SetBold(bool bold) {
    if (bold == bold_) return;
    bold_ = bold;
    Changed(true);
}

void Text::SetAlignment(TextAnchor alignment) {
    if (alignment == alignment_) return;
    alignment_ = alignment;
    Changed(false);
}

void Text::SetHorizontalOverflow(HorizontalWrapMode mode) {
    if (mode == horizontalOverflow_) return;
    horizontalOverflow_ = mode;
    Changed(true);
}

void Text::SetVerticalOverflow(VerticalWrapMode mode) {
    if (mode == verticalOverflow_) return;
    verticalOverflow_ = mode;
    Changed(true);
}

void Text::SetLineSpacing(float spacing) {
    if (spacing == lineSpacing_) return;
    lineSpacing_ = spacing;
    Changed(true);
}

void Text::SetBestFit(bool fit, float minSize) {
    minSize = std::max(minSize, 1.0f);
    if (fit == bestFit_ && minSize == bestFitMinSize_) return;
    bestFit_ = fit;
    bestFitMinSize_ = minSize;
    // Preferred sizes are measured at the font size whether or not best fit is on, so the layout
    // stays valid.
    Changed(false);
}

namespace {

// The words of a text (between spaces and line breaks) by paragraph.
std::vector<std::vector<std::string>> ParagraphWords(const std::string& text) {
    // There is always at least one paragraph, and a line break at the end opens an empty one,
    // since blank lines take up height too. "a b\n" gives {a, b} and {}.
    std::vector<std::vector<std::string>> paragraphs(1);
    for (size_t start = 0; start <= text.size();) {
        // Without a further separator the search returns npos, which becomes the text's end; the
        // step to end + 1 then ends the loop.
        const size_t end = std::min(text.find_first_of(" \n", start), text.size());
        if (end > start) paragraphs.back().push_back(text.substr(start, end - start));
        if (end < text.size() && text[end] == '\n') paragraphs.emplace_back();
        start = end + 1;
    }
    return paragraphs;
}

// The largest size below pixelSize that the widths measured at pixelSize, scaled to it, say
// fits: the line breaking of the real layout done on scaled word widths; minPixelSize when none.
int PredictedFit(const std::vector<std::vector<std::string>>& paragraphs, const TextBlock& nominal, int pixelSize,
                 int minPixelSize, int width, int height, const std::function<int(const std::string&)>& widthAtNominal) {
    std::vector<std::vector<int>> wordWidths;
    int widest = 0;
    for (const auto& words : paragraphs) {
        wordWidths.emplace_back();
        for (const std::string& word : words) {
            wordWidths.back().push_back(widthAtNominal(word));
            widest = std::max(widest, wordWidths.back().back());
        }
    }
    const double space = widthAtNominal(" ");
    const int fontHeight = nominal.height - static_cast<int>(nominal.lines.size() - 1) * nominal.lineAdvance;
    // Sizes are tried from large to small, so the first that passes is the largest. With a widest
    // word of 300 at size 40 and a width of 250, size 34 gives 255 and is skipped, while 33 gives
    // 247.5 and goes on to the line count.
    for (int size = pixelSize - 1; size > minPixelSize; --size) {
        const double scale = static_cast<double>(size) / pixelSize;
        if (widest * scale > width) continue;
        int lines = 0;
        for (const std::vector<int>& words : wordWidths) {
            // A paragraph takes a line even when it has no words.
            ++lines;
            double line = -1;  // no word on the line yet
            for (const int word : words) {
                if (line < 0) {
                    line = word * scale;
                } else if (line + (space + word) * scale <= width) {
                    line += (space + word) * scale;
                } else {
                    ++lines;
                    line = word * scale;
                }
            }
        }
        // A single line passes whatever its height, matching the rule in FittedPixelSize;
        // otherwise the prediction would start the search too low.
        if (lines <= 1 || ((lines - 1) * nominal.lineAdvance + fontHeight) * scale <= height) return size;
    }
    return minPixelSize;
}

}  // namespace

namespace {

// The glyphs grown by `reach` pixels every way (the glyphs and eight copies of them moved that
// far), white with the grown coverage: drawn tinted under the label, it is the label's outline.
std::shared_ptr<const Picture> Dilated(const Picture& glyphs, int reach) {
    // The margin on each side leaves room for the copies that move outward, so the outline is not
    // cut off at the picture's edge.
    const int width = glyphs.width() + 2 * reach, height = glyphs.height() + 2 * reach;
    auto grown = std::make_shared<Picture>(width, height, "Text outline");
    const PixelBuffer& source = glyphs.pixels();
    const auto alphaAt = [&](int gx, int gy) { return source[(static_cast<size_t>(gy) * glyphs.width() + gx) * 4 + 3]; };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            int coverage = 0;
            // Each loop visits -reach, 0 and reach, so reach must be at least 1: with 0 the loop
            // would not advance. Populate guarantees this.
            for (int dy = -reach; dy <= reach; dy += reach)
                for (int dx = -reach; dx <= reach; dx += reach) {
                    // Maps an output pixel back into the glyphs, less the margin. With reach 2,
                    // output column 0 looks at columns -4, -2 and 0, so it takes on the glyphs'
                    // first column.
                    const int gx = x - reach + dx, gy = y - reach + dy;
                    if (gx < 0 || gy < 0 || gx >= glyphs.width() || gy >= glyphs.height()) continue;
                    // The strongest copy wins instead of a sum, so overlapping copies keep soft
                    // edges and stay within a byte.
                    coverage = std::max<int>(coverage, alphaAt(gx, gy));
                }
            if (coverage > 0) grown->Set(x, y, {255, 255, 255, static_cast<std::uint8_t>(coverage)});
        }
    return grown;
}

}  // namespace

// The largest size from pixelSize down to minPixelSize at which the wrapped text keeps within
// width and, past its first line, within height, with no word broken across lines;
// minPixelSize when none does.
//
// Every size tried costs a layout, and the font's hinting of each glyph at that size when it is
// new, so few are tried: text widths grow almost in proportion to the size, so the measurements
// at the nominal size predict the answer, and real layouts walk from the prediction to it,
// galloping away from it and halving once the answer is bracketed.
int Text::FittedPixelSize(int pixelSize, int minPixelSize, int width, int height) const {
    if (pixelSize <= minPixelSize) return pixelSize;
    FontLibrary& fonts = FontLibrary::Shared();
    const std::vector<std::vector<std::string>> paragraphs = ParagraphWords(text_);
    // A word's width at a size, measured once.
    std::map<std::pair<int, std::string>, int> wordWidths;
    // One unwrapped request is reused for every word; just its text and size change between
    // measurements.
    TextRequest alone = MakeRequest(pixelSize, 0, 0);
    auto wordWidth = [&](const std::string& word, int size) {
        auto [it, inserted] = wordWidths.try_emplace({size, word}, 0);
        if (inserted) {
            alone.text = word;
            alone.pixelSize = size;
            it->second = fonts.Layout(alone).width;
        }
        return it->second;
    };
    // Wrapping can split a word that is too long, which leaves the block within the width, so each
    // word is also measured alone. With a single line nothing was split, and the words need no
    // check.
    auto fits = [&](int size, const TextBlock& block) {
        if (block.width > width || (block.lines.size() > 1 && block.height > height)) return false;
        if (block.lines.size() <= 1) return true;
        for (const auto& words : paragraphs)
            for (const std::string& word : words)
                if (wordWidth(word, size) > width) return false;
        return true;
    };
    const TextBlock nominal = fonts.Layout(MakeRequest(pixelSize, width, 0));
    if (fits(pixelSize, nominal)) return pixelSize;

    // minPixelSize is taken as good without a test, which is how it comes to be returned when no
    // size fits.
    int good = minPixelSize, bad = pixelSize;  // the answer lies in [good, bad - 1]
    int probe = PredictedFit(paragraphs, nominal, pixelSize, minPixelSize, width, height,
                             [&](const std::string& word) { return wordWidth(word, pixelSize); });
    bool bracketed = false, lastFitted = false;
    for (int step = 1, tries = 0; bad - good > 1; ++tries) {
        // Keeping the probe strictly between the two ends makes each try shrink the bracket, so
        // the loop ends even if the prediction is far off.
        probe = std::clamp(probe, good + 1, bad - 1);
        const bool fitted = fits(probe, fonts.Layout(MakeRequest(probe, width, 0)));
        (fitted ? good : bad) = probe;
        // Two tries in a row with different outcomes mean the answer lies between them, and
        // halving takes over.
        if (tries > 0 && fitted != lastFitted) bracketed = true;
        lastFitted = fitted;
        if (bracketed) {
            probe = good + (bad - good) / 2;
        } else {
            // With minimum 10, nominal 40 and a prediction of 30, where 32 is the answer: 30 fits,
            // 31 fits, 33 fails, then halving tries 32, which fits and leaves no gap.
            probe = fitted ? good + step : bad - step;
            step *= 2;
        }
    }
    return good;
}

TextRequest Text::MakeRequest(int pixelSize, int wrapWidth, int maxHeight) const {
    TextRequest r;
    r.text = text_;
    r.font = font_;
    r.bold = bold_;
    r.pixelSize = std::max(1, pixelSize);
    r.lineSpacing = lineSpacing_;
    r.wrapWidth = wrapWidth;
    r.maxHeight = maxHeight;
    // Relies on TextAnchor listing three columns per row: MiddleRight is 5, so its column is 5 % 3
    // = 2 and its row, in Populate, 5 / 3 = 1.
    const int column = static_cast<int>(alignment_) % 3;
    r.align = column == 0 ? TextLineAlign::Left : column == 1 ? TextLineAlign::Center : TextLineAlign::Right;
    return r;
}

float Text::preferredWidth() const {
    if (text_.empty()) return 0;
    const TextRequest request = MakeRequest(static_cast<int>(std::lround(fontSize_)), 0, 0);
    // preferredHeight uses this same slot. Its request can differ in wrap width, and then each
    // call replaces the other's measurement.
    if (!measuredValid_ || !(request == measuredRequest_)) {
        measuredRequest_ = request;
        measuredBlock_ = FontLibrary::Shared().Layout(request);
        measuredValid_ = true;
    }
    return static_cast<float>(measuredBlock_.width);
}

float Text::preferredHeight() const {
    if (text_.empty()) return 0;
    int wrap = 0;
    if (horizontalOverflow_ == HorizontalWrapMode::Wrap && attached()) {
        // The height depends on the width the element has now, so the width has to be settled
        // before this is asked. Without a width yet, the text is measured unwrapped.
        const float width = element().rect().width;
        if (width > 0) wrap = std::max(1, static_cast<int>(std::floor(width)));
    }
    const TextRequest request = MakeRequest(static_cast<int>(std::lround(fontSize_)), wrap, 0);
    if (!measuredValid_ || !(request == measuredRequest_)) {
        measuredRequest_ = request;
        measuredBlock_ = FontLibrary::Shared().Layout(request);
        measuredValid_ = true;
    }
    return static_cast<float>(measuredBlock_.height);
}

// Follows the size choice of Populate but passes no maximum height, so text that Populate would
// truncate is counted in full. The fit is not cached here: each call on a best-fit label runs the
// search again.
Vec2 Text::FittedExtent(float pixelsPerUnit) const {
    if (text_.empty() || !attached()) return {0, 0};
    const Rect rect = element().rect();
    const float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : 1.0f;
    const int wrap = horizontalOverflow_ == HorizontalWrapMode::Wrap ? std::max(1, static_cast<int>(std::floor(rect.width * ppu + 0.01f))) : 0;
    int pixelSize = NominalPixelSize(ppu);
    if (bestFit_ && horizontalOverflow_ == HorizontalWrapMode::Wrap) {
        const int height = std::max(1, static_cast<int>(std::floor(rect.height * ppu + 0.01f)));
        pixelSize = FittedPixelSize(pixelSize, std::max(1, static_cast<int>(std::lround(bestFitMinSize_ * ppu))), wrap, height);
    }
    const TextBlock block = FontLibrary::Shared().Layout(MakeRequest(pixelSize, wrap, 0));
    int widest = block.width;
    for (int width : block.lineWidths) widest = std::max(widest, width);
    return {static_cast<float>(widest) / ppu, static_cast<float>(block.height) / ppu};
}

void Text::Populate(DrawContext& context) {
    if (text_.empty() || !attached()) return;
    const Color tint = color();
    if (tint.a <= 0) return;
    const Rect rect = element().rect();
    const float ppu = context.pixelsPerUnit > 0 ? context.pixelsPerUnit : 1.0f;
    const int wrap = horizontalOverflow_ == HorizontalWrapMode::Wrap ? std::max(1, static_cast<int>(std::floor(rect.width * ppu + 0.01f))) : 0;
    const int maxHeight = verticalOverflow_ == VerticalWrapMode::Truncate ? std::max(1, static_cast<int>(std::floor(rect.height * ppu + 0.01f))) : 0;
    int pixelSize = NominalPixelSize(ppu);
    if (bestFit_ && horizontalOverflow_ == HorizontalWrapMode::Wrap) {
        const int height = std::max(1, static_cast<int>(std::floor(rect.height * ppu + 0.01f)));
        // The search costs several layouts, so its result is kept until the nominal size or the
        // box changes in pixels, or Changed clears fitValid_.
        if (!fitValid_ || fitNominal_ != pixelSize || fitWidth_ != wrap || fitHeight_ != height) {
            const int minPixelSize = std::max(1, static_cast<int>(std::lround(bestFitMinSize_ * ppu)));
            fitPixelSize_ = FittedPixelSize(pixelSize, minPixelSize, wrap, height);
            fitNominal_ = pixelSize;
            fitWidth_ = wrap;
            fitHeight_ = height;
            fitValid_ = true;
        }
        pixelSize = fitPixelSize_;
    }
    const bool sameGeometry = drawnValid_ && pixelSize == drawnRequest_.pixelSize && wrap == drawnRequest_.wrapWidth &&
                              maxHeight == drawnRequest_.maxHeight;
    // Building and comparing a whole request costs string copies; skip it while nothing changed.
    if (!sameGeometry || settingsChanged_) {
        const TextRequest request = MakeRequest(pixelSize, wrap, maxHeight);
        settingsChanged_ = false;
        // A changed setting need not change the request: going from UpperLeft to LowerLeft keeps
        // the column, so the same picture is just placed elsewhere.
        if (!drawnValid_ || !(request == drawnRequest_)) {
            FontLibrary& fonts = FontLibrary::Shared();
            drawnBlock_ = fonts.Layout(request);
            drawn_ = fonts.Rasterize(request, drawnBlock_);
            drawnRequest_ = request;
            drawnValid_ = true;
            ++rasterizeCount_;
        }
    }
    if (!drawn_) return;

    const float w = drawnBlock_.width / ppu, h = drawnBlock_.height / ppu;
    const int column = static_cast<int>(alignment_) % 3, row = static_cast<int>(alignment_) / 3;
    float x = column == 0 ? rect.xMin() : column == 1 ? rect.center().x - w * 0.5f : rect.xMax() - w;
    // The y axis points up, so the top row starts at yMax and the rectangle is later added from
    // top - h.
    float top = row == 0 ? rect.yMax() : row == 1 ? rect.center().y + h * 0.5f : rect.yMin() + h;
    // An upright label lands on whole pixels, so its glyphs are copied rather than resampled.
    const Affine2D& m = context.localToScreen;
    // No rotation or skew is present when b and c are 0; a and d are divided by below, so they
    // must not be 0.
    if (m.b == 0 && m.c == 0 && m.a != 0 && m.d != 0) {
        const Vec2 s = m.Apply({x, top});
        // The shift is found in screen pixels and divided by the scale to return to canvas units:
        // a left edge at 10.3 with scale 2 moves by -0.3 / 2 = -0.15.
        x += (std::round(s.x) - s.x) / m.a;
        top += (std::round(s.y) - s.y) / m.d;
    }
    if (outlineColor_.a > 0) {
        // A label drawn at 40 pixels gets 40 / 16 = 2.5, rounded to 3.
        const int reach = std::max(1, static_cast<int>(std::lround(drawnRequest_.pixelSize / 16.0f)));
        // outlinedFrom_ shares ownership of the picture the outline was made from, so a new
        // picture cannot reuse its address and pass for it.
        if (!outlined_ || outlinedFrom_ != drawn_ || outlinedReach_ != reach) {
            outlined_ = Dilated(*drawn_, reach);
            outlinedFrom_ = drawn_;
            outlinedReach_ = reach;
        }
        Color outline = outlineColor_;
        // The outline fades together with the label's own colour.
        outline.a *= tint.a;
        const float r = reach / ppu;
        // Added before the glyphs so that it lies beneath them, and wider by the reach on each
        // side to match the margin in Dilated.
        context.AddRect(outlined_, Rect{x - r, top - h - r, w + 2 * r, h + 2 * r}, {}, outline);
    }
    context.AddRect(drawn_, Rect{x, top - h, w, h}, {}, tint);
}

}  // namespace engine
