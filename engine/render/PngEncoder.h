// Writes straight-alpha RGBA8 pixels as a PNG file, without SDL (the browser has no SDL2_image).
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace engine::PngEncoder {

// The bytes of an RGBA PNG of width × height pixels (row-major, top row first, `rgba` holding
// exactly width × height × 4 bytes); empty when the sizes do not hold together.
std::vector<std::uint8_t> Encode(int width, int height, std::span<const std::uint8_t> rgba);

}  // namespace engine::PngEncoder
