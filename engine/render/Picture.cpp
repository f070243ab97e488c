#include "engine/render/Picture.h"

#include <atomic>

#include "engine/core/Log.h"
#include "engine/core/Memory.h"

namespace engine {

namespace {
std::atomic<std::uint64_t> nextPictureId{1};
}

Picture::Picture(int width, int height, std::string name)
    : width_(width < 0 ? 0 : width),
      height_(height < 0 ? 0 : height),
      name_(std::move(name)),
      id_(nextPictureId.fetch_add(1)),
      pixels_(pixelBytes(), 0) {}

Picture::Picture(int width, int height, std::string name, PixelSource source)
    : width_(width < 0 ? 0 : width),
      height_(height < 0 ? 0 : height),
      name_(std::move(name)),
      id_(nextPictureId.fetch_add(1)),
      source_(std::move(source)) {}

void Picture::ReadSource() const {
    const PixelSource source = std::move(source_);
    source_ = nullptr;
    pixels_.clear();
    pixels_.reserve(pixelBytes());
    PrepareForWriting(pixels_.data(), pixelBytes());
    pixels_.resize(pixelBytes());
    std::string error;
    if (!source(pixels_, &error)) {
        Log::Warning("[Picture] Cannot read the pixels of " + name_ + " (" + error + "); it stays transparent");
        pixels_.assign(pixelBytes(), 0);
    }
}

Rgba8 Picture::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    const std::uint8_t* p = &pixels()[(static_cast<size_t>(y) * width_ + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Picture::Set(int x, int y, Rgba8 c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::uint8_t* p = &pixels()[(static_cast<size_t>(y) * width_ + x) * 4];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

}  // namespace engine
