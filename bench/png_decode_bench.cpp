// Decoding the PNG pictures of the first game frame from memory into RGBA8 rows:
//   BM_PngDecoder/<picture>: PngDecoder (libdeflate), straight into a reused pixel vector.
//   BM_Sdl2Image/<picture>:  SDL2_image (libpng + zlib) and the conversion to RGBA32, as the
//                            picture files were read before.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_image.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/render/PngDecoder.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

const char* const kPictures[] = {"Backgrounds/Main.png", "UI/panel.png"};

Bytes ReadContent(const char* path) {
    std::ifstream in(std::string(LEXILINK_BENCH_CONTENT_DIR) + "/" + path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), {});
}

void BM_PngDecoder(benchmark::State& state) {
    const Bytes file = ReadContent(kPictures[state.range(0)]);
    state.SetLabel(kPictures[state.range(0)]);
    engine::PixelBuffer pixels;
    for (auto _ : state) {
        if (engine::PngDecoder::Decode(file, pixels) != engine::PngDecoder::Outcome::Decoded) {
            state.SkipWithError("PngDecoder cannot decode the picture");
            break;
        }
        benchmark::DoNotOptimize(pixels.data());
    }
}
BENCHMARK(BM_PngDecoder)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

void BM_Sdl2Image(benchmark::State& state) {
    const Bytes file = ReadContent(kPictures[state.range(0)]);
    state.SetLabel(kPictures[state.range(0)]);
    for (auto _ : state) {
        SDL_Surface* loaded = IMG_Load_RW(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), 1);
        SDL_Surface* rgba = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
        SDL_FreeSurface(loaded);
        if (!rgba) {
            state.SkipWithError("SDL2_image cannot decode the picture");
            break;
        }
        benchmark::DoNotOptimize(rgba->pixels);
        SDL_FreeSurface(rgba);
    }
}
BENCHMARK(BM_Sdl2Image)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
