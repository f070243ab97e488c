// The font library's open fonts: every size of a font comes from one reading and one opening of its
// file, a font draws the same at a size whatever it drew before, and one read and opened in the
// background draws what one opened on first use draws.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/FontLibrary.h"

namespace engine::testing {
namespace {

TextRequest Request(const std::string& text, int pixelSize) {
    TextRequest r;
    r.text = text;
    r.bold = true;
    r.pixelSize = pixelSize;
    return r;
}

// The glyphs of a request drawn by `fonts`, as pixels.
PixelBuffer Drawn(FontLibrary& fonts, const TextRequest& request) {
    const TextBlock block = fonts.Layout(request);
    std::shared_ptr<Picture> picture = fonts.Rasterize(request, block);
    return picture ? picture->pixels() : PixelBuffer{};
}

TEST(FontLibraryFiles, EverySizeOfAFontComesFromOneReadingOfItsFileAndOneOpening) {
    FontLibrary fonts;
    for (int size : {12, 21, 30, 44, 30}) EXPECT_GT(fonts.Layout(Request("Günlük ödül", size)).width, 0);
    EXPECT_EQ(fonts.fontFilesRead(), 1);
    EXPECT_EQ(fonts.fontsOpened(), 1);
    fonts.Layout([] { TextRequest r = Request("regular", 30); r.bold = false; return r; }());
    EXPECT_EQ(fonts.fontFilesRead(), 2) << "the regular face is a file of its own";
    EXPECT_EQ(fonts.fontsOpened(), 2);
}

// One font is set to every size in turn: what it draws at a size must not depend on the sizes it
// drew before, nor on whether it was opened again since.
TEST(FontLibraryFiles, AFontDrawsTheSamePixelsAtASizeWhateverItDrewBefore) {
    const std::vector<TextRequest> requests = {Request("ПОЛИТИКА КОНФИДЕНЦИАЛЬНОСТИ", 19), Request("Κρατάμε την πρόοδό", 23),
                                               Request("WAVE fi AV 0123456789", 44), Request("WAVE fi AV 0123456789", 12),
                                               [] { TextRequest r = Request("one two three four five", 21); r.wrapWidth = 90; return r; }()};
    std::vector<PixelBuffer> alone;
    for (const TextRequest& r : requests) {
        FontLibrary own;
        alone.push_back(Drawn(own, r));
        ASSERT_FALSE(alone.back().empty()) << r.text;
    }
    FontLibrary fonts;
    for (int pass = 0; pass < 3; ++pass) {
        for (size_t k = 0; k < requests.size(); ++k) {
            const size_t i = pass == 1 ? requests.size() - 1 - k : k;
            EXPECT_EQ(Drawn(fonts, requests[i]), alone[i]) << requests[i].text << " at " << requests[i].pixelSize << ", pass " << pass;
        }
        if (pass == 1) fonts.CloseFonts();  // the files are read anew too
    }
    EXPECT_EQ(fonts.fontFilesRead(), 2);
    EXPECT_EQ(fonts.fontsOpened(), 2);
}

TEST(FontLibraryFiles, AFontOpenedInTheBackgroundDrawsWhatOneOpenedOnFirstUseDraws) {
    const std::vector<TextRequest> requests = {Request("DAILY PUZZLE 700", 44), Request("Ежедневный бонус", 21),
                                               [] { TextRequest r = Request("regular Günlük ödül", 30); r.bold = false; return r; }()};
    std::vector<PixelBuffer> onFirstUse;
    {
        FontLibrary fonts;
        for (const TextRequest& r : requests) onFirstUse.push_back(Drawn(fonts, r));
    }
    FontLibrary fonts;
    LogCapture log;
    fonts.OpenInBackground("", true, 32);
    fonts.OpenInBackground("", true, 32);  // already under way: nothing more
    fonts.OpenInBackground("", false, 12);
    for (size_t i = 0; i < requests.size(); ++i) EXPECT_EQ(Drawn(fonts, requests[i]), onFirstUse[i]) << requests[i].text;
    EXPECT_EQ(fonts.fontFilesRead(), 2);
    EXPECT_EQ(fonts.fontsOpened(), 2);
    EXPECT_EQ(fonts.fontsOpenedInBackground(), 2);
    fonts.OpenInBackground("", true, 32);  // open already: nothing more
    EXPECT_EQ(Drawn(fonts, requests[0]), onFirstUse[0]);
    EXPECT_EQ(fonts.fontFilesRead(), 2);
    EXPECT_TRUE(log.entries().empty());

    // Closed while a worker may still be at it: the next layout opens the font anew.
    fonts.CloseFonts();
    fonts.OpenInBackground("", true, 32);
    fonts.CloseFonts();
    EXPECT_EQ(Drawn(fonts, requests[0]), onFirstUse[0]);
}

// Wrapped layouts, each laid out limited in height right after unlimited (as best fit does) and
// in a library of its own: the same lines, and each line's width is the width of that line alone.
TEST(FontLibraryLayout, LinesAndWidthsDoNotDependOnWhatWasLaidOutBefore) {
    const std::vector<std::string> texts = {"one two three four five six seven", "Datenschutz-Bestimmungen und mehr",
                                            "Мы храним твой прогресс на этом устройстве", "WWWWWWWWWWWW ii\nsecond paragraph\r\n",
                                            "  spaced  out  "};
    FontLibrary shared;
    for (const std::string& text : texts)
        for (int wrap : {0, 40, 90, 160})
            for (int maxHeight : {0, 20, 45}) {
                TextRequest request = Request(text, 19);
                request.wrapWidth = wrap;
                TextRequest unlimited = request;
                unlimited.maxHeight = 0;
                request.maxHeight = maxHeight;
                shared.Layout(unlimited);
                const TextBlock block = shared.Layout(request);
                FontLibrary own;
                const TextBlock alone = own.Layout(request);
                const std::string name = "\"" + text + "\" wrapped at " + std::to_string(wrap) + ", " + std::to_string(maxHeight) + " high";
                EXPECT_EQ(block.lines, alone.lines) << name;
                EXPECT_EQ(block.lineWidths, alone.lineWidths) << name;
                EXPECT_EQ(block.width, alone.width) << name;
                EXPECT_EQ(block.height, alone.height) << name;
                ASSERT_EQ(block.lines.size(), block.lineWidths.size()) << name;
                for (size_t i = 0; i < block.lines.size(); ++i) {
                    TextRequest line = Request(block.lines[i], 19);
                    EXPECT_EQ(block.lineWidths[i], own.Layout(line).width) << name << ", line " << i;
                }
                if (maxHeight > 0) {
                    EXPECT_TRUE(block.height <= maxHeight || block.lines.size() == 1) << name;
                }
            }
}

TEST(FontLibraryFiles, AFileThatIsNoFontLogsOnceAndDrawsNothing) {
    const auto dir = std::filesystem::temp_directory_path() / "lexilink-font-files-test";
    std::filesystem::create_directories(dir);
    const std::string empty = (dir / "Empty.ttf").string(), garbage = (dir / "Garbage.ttf").string();
    std::ofstream(empty).close();
    std::ofstream(garbage) << "this is not a font";
    for (const bool inBackground : {false, true}) {
        FontLibrary fonts;
        fonts.SetSearchDirectories({dir.string()});  // no default font to fall back on
        for (const std::string& path : {empty, garbage}) {
            SCOPED_TRACE(inBackground ? "opened in the background first" : "opened on first use");
            LogCapture log;
            if (inBackground) fonts.OpenInBackground(path, false, 20);
            TextRequest request = Request("Hello", 20);
            request.font = path;
            request.bold = false;
            for (int i = 0; i < 3; ++i) {
                const TextBlock block = fonts.Layout(request);
                EXPECT_FALSE(block.fontFound);
                EXPECT_EQ(fonts.Rasterize(request, block), nullptr);
            }
            EXPECT_TRUE(log.Contains(path, LogLevel::Error));
            EXPECT_EQ(log.Count(LogLevel::Error), 1u) << path;
        }
        EXPECT_EQ(fonts.openFontCount(), 0u);
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace engine::testing
