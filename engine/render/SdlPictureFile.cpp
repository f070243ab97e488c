// SDL2_image adapter for picture files.
#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <fstream>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/PictureFile.h"

namespace engine {

namespace {

std::uint32_t BigEndian32(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// Larger than any picture the game ships; a header claiming more is not trusted.
constexpr std::uint32_t kMaxSide = 16384;

// The size a PNG or JPEG file's header gives, without decoding it; false for anything else or a
// header that does not hold together.
bool ReadPictureSize(const std::string& file, int* width, int* height) {
    std::ifstream in(file, std::ios::binary);
    unsigned char head[24] = {};
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return false;
    static constexpr unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (std::memcmp(head, kPng, 8) == 0) {
        if (BigEndian32(head + 8) != 13 || std::memcmp(head + 12, "IHDR", 4) != 0) return false;
        const std::uint32_t w = BigEndian32(head + 16), h = BigEndian32(head + 20);
        if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide) return false;
        *width = static_cast<int>(w);
        *height = static_cast<int>(h);
        return true;
    }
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

// Decodes the whole file into straight RGBA8 rows; the file's own size comes back in w and h.
bool DecodePictureFile(const std::string& file, std::vector<std::uint8_t>* pixels, int* w, int* h, std::string* error) {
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
    std::vector<std::uint8_t> pixels;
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
    return std::make_shared<Picture>(width, height, file, [file, width, height](std::vector<std::uint8_t>& pixels, std::string* why) {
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
