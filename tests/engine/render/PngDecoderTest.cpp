// The PNG decoder against SDL2_image on PNG files written here (every format, filter and chunk
// layout), on broken files, and on every picture the game ships.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <libdeflate.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/PictureFile.h"
#include "engine/render/PngDecoder.h"

namespace engine::testing {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using Pixels = PixelBuffer;

// ---- A small PNG writer ---------------------------------------------------------------------

struct Chunk {
    // Must be exactly four characters, because Serialise() counts four bytes of type into the CRC.
    std::string type;
    Bytes data;
    // Makes Serialise() write a wrong CRC for this chunk while its length and data stay right.
    bool badCrc = false;
};

// PNG stores numbers with the highest byte first: 300 becomes 0, 0, 1, 44. The shift is a signed
// int, so the loop can end by going below zero.
void Put32(Bytes& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// Turns chunks into a file: the signature, then length, type, data and CRC for each chunk. Since
// the CRC is worked out here, a test can change a chunk's data beforehand and still get a matching
// CRC.
Bytes Serialise(const std::vector<Chunk>& chunks) {
    Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    for (const Chunk& c : chunks) {
        // The length counts the data alone, while the CRC below covers the type and the data.
        Put32(out, static_cast<std::uint32_t>(c.data.size()));
        // Kept as an index and not a pointer, because the inserts that follow may move the buffer.
        const std::size_t typeAt = out.size();
        out.insert(out.end(), c.type.begin(), c.type.end());
        out.insert(out.end(), c.data.begin(), c.data.end());
        const std::uint32_t crc = libdeflate_crc32(0, out.data() + typeAt, 4 + c.data.size());
        // Flipping one bit is enough to make the CRC differ from the right one.
        Put32(out, c.badCrc ? crc ^ 1u : crc);
    }
    return out;
}

// Packs the bytes as one zlib stream, the form that IDAT chunks carry. The buffer is first given
// the largest size the result can have, so compression cannot run out of room, and is then cut to
// the real size.
Bytes Compress(const Bytes& raw) {
    libdeflate_compressor* compressor = libdeflate_alloc_compressor(6);
    Bytes out(libdeflate_zlib_compress_bound(compressor, raw.size()));
    out.resize(libdeflate_zlib_compress(compressor, raw.data(), raw.size(), out.data(), out.size()));
    libdeflate_free_compressor(compressor);
    return out;
}

// Samples per pixel: grey (0) and palette (3) have one, grey with alpha two, RGB three, RGB with
// alpha four.
int ChannelsOf(int colourType) { return colourType == 2 ? 3 : colourType == 4 ? 2 : colourType == 6 ? 4 : 1; }

// Picks whichever of left (a), above (b) and above left (c) is nearest to a + b - c. For 10, 20
// and 12 that is 18, so 20 is chosen. Ties go to a, then b, as PNG demands; another order would
// predict other bytes than a decoder does. The sum can be negative, hence int.
std::uint8_t PaethPredictor(int a, int b, int c) {
    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return static_cast<std::uint8_t>(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

// Filters raw rows (each `rowBytes` long) with `filterOf(y)`, the way an encoder would.
Bytes FilterRows(const Bytes& rows, std::size_t rowBytes, int step, int (*filterOf)(int)) {
    Bytes out;
    // The height follows from the data, so rowBytes must not be zero and rows must hold whole
    // rows.
    const std::size_t height = rows.size() / rowBytes;
    for (std::size_t y = 0; y < height; ++y) {
        const int filter = filterOf(static_cast<int>(y));
        // Each filtered row starts with its filter number, so it is one byte longer than the raw
        // row.
        out.push_back(static_cast<std::uint8_t>(filter));
        const std::uint8_t* row = &rows[y * rowBytes];
        for (std::size_t i = 0; i < rowBytes; ++i) {
            // The neighbour to the left is the same byte of the previous pixel, step bytes back.
            // Neighbours outside the picture count as 0, as PNG lays down. All are taken from the
            // raw rows, because a decoder has restored those bytes by the time it needs them.
            const int a = i >= static_cast<std::size_t>(step) ? row[i - step] : 0;
            const int b = y > 0 ? row[i - rowBytes] : 0;
            const int c = y > 0 && i >= static_cast<std::size_t>(step) ? row[i - rowBytes - step] : 0;
            const int predicted = filter == 1 ? a : filter == 2 ? b : filter == 3 ? (a + b) / 2 : filter == 4 ? PaethPredictor(a, b, c) : 0;
            // The difference wraps at 256: 5 with a prediction of 10 is stored as 251, and the
            // decoder's addition wraps back to 5.
            out.push_back(static_cast<std::uint8_t>(row[i] - predicted));
        }
    }
    return out;
}

// Describes a test picture. Left alone it is a single RGBA pixel of 8 bits per sample, unfiltered
// and in one data chunk, so a test sets just what it is about.
struct PngRecipe {
    std::string name;
    int width = 1, height = 1, colourType = 6, bitDepth = 8;
    // A plain function pointer: lambdas without captures and the Filter functions below fit, a
    // lambda with captures does not.
    int (*filterOf)(int) = [](int) { return 0; };
    int paletteEntries = 0;  // colour type 3 (or a suggested palette for 2 and 6)
    Bytes transparency;      // the tRNS chunk's data, when there is one
    int dataChunks = 1;      // IDAT chunks the stream is split over
    bool textChunks = false; // ancillary chunks before and after the picture data
};

// Rows of made-up samples of the recipe's format; palette indices stay inside the palette.
Bytes MakeRows(const PngRecipe& r, std::size_t* rowBytes) {
    // A row is padded to whole bytes: 7 samples of 2 bits are 14 bits, and (14 + 7) / 8 gives 2
    // bytes.
    const int channels = ChannelsOf(r.colourType);
    *rowBytes = (static_cast<std::size_t>(r.width) * channels * r.bitDepth + 7) / 8;
    // The bytes must start at zero, because samples smaller than a byte are OR-ed into them. The
    // padding bits stay zero as well.
    Bytes rows(*rowBytes * r.height, 0);
    // A fixed start value makes the same recipe give the same rows on each call. FormatRecipes()
    // relies on this when it looks up a colour before the file is written.
    unsigned seed = 12345u + static_cast<unsigned>(r.width * 31 + r.colourType * 7 + r.bitDepth);
    for (int y = 0; y < r.height; ++y) {
        std::uint8_t* row = &rows[y * *rowBytes];
        for (int s = 0; s < r.width * channels; ++s) {
            seed = seed * 1103515245u + 12345u;
            // Smooth runs with noise, so that every filter has something to predict.
            unsigned value = ((s / channels) * 9 + y * 5 + (seed >> 16) % 7 + (s % channels) * 60) & 0xffff;
            // Taken before the value is cut to the bit depth, so the palette may not have more
            // entries than the depth can index. A palette recipe needs paletteEntries above zero,
            // or this divides by zero.
            if (r.colourType == 3) value %= static_cast<unsigned>(r.paletteEntries);
            if (r.bitDepth == 16) {
                // Multiplying by 257 repeats the byte in both halves, and the noise then makes the
                // low byte differ from the high one. A decoder that kept the wrong half would be
                // noticed.
                value = value * 257 + (seed >> 8) % 256;
                row[s * 2] = static_cast<std::uint8_t>(value >> 8);
                row[s * 2 + 1] = static_cast<std::uint8_t>(value);
            } else if (r.bitDepth == 8) {
                row[s] = static_cast<std::uint8_t>(value);
            } else {
                value &= (1u << r.bitDepth) - 1;
                const int bit = s * r.bitDepth;
                // Samples fill a byte from its high bits down. Sample 5 at 2 bits starts at bit
                // 10: byte 1, shifted left by 8 - 2 - 2 = 4.
                row[bit / 8] |= static_cast<std::uint8_t>(value << (8 - r.bitDepth - bit % 8));
            }
        }
    }
    return rows;
}

// Builds the 13 bytes of IHDR without checking them, so the broken cases can ask for impossible
// values; a width of -1 is written as 4294967295. The two zeros are the compression and filter
// methods, for which PNG defines no other value.
Bytes Header(int width, int height, int bitDepth, int colourType, int interlace = 0) {
    Bytes h;
    Put32(h, static_cast<std::uint32_t>(width));
    Put32(h, static_cast<std::uint32_t>(height));
    h.insert(h.end(), {static_cast<std::uint8_t>(bitDepth), static_cast<std::uint8_t>(colourType), 0, 0,
                       static_cast<std::uint8_t>(interlace)});
    return h;
}

// Lays out the chunks around a stream that is already compressed. The palette comes before the
// transparency and both before the picture data, as PNG requires; BrokenCases() depends on these
// positions.
std::vector<Chunk> MakeChunks(const PngRecipe& r, const Bytes& stream) {
    std::vector<Chunk> chunks;
    chunks.push_back({"IHDR", Header(r.width, r.height, r.bitDepth, r.colourType)});
    if (r.textChunks) chunks.push_back({"tEXt", {'K', 'e', 'y', 0, 'v', 'a', 'l', 'u', 'e'}});
    if (r.paletteEntries > 0) {
        Bytes palette;
        // Gives each entry a colour of its own, so a wrong index shows: entry 1 is 48, 242, 104.
        // Larger values wrap at 256.
        for (int i = 0; i < r.paletteEntries; ++i)
            palette.insert(palette.end(), {static_cast<std::uint8_t>(i * 37 + 11), static_cast<std::uint8_t>(255 - i * 13),
                                           static_cast<std::uint8_t>(i * 101 + 3)});
        chunks.push_back({"PLTE", palette});
    }
    if (!r.transparency.empty()) chunks.push_back({"tRNS", r.transparency});
    // The added one makes the parts long enough to cover the remainder. 100 bytes over 9 chunks
    // give parts of 12: eight full ones and a last one of 4.
    const std::size_t part = stream.size() / r.dataChunks + 1;
    for (int i = 0; i < r.dataChunks; ++i) {
        // Both ends are held to the stream's size. A very short stream therefore ends in empty
        // IDAT chunks, which PNG allows, and not in a read past its end.
        const std::size_t from = std::min(stream.size(), i * part), to = std::min(stream.size(), from + part);
        chunks.push_back({"IDAT", Bytes(stream.begin() + from, stream.begin() + to)});
    }
    if (r.textChunks) chunks.push_back({"tIME", {0x07, 0xea, 12, 23, 7, 30, 0}});
    chunks.push_back({"IEND", {}});
    return chunks;
}

// Runs the whole chain: raw rows, filtering, compression, chunks, file. With chunksOut the caller
// also gets the chunks, to change some and serialise them again.
Bytes WritePng(const PngRecipe& r, std::vector<Chunk>* chunksOut = nullptr) {
    std::size_t rowBytes = 0;
    const Bytes rows = MakeRows(r, &rowBytes);
    // The distance in bytes to the previous pixel for filtering: 6 for RGB at 16 bits. Samples
    // below 8 bits would give 0, and PNG then uses 1.
    const int step = std::max(1, ChannelsOf(r.colourType) * r.bitDepth / 8);
    std::vector<Chunk> chunks = MakeChunks(r, Compress(FilterRows(rows, rowBytes, step, r.filterOf)));
    if (chunksOut) *chunksOut = chunks;
    return Serialise(chunks);
}

// ---- The reference: SDL2_image ------------------------------------------------------------

std::optional<Pixels> DecodeWithSdl(const Bytes& file, int* width = nullptr, int* height = nullptr) {
    // The last argument makes the call close the stream even when loading fails. The stream reads
    // straight from file's memory, so file must stay in place during the call.
    SDL_Surface* loaded = IMG_Load_RW(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), 1);
    if (!loaded) return std::nullopt;
    // RGBA32 means the bytes lie in memory as red, green, blue, alpha on either byte order, the
    // same layout as PixelBuffer.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return std::nullopt;
    Pixels pixels(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    // Copied row by row, because a surface's pitch may be larger than four bytes per pixel.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&pixels[static_cast<std::size_t>(y) * rgba->w * 4], static_cast<std::uint8_t*>(rgba->pixels) + y * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    // Handed out separately, because the pixel count alone would not tell 2 × 3 from 3 × 2.
    if (width) *width = rgba->w;
    if (height) *height = rgba->h;
    SDL_FreeSurface(rgba);
    return pixels;
}

// The first differing pixel, for a readable failure.
std::string FirstDifference(const Pixels& ours, const Pixels& theirs, int width) {
    // Checked first, as the loop below uses the size of ours to read theirs.
    if (ours.size() != theirs.size())
        return "sizes differ: " + std::to_string(ours.size()) + " vs " + std::to_string(theirs.size());
    for (std::size_t i = 0; i < ours.size(); i += 4) {
        if (std::memcmp(&ours[i], &theirs[i], 4) != 0) {
            auto rgba = [](const Pixels& p, std::size_t at) {
                return std::to_string(p[at]) + "," + std::to_string(p[at + 1]) + "," + std::to_string(p[at + 2]) + "," +
                       std::to_string(p[at + 3]);
            };
            const std::size_t pixel = i / 4;
            // The position follows from the pixel's number: 45 in a picture 19 wide is (7, 2).
            return "pixel (" + std::to_string(pixel % width) + ", " + std::to_string(pixel / width) + "): ours " + rgba(ours, i) +
                   ", SDL2_image " + rgba(theirs, i);
        }
    }
    // An empty text means that the pictures are equal; the tests compare with it.
    return "";
}

int Filter0(int) { return 0; }
int Filter1(int) { return 1; }
int Filter2(int) { return 2; }
int Filter3(int) { return 3; }
int Filter4(int) { return 4; }
// Rows 0 to 4 use filters 0 to 4 and then it starts over, so a picture needs five rows to meet
// them all. Row 0 is left unfiltered.
int EveryFilter(int y) { return y % 5; }

std::vector<PngRecipe> FormatRecipes() {
    std::vector<PngRecipe> recipes;
    struct Format {
        int colourType, bitDepth;
    };
    // The fifteen pairs of colour type and bit depth that PNG allows.
    const Format formats[] = {{0, 1}, {0, 2}, {0, 4}, {0, 8}, {0, 16}, {2, 8}, {2, 16}, {3, 1}, {3, 2},
                              {3, 4}, {3, 8}, {4, 8}, {4, 16}, {6, 8}, {6, 16}};
    for (const Format f : formats) {
        // Widths 7 and 33 leave the last byte of a row partly used at low depths: 33 samples of 1
        // bit take 5 bytes, with one bit in the last.
        for (const int width : {1, 7, 33}) {
            PngRecipe r;
            r.colourType = f.colourType;
            r.bitDepth = f.bitDepth;
            r.width = width;
            // Eleven rows take each filter at least twice. A single row has no row above it and
            // checks the smallest picture.
            r.height = width == 1 ? 1 : 11;
            r.filterOf = EveryFilter;
            // At 8 bits the palette stops at 200 of 256 possible entries, so a palette shorter
            // than the depth allows is covered too.
            if (f.colourType == 3) r.paletteEntries = std::min(1 << f.bitDepth, 200);
            r.name = "type" + std::to_string(f.colourType) + "_depth" + std::to_string(f.bitDepth) + "_width" + std::to_string(width);
            recipes.push_back(r);
        }
    }
    int (*const filters[])(int) = {Filter0, Filter1, Filter2, Filter3, Filter4};
    // One filter for the whole picture, so it is also used on the first row, where the bytes above
    // count as 0. The three formats have pixel steps of 3, 8 and 1 byte.
    for (int filter = 0; filter < 5; ++filter) {
        for (const Format f : {Format{2, 8}, Format{6, 16}, Format{0, 2}}) {
            PngRecipe r;
            r.name = "filter" + std::to_string(filter) + "_type" + std::to_string(f.colourType) + "_depth" + std::to_string(f.bitDepth);
            r.colourType = f.colourType;
            r.bitDepth = f.bitDepth;
            r.width = 19;
            r.height = 6;
            r.filterOf = filters[filter];
            recipes.push_back(r);
        }
    }
    PngRecipe split;
    split.name = "picture_data_in_nine_chunks_with_text_around";
    split.width = 40;
    split.height = 30;
    split.filterOf = EveryFilter;
    split.dataChunks = 9;
    split.textChunks = true;
    recipes.push_back(split);

    // Copies the recipe above, so the text chunks stay. In an RGB picture the palette is merely a
    // hint and must not change a pixel.
    PngRecipe suggested = split;
    suggested.name = "rgb_with_a_suggested_palette";
    suggested.colourType = 2;
    suggested.paletteEntries = 16;
    suggested.dataChunks = 1;
    recipes.push_back(suggested);

    // Transparency: every palette entry translucent in steps, only some entries listed, a single
    // transparent entry (which SDL2_image turns into a colour key), an RGB key.
    PngRecipe palette;
    palette.colourType = 3;
    palette.bitDepth = 4;
    palette.width = 23;
    palette.height = 9;
    palette.paletteEntries = 16;
    palette.filterOf = EveryFilter;
    // Alphas in steps of 17 run from 0 for entry 0 to 255 for entry 15.
    for (int i = 0; i < 16; ++i) palette.transparency.push_back(static_cast<std::uint8_t>(i * 17));
    palette.name = "palette_with_translucent_entries";
    recipes.push_back(palette);
    // Four alphas for sixteen entries: PNG makes the remaining twelve opaque.
    palette.transparency = {0, 128, 255, 64};
    palette.name = "palette_with_fewer_alphas_than_entries";
    recipes.push_back(palette);
    palette.transparency = {255, 255, 0};
    palette.name = "palette_with_one_transparent_entry";
    recipes.push_back(palette);

    PngRecipe rgb;
    rgb.colourType = 2;
    rgb.width = 21;
    rgb.height = 8;
    rgb.filterOf = Filter0;
    // A colour that MakeRows writes at (x, y) = (3, 2) of this recipe.
    {
        // The rows do not depend on the transparency, so the colour read here is found again in
        // the file written later. A key that no pixel matched would test nothing.
        std::size_t rowBytes = 0;
        const Bytes rows = MakeRows(rgb, &rowBytes);
        const std::uint8_t* p = &rows[2 * rowBytes + 3 * 3];
        // For RGB the chunk holds three 16-bit values, so each 8-bit sample follows a zero high
        // byte.
        rgb.transparency = {0, p[0], 0, p[1], 0, p[2]};
    }
    rgb.name = "rgb_with_a_transparent_colour";
    recipes.push_back(rgb);
    return recipes;
}

// ---- Formats --------------------------------------------------------------------------------

TEST(PngDecoderTest, EveryFormatFilterAndChunkLayoutDecodesAsSdl2ImageDoes) {
    for (const PngRecipe& recipe : FormatRecipes()) {
        SCOPED_TRACE(recipe.name);
        const Bytes file = WritePng(recipe);
        int width = 0, height = 0;
        const auto reference = DecodeWithSdl(file, &width, &height);
        // Stops here if the reference failed, because it is dereferenced below.
        ASSERT_TRUE(reference.has_value()) << IMG_GetError();
        ASSERT_EQ(width, recipe.width);
        ASSERT_EQ(height, recipe.height);

        Pixels pixels;
        PngDecoder::Header header;
        std::string error;
        ASSERT_EQ(PngDecoder::Decode(file, pixels, &header, &error), PngDecoder::Outcome::Decoded) << error;
        EXPECT_EQ(header.width, recipe.width);
        EXPECT_EQ(header.height, recipe.height);
        EXPECT_EQ(FirstDifference(pixels, *reference, recipe.width), "");
    }
}

// SDL2_image 2.6 gets grey keys wrong (it hands SDL grey-and-alpha rows as if they were RGB) and
// compares a 16-bit key's low byte with the stripped high byte, so these are checked by hand.
TEST(PngDecoderTest, TransparentGreyLevelsAndSixteenBitKeysByHand) {
    struct KeyCase {
        std::string name;
        int colourType, bitDepth, width;
        Bytes row;  // one row, filter byte first
        Bytes key;
        Pixels expected;
    };
    // Low depths are spread over the full range: 2-bit levels are multiplied by 85, giving 0, 85,
    // 170 and 255, and 4-bit levels by 17, so 7 becomes 119. The key is compared with the sample
    // as stored, before this. A matching pixel keeps its colour and loses its alpha.
    const KeyCase cases[] = {
        {"grey_1_bit", 0, 1, 3, {0, 0b10100000}, {0, 1}, {255, 255, 255, 0, 0, 0, 0, 255, 255, 255, 255, 0}},
        {"grey_2_bits", 0, 2, 4, {0, 0b00011011}, {0, 1}, {0, 0, 0, 255, 85, 85, 85, 0, 170, 170, 170, 255, 255, 255, 255, 255}},
        {"grey_4_bits", 0, 4, 2, {0, 0xf7}, {0, 7}, {255, 255, 255, 255, 119, 119, 119, 0}},
        {"grey_8_bits", 0, 8, 2, {0, 60, 61}, {0, 60}, {60, 60, 60, 0, 61, 61, 61, 255}},
        // 0x0100 is the key; 0x01ff shares its high byte and stays opaque.
        {"grey_16_bits", 0, 16, 2, {0, 0x01, 0x00, 0x01, 0xff}, {0x01, 0x00}, {1, 1, 1, 0, 1, 1, 1, 255}},
        {"rgb_16_bits", 2, 16, 2, {0, 0x12, 0x34, 0x56, 0x78, 0x9a, 0xbc, 0x12, 0x35, 0x56, 0x78, 0x9a, 0xbc},
         {0x12, 0x34, 0x56, 0x78, 0x9a, 0xbc}, {0x12, 0x56, 0x9a, 0, 0x12, 0x56, 0x9a, 255}},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        PngRecipe r;
        r.colourType = c.colourType;
        r.bitDepth = c.bitDepth;
        r.width = c.width;
        r.transparency = c.key;
        Pixels pixels;
        std::string error;
        // The row already carries its filter byte, so it goes straight to Compress() without
        // FilterRows(). The recipe's default height of 1 fits it.
        ASSERT_EQ(PngDecoder::Decode(Serialise(MakeChunks(r, Compress(c.row))), pixels, nullptr, &error),
                  PngDecoder::Outcome::Decoded)
            << error;
        EXPECT_EQ(pixels, c.expected);
    }
}

TEST(PngDecoderTest, TheHeaderAloneGivesTheSizeAndFormat) {
    PngRecipe r;
    r.width = 300;
    r.height = 7;
    r.colourType = 4;
    const Bytes file = WritePng(r);
    // Hands over the header's bytes and nothing behind them, so a reader that needed more of the
    // file would fail.
    const auto header = PngDecoder::ReadHeader(std::span(file).first(PngDecoder::kHeaderBytes));
    ASSERT_TRUE(header.has_value());
    EXPECT_EQ(header->width, 300);
    EXPECT_EQ(header->height, 7);
    EXPECT_EQ(header->colourType, 4);
    EXPECT_EQ(header->bitDepth, 8);
    EXPECT_FALSE(header->interlaced);
    std::string error;
    // One byte less must give no header at all and name the reason.
    EXPECT_FALSE(PngDecoder::ReadHeader(std::span(file).first(PngDecoder::kHeaderBytes - 1), &error).has_value());
    EXPECT_EQ(error, "the header is cut off");
}

TEST(PngDecoderTest, InterlacedPicturesAreLeftToSdl2Image) {
    PngRecipe r;
    r.width = 9;
    r.height = 9;
    std::vector<Chunk> chunks;
    WritePng(r, &chunks);
    // Swaps the header for one that differs in the interlace flag. Serialise() works out a new
    // CRC, so it is the flag that stops the decoder and not a mismatch.
    chunks[0].data = Header(9, 9, 8, 6, 1);
    Pixels pixels;
    std::string error;
    // Unsupported keeps a file that another decoder may read apart from one that is Broken.
    EXPECT_EQ(PngDecoder::Decode(Serialise(chunks), pixels, nullptr, &error), PngDecoder::Outcome::Unsupported);
    EXPECT_EQ(error, "interlaced pictures are not decoded here");
}

// ---- Broken files ---------------------------------------------------------------------------

struct BrokenCase {
    std::string name;
    Bytes file;
    std::string reason;
    PngDecoder::Outcome outcome = PngDecoder::Outcome::Broken;
};

// The starting point of the broken files, with a part for each case to damage: a palette,
// transparency for fewer entries than it has, and data in two chunks. Five indices of 2 bits take
// two bytes a row.
PngRecipe SmallPalettePicture() {
    PngRecipe r;
    r.colourType = 3;
    r.bitDepth = 2;
    r.width = 5;
    r.height = 3;
    r.paletteEntries = 3;
    r.transparency = {0, 200};
    r.filterOf = EveryFilter;
    r.dataChunks = 2;
    return r;
}

std::vector<BrokenCase> BrokenCases() {
    const PngRecipe base = SmallPalettePicture();
    std::vector<Chunk> good;
    WritePng(base, &good);
    // Chunks: IHDR, PLTE, tRNS, IDAT, IDAT, IEND.
    auto with = [&](auto change) {
        // Each case changes its own copy, so no damage carries over to the next.
        std::vector<Chunk> chunks = good;
        change(chunks);
        return Serialise(chunks);
    };
    // Replaces the picture data with the given rows, which must already have their filter bytes.
    // The second IDAT chunk goes first, so that the new stream stands alone in chunk 3.
    auto withStream = [&](const Bytes& filtered) {
        return with([&](std::vector<Chunk>& c) {
            c.erase(c.begin() + 4);
            c[3].data = Compress(filtered);
        });
    };
    const std::size_t rowBytes = 2;  // five 2-bit indices
    // Nine zero bytes: three rows, each with filter 0 and two bytes of palette index 0. The cases
    // below change single bytes of this valid picture.
    Bytes rows(3 * (rowBytes + 1), 0);

    std::vector<BrokenCase> cases;
    // Leaves the outcome at Broken; a case that expects another sets it right after it was added.
    auto add = [&](std::string name, Bytes file, std::string reason) { cases.push_back({std::move(name), std::move(file), std::move(reason)}); };
    add("bad_header_crc", with([](auto& c) { c[0].badCrc = true; }), "the header's CRC does not match");
    add("bad_palette_crc", with([](auto& c) { c[1].badCrc = true; }), "the PLTE chunk's CRC does not match");
    add("bad_transparency_crc", with([](auto& c) { c[2].badCrc = true; }), "the tRNS chunk's CRC does not match");
    add("bad_data_crc", with([](auto& c) { c[4].badCrc = true; }), "the IDAT chunk's CRC does not match");
    add("bad_end_crc", with([](auto& c) { c[5].badCrc = true; }), "the IEND chunk's CRC does not match");
    add("zero_width", with([](auto& c) { c[0].data = Header(0, 3, 2, 3); }), "the size 0 × 3 is out of range");
    add("zero_height", with([](auto& c) { c[0].data = Header(5, 0, 2, 3); }), "the size 5 × 0 is out of range");
    add("too_wide", with([](auto& c) { c[0].data = Header(16385, 3, 2, 3); }), "the size 16385 × 3 is out of range");
    // A side of 16384 is within the limit that 16385 breaks, so it is the total that fails: 16384
    // × 16384 × 4 bytes are 1024 MB.
    add("too_many_pixels", with([](auto& c) { c[0].data = Header(16384, 16384, 8, 6); }),
        "the picture would take more than 256 MB");
    // The claimed size alone would pass: 8000 × 8000 × 4 is 256,000,000 bytes. Its rows need 8000
    // × 2001 bytes, about 16 MB, far more than the few bytes of compressed data can unpack to.
    add("huge_claim_for_little_data", with([](auto& c) { c[0].data = Header(8000, 8000, 2, 3); }),
        "too little picture data for its size");
    add("side_beyond_32_bits_signed", with([](auto& c) { c[0].data = Header(-1, 3, 2, 3); }),
        "the size 4294967295 × 3 is out of range");
    add("depth_not_allowed_for_rgb", with([](auto& c) { c[0].data = Header(5, 3, 4, 2); }),
        "colour type 2 with bit depth 4 is not a PNG format");
    add("unknown_colour_type", with([](auto& c) { c[0].data = Header(5, 3, 8, 5); }),
        "colour type 5 with bit depth 8 is not a PNG format");
    add("missing_header", with([](auto& c) { c.erase(c.begin()); }), "the file does not start with a header chunk");
    add("missing_data", with([](auto& c) { c.erase(c.begin() + 3, c.begin() + 5); }), "no picture data");
    add("missing_end", with([](auto& c) { c.pop_back(); }), "the file is cut off");
    // Takes out the transparency together with the palette, so that the missing palette is the one
    // thing left to report.
    add("missing_palette", with([](auto& c) { c.erase(c.begin() + 1, c.begin() + 3); }), "a palette picture without a palette");
    // Position 4 is between the two IDAT chunks. A text chunk is harmless elsewhere, so its place
    // is what breaks the file.
    add("data_chunks_apart", with([](auto& c) { c.insert(c.begin() + 4, Chunk{"tEXt", {'a', 0, 'b'}}); }),
        "the IDAT chunks are not consecutive");
    // Puts a copy of the palette between the last IDAT and IEND. The first palette stays, so the
    // picture is not missing one.
    add("palette_after_data", with([](auto& c) { c.insert(c.begin() + 5, c[1]); }), "a PLTE chunk after the picture data");
    add("second_header", with([](auto& c) { c.insert(c.begin() + 1, c[0]); }), "a second header chunk");
    // The capital first letter marks a chunk as critical: a decoder that does not know it may not
    // skip it.
    add("unknown_critical_chunk", with([](auto& c) { c.insert(c.begin() + 1, Chunk{"ABCD", {1, 2}}); }),
        "unknown critical chunk ABCD");
    // Applies to the case added last, so it must directly follow that call. The file is well
    // formed and merely beyond this decoder.
    cases.back().outcome = PngDecoder::Outcome::Unsupported;
    add("invalid_chunk_type", with([](auto& c) { c.insert(c.begin() + 1, Chunk{"ab1d", {}}); }),
        "a chunk has the invalid type \"ab1d\"");
    // Three entries take nine bytes; the eight left are not a multiple of three.
    add("palette_not_whole_entries", with([](auto& c) { c[1].data.pop_back(); }), "a palette of 8 bytes");
    // Five entries, while 2 bits can index four.
    add("palette_too_long_for_depth", with([](auto& c) { c[1].data.resize(5 * 3, 9); }),
        "more palette entries than the bit depth can index");
    // Four alphas for a palette of three entries.
    add("transparency_beyond_palette", with([](auto& c) { c[2].data = {1, 2, 3, 4}; }),
        "transparency for more entries than the palette has");
    add("garbage_stream", with([](auto& c) {
            c.erase(c.begin() + 4);
            c[3].data = {0x78, 0x9c, 0xff, 0xff, 0xff, 0xff, 0x00, 0x01};
        }),
        "the picture data is not a valid zlib stream");
    // Eight of the nine bytes: the zlib stream itself is valid, and what it unpacks to is one byte
    // short.
    add("short_stream", withStream(Bytes(rows.begin(), rows.end() - 1)), "the picture data is too short");
    {
        Bytes longer = rows;
        longer.push_back(0);
        add("long_stream", withStream(longer), "the picture data is too long");
    }
    {
        Bytes badFilter = rows;
        // Byte 3 is the filter byte of row 1, since each row takes three bytes. PNG's filters go
        // from 0 to 4.
        badFilter[rowBytes + 1] = 5;
        add("unknown_filter", withStream(badFilter), "row 1 has an unknown filter");
    }
    {
        Bytes beyond = rows;
        // Byte 7 is the first data byte of row 2, and bits 5 and 4 are its second pixel. Two bits
        // can hold the index 3, but the palette ends at 2.
        beyond[2 * (rowBytes + 1) + 1] = 0x03 << 4;  // index 3 of a three-entry palette
        add("index_beyond_palette", withStream(beyond), "a palette index beyond the palette");
    }
    return cases;
}

TEST(PngDecoderTest, BrokenFilesFailWithTheirReason) {
    for (const BrokenCase& c : BrokenCases()) {
        SCOPED_TRACE(c.name);
        Pixels pixels;
        std::string error;
        EXPECT_EQ(PngDecoder::Decode(c.file, pixels, nullptr, &error), c.outcome);
        EXPECT_EQ(error, c.reason);
    }
}

TEST(PngDecoderTest, AFileCutOffAnywhereFails) {
    const Bytes file = WritePng(SmallPalettePicture());
    Pixels pixels;
    // The whole file decodes, so the failures below come from the cutting alone.
    ASSERT_EQ(PngDecoder::Decode(file, pixels), PngDecoder::Outcome::Decoded);
    // Tries each length from the empty file to one byte short. A cut may fall inside a length, a
    // type, data or a CRC, and each must be reported as Broken with a reason.
    for (std::size_t length = 0; length < file.size(); ++length) {
        const Bytes cut(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(length));
        std::string error;
        EXPECT_EQ(PngDecoder::Decode(cut, pixels, nullptr, &error), PngDecoder::Outcome::Broken) << "cut at " << length;
        EXPECT_FALSE(error.empty());
    }
}

// Gives the tests real files, since the picture functions take a path. The process id keeps
// parallel runs apart, and the directory goes when a test ends.
class PngPictureFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("lexilink-png-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string Write(const std::string& name, const Bytes& bytes) {
        const fs::path path = dir / (name + ".png");
        // The temporary stream closes at the end of the statement, so the file is complete when
        // its path is returned.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path.string();
    }
    fs::path dir;
};

TEST_F(PngPictureFileTest, BrokenFilesGiveWhatSdl2ImageAloneWouldGive) {
    LogCapture log;
    std::vector<BrokenCase> cases = BrokenCases();
    const Bytes interlacedGood = [] {
        // A real interlaced file is not at hand, so the header of a plain one claims interlacing:
        // SDL2_image then reads the rows as passes, and whatever it makes of them is the answer.
        PngRecipe r;
        r.width = 9;
        r.height = 9;
        std::vector<Chunk> chunks;
        WritePng(r, &chunks);
        chunks[0].data = Header(9, 9, 8, 6, 1);
        return Serialise(chunks);
    }();
    cases.push_back({"interlaced", interlacedGood, ""});
    for (const BrokenCase& c : cases) {
        // SDL2_image would only allocate the hundreds of megabytes these headers claim and then fail.
        if (c.name == "too_many_pixels" || c.name == "huge_claim_for_little_data") continue;
        SCOPED_TRACE(c.name);
        const std::string path = Write(c.name, c.file);
        int width = 0, height = 0;
        const auto reference = DecodeWithSdl(c.file, &width, &height);

        const auto loaded = LoadPictureFile(path);
        // Demands agreement both ways: a file that SDL2_image still reads despite its damage must
        // load, and one it refuses must give null.
        ASSERT_EQ(loaded != nullptr, reference.has_value());
        if (loaded) {
            EXPECT_EQ(FirstDifference(loaded->pixels(), *reference, width), "");
        }

        // Sized from the header and decoded on first read: SDL2_image's pixels or a transparent
        // picture of the header's size.
        const auto opened = OpenPictureFile(path);
        // Opening may already fail when no usable header is found; there are no pixels to compare
        // then.
        if (!opened) continue;
        const Pixels& pixels = opened->pixels();
        // The buffer keeps the size promised by the header even when the body cannot be decoded.
        ASSERT_EQ(pixels.size(), opened->pixelBytes());
        // SDL2_image's pixels can be used only if its size equals the one already announced from
        // the header; otherwise the picture has to stay transparent.
        if (reference && width == opened->width() && height == opened->height()) {
            EXPECT_EQ(FirstDifference(pixels, *reference, width), "");
        } else {
            EXPECT_TRUE(std::all_of(pixels.begin(), pixels.end(), [](std::uint8_t b) { return b == 0; }));
        }
    }
}

TEST_F(PngPictureFileTest, APngFileIsDecodedByOurDecoderIntoThePicture) {
    PngRecipe r;
    r.width = 37;
    r.height = 12;
    r.colourType = 2;
    r.filterOf = EveryFilter;
    const Bytes file = WritePng(r);
    const std::string path = Write("plain", file);
    LogCapture log;
    const auto opened = OpenPictureFile(path);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->width(), 37);
    Pixels ours;
    // Decoded directly as well, to compare with what comes through the two file functions.
    ASSERT_EQ(PngDecoder::Decode(file, ours), PngDecoder::Outcome::Decoded);
    EXPECT_EQ(opened->pixels(), ours);
    const auto loaded = LoadPictureFile(path);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->pixels(), ours);
    // Checked after both pictures have been read, because an opened picture decodes at its first
    // read and could log as late as that.
    EXPECT_TRUE(log.entries().empty()) << "no fallback to SDL2_image, no warning";
}

// ---- The shipped pictures -------------------------------------------------------------------

TEST(PngDecoderTest, EveryShippedPngDecodesAsSdl2ImageDoes) {
    std::vector<fs::path> files;
    // LEXILINK_CONTENT is not defined here and has to come from the build as the path of the
    // content directory.
    for (const auto& entry : fs::recursive_directory_iterator(LEXILINK_CONTENT))
        if (entry.is_regular_file() && entry.path().extension() == ".png") files.push_back(entry.path());
    // Directory iteration has no set order; sorting makes each run go through the files alike.
    std::sort(files.begin(), files.end());
    // Keeps the test from passing on a wrong or nearly empty directory, where the loop would have
    // little or nothing to compare.
    ASSERT_GT(files.size(), 100u);
    for (const fs::path& path : files) {
        SCOPED_TRACE(path.string());
        std::ifstream in(path, std::ios::binary);
        const Bytes file((std::istreambuf_iterator<char>(in)), {});
        int width = 0, height = 0;
        const auto reference = DecodeWithSdl(file, &width, &height);
        ASSERT_TRUE(reference.has_value());
        Pixels pixels;
        std::string error;
        ASSERT_EQ(PngDecoder::Decode(file, pixels, nullptr, &error), PngDecoder::Outcome::Decoded) << error;
        // An ASSERT, so the test ends at the first picture that differs, with its path in the
        // trace.
        ASSERT_EQ(FirstDifference(pixels, *reference, width), "");
    }
}

}  // namespace
}  // namespace engine::testing
