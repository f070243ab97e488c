/*
 * Reads line metrics and Unicode coverage straight from the bytes of a font file. Read checks the
 * signature, locates the tables, chooses one set of ascender, descender and line gap, and turns
 * the best character map into code point ranges. The results stay in font units until At scales
 * them to a pixel size, while Covers searches the ranges, which must be sorted and disjoint by
 * then.
 */
#include "engine/render/FontFaceTables.h"

#include <algorithm>
#include <cstdint>

namespace engine {

namespace {

// Big-endian reads that answer 0 outside the file, so that a table claiming more than the file
// holds reads as zeros instead of beyond it; the callers check the sizes that matter.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    // Compares n with what is left after `at`, since at + n could wrap around; the first test
    // keeps the subtraction from going below zero.
    bool Has(std::size_t at, std::size_t n) const { return at <= bytes_.size() && n <= bytes_.size() - at; }
    std::uint16_t U16(std::size_t at) const {
        return Has(at, 2) ? static_cast<std::uint16_t>((bytes_[at] << 8) | bytes_[at + 1]) : 0;
    }
    std::int16_t S16(std::size_t at) const { return static_cast<std::int16_t>(U16(at)); }
    std::uint32_t U32(std::size_t at) const {
        return Has(at, 4) ? (std::uint32_t{U16(at)} << 16) | U16(at + 2) : 0;
    }

private:
    std::span<const std::uint8_t> bytes_;
};

struct Table {
    std::size_t offset = 0;
    std::size_t length = 0;
};

// Walks the 16-byte records that follow the 12-byte file header. The first record with the tag
// decides, and a table reaching past the end of the file counts as absent.
std::optional<Table> FindTable(const Reader& r, const char (&tag)[5]) {
    const std::uint32_t wanted = (std::uint32_t{static_cast<std::uint8_t>(tag[0])} << 24) |
                                 (std::uint32_t{static_cast<std::uint8_t>(tag[1])} << 16) |
                                 (std::uint32_t{static_cast<std::uint8_t>(tag[2])} << 8) | static_cast<std::uint8_t>(tag[3]);
    const int count = r.U16(4);
    for (int i = 0; i < count; ++i) {
        const std::size_t record = 12 + static_cast<std::size_t>(i) * 16;
        if (r.U32(record) != wanted) continue;
        const Table table{r.U32(record + 8), r.U32(record + 12)};
        if (!r.Has(table.offset, table.length)) return std::nullopt;
        return table;
    }
    return std::nullopt;
}

using Ranges = std::vector<std::pair<std::uint32_t, std::uint32_t>>;

// Grows the last range when the code point follows it directly: 65, 66, 67, 70 become {65, 67} and
// {70, 70}. Code points may arrive out of order, which ReadCharacterMap mends by sorting and
// merging afterwards.
void AddCovered(Ranges& ranges, std::uint32_t codePoint) {
    if (!ranges.empty() && ranges.back().second + 1 == codePoint) ranges.back().second = codePoint;
    else ranges.emplace_back(codePoint, codePoint);
}

// Segment mapping to delta values: the BMP map of nearly every font.
bool ReadFormat4(const Reader& r, std::size_t at, Ranges& ranges) {
    // The smallest valid length is 14 bytes of header, 2 of padding and four 2-byte arrays with an
    // entry per segment. The file stores the segment count doubled, hence the halving.
    const std::size_t length = r.U16(at + 2);
    const int segments = r.U16(at + 6) / 2;
    if (!r.Has(at, length) || length < 16 + static_cast<std::size_t>(segments) * 8) return false;
    // The extra 2 skips the padding between the end codes and the start codes.
    const std::size_t ends = at + 14, starts = ends + 2 * segments + 2, deltas = starts + 2 * segments,
                      rangeOffsets = deltas + 2 * segments;
    for (int s = 0; s < segments; ++s) {
        const std::uint32_t start = r.U16(starts + 2 * s), end = r.U16(ends + 2 * s);
        const std::uint16_t delta = r.U16(deltas + 2 * s), rangeOffset = r.U16(rangeOffsets + 2 * s);
        // The 32-bit counter can step past a 16-bit end. 0xFFFF is left out because it is the
        // closing segment's filler, not a character.
        for (std::uint32_t c = start; c <= end && c != 0xFFFF; ++c) {
            std::uint16_t glyph = 0;
            if (rangeOffset == 0) {
                // The sum wraps at 65536, which is how negative deltas work: code 65 with delta
                // 65500 gives glyph 29.
                glyph = static_cast<std::uint16_t>(c + delta);
            } else {
                // The range offset counts bytes from its own place in the array. With an offset of
                // 4, the fourth code of a segment is read 4 + 6 = 10 bytes after that entry.
                const std::size_t glyphAt = rangeOffsets + 2 * s + rangeOffset + 2 * (c - start);
                if (!r.Has(glyphAt, 2)) continue;
                glyph = r.U16(glyphAt);
                // Zero means no glyph and must stay zero, so the delta is added to real glyphs
                // alone.
                if (glyph != 0) glyph = static_cast<std::uint16_t>(glyph + delta);
            }
            if (glyph != 0) AddCovered(ranges, c);
        }
    }
    return true;
}

// Segmented coverage: the map of fonts reaching beyond the BMP.
bool ReadFormat12(const Reader& r, std::size_t at, Ranges& ranges) {
    const std::uint32_t groups = r.U32(at + 12);
    if (!r.Has(at + 16, std::size_t{groups} * 12)) return false;
    for (std::uint32_t g = 0; g < groups; ++g) {
        const std::size_t group = at + 16 + std::size_t{g} * 12;
        // Ends are cut at the last Unicode code point; an end of 0xFFFFFFFF would wrap to 0 when
        // the merge adds one to it.
        const std::uint32_t start = r.U32(group), end = std::min<std::uint32_t>(r.U32(group + 4), 0x10FFFF);
        const std::uint32_t firstGlyph = r.U32(group + 8);
        if (start > end) continue;
        // Glyph 0 is the missing-glyph box: a group starting at it covers its first code point not.
        const std::uint32_t from = firstGlyph == 0 ? start + 1 : start;
        if (from <= end) ranges.emplace_back(from, end);
    }
    return true;
}

// The Unicode map FreeType picks for SDL2_ttf: the full-repertoire one where there is one.
bool ReadCharacterMap(const Reader& r, const Table& cmap, Ranges& ranges) {
    const int count = r.U16(cmap.offset + 2);
    std::optional<std::size_t> best;
    int bestRank = 0;
    for (int i = 0; i < count; ++i) {
        const std::size_t record = cmap.offset + 4 + static_cast<std::size_t>(i) * 8;
        const int platform = r.U16(record), encoding = r.U16(record + 2);
        // Subtable offsets count from the start of the cmap table, not of the file.
        const std::size_t at = cmap.offset + r.U32(record + 4);
        const int format = r.U16(at);
        if (format != 4 && format != 12) continue;
        const bool unicode = platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10));
        if (!unicode) continue;
        // Format 12 beats format 4, and among equals the first record wins because the comparison
        // below is strict.
        const int rank = format == 12 ? 2 : 1;
        if (rank > bestRank) {
            best = at;
            bestRank = rank;
        }
    }
    if (!best) return false;
    const bool read = r.U16(*best) == 12 ? ReadFormat12(r, *best, ranges) : ReadFormat4(r, *best, ranges);
    if (!read) return false;
    // The merge looks only at the last range kept, so it needs the ranges ordered by their start.
    // Touching ranges join too: {65, 70} and {71, 80} become {65, 80}.
    std::sort(ranges.begin(), ranges.end());
    Ranges merged;
    for (const auto& range : ranges) {
        if (!merged.empty() && range.first <= merged.back().second + 1)
            merged.back().second = std::max(merged.back().second, range.second);
        else merged.push_back(range);
    }
    ranges = std::move(merged);
    return true;
}

