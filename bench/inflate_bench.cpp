// Inflating the zlib streams of every PNG picture of the content, as the PNG decoder does:
//   BM_Libdeflate: libdeflate, the desktop's inflate.
//   BM_OwnInflate: the game's own inflate, which the web build uses (here compiled natively; in
//                  the browser WebAssembly runs it slower by the engine's usual factor).
#include <benchmark/benchmark.h>

#include <libdeflate.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/platform/OwnInflate.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// The compressed pixel data of one picture and the exact byte count it must inflate to, which both
// inflate calls use as their output length.
struct Stream {
    Bytes zlib;
    std::size_t inflatedBytes = 0;
};

// PNG numbers are stored most significant byte first: the bytes 0, 0, 1, 2 give 258. The caller
// must make sure that four bytes are present from at. The widening before each shift keeps a high
// top byte out of the sign bit of int.
std::uint32_t BigEndian32(const Bytes& b, std::size_t at) {
    return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) | (std::uint32_t{b[at + 2]} << 8) | b[at + 3];
}

// The IDAT chunks of a PNG file joined, and the size of the filtered rows they hold.
Stream StreamOf(const Bytes& png) {
    Stream s;
    // Chunks follow the 8-byte signature. Each has 4 length bytes, 4 type bytes, its data and a
    // 4-byte checksum, so fewer than 12 remaining bytes cannot hold another one.
    for (std::size_t at = 8; at + 12 <= png.size();) {
        const std::uint32_t length = BigEndian32(png, at);
        const std::string type(png.begin() + static_cast<long>(at) + 4, png.begin() + static_cast<long>(at) + 8);
        if (type == "IHDR") {
            const std::size_t width = BigEndian32(png, at + 8), height = BigEndian32(png, at + 12);
            const std::size_t depth = png[at + 16], colour = png[at + 17];
            // Colour type 2 is RGB, 4 is grey with alpha and 6 is RGBA; grey and palette pictures
            // have one sample per pixel.
            const std::size_t channels = colour == 2 ? 3 : colour == 4 ? 2 : colour == 6 ? 4 : 1;
            // Every row starts with a filter byte, and its bits are rounded up to whole bytes: 10
            // pixels of 1-bit grey take 1 + (10 + 7) / 8 = 3 bytes.
            s.inflatedBytes = height * (1 + (width * channels * depth + 7) / 8);
        } else if (type == "IDAT") {
            // The zlib stream may be cut at any byte between IDAT chunks, so only their data is
            // appended, in file order.
            s.zlib.insert(s.zlib.end(), png.begin() + static_cast<long>(at) + 8, png.begin() + static_cast<long>(at) + 8 + length);
        }
        at += std::size_t{12} + length;
    }
    return s;
}

const std::vector<Stream>& ContentStreams() {
    static const std::vector<Stream> streams = [] {
        std::vector<std::filesystem::path> paths;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(LEXILINK_BENCH_CONTENT_DIR))
            if (entry.is_regular_file() && entry.path().extension() == ".png") paths.push_back(entry.path());
        // Directory iteration has no fixed order; sorting gives each run the same sequence of
        // streams.
        std::sort(paths.begin(), paths.end());
        std::vector<Stream> out;
        for (const auto& path : paths) {
            std::ifstream in(path, std::ios::binary);
            out.push_back(StreamOf(Bytes(std::istreambuf_iterator<char>(in), {})));
        }
        return out;
    }();
    return streams;
}

template <typename Inflate>
void InflateAll(benchmark::State& state, Inflate inflate) {
    const std::vector<Stream>& streams = ContentStreams();
    std::size_t most = 0, total = 0;
    for (const Stream& s : streams) {
        most = std::max(most, s.inflatedBytes);
        total += s.inflatedBytes;
    }
    // Sized once for the largest picture, so the timed loop allocates no output: sizes of 100, 400
    // and 250 give a buffer of 400 and a total of 750.
    Bytes out(most);
    for (auto _ : state) {
        for (const Stream& s : streams)
            if (!inflate(s, out)) state.SkipWithError("a stream did not inflate");
        benchmark::ClobberMemory();
    }
    // Throughput counts inflated bytes, not compressed ones.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * total));
}

void BM_Libdeflate(benchmark::State& state) {
    libdeflate_decompressor* d = libdeflate_alloc_decompressor();
    InflateAll(state, [d](const Stream& s, Bytes& out) {
        // With a null pointer for the actual size, libdeflate succeeds only if the stream fills
        // exactly inflatedBytes.
        return libdeflate_zlib_decompress(d, s.zlib.data(), s.zlib.size(), out.data(), s.inflatedBytes, nullptr) ==
               LIBDEFLATE_SUCCESS;
    });
    libdeflate_free_decompressor(d);
}
BENCHMARK(BM_Libdeflate)->Unit(benchmark::kMillisecond);

void BM_OwnInflate(benchmark::State& state) {
    InflateAll(state, [](const Stream& s, Bytes& out) {
        return engine::OwnInflate::ZlibExact(s.zlib, {out.data(), s.inflatedBytes}) == engine::Inflate::Result::Success;
    });
}
BENCHMARK(BM_OwnInflate)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
