// The browser has no libdeflate: the game's own decoder stands behind the same functions.
#include "engine/platform/Inflate.h"
#include "engine/platform/OwnInflate.h"

namespace engine::Inflate {

Result ZlibExact(std::span<const std::uint8_t> stream, std::span<std::uint8_t> out) {
    return OwnInflate::ZlibExact(stream, out);
}

Result Gunzip(std::span<const std::uint8_t> file, std::span<std::uint8_t> out, std::size_t& written) {
    return OwnInflate::Gunzip(file, out, written);
}

std::uint32_t Crc32(std::uint32_t crc, std::span<const std::uint8_t> bytes) { return OwnInflate::Crc32(crc, bytes); }

}  // namespace engine::Inflate
