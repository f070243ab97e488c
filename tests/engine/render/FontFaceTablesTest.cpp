// The metrics and character coverage read from the font files' own tables (what the browser's
// text layout goes by) against what SDL2_ttf measures of the same files on the desktop.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/render/FontFaceTables.h"
#include "engine/render/FontLibrary.h"

namespace engine::testing {
namespace {

std::vector<std::uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// The fonts the game draws with: the defaults, regular and bold, as the library finds them.
std::vector<std::string> GameFonts(FontLibrary& fonts) {
    std::vector<std::string> paths;
    for (const std::string name : {"NotoSans-Regular", "NotoSans-Bold", "DejaVuSans", "DejaVuSans-Bold"})
        if (std::string path = fonts.Resolve(name, false); path.find(name) != std::string::npos) paths.push_back(path);
    return paths;
}

std::string Utf8(std::uint32_t cp) {
    std::string s;
    if (cp < 0x80) {
        s += static_cast<char>(cp);
    } else if (cp < 0x800) {
        s += static_cast<char>(0xC0 | (cp >> 6));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        s += static_cast<char>(0xE0 | (cp >> 12));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (cp >> 18));
        s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return s;
}

TEST(FontFaceTables, LineHeightAndSpacingMatchSdlTtfAtEverySize) {
    FontLibrary fonts;
    const std::vector<std::string> paths = GameFonts(fonts);
    ASSERT_FALSE(paths.empty());
    for (const std::string& path : paths) {
        const auto tables = FontFaceTables::Read(ReadFile(path));
        ASSERT_TRUE(tables) << path;
        for (int size = 4; size <= 160; ++size) {
            TextRequest request;
            request.text = "Åg\nÅg";
            request.font = path;
            request.pixelSize = size;
            const TextBlock block = fonts.Layout(request);
            const FontFaceTables::Metrics m = tables->At(size);
            EXPECT_EQ(m.lineSkip, block.lineAdvance) << path << " at " << size;
            EXPECT_EQ(m.height, block.height - block.lineAdvance) << path << " at " << size;
        }
    }
}

TEST(FontFaceTables, CoverageMatchesSdlTtfOverEveryCodePoint) {
    FontLibrary fonts;
    for (const std::string& path : GameFonts(fonts)) {
        const auto tables = FontFaceTables::Read(ReadFile(path));
        ASSERT_TRUE(tables) << path;
        // Planes 0 and 1 in blocks, through the library's own check of which glyphs a font lacks.
        for (std::uint32_t from = 1; from < 0x20000; from += 0x1000) {
            std::string text;
            std::vector<std::uint32_t> expected;
            for (std::uint32_t cp = from; cp < from + 0x1000; ++cp) {
                if (cp == '\n' || cp == '\r' || cp == '\t' || (cp >= 0xD800 && cp < 0xE000)) continue;
                text += Utf8(cp);
                if (!tables->Covers(cp)) expected.push_back(cp);
            }
            EXPECT_EQ(fonts.MissingGlyphs(path, false, text), expected) << path << " from U+" << std::hex << from;
        }
    }
}

TEST(FontFaceTables, WhatIsNotAFontIsRefused) {
    std::string why;
    EXPECT_FALSE(FontFaceTables::Read({}, &why));
    EXPECT_FALSE(why.empty());
    FontLibrary fonts;
    const std::vector<std::string> paths = GameFonts(fonts);
    ASSERT_FALSE(paths.empty());
    std::vector<std::uint8_t> font = ReadFile(paths[0]);
    // Cut short anywhere in the table directory or the tables read, it is refused or read within
    // its bytes (the sanitized build catches any read beyond them).
    for (std::size_t cut : {std::size_t{4}, std::size_t{12}, std::size_t{100}, std::size_t{400}, font.size() / 2})
        (void)FontFaceTables::Read({font.data(), cut});
    font[0] = 'x';
    EXPECT_FALSE(FontFaceTables::Read(font, &why));
    EXPECT_EQ(why, "it is not a TrueType or OpenType font");
}

}  // namespace
}  // namespace engine::testing
