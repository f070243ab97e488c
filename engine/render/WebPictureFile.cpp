// Picture files in the browser: PNG through our own decoder (with our own inflate), synchronously
// on whichever thread asks for the pixels, so a picture decodes to the same pixels as on the
// desktop; screenshots are written as PNG through our own encoder. The game ships PNG only.
#include <fstream>
#include <span>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/render/PictureFile.h"
#include "engine/render/PngDecoder.h"
#include "engine/render/PngEncoder.h"

namespace engine {

namespace {

// More than any PNG the game ships by far.
constexpr std::streamoff kMostPngFileBytes = std::streamoff{64} << 20;

// The header of a PNG file: its size when it holds together within the decoder's limits.
std::optional<PngDecoder::Header> ReadHeader(const std::string& file, std::string* error) {
    auto fail = [&](std::string why) -> std::optional<PngDecoder::Header> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    if (!Files::IsRegularFile(file)) return fail("it is missing or not a regular file");
    std::ifstream in(file, std::ios::binary);
    std::uint8_t start[PngDecoder::kHeaderBytes] = {};
    in.read(reinterpret_cast<char*>(start), sizeof start);
    const std::span<const std::uint8_t> read(start, static_cast<std::size_t>(in.gcount()));
    if (!PngDecoder::HasSignature(read)) return fail("it is not a PNG file, the only pictures the web build reads");
    std::string why;
    std::optional<PngDecoder::Header> header = PngDecoder::ReadHeader(read, &why);
    if (!header) return fail("its PNG header is refused: " + why);
    return header;
}

// Decodes the whole file into straight RGBA8 rows; w and h are the size expected (-1: any),
// and come back as the file's.
bool DecodePictureFile(const std::string& file, PixelBuffer* pixels, int* w, int* h, std::string* error) {
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    if (!Files::IsRegularFile(file)) return fail("it is missing or not a regular file");
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
    if (size < 0) return fail("it cannot be read");
    if (size > kMostPngFileBytes) return fail("it is " + std::to_string(size >> 20) + " MB, more than a picture may be");
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) return fail("it cannot be read");
    if (!PngDecoder::HasSignature(bytes)) return fail("it is not a PNG file, the only pictures the web build reads");
    std::string why;
    const auto header = PngDecoder::ReadHeader(bytes, &why);
    if (!header) return fail("its PNG header is refused: " + why);
    if (*w >= 0 && (header->width != *w || header->height != *h))
        return fail("it is " + std::to_string(header->width) + " × " + std::to_string(header->height) +
                    " pixels now, its header said " + std::to_string(*w) + " × " + std::to_string(*h));
    if (PngDecoder::Decode(bytes, *pixels, nullptr, &why) != PngDecoder::Outcome::Decoded) return fail(why);
    *w = header->width;
    *h = header->height;
    return true;
}

}  // namespace

std::shared_ptr<Picture> LoadPictureFile(const std::string& file, std::string* error) {
    PixelBuffer pixels;
    int w = -1, h = -1;
    if (!DecodePictureFile(file, &pixels, &w, &h, error)) return nullptr;
    auto picture = std::make_shared<Picture>(w, h, file);
    picture->pixels() = std::move(pixels);
    return picture;
}

std::shared_ptr<Picture> OpenPictureFile(const std::string& file, std::string* error) {
    const std::optional<PngDecoder::Header> header = ReadHeader(file, error);
    if (!header) return nullptr;
    const int width = header->width, height = header->height;
    return std::make_shared<Picture>(width, height, file, [file, width, height](PixelBuffer& pixels, std::string* why) {
        int w = width, h = height;
        return DecodePictureFile(file, &pixels, &w, &h, why);
    });
}

bool SavePicturePng(const Picture& picture, const std::string& file) {
    if (picture.width() == 0 || picture.height() == 0) {
        Log::Error("[Picture] Cannot write an empty picture to " + file);
        return false;
    }
    const PixelBuffer& pixels = picture.pixels();
    const std::vector<std::uint8_t> png = PngEncoder::Encode(picture.width(), picture.height(), {pixels.data(), pixels.size()});
    if (png.empty()) {
        Log::Error("[Picture] Cannot encode a picture for " + file);
        return false;
    }
    return Files::WriteInPlace(file, {reinterpret_cast<const char*>(png.data()), png.size()});
}

}  // namespace engine
