// Picture files: PNG through our own decoder, JPEG (and any PNG it cannot read) through
// SDL2_image. Only files whose size the header gives, within the picture cap, are decoded at all.
#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <fstream>
#include <mutex>
#include <span>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/SdlMemory.h"
#include "engine/render/PictureFile.h"
#include "engine/render/PngDecoder.h"

namespace engine {

namespace {

// What the start of a picture file says: its size when it is a PNG or JPEG file whose header
// holds together and whose pixels stay within the picture cap, else why it is not read.
struct PictureHead {
    int width = 0;
    int height = 0;
    std::string refusal;  // empty when the size is known and within the cap
};

// The cap every picture is held to, whichever decoder reads it: the PNG decoder's limits.
std::string BeyondCap(std::uint64_t width, std::uint64_t height) {
    if (width > PngDecoder::kMaxSide || height > PngDecoder::kMaxSide || width * height * 4 > PngDecoder::kMaxPixelBytes)
        return "it is " + std::to_string(width) + " × " + std::to_string(height) + " pixels, more than the " +
               std::to_string(PngDecoder::kMaxSide) + " a side and " + std::to_string(PngDecoder::kMaxPixelBytes >> 20) +
               " MB of pixels a picture may have";
    return {};
}

PictureHead ReadPictureHead(const std::string& file) {
    PictureHead head;
    if (!Files::IsRegularFile(file)) {
        head.refusal = "it is missing or not a regular file";
        return head;
    }
    std::ifstream in(file, std::ios::binary);
    std::uint8_t start[PngDecoder::kHeaderBytes] = {};
    in.read(reinterpret_cast<char*>(start), sizeof start);
    const std::span<const std::uint8_t> read(start, static_cast<std::size_t>(in.gcount()));
    if (PngDecoder::HasSignature(read)) {
        std::string why;
        const auto header = PngDecoder::ReadHeader(read, &why);
        if (!header) head.refusal = "its PNG header is refused: " + why;
        else head.width = header->width, head.height = header->height;
        return head;
    }
    head.refusal = "it is neither a PNG nor a JPEG file with a readable size";
    if (read.size() < 4 || start[0] != 0xFF || start[1] != 0xD8) return head;
    // JPEG: walk the segments to the first start-of-frame, which holds the size.
    in.clear();
    in.seekg(2);
    for (int segments = 0; segments < 256; ++segments) {
        unsigned char marker[4];
        if (!in.read(reinterpret_cast<char*>(marker), 4) || marker[0] != 0xFF) return head;
        const int length = (marker[2] << 8) | marker[3];
        if (length < 2) return head;
        const unsigned char kind = marker[1];
        const bool startOfFrame = kind >= 0xC0 && kind <= 0xCF && kind != 0xC4 && kind != 0xC8 && kind != 0xCC;
        if (startOfFrame) {
            unsigned char frame[5];
            if (!in.read(reinterpret_cast<char*>(frame), 5)) return head;
            const int h = (frame[1] << 8) | frame[2], w = (frame[3] << 8) | frame[4];
            if (w <= 0 || h <= 0) return head;
            head.refusal = BeyondCap(static_cast<std::uint64_t>(w), static_cast<std::uint64_t>(h));
            head.width = w;
            head.height = h;
            return head;
        }
        in.seekg(length - 2, std::ios::cur);
    }
    return head;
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
    // A pipe in place of the file would block the reading below.
    if (!Files::IsRegularFile(file)) {
        if (error) *error = "it is missing or not a regular file";
        return false;
    }
    if (DecodePngFile(file, pixels, w, h)) return true;
    // SDL2_image decodes whatever size a file claims: only a file whose header is read here, and
    // whose size is within the cap, goes to it.
    const PictureHead head = ReadPictureHead(file);
    if (!head.refusal.empty()) {
        if (error) *error = head.refusal;
        return false;
    }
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
    const PictureHead head = ReadPictureHead(file);
    if (!head.refusal.empty()) {
        if (error) *error = head.refusal;
        return nullptr;
    }
    const int width = head.width, height = head.height;
    CleanUpSdlOnWorkers();  // the pixels may be decoded on a worker, by SDL2_image if need be
    return std::make_shared<Picture>(width, height, file, [file, width, height](PixelBuffer& pixels, std::string* why) {
        int w = width, h = height;
        return DecodePictureFile(file, &pixels, &w, &h, why);
    });
}

namespace {

// An SDL stream that appends what is written to a string, so that the file itself is written by
// code that checks every write: SDL's own file streams do not report a write that fails when
// their buffer is flushed at closing (a full disk, /dev/full).
SDL_RWops* StringWriter(std::string* bytes) {
    SDL_RWops* stream = SDL_AllocRW();
    if (!stream) return nullptr;
    stream->type = SDL_RWOPS_UNKNOWN;
    stream->hidden.unknown.data1 = bytes;
    stream->size = [](SDL_RWops* s) -> Sint64 { return static_cast<Sint64>(static_cast<std::string*>(s->hidden.unknown.data1)->size()); };
    stream->seek = [](SDL_RWops* s, Sint64 offset, int whence) -> Sint64 {
        // Only the position at the end, which is where every write goes.
        const auto end = static_cast<Sint64>(static_cast<std::string*>(s->hidden.unknown.data1)->size());
        if (offset == 0 && (whence == RW_SEEK_CUR || whence == RW_SEEK_END)) return end;
        return SDL_SetError("a picture being written cannot be read back");
    };
    stream->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    stream->write = [](SDL_RWops* s, const void* data, size_t size, size_t count) -> size_t {
        static_cast<std::string*>(s->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
        return count;
    };
    stream->close = [](SDL_RWops* s) -> int {
        SDL_FreeRW(s);
        return 0;
    };
    return stream;
}

}  // namespace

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
    std::string bytes;
    SDL_RWops* stream = StringWriter(&bytes);
    const bool encoded = stream && IMG_SavePNG_RW(surface, stream, 1) == 0;
    SDL_FreeSurface(surface);
    if (!encoded) {
        Log::Error("[Picture] Cannot encode a picture for " + file + ": " + IMG_GetError());
        return false;
    }
    return Files::WriteInPlace(file, bytes);
}

}  // namespace engine
