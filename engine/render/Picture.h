// A picture in memory: straight-alpha RGBA8 pixels, the 9-slice borders, and a unique id
// that renderers key their textures on. A picture read from a file knows its size from the file's
// header and decodes its pixels the first time something reads them, so building a scene full of
// pictures that are not on screen yet costs no decoding.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Memory.h"

namespace engine {

struct Rgba8 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Rgba8&) const = default;
};

// Straight-alpha RGBA8 bytes, row-major, top row first.
using PixelBuffer = std::vector<std::uint8_t, CacheLineAllocator<std::uint8_t>>;

// Borders of a sliced picture in picture pixels; the corners keep their size when drawn.
struct PictureBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool any() const { return left > 0 || bottom > 0 || right > 0 || top > 0; }
    constexpr bool operator==(const PictureBorder&) const = default;
};

class Picture {
public:
    // Fills `pixels` (already width × height × 4 zero bytes); false, with the reason in `error`,
    // when the pixels cannot be had. Runs at most once: on the first read of the pixels, or on a
    // worker thread after PrepareInBackground, so it may touch nothing but what it captured.
    using PixelSource = std::function<bool(PixelBuffer& pixels, std::string* error)>;

    Picture(int width, int height, std::string name = {});
    // A picture whose pixels come from `source` when first read. A source that fails leaves the
    // picture transparent, with one warning naming it.
    Picture(int width, int height, std::string name, PixelSource source);
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    float aspect() const { return height_ > 0 ? static_cast<float>(width_) / height_ : 1.0f; }
    // The resource path or a description, for log lines.
    const std::string& name() const { return name_; }
    std::uint64_t id() const { return id_; }

    PictureBorder border() const { return border_; }
    void SetBorder(PictureBorder border) { border_ = border; }

    // Row-major, top row first, 4 bytes per pixel.
    PixelBuffer& pixels() {
        if (!pixelsReady()) ReadSource();
        opaque_ = Opacity::Unknown;  // the caller may change them
        return pixels_;
    }
    const PixelBuffer& pixels() const {
        if (!pixelsReady()) ReadSource();
        return pixels_;
    }
    // Whether the pixels are in memory (false while a deferred source has not been read).
    bool pixelsReady() const { return ready_.load(std::memory_order_acquire); }
    // Resamples `from` (fromWidth × fromHeight) into `to` (toWidth × toHeight × 4 bytes already)
    // exactly as a renderer does when it draws the picture at that size; false when it cannot.
    using Stretch = bool (*)(const PixelBuffer& from, int fromWidth, int fromHeight, PixelBuffer& to, int toWidth,
                             int toHeight);
    // For a picture about to be drawn: starts reading a deferred source on a worker thread, so the
    // main thread goes on meanwhile. The first read of the pixels waits for it, or reads them
    // itself when no worker has begun yet. Main thread only, like every other member.
    // `stockTextureMemory`: the worker also stocks a block of the picture's size, prepared for
    // writing, for a renderer whose textures live in main memory (StockPreparedBlock).
    // `stretch` and a drawn size other than the picture's own: the worker also stretches the pixels
    // to that size, for a renderer that would otherwise resample them on every frame it draws them
    // (StretchedTo). Asked again with other sizes before the work is taken, it stretches to each,
    // up to kMostStretchedSizes.
    void PrepareInBackground(bool stockTextureMemory = false, Stretch stretch = nullptr, int drawnWidth = 0,
                             int drawnHeight = 0) const;
    // The picture as stretched ahead to width × height by the worker that read it (a picture of
    // its own), or nullptr when it was not.
    std::shared_ptr<const Picture> StretchedTo(int width, int height) const;
    static constexpr size_t kMostStretchedSizes = 4;
    // For a picture drawn from the first frame of its scene on (a page background): starts reading
    // it in the background now, while the scene is still being built and started, instead of when
    // that frame is built. Only where frames are drawn in pixels (SetDecodingAhead); otherwise, or
    // with the pixels in memory, nothing happens.
    void DecodeAhead() const;
    // Set by whoever draws the frames: whether pictures are ever drawn in pixels, and whether the
    // workers also stock texture memory (see PrepareInBackground). Off until set.
    static void SetDecodingAhead(bool decodes, bool stocksTextureMemory);
    // Bytes the pixels take once read: width × height × 4.
    size_t pixelBytes() const { return static_cast<size_t>(width_) * height_ * 4; }
    // Every pixel fully opaque (worked out once, or while the pixels were read in the background):
    // a renderer may then copy it without blending.
    bool opaque() const;
    Rgba8 At(int x, int y) const;
    void Set(int x, int y, Rgba8 c);

private:
    struct Pending;
    struct Adopting {};
    // A picture of pixels already made (a stretched copy), without zero-filling a buffer first.
    Picture(Adopting, int width, int height, std::string name, PixelBuffer pixels);
    enum class Opacity : std::uint8_t { Unknown, Opaque, Translucent };
    void ReadSource() const;

    int width_;
    int height_;
    std::string name_;
    std::uint64_t id_;
    PictureBorder border_;
    mutable PixelBuffer pixels_;
    // The source and what it produced, shared with a worker while one reads it; null once read.
    mutable std::shared_ptr<Pending> pending_;
    mutable std::vector<std::shared_ptr<const Picture>> stretched_;
    mutable std::atomic<bool> ready_{true};
    mutable Opacity opaque_ = Opacity::Unknown;
};

}  // namespace engine
