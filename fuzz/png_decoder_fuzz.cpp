// The PNG decoder: any bytes as a PNG file, as they come and with every chunk's CRC made right
// (so that mutations get past the CRCs to the chunk rules, the inflating, the filters and the
// colour conversion). A decoded picture has the header's size in pixels, every one of them
// written, and failures come with a reason. The committed seeds are tiny files of the formats the
// content does not use (palette, grey, grey + alpha, 16 bits, keys, split picture data, interlaced).
#include <cstddef>
#include <cstdint>
#include <libdeflate.h>
#include <span>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "engine/render/PngDecoder.h"

using engine::PngDecoder;

namespace {

// Rewrites the CRC of every whole chunk after the signature; a cut-off chunk ends the walk.
void FixCrcs(std::vector<std::uint8_t>& file) {
    std::size_t pos = 8;
    while (file.size() - pos >= 12) {
        const std::uint32_t length = (std::uint32_t{file[pos]} << 24) | (std::uint32_t{file[pos + 1]} << 16) |
                                     (std::uint32_t{file[pos + 2]} << 8) | file[pos + 3];
        if (length > file.size() - pos - 12) return;
        const std::uint32_t crc = libdeflate_crc32(0, &file[pos + 4], std::size_t{4} + length);
        std::uint8_t* out = &file[pos + 8 + length];
        for (int i = 0; i < 4; ++i) out[i] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
        pos += std::size_t{12} + length;
    }
}

void Check(std::span<const std::uint8_t> file) {
    engine::PixelBuffer pixels;
    PngDecoder::Header header;
    std::string error;
    const PngDecoder::Outcome outcome = PngDecoder::Decode(file, pixels, &header, &error);
    if (outcome != PngDecoder::Outcome::Decoded) {
        if (error.empty()) fuzzing::Fail("a failure without a reason");
        return;
    }
    const auto read = PngDecoder::ReadHeader(file);
    if (!read || read->width != header.width || read->height != header.height)
        fuzzing::Fail("the decoded header differs from the header read alone");
    if (header.width < 1 || header.height < 1 || header.width > static_cast<int>(PngDecoder::kMaxSide) ||
        header.height > static_cast<int>(PngDecoder::kMaxSide))
        fuzzing::Fail("a picture beyond the size limits was decoded");
    if (pixels.size() != static_cast<std::size_t>(header.width) * header.height * 4)
        fuzzing::Fail("the pixels are not the header's size");
    // Decoding again over a vector of the right size full of other bytes must write every byte.
    engine::PixelBuffer again(pixels.size(), 0xa5);
    if (PngDecoder::Decode(file, again) != PngDecoder::Outcome::Decoded || again != pixels)
        fuzzing::Fail("a second decoding over other bytes differs");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const std::uint8_t> file(data, size);
    Check(file);
    if (!PngDecoder::HasSignature(file)) return 0;
    std::vector<std::uint8_t> fixed(data, data + size);
    FixCrcs(fixed);
    Check(fixed);
    return 0;
}
