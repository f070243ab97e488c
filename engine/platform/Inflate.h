// Deflate decompression and CRC-32 for the file formats the game reads: zlib streams (PNG picture
// data) and gzip files (the word meanings). The desktop backs it with libdeflate; a platform
// without that library brings its own decoder behind the same functions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace engine::Inflate {

enum class Result {
    Success,
    BadData,            // not a valid stream (or its checksum does not match)
    ShortOutput,        // the stream ended before filling the output it had to fill exactly
    InsufficientSpace,  // the stream holds more than the output has room for
    OutOfMemory,        // no memory for the decoder's own state
};

// Inflates a whole zlib stream into `out`, which it must fill exactly.
Result ZlibExact(std::span<const std::uint8_t> stream, std::span<std::uint8_t> out);

// Inflates a whole gzip member into `out`; `written` is how much of it the data took.
Result Gunzip(std::span<const std::uint8_t> file, std::span<std::uint8_t> out, std::size_t& written);

// The CRC-32 of ISO 3309 / PNG / gzip, continued from `crc` (0 to start).
std::uint32_t Crc32(std::uint32_t crc, std::span<const std::uint8_t> bytes);

}  // namespace engine::Inflate
