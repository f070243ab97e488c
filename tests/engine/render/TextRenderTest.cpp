// Text labels: glyphs where the alignment puts them, the label cache, real metrics for the
// layout, and the font fallbacks.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "engine/core/Log.h"
#include "engine/render/FontLibrary.h"
#include "engine/ui/Text.h"

namespace engine::testing {
namespace {

using RenderText = RenderFixture;

// Bounds (in screen pixels) of the bright pixels of a frame; empty when there are none.
struct Bounds {
    // Starts inside out, so the first bright pixel sets all four edges through min and max. The
    // edges are inclusive: a single pixel at (7, 9) gives x0 = x1 = 7 and y0 = y1 = 9.
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    int count = 0;
    bool empty() const { return count == 0; }
};

// Looks at the red channel only, which is why AddLabel colours its text red. Glyph edges at half
// strength or less fall below the threshold, so the bounds can lie slightly inside the antialiased
// outline.
Bounds BrightPixels(const Picture& frame) {
    Bounds b;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x)
            if (frame.At(x, y).r > 128) {
                b.x0 = std::min(b.x0, x);
                b.y0 = std::min(b.y0, y);
                b.x1 = std::max(b.x1, x);
                b.y1 = std::max(b.y1, y);
                ++b.count;
            }
    return b;
}

Text& AddLabel(Element& e, const std::string& s, float size, TextAnchor anchor) {
    Text& t = e.AddComponent<Text>();
    t.SetText(s);
    t.SetFontSize(size);
    t.SetAlignment(anchor);
    t.SetColor(Color(1, 0, 0));
    return t;
}

TEST_F(RenderText, GlyphsAppearInsideTheRectangleWhereTheAlignmentPutsThem) {
    Text* label = nullptr;
    Build([&](Element& root) { label = &AddLabel(Box(root, "Label", 100, 100, 800, 400), "Ağış Ψ Жж", 60, TextAnchor::UpperLeft); });
    // The rectangle covers screen x 50..450, y 710..910.
    Bounds upperLeft = BrightPixels(*frames->CaptureFrame());
    // Must stop here when nothing was drawn: an empty Bounds has x1 = -1, which would pass the
    // upper limits below.
    ASSERT_FALSE(upperLeft.empty());
    EXPECT_GE(upperLeft.x0, 50);
    EXPECT_LT(upperLeft.x0, 60);
    EXPECT_GE(upperLeft.y0, 710);
    EXPECT_LT(upperLeft.y0, 730);
    EXPECT_LE(upperLeft.x1, 450);

    label->SetAlignment(TextAnchor::LowerRight);
    // Captures anew through frames. The fixture's At() keeps its first frame until Redraw(), so it
    // would still show the old alignment.
    Bounds lowerRight = BrightPixels(*frames->CaptureFrame());
    EXPECT_GT(lowerRight.x1, 435);
    EXPECT_LE(lowerRight.x1, 450);
    EXPECT_GT(lowerRight.y1, 890);
    EXPECT_LE(lowerRight.y1, 910);

    label->SetAlignment(TextAnchor::MiddleCenter);
    Bounds centre = BrightPixels(*frames->CaptureFrame());
    // The middle of the rectangle is x (50 + 450) / 2 = 250 and y (710 + 910) / 2 = 810. The
    // tolerance is there because the ink of the glyphs need not be centred in their line.
    EXPECT_NEAR((centre.x0 + centre.x1) / 2.0, 250, 6);
    EXPECT_NEAR((centre.y0 + centre.y1) / 2.0, 810, 8);
}

TEST_F(RenderText, WrappingBreaksLinesAndTruncationDropsWhatDoesNotFit) {
    Text* label = nullptr;
    Build([&](Element& root) {
        label = &AddLabel(Box(root, "Label", 0, 0, 400, 1000), "one two three four five six seven", 60, TextAnchor::UpperLeft);
    });
    const Bounds wrapped = BrightPixels(*frames->CaptureFrame());
    EXPECT_LE(wrapped.x1, 200);             // inside the 400-unit (200-pixel) width
    EXPECT_GT(wrapped.y1 - wrapped.y0, 60);  // several lines

    // 90 units are 45 pixels, and the 60-unit font is 30 pixels, so a second line has no room. The
    // pivot is the centre, so the box shrinks around its middle and keeps its left and right
    // edges.
    label->element().SetSizeDelta({400, 90});  // room for one line only
    const Bounds truncated = BrightPixels(*frames->CaptureFrame());
    EXPECT_LT(truncated.y1 - truncated.y0, 45);

    label->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    const Bounds overflowing = BrightPixels(*frames->CaptureFrame());
    EXPECT_GT(overflowing.x1, 200);  // one long line past the rectangle
}

// A word too long for its box (a caption in a longer language) shrinks until it fits on one line
// of the box; what fits already, on one line or several, keeps its size; the minimum size holds.
TEST_F(RenderText, BestFitShrinksOnlyWhatWouldRunOutOfItsRectangle) {
    Text* label = nullptr;
    Build([&](Element& root) {
        label = &AddLabel(Box(root, "Label", 100, 100, 400, 100), "Datenschutz-Bestimmungen", 60, TextAnchor::MiddleCenter);
        // The minimum is in canvas units like the font size: 10 units are the 5 pixels checked
        // below.
        label->SetBestFit(true, 10);
    });
    // The rectangle covers screen x 50..250, y 860..910; the nominal size is 30 pixels.
    const Bounds fitted = BrightPixels(*frames->CaptureFrame());
    ASSERT_FALSE(fitted.empty());
    EXPECT_LT(label->drawnPixelSize(), 30);
    EXPECT_GE(label->drawnPixelSize(), 5);
    EXPECT_GE(fitted.x0, 50);
    EXPECT_LE(fitted.x1, 250);
    EXPECT_GE(fitted.y0, 860);
    EXPECT_LE(fitted.y1, 910);

    // The shrunken size must not stick: each new text is fitted from the nominal size again.
    label->SetText("Klang");
    ASSERT_FALSE(BrightPixels(*frames->CaptureFrame()).empty());
    EXPECT_EQ(label->drawnPixelSize(), 30);

    label->element().SetSizeDelta({400, 400});
    label->SetText("one two three four");
    const Bounds lines = BrightPixels(*frames->CaptureFrame());
    EXPECT_EQ(label->drawnPixelSize(), 30);
    EXPECT_GT(lines.y1 - lines.y0, 45) << "wrapped over lines that fit the box";

    label->element().SetSizeDelta({400, 100});
    label->SetText("Datenschutz-Bestimmungen");
    // At a minimum of 50 units the word is still too wide, so the size stops at 25 pixels and the
    // text may run out of the box.
    label->SetBestFit(true, 50);
    ASSERT_FALSE(BrightPixels(*frames->CaptureFrame()).empty());
    EXPECT_EQ(label->drawnPixelSize(), 25);

    label->SetBestFit(false, 10);
    ASSERT_FALSE(BrightPixels(*frames->CaptureFrame()).empty());
    EXPECT_EQ(label->drawnPixelSize(), 30);
}

// The size best fit must find, by plain bisection: the largest size from nominal down to min at
// which the text wrapped at `width` keeps within it and, past its first line, within `height`,
// with no word wider than `width`; min when none does.
int BisectedFit(const std::string& text, int nominal, int min, int width, int height) {
    FontLibrary& fonts = FontLibrary::Shared();
    // Tells whether the text fits at one size. Height counts only from the second line on, so a
    // single line taller than the box still fits as long as its width does.
    auto fits = [&](int size) {
        TextRequest r;
        r.text = text;
        r.pixelSize = size;
        r.wrapWidth = width;
        const TextBlock block = fonts.Layout(r);
        if (block.width > width || (block.lines.size() > 1 && block.height > height)) return false;
        // The width check above has already measured the whole text, so no word of a single line
        // can be too wide.
        if (block.lines.size() <= 1) return true;
        for (size_t start = 0; start < text.size();) {
            // After the last separator find_first_of returns npos, which min turns into the text's
            // length. For "one two" the words are 0 to 3 and 4 to 7, then start becomes 8 and the
            // loop ends. Neighbouring separators give end == start, an empty word that is skipped.
            const size_t end = std::min(text.find_first_of(" \n", start), text.size());
            TextRequest alone = r;
            // Each word is laid out by itself with no wrap width, so its full width is compared
            // with the box rather than that of wrapped lines.
            alone.wrapWidth = 0;
            alone.text = text.substr(start, end - start);
            if (end > start && fonts.Layout(alone).width > width) return false;
            start = end + 1;
        }
        return true;
    };
    // A nominal size at or below the minimum is returned as it is, never raised to the minimum.
    if (nominal <= min || fits(nominal)) return nominal;
    // The nominal size has just failed, so the search starts one below it. The minimum itself is
    // never tried on its own account: low ends there when nothing larger fits. Bisection relies on
    // a text that fits at one size also fitting at the smaller ones.
    int low = min, high = nominal - 1;
    while (low < high) {
        // Rounds up so that the range shrinks each time. With low 16 and high 17 the middle is 17;
        // rounding down would give 16, and a fit there would leave low unchanged forever.
        const int middle = (low + high + 1) / 2;
        if (fits(middle))
            low = middle;
        else
            high = middle - 1;
    }
    return low;
}

TEST_F(RenderText, BestFitFindsTheSizeABisectionFinds) {
    Text* label = nullptr;
    // One label is reused for all 576 combinations, so a size left over from an earlier one would
    // show up as a mismatch.
    Build([&](Element& root) { label = &AddLabel(Box(root, "Label", 0, 0, 400, 100), "", 60, TextAnchor::MiddleCenter); });
    const std::vector<std::string> texts = {
        "Datenschutz-Bestimmungen", "PRIVACY POLICY", "ПОЛИТИКА КОНФИДЕНЦИАЛЬНОСТИ",
        "We keep your progress on this device and use an anonymous identifier for the game's online features.",
        "Κρατάμε την πρόοδό σου σε αυτή τη συσκευή", "GÜNLÜK ÖDÜL\nGünlük ödülünü seç!", "iiii WWWW iiii WWWW", "W"};
    int shrunk = 0, atMinimum = 0, cases = 0;
    for (const std::string& text : texts)
        for (int width : {24, 60, 110, 170, 264, 390})
            for (int height : {20, 54, 120, 170})
                for (int nominal : {23, 32, 48}) {
                    label->SetText(text);
                    // Canvas units are twice the screen pixels, so sizes given in pixels are
                    // doubled here and for the rectangle below.
                    label->SetFontSize(2.0f * nominal);
                    label->SetBestFit(true, nominal);  // half the nominal size, in pixels
                    label->element().SetSizeDelta({2.0f * width, 2.0f * height});
                    // Building the draw list is enough to bring drawnPixelSize up to date; no
                    // pixels need to be read back.
                    frames->BuildDrawList();
                    // Half of 23 is 11.5, which lround takes away from zero to 12; 32 and 48 give
                    // 16 and 24.
                    const int min = static_cast<int>(std::lround(nominal * 0.5));
                    const int expected = BisectedFit(text, nominal, min, width, height);
                    ASSERT_EQ(label->drawnPixelSize(), expected)
                        << "\"" << text << "\" at " << nominal << " px (min " << min << ") in " << width << " × " << height;
                    // The minimum is below the nominal size in every case, so atMinimum is a
                    // subset of shrunk, and their difference counts the sizes strictly in between.
                    shrunk += expected < nominal;
                    atMinimum += expected == min;
                    ++cases;
                }
    // The table reaches every branch of the search: kept, shrunk part of the way, down to the floor.
    EXPECT_GT(shrunk - atMinimum, cases / 10);
    EXPECT_GT(atMinimum, cases / 20);
    EXPECT_GT(cases - shrunk, cases / 10);
}

TEST_F(RenderText, AnUnchangedLabelIsDrawnOnceAndColourChangesReuseIt) {
    Text* label = nullptr;
    Build([&](Element& root) { label = &AddLabel(Box(root, "Label", 0, 0, 800, 200), "Score 10", 50, TextAnchor::MiddleLeft); });
    engine.Advance(0.2);
    EXPECT_EQ(label->rasterizeCount(), 1);
    label->SetColor(Color(0, 1, 0));
    // Neither a new colour nor setting the same string again may cause another rasterization; only
    // the different text below raises the count to 2.
    label->SetText("Score 10");
    engine.Advance(0.1);
    EXPECT_EQ(label->rasterizeCount(), 1);
    label->SetText("Score 11");
    engine.Advance(0.1);
    EXPECT_EQ(label->rasterizeCount(), 2);
}

TEST_F(RenderText, PreferredSizeFollowsTheFont) {
    Text* label = nullptr;
    Build([&](Element& root) { label = &Box(root, "Label", 0, 0, 1000, 100).AddComponent<Text>(); });
    Text& t = *label;
    Element& e = t.element();
    t.SetFontSize(40);
    t.SetText("iiii");
    const float narrow = t.preferredWidth();
    t.SetText("WWWW");
    const float wide = t.preferredWidth();
    EXPECT_GT(narrow, 0);
    EXPECT_GT(wide, narrow * 2);
    const float oneLine = t.preferredHeight();
    EXPECT_GT(oneLine, 40 * 0.9f);
    EXPECT_LT(oneLine, 40 * 1.6f);

    t.SetText("WWWW\nWWWW");
    // The tolerance of half a line allows for line spacing that differs from the height of a
    // single line.
    EXPECT_NEAR(t.preferredHeight(), 2 * oneLine, oneLine * 0.5f);
    EXPECT_NEAR(t.preferredWidth(), wide, 1);

    // Wrapped at a width that fits one word, three words take three lines.
    t.SetText("WWWW WWWW WWWW");
    e.SetSizeDelta({wide + 10, 100});
    EXPECT_GT(t.preferredHeight(), 2.5f * oneLine);
    t.SetFontSize(80);
    // The rectangle is only wide + 10 units across, so this passes only if the preferred width
    // isn't limited by it.
    EXPECT_GT(t.preferredWidth(), 2 * wide);
}

class FontFallback : public ::testing::Test {
protected:
    // The library is shared by the whole process, so directories changed by one test would
    // otherwise carry over into later ones. TearDown also runs after a failed assertion has ended
    // the test body.
    void TearDown() override {
        FontLibrary& fonts = FontLibrary::Shared();
        fonts.SetSearchDirectories(saved);
    }
    // Initialised when the fixture is constructed, before the test body can change the
    // directories.
    std::vector<std::string> saved = FontLibrary::Shared().searchDirectories();
};

TEST_F(FontFallback, AnUnknownFontNamesItselfAndFallsBackToTheDefault) {
    LogCapture log;
    FontLibrary& fonts = FontLibrary::Shared();
    const std::string path = fonts.Resolve("/no/such/font.ttf", false);
    EXPECT_EQ(path, fonts.DefaultFontPath(false));
    EXPECT_FALSE(path.empty());
    EXPECT_TRUE(log.Contains("/no/such/font.ttf", LogLevel::Error));
    // Asking for the same missing font again must not log a second error, or a label using it
    // could flood the log.
    fonts.Resolve("/no/such/font.ttf", false);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);

