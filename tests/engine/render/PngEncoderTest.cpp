// PNG files written by our own encoder, read back by SDL2_image (an independent reader) and by our
// decoder, and the zlib streams of our own compressor inflated by libdeflate.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <libdeflate.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "engine/platform/OwnDeflate.h"
#include "engine/render/PictureFile.h"
#include "engine/render/PngDecoder.h"
#include "engine/render/PngEncoder.h"

namespace engine::testing {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Returns tightly packed RGBA rows. A picture SDL2_image can't load gives an empty result and
// leaves w and h as the caller set them, so callers start them at 0 and their size checks fail
// too.
Bytes ReadBySdl(const Bytes& png, int& w, int& h) {
    SDL_RWops* source = SDL_RWFromConstMem(png.data(), static_cast<int>(png.size()));
    // The 1 hands the stream over, so IMG_Load_RW closes it even when loading fails. The stream
    // only points into png, which must outlive this call.
    SDL_Surface* loaded = IMG_Load_RW(source, 1);
    if (!loaded) return {};
    // RGBA32 means the bytes R, G, B, A in memory on either endianness, the layout of the sample
    // pixels.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    w = rgba->w;
    h = rgba->h;
    Bytes out(static_cast<std::size_t>(w) * h * 4);
    // SDL may pad its rows, so pitch can be more than w * 4 and the rows are copied one at a time.
    for (int y = 0; y < h; ++y)
        std::memcpy(out.data() + static_cast<std::size_t>(y) * w * 4, static_cast<std::uint8_t*>(rgba->pixels) + y * rgba->pitch,
                    static_cast<std::size_t>(w) * 4);
    SDL_FreeSurface(rgba);
    return out;
}

struct Sample {
    const char* name;
    int width, height;
    Bytes pixels;
};

std::vector<Sample> Samples() {
    // The fixed seed makes repeated calls return the same pictures.
    std::mt19937 random(3);
    std::vector<Sample> samples;
    samples.push_back({"one transparent pixel", 1, 1, {0, 0, 0, 0}});
    Bytes noise(97 * 31 * 4);
    for (auto& b : noise) b = static_cast<std::uint8_t>(random());
    samples.push_back({"noise", 97, 31, noise});
    // A screenshot's kind of picture: flat panels, gradients and repeated rows, over 32 KiB.
    Bytes screen(300 * 400 * 4);
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 300; ++x) {
            std::uint8_t* p = &screen[(static_cast<std::size_t>(y) * 300 + x) * 4];
            p[0] = static_cast<std::uint8_t>(y < 200 ? 40 : x);
            p[1] = static_cast<std::uint8_t>((x / 10 + y / 10) % 2 ? 200 : 90);
            // Wraps after 255: row 256 starts again at 0.
            p[2] = static_cast<std::uint8_t>(y);
            // Columns 150 to 255 rise in alpha, then 256 to 299 wrap to 0 to 43. Column 256 is
            // fully transparent but still has colour, which must survive the round trip.
            p[3] = static_cast<std::uint8_t>(x < 150 ? 255 : x);
        }
    samples.push_back({"screen", 300, 400, screen});
    return samples;
}

TEST(PngEncoder, PicturesReadBackTheSameBySdlImageAndOurDecoder) {
    for (const Sample& s : Samples()) {
        SCOPED_TRACE(s.name);
        const Bytes png = PngEncoder::Encode(s.width, s.height, s.pixels);
        int w = 0, h = 0;
        EXPECT_TRUE(ReadBySdl(png, w, h) == s.pixels);
        EXPECT_EQ(w, s.width);
        EXPECT_EQ(h, s.height);
        PixelBuffer ours;
        ASSERT_EQ(PngDecoder::Decode(png, ours), PngDecoder::Outcome::Decoded);
        EXPECT_TRUE(Bytes(ours.begin(), ours.end()) == s.pixels);
    }
    // Flat pictures compress: a screenshot must not be its raw size.
    const std::vector<Sample> samples = Samples();
    // Relies on the order in Samples(): index 2 is the screen picture, 480,000 bytes raw, so its
    // file must stay under 60,000.
    const Sample& screen = samples[2];
    EXPECT_LT(PngEncoder::Encode(screen.width, screen.height, screen.pixels).size(), screen.pixels.size() / 8);
}

TEST(PngEncoder, SizesThatDoNotMatchThePixelsGiveNothing) {
    // 16 bytes, exactly a 2 × 2 picture at 4 bytes a pixel.
    const Bytes four(4 * 4, 9);
    EXPECT_TRUE(PngEncoder::Encode(2, 2, four).size() > 0);
    EXPECT_TRUE(PngEncoder::Encode(0, 4, four).empty());
    // The product -2 × -2 × 4 is also 16, so comparing byte counts alone would accept it; the sign
    // has to be checked as well.
    EXPECT_TRUE(PngEncoder::Encode(-2, -2, four).empty());
    EXPECT_TRUE(PngEncoder::Encode(3, 2, four).empty());
}

TEST(OwnDeflate, LibdeflateInflatesWhatItWrites) {
    std::mt19937 random(5);
    Bytes runs(100000), mixed(70000);
    for (std::size_t i = 0; i < runs.size(); ++i) runs[i] = static_cast<std::uint8_t>(i / 1000);
    // Each stretch of 3000 bytes is 1000 random ones followed by 2000 that repeat with period 7,
    // so poorly and highly compressible data alternate in one stream.
    for (std::size_t i = 0; i < mixed.size(); ++i) mixed[i] = static_cast<std::uint8_t>(i % 3000 < 1000 ? random() : i % 7);
    for (const Bytes& data : {Bytes{}, Bytes{1, 2}, Bytes(5000, 0), runs, mixed}) {
        const Bytes zlib = OwnDeflate::ZlibCompress(data);
        Bytes out(data.size());
        libdeflate_decompressor* d = libdeflate_alloc_decompressor();
        // With a null size pointer libdeflate succeeds only if the stream inflates to exactly
        // out.size() bytes, so output that is too short fails here as well.
        EXPECT_EQ(libdeflate_zlib_decompress(d, zlib.data(), zlib.size(), out.data(), out.size(), nullptr), LIBDEFLATE_SUCCESS)
            << data.size();
        libdeflate_free_decompressor(d);
        EXPECT_TRUE(out == data);
    }
}

}  // namespace
}  // namespace engine::testing
