// Decodes a PNG file held in memory into straight-alpha RGBA8 rows, without SDL.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/render/Picture.h"

namespace engine {

class PngDecoder {
public:
    // Larger than any picture the game ships; a header claiming more is not trusted.
    static constexpr std::uint32_t kMaxSide = 16384;
    // The most decoded pixel bytes (width × height × 4) a file may ask for.
    static constexpr std::size_t kMaxPixelBytes = std::size_t{256} << 20;
    // Signature and IHDR chunk: what ReadHeader needs.
    static constexpr std::size_t kHeaderBytes = 33;

    struct Header {
        int width = 0;
        int height = 0;
        int bitDepth = 0;
        // 0 grey, 2 RGB, 3 palette, 4 grey + alpha, 6 RGBA.
        int colourType = 0;
        bool interlaced = false;
    };

    enum class Outcome {
        Decoded,
        // A well-formed file this decoder does not read (interlaced, an unknown critical chunk).
        Unsupported,
        Broken,
    };

    static bool HasSignature(std::span<const std::uint8_t> bytes);
    // The size and format from the signature and the IHDR chunk (CRC included), checked against
    // the format's rules and the limits above; nullopt with the reason otherwise.
    static std::optional<Header> ReadHeader(std::span<const std::uint8_t> bytes, std::string* error = nullptr);
    // Decodes the whole file into `pixels`, resized to width × height × 4 (no reallocation when it
    // already has that size), row-major, top row first. On anything but Decoded the reason is in
    // `error` and `pixels` holds nothing to rely on.
    [[nodiscard]] static Outcome Decode(std::span<const std::uint8_t> file, PixelBuffer& pixels,
                                        Header* header = nullptr, std::string* error = nullptr);
};

}  // namespace engine
