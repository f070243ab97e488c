// What a TrueType/OpenType font file says about its vertical metrics and the characters it draws,
// read from its tables without FreeType: the browser draws the text, and the game lays it out
// with these figures the way SDL2_ttf does on the desktop.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class FontFaceTables {
public:
    // Nullopt, with the reason, for a file that is not a font or lacks the tables read here.
    static std::optional<FontFaceTables> Read(std::span<const std::uint8_t> file, std::string* error = nullptr);

    // In whole pixels at a pixel size, rounded as FreeType rounds them for SDL2_ttf: the baseline
    // below the top, the descent (negative), the height of a line and the distance between lines.
    struct Metrics {
        int ascent = 0;
        int descent = 0;
        int height = 0;
        int lineSkip = 0;
    };
    Metrics At(int pixelSize) const;

    // Whether the font's Unicode character map gives the code point a glyph.
    bool Covers(std::uint32_t codePoint) const;

    int unitsPerEm() const { return unitsPerEm_; }

private:
    int unitsPerEm_ = 0;
    // In font units, as FreeType picks them from the hhea and OS/2 tables.
    int ascender_ = 0;
    int descender_ = 0;
    int height_ = 0;
    // Sorted, disjoint, inclusive ranges of code points that have a glyph.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> covered_;
};

}  // namespace engine