// FreeType's 16.16 fixed-point product, rounded half away from zero.
std::int64_t MulFix(std::int64_t a, std::int64_t b) {
    // The shift rounds towards minus infinity, so a negative product is negated, rounded and
    // negated back: halves go to 1 and -1 alike.
    const std::int64_t product = a * b;
    return product >= 0 ? (product + 0x8000) >> 16 : -((-product + 0x8000) >> 16);
}

// 26.6 to whole pixels, rounding up.
int Ceil26Dot6(std::int64_t value) {
    // Division truncates towards zero, which already rounds a negative value up: 65 gives 2, -65
    // gives -1.
    return static_cast<int>(value >= 0 ? (value + 63) / 64 : -((-value) / 64));
}

}  // namespace

std::optional<FontFaceTables> FontFaceTables::Read(std::span<const std::uint8_t> file, std::string* error) {
    auto fail = [&](const char* why) -> std::optional<FontFaceTables> {
        if (error) *error = why;
        return std::nullopt;
    };
    const Reader r(file);
    const std::uint32_t version = r.U32(0);
    if (version != 0x00010000u && version != 0x4F54544Fu /* OTTO */ && version != 0x74727565u /* true */)
        return fail("it is not a TrueType or OpenType font");
    const auto head = FindTable(r, "head"), hhea = FindTable(r, "hhea"), cmap = FindTable(r, "cmap");
    if (!head || head->length < 54 || !hhea || hhea->length < 36 || !cmap) return fail("it lacks its head, hhea or cmap table");
    FontFaceTables tables;
    tables.unitsPerEm_ = r.U16(head->offset + 18);
    // Besides refusing broken files, this keeps the divisor in At from being zero.
    if (tables.unitsPerEm_ < 16 || tables.unitsPerEm_ > 16384) return fail("its units per em are out of range");

    int ascender = r.S16(hhea->offset + 4), descender = r.S16(hhea->offset + 6), lineGap = r.S16(hhea->offset + 8);
    // 78 bytes reach the end of the last field read below, at offset 76.
    if (const auto os2 = FindTable(r, "OS/2"); os2 && os2->length >= 78) {
        const std::size_t o = os2->offset;
        const int typoAscender = r.S16(o + 68), typoDescender = r.S16(o + 70), typoLineGap = r.S16(o + 72);
        // Bit 7 of the selection flags asks for the typographic metrics; without it they serve
        // only when hhea has neither an ascender nor a descender.
        const bool useTypo = (r.U16(o + 62) & 0x80) != 0;
        if (useTypo && (typoAscender || typoDescender)) {
            ascender = typoAscender;
            descender = typoDescender;
            lineGap = typoLineGap;
        } else if (!ascender && !descender) {
            if (typoAscender || typoDescender) {
                ascender = typoAscender;
                descender = typoDescender;
                lineGap = typoLineGap;
            } else {
                // These last-resort figures are unsigned, with the descent counted downwards, so
                // it is negated to match the others.
                ascender = r.U16(o + 74);
                descender = -static_cast<int>(r.U16(o + 76));
                lineGap = 0;
            }
        }
    }
    tables.ascender_ = ascender;
    tables.descender_ = descender;
    // The descender is normally negative, so subtracting it adds: 1069 - (-293) + 0 = 1362.
    tables.height_ = ascender - descender + lineGap;
    if (!ReadCharacterMap(r, *cmap, tables.covered_)) return fail("it has no readable Unicode character map");
    return tables;
}

