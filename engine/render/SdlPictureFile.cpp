// Picture files: PNG through our own decoder, everything else (and any PNG it cannot read)
// through SDL2_image.
#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <fstream>
#include <mutex>
#include <span>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/SdlMemory.h"
#include "engine/render/PictureFile.h"
#include "engine/render/PngDecoder.h"

namespace engine {

namespace {

// The size a PNG or JPEG file's header gives, without decoding it; false for anything else or a
// header that does not hold together.
bool ReadPictureSize(const std::string& file, int* width, int* height) {
    std::ifstream in(file, std::ios::binary);
    std::uint8_t head[PngDecoder::kHeaderBytes] = {};
    in.read(reinterpret_cast<char*>(head), sizeof head);
    const std::span<const std::uint8_t> read(head, static_cast<std::size_t>(in.gcount()));
    if (PngDecoder::HasSignature(read)) {
        const auto header = PngDecoder::ReadHeader(read);
        if (!header) return false;
        *width = header->width;
        *height = header->height;
        return true;
    }
    if (read.size() < 4) return false;
    in.clear();
    if (head[0] != 0xFF || head[1] != 0xD8) return false;
    // JPEG: walk the segments to the first start-of-frame, which holds the size.
    in.seekg(2);
    for (int segments = 0; segments < 256; ++segments) {
        unsigned char marker[4];
        if (!in.read(reinterpret_cast<char*>(marker), 4) || marker[0] != 0xFF) return false;
        const int length = (marker[2] << 8) | marker[3];
        if (length < 2) return false;
        const unsigned char kind = marker[1];
        const bool startOfFrame = kind >= 0xC0 && kind <= 0xCF && kind != 0xC4 && kind != 0xC8 && kind != 0xCC;
        if (startOfFrame) {
            unsigned char frame[5];
            if (!in.read(reinterpret_cast<char*>(frame), 5)) return false;
            const int h = (frame[1] << 8) | frame[2], w = (frame[3] << 8) | frame[4];
            if (w <= 0 || h <= 0) return false;
            *width = w;
            *height = h;
            return true;
        }
        in.seekg(length - 2, std::ios::cur);
    }
    return false;
}

// More than any PNG the game ships by far; a bigger file is left to SDL2_image, which streams it.
constexpr std::streamoff kMostPngFileBytes = std::streamoff{64} << 20;

// Decodes a PNG file with our own decoder (many times faster than SDL2_image with zlib), straight
// into `pixels`. False when the file is not a PNG, is not the size the caller expects, or our
// decoder does not read it: SDL2_image then has the last word, and the error text.
bool DecodePngFile(const std::string& file, PixelBuffer* pixels, int* w, int* h) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
    if (size < static_cast<std::streamoff>(PngDecoder::kHeaderBytes) || size > kMostPngFileBytes) return false;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), 8) || !PngDecoder::HasSignature(bytes)) return false;
    if (!in.read(reinterpret_cast<char*>(bytes.data() + 8), size - 8)) return false;
    const auto header = PngDecoder::ReadHeader(bytes);
    if (!header || (*w >= 0 && (header->width != *w || header->height != *h))) return false;
    std::string why;
    if (PngDecoder::Decode(bytes, *pixels, nullptr, &why) != PngDecoder::Outcome::Decoded) {
        Log::Info("[Picture] " + file + ": " + why + "; reading it through SDL2_image");
        return false;
    }
    *w = header->width;
    *h = header->height;
    return true;
}

// Decodes the whole file into straight RGBA8 rows; the file's own size comes back in w and h.
bool DecodePictureFile(const std::string& file, PixelBuffer* pixels, int* w, int* h, std::string* error) {
    if (DecodePngFile(file, pixels, w, h)) return true;
    // Pictures may be decoded on several workers at once; SDL2_image sets up its decoders on
    // first use without a lock of its own.
    static std::mutex imageLibrary;
    std::lock_guard lock(imageLibrary);
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) {
        if (error) *error = IMG_GetError();
        return false;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        if (error) *error = SDL_GetError();
        return false;
    }
    const size_t rowBytes = static_cast<size_t>(rgba->w) * 4;
    const bool fits = *w < 0 || (rgba->w == *w && rgba->h == *h);
    if (fits) {
        *w = rgba->w;
        *h = rgba->h;
        pixels->resize(rowBytes * rgba->h);
        SDL_LockSurface(rgba);
        const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
        for (int y = 0; y < rgba->h; ++y)
            std::memcpy(pixels->data() + y * rowBytes, src + static_cast<size_t>(y) * rgba->pitch, rowBytes);
        SDL_UnlockSurface(rgba);
    } else if (error) {
        *error = "the pixels are " + std::to_string(rgba->w) + " × " + std::to_string(rgba->h) + ", the header said " +
                 std::to_string(*w) + " × " + std::to_string(*h);
    }
    SDL_FreeSurface(rgba);
    return fits;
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
    int width = 0, height = 0;
    // Not a format whose header we read, or a broken header: decoding now finds out whether the
    // file can be read at all.
    if (!ReadPictureSize(file, &width, &height)) return LoadPictureFile(file, error);
    CleanUpSdlOnWorkers();  // the pixels may be decoded on a worker, by SDL2_image if need be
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
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(picture.pixels().data()), picture.width(), picture.height(), 32,
        picture.width() * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log::Error(std::string("[Picture] Cannot wrap picture for writing: ") + SDL_GetError());
        return false;
    }
    const bool ok = IMG_SavePNG(surface, file.c_str()) == 0;
    SDL_FreeSurface(surface);
    if (!ok) Log::Error("[Picture] Cannot write " + file + ": " + IMG_GetError());
    return ok;
}

}  // namespace engine
