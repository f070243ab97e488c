// A DEFLATE decoder of our own, with the zlib and gzip wrappers and CRC-32, for platforms that
// have no libdeflate (the browser). Every read and write is bounds-checked: a truncated or forged
// stream is a failure, never a read or write outside the spans given.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/platform/Inflate.h"

namespace engine::OwnInflate {

// As Inflate::ZlibExact: the stream must fill `out` exactly.
Inflate::Result ZlibExact(std::span<const std::uint8_t> stream, std::span<std::uint8_t> out);
// As Inflate::Gunzip: the member's CRC-32 and size must match what it inflates to.
Inflate::Result Gunzip(std::span<const std::uint8_t> file, std::span<std::uint8_t> out, std::size_t& written);
// Raw DEFLATE data into `out`; `consumed` is the bytes of `stream` it took (to the last whole byte).
Inflate::Result Deflate(std::span<const std::uint8_t> stream, std::span<std::uint8_t> out, std::size_t& written,
                        std::size_t& consumed);
std::uint32_t Crc32(std::uint32_t crc, std::span<const std::uint8_t> bytes);
std::uint32_t Adler32(std::uint32_t adler, std::span<const std::uint8_t> bytes);

}  // namespace engine::OwnInflate