FontFaceTables::Metrics FontFaceTables::At(int pixelSize) const {
    // The scale FreeType sets for a size in whole pixels: 26.6 pixels per font unit, as 16.16.
    const std::int64_t scale = (std::int64_t{pixelSize} * 64 << 16) / unitsPerEm_;
    Metrics m;
    // With 1000 units per em at 16 pixels the scale is 67108; an ascender of 1069 becomes 1095 in
    // 26.6, which rounds up to 18 pixels, and a descender of -293 becomes -300, giving -4.
    m.ascent = Ceil26Dot6(MulFix(ascender_, scale));
    m.descent = Ceil26Dot6(MulFix(descender_, scale));
    // Scaled from the font units rather than taken from the two rounded values, so it can differ
    // from ascent - descent by a pixel.
    m.height = Ceil26Dot6(MulFix(ascender_ - descender_, scale));
    m.lineSkip = Ceil26Dot6(MulFix(height_, scale));
    return m;
}

bool FontFaceTables::Covers(std::uint32_t codePoint) const {
    // The largest second value places the search after every range that starts at or before the
    // code point, so the range before the result is the only one that can hold it. With {65, 90}
    // and {97, 122}, 100 is found in the second, while 95 lands on the first and fails.
    const auto it = std::upper_bound(covered_.begin(), covered_.end(), std::make_pair(codePoint, std::uint32_t{0xFFFFFFFFu}));
    return it != covered_.begin() && std::prev(it)->second >= codePoint;
}

}  // namespace engine
