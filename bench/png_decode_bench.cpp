// Decoding the PNG pictures of the content from memory into RGBA8 rows, three decoders in one run:
//   BM_PngDecoder/<picture>: PngDecoder (libdeflate), straight into a reused pixel vector.
//   BM_Spng/<picture>:       libspng, into a reused pixel vector, transparency applied.
//   BM_Sdl2Image/<picture>:  SDL2_image (libpng + zlib) and the conversion to RGBA32, as the
//                            picture files were read before.
// The first pictures are those of the first game frame (the start-up path); the *AllContent
// benchmarks decode every PNG under the content folder once per iteration.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_image.h>
#include <spng.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/render/PngDecoder.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Paths relative to the content folder. The benchmarks for single pictures use their argument as
// an index here, so DenseRange(0, 1) in all three registrations has to match the length of this
// array.
const char* const kPictures[] = {"Backgrounds/Main.png", "UI/panel.png"};

// A file that cannot be opened gives an empty vector, not an error; the failure is left to show up
// in decoding.
Bytes ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), {});
}

Bytes ReadContent(const char* path) { return ReadFile(std::string(LEXILINK_BENCH_CONTENT_DIR) + "/" + path); }

// Reads every picture into memory on the first call and keeps them until the program ends. The
// three benchmarks over all content thus share the same bytes, and none of them times the disk
// once its loop has begun.
const std::vector<Bytes>& AllContentPictures() {
    static const std::vector<Bytes> pictures = [] {
        std::vector<std::filesystem::path> paths;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(LEXILINK_BENCH_CONTENT_DIR))
            if (entry.is_regular_file() && entry.path().extension() == ".png") paths.push_back(entry.path());
        // The directory walk has no fixed order; sorted paths let each decoder meet the pictures
        // in the same sequence on every run.
        std::sort(paths.begin(), paths.end());
        std::vector<Bytes> out;
        for (const auto& path : paths) out.push_back(ReadFile(path));
        return out;
    }();
    return pictures;
}

// Any outcome other than Decoded counts as a failure.
bool DecodeOurs(const Bytes& file, engine::PixelBuffer& pixels) {
    return engine::PngDecoder::Decode(file, pixels) == engine::PngDecoder::Outcome::Decoded;
}

bool DecodeSpng(const Bytes& file, engine::PixelBuffer& pixels) {
    // A libspng context serves a single picture, so creating and freeing one is part of the
    // measured cost of each decode.
    spng_ctx* ctx = spng_ctx_new(0);
    if (!ctx) return false;
    size_t size = 0;
    // The size can be asked for only after the buffer is set, which the short-circuit ensures. The
    // context reads file in place, so file has to stay alive until the context is freed.
    bool ok = spng_set_png_buffer(ctx, file.data(), file.size()) == 0 &&
              spng_decoded_image_size(ctx, SPNG_FMT_RGBA8, &size) == 0;
    if (ok) {
        pixels.resize(size);
        // The TRNS flag turns a tRNS chunk into alpha values; without it, pixels that the chunk
        // marks as transparent would come out opaque.
        ok = spng_decode_image(ctx, pixels.data(), size, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS) == 0;
    }
    // Reached on success and on failure alike, so a picture that does not decode leaks no context.
    spng_ctx_free(ctx);
    return ok;
}

// Unlike the other two decoders, this one has no buffer to reuse: each call allocates the loaded
// surface and the converted one, and that time is included.
bool DecodeSdl2Image(const Bytes& file) {
    // The final 1 hands the stream over to SDL_image, which closes it even when loading fails. The
    // stream only points at the bytes of file and does not own them.
    SDL_Surface* loaded = IMG_Load_RW(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), 1);
    // RGBA32 means the byte order R, G, B, A in memory on little-endian and big-endian machines
    // alike.
    SDL_Surface* rgba = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    // SDL_FreeSurface accepts null, so a failed load needs no branch of its own.
    SDL_FreeSurface(loaded);
    if (!rgba) return false;
    benchmark::DoNotOptimize(rgba->pixels);
    SDL_FreeSurface(rgba);
    return true;
}

void BM_PngDecoder(benchmark::State& state) {
    // Read before the loop, so the timing covers decoding alone.
    const Bytes file = ReadContent(kPictures[state.range(0)]);
    state.SetLabel(kPictures[state.range(0)]);
    engine::PixelBuffer pixels;
    for (auto _ : state) {
        if (!DecodeOurs(file, pixels)) {
            state.SkipWithError("PngDecoder cannot decode the picture");
            // SkipWithError marks the run as failed but does not leave the loop by itself.
            break;
        }
        benchmark::DoNotOptimize(pixels.data());
    }
}
BENCHMARK(BM_PngDecoder)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

void BM_Spng(benchmark::State& state) {
    const Bytes file = ReadContent(kPictures[state.range(0)]);
    state.SetLabel(kPictures[state.range(0)]);
    engine::PixelBuffer pixels;
    for (auto _ : state) {
        if (!DecodeSpng(file, pixels)) {
            state.SkipWithError("libspng cannot decode the picture");
            break;
        }
        benchmark::DoNotOptimize(pixels.data());
    }
}
BENCHMARK(BM_Spng)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

void BM_Sdl2Image(benchmark::State& state) {
    const Bytes file = ReadContent(kPictures[state.range(0)]);
    state.SetLabel(kPictures[state.range(0)]);
    for (auto _ : state) {
        if (!DecodeSdl2Image(file)) {
            state.SkipWithError("SDL2_image cannot decode the picture");
            break;
        }
    }
}
BENCHMARK(BM_Sdl2Image)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

void BM_PngDecoderAllContent(benchmark::State& state) {
    const auto& pictures = AllContentPictures();
    // The label shows how many pictures one iteration decodes; the reported time is for all of
    // them together.
    state.SetLabel(std::to_string(pictures.size()) + " pictures");
    engine::PixelBuffer pixels;
    for (auto _ : state)
        for (const Bytes& file : pictures) {
            if (!DecodeOurs(file, pixels)) state.SkipWithError("PngDecoder cannot decode a picture");
            benchmark::DoNotOptimize(pixels.data());
        }
}
BENCHMARK(BM_PngDecoderAllContent)->Unit(benchmark::kMillisecond);

void BM_SpngAllContent(benchmark::State& state) {
    const auto& pictures = AllContentPictures();
    state.SetLabel(std::to_string(pictures.size()) + " pictures");
    // One buffer serves all pictures, resized by DecodeSpng to fit each.
    engine::PixelBuffer pixels;
    for (auto _ : state)
        for (const Bytes& file : pictures) {
            if (!DecodeSpng(file, pixels)) state.SkipWithError("libspng cannot decode a picture");
            benchmark::DoNotOptimize(pixels.data());
        }
}
BENCHMARK(BM_SpngAllContent)->Unit(benchmark::kMillisecond);

void BM_Sdl2ImageAllContent(benchmark::State& state) {
    const auto& pictures = AllContentPictures();
    state.SetLabel(std::to_string(pictures.size()) + " pictures");
    for (auto _ : state)
        for (const Bytes& file : pictures)
            if (!DecodeSdl2Image(file)) state.SkipWithError("SDL2_image cannot decode a picture");
}
BENCHMARK(BM_Sdl2ImageAllContent)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
