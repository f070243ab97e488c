/*
 * Unpacks zlib and gzip data and computes CRC-32 through libdeflate. Both decompressing calls
 * allocate their own decompressor and translate libdeflate's status into Result, so no state is
 * shared between calls.
 */
#include "engine/platform/Inflate.h"

#include <libdeflate.h>

#include <memory>

namespace engine::Inflate {

namespace {

struct DecompressorDeleter {
    // Memory from libdeflate must go back through its own free function; unique_ptr skips the call
    // for a null pointer.
    void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};
using Decompressor = std::unique_ptr<libdeflate_decompressor, DecompressorDeleter>;

Result FromLibdeflate(libdeflate_result result) {
    switch (result) {
        case LIBDEFLATE_SUCCESS: return Result::Success;
        case LIBDEFLATE_SHORT_OUTPUT: return Result::ShortOutput;
        case LIBDEFLATE_INSUFFICIENT_SPACE: return Result::InsufficientSpace;
        // Corrupt input lands here, along with any status not named above.
        default: return Result::BadData;
    }
}

}  // namespace

Result ZlibExact(std::span<const std::uint8_t> stream, std::span<std::uint8_t> out) {
    const Decompressor decompressor(libdeflate_alloc_decompressor());
    if (!decompressor) return Result::OutOfMemory;
    // Without an "actual size" out-parameter libdeflate insists the stream fills `out` exactly.
    return FromLibdeflate(
        libdeflate_zlib_decompress(decompressor.get(), stream.data(), stream.size(), out.data(), out.size(), nullptr));
}

Result Gunzip(std::span<const std::uint8_t> file, std::span<std::uint8_t> out, std::size_t& written) {
    // Cleared first so that a failed allocation still reports zero bytes.
    written = 0;
    const Decompressor decompressor(libdeflate_alloc_decompressor());
    if (!decompressor) return Result::OutOfMemory;
    return FromLibdeflate(
        libdeflate_gzip_decompress(decompressor.get(), file.data(), file.size(), out.data(), out.size(), &written));
}

// Start with 0; passing the previous result back in continues the checksum over further bytes.
std::uint32_t Crc32(std::uint32_t crc, std::span<const std::uint8_t> bytes) {
    return libdeflate_crc32(crc, bytes.data(), bytes.size());
}

}  // namespace engine::Inflate
