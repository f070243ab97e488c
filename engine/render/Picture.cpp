#include "engine/render/Picture.h"

#include <atomic>
#include <condition_variable>
#include <mutex>

#include "engine/core/BackgroundWork.h"
#include "engine/core/Log.h"
#include "engine/core/Memory.h"

namespace engine {

namespace {
std::atomic<std::uint64_t> nextPictureId{1};
std::atomic<bool> decodingAhead{false};
std::atomic<bool> decodingAheadStocks{false};

bool AllOpaque(const PixelBuffer& pixels) {
    if (pixels.empty()) return false;
    std::uint8_t all = 0xFF;
    for (size_t i = 3; i < pixels.size(); i += 4) all &= pixels[i];
    return all == 0xFF;
}
}  // namespace

Picture::Picture(int width, int height, std::string name)
    : width_(width < 0 ? 0 : width),
      height_(height < 0 ? 0 : height),
      name_(std::move(name)),
      id_(nextPictureId.fetch_add(1)),
      pixels_(pixelBytes(), 0) {}

Picture::Picture(Adopting, int width, int height, std::string name, PixelBuffer pixels)
    : width_(width), height_(height), name_(std::move(name)), id_(nextPictureId.fetch_add(1)), pixels_(std::move(pixels)) {}

struct Picture::Pending {
    enum class State { Waiting, Queued, Reading, Read };
    std::mutex mutex;
    std::condition_variable read;
    State state = State::Waiting;
    PixelSource source;
    size_t bytes = 0;
    // Written by whoever reads the source, between taking it and setting Read.
    PixelBuffer pixels;
    bool ok = false;
    bool opaque = false;
    std::string error;
    // Asked for with the work; the stretched pixels are written with the rest.
    int width = 0, height = 0;
    Stretch stretch = nullptr;
    int drawnWidth = 0, drawnHeight = 0;
    PixelBuffer stretched;

    // Called by the one that moved the state to Reading.
    void ReadOnce(PixelSource from, bool stockTextureMemory) {
        ResizeForWriting(pixels, bytes);
        ok = from(pixels, &error);
        if (!ok || pixels.size() != bytes) {
            ok = false;
            pixels.assign(bytes, 0);
        }
        opaque = AllOpaque(pixels);
        if (ok && stretch) {
            ResizeForWriting(stretched, static_cast<size_t>(drawnWidth) * drawnHeight * 4);
            if (!stretch(pixels, width, height, stretched, drawnWidth, drawnHeight)) stretched = PixelBuffer();
        }
        // Before the pixels are handed over: the texture is made right after, of the size drawn.
        if (stockTextureMemory) StockPreparedBlock(stretched.empty() ? bytes : stretched.size());
        std::lock_guard lock(mutex);
        state = State::Read;
        read.notify_all();
    }
};

Picture::Picture(int width, int height, std::string name, PixelSource source)
    : width_(width < 0 ? 0 : width),
      height_(height < 0 ? 0 : height),
      name_(std::move(name)),
      id_(nextPictureId.fetch_add(1)),
      pending_(std::make_shared<Pending>()),
      ready_(false) {
    pending_->source = std::move(source);
    pending_->bytes = pixelBytes();
}

void Picture::PrepareInBackground(bool stockTextureMemory, Stretch stretch, int drawnWidth, int drawnHeight) const {
    if (pixelsReady()) return;
    {
        std::lock_guard lock(pending_->mutex);
        if (pending_->state != Pending::State::Waiting) return;
        pending_->state = Pending::State::Queued;
        if (stretch && drawnWidth > 0 && drawnHeight > 0 && (drawnWidth != width_ || drawnHeight != height_) &&
            width_ > 0 && height_ > 0) {
            pending_->width = width_;
            pending_->height = height_;
            pending_->stretch = stretch;
            pending_->drawnWidth = drawnWidth;
            pending_->drawnHeight = drawnHeight;
        }
    }
    RunInBackground([pending = pending_, stockTextureMemory] {
        PixelSource source;
        {
            std::lock_guard lock(pending->mutex);
            if (pending->state != Pending::State::Queued) return;  // the main thread took it over
            pending->state = Pending::State::Reading;
            source = std::move(pending->source);
        }
        pending->ReadOnce(std::move(source), stockTextureMemory);
    });
}

void Picture::SetDecodingAhead(bool decodes, bool stocksTextureMemory) {
    decodingAheadStocks = stocksTextureMemory;
    decodingAhead = decodes;
}

void Picture::DecodeAhead() const {
    if (decodingAhead) PrepareInBackground(decodingAheadStocks);
}

void Picture::ReadSource() const {
    const std::shared_ptr<Pending> pending = std::move(pending_);
    pending_ = nullptr;
    std::unique_lock lock(pending->mutex);
    if (pending->state == Pending::State::Waiting || pending->state == Pending::State::Queued) {
        pending->state = Pending::State::Reading;
        PixelSource source = std::move(pending->source);
        lock.unlock();
        pending->ReadOnce(std::move(source), false);
        lock.lock();
    }
    pending->read.wait(lock, [&] { return pending->state == Pending::State::Read; });
    pixels_ = std::move(pending->pixels);
    opaque_ = pending->opaque ? Opacity::Opaque : Opacity::Translucent;
    if (!pending->stretched.empty()) {
        const std::string name = name_ + " at " + std::to_string(pending->drawnWidth) + " × " + std::to_string(pending->drawnHeight);
        std::shared_ptr<Picture> stretched(
            new Picture(Adopting{}, pending->drawnWidth, pending->drawnHeight, name, std::move(pending->stretched)));
        stretched->opaque_ = opaque_;
        stretched_ = std::move(stretched);
    }
    const bool ok = pending->ok;
    const std::string error = std::move(pending->error);
    lock.unlock();
    ready_.store(true, std::memory_order_release);
    if (!ok) Log::Warning("[Picture] Cannot read the pixels of " + name_ + " (" + error + "); it stays transparent");
}

std::shared_ptr<const Picture> Picture::StretchedTo(int width, int height) const {
    if (!pixelsReady()) ReadSource();
    if (!stretched_ || stretched_->width() != width || stretched_->height() != height) return nullptr;
    return stretched_;
}

bool Picture::opaque() const {
    if (opaque_ == Opacity::Unknown) opaque_ = AllOpaque(pixels()) ? Opacity::Opaque : Opacity::Translucent;
    return opaque_ == Opacity::Opaque;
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