    TextRequest request;
    request.text = "Hello";
    request.font = "/no/such/font.ttf";
    request.pixelSize = 30;
    EXPECT_GT(fonts.Layout(request).width, 0);
}

TEST_F(FontFallback, BoldPicksTheBoldFace) {
    FontLibrary& fonts = FontLibrary::Shared();
    EXPECT_NE(fonts.DefaultFontPath(true), fonts.DefaultFontPath(false));
    EXPECT_NE(fonts.DefaultFontPath(true).find("Bold"), std::string::npos);
}

TEST_F(FontFallback, NoSystemFontNamesThePackagesAndDrawsNothing) {
    const auto empty = std::filesystem::temp_directory_path() / "lexilink-no-fonts";
    std::filesystem::create_directories(empty);
    FontLibrary& fonts = FontLibrary::Shared();
    // Set before the log capture starts, so the count at the end covers only what Layout and
    // Rasterize report.
    fonts.SetSearchDirectories({empty.string()});
    LogCapture log;
    TextRequest request;
    request.text = "Hello";
    const TextBlock block = fonts.Layout(request);
    EXPECT_FALSE(block.fontFound);
    EXPECT_EQ(block.width, 0);
    // Rasterize must accept the block of a failed layout and return null rather than an empty
    // picture.
    EXPECT_EQ(fonts.Rasterize(request, block), nullptr);
    EXPECT_TRUE(log.Contains("fonts-noto-core", LogLevel::Error));
    EXPECT_TRUE(log.Contains("fonts-dejavu-core", LogLevel::Error));
    fonts.Layout(request);
    // Both package names were found above, so a count of 1 after two layouts means that one
    // message names them both and isn't repeated.
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

}  // namespace
}  // namespace engine::testing
