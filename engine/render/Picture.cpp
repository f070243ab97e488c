/*
 * Holds pixels that are either there from the start or read later from a source, on a worker or on
 * the main thread. The source and its results live in a Pending block shared between the picture
 * and the worker; its mutex and state decide which of the two does the reading.
 * PrepareInBackground queues the work, and the first access to the pixels ends in ReadSource,
 * which takes the work over or waits for it, then moves the results into the picture. The ready
 * flag is set last, and from then on the shared block is no longer needed.
 */
#include "engine/render/Picture.h"

#include <algorithm>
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
    // ANDing the alpha bytes leaves 0xFF only if each one is 0xFF; a single 0xFE is enough to
    // clear a bit.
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

// The state moves from Waiting, through Queued if a worker was asked, to Reading and then Read.
// Whoever sets Reading under the mutex owns the source and the result fields until Read is set; no
// sizes are added to drawn after that point, so ReadOnce can walk it unlocked.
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
    int width = 0, height = 0;
    // Sizes the picture is drawn at, asked for until the work is taken; their stretched pixels are
    // written with the rest.
    Stretch stretch = nullptr;
    struct Drawn {
        int width, height;
        PixelBuffer pixels;
    };
    std::vector<Drawn> drawn;

    // Called by the one that moved the state to Reading.
    void ReadOnce(PixelSource from, bool stockTextureMemory) {
        ResizeForWriting(pixels, bytes);
        ok = from(pixels, &error);
        // A source that reports success but leaves the wrong number of bytes counts as failed too.
        // The zeroed buffer keeps later pixel indexing in range.
        if (!ok || pixels.size() != bytes) {
            ok = false;
            pixels.assign(bytes, 0);
        }
        opaque = AllOpaque(pixels);
        // Starts out false when no size was asked for, so the block of the picture's own size is
        // then stocked below.
        bool allStretched = !drawn.empty();
        for (Drawn& size : drawn) {
            ResizeForWriting(size.pixels, static_cast<size_t>(size.width) * size.height * 4);
            if (!ok || !stretch(pixels, width, height, size.pixels, size.width, size.height)) {
                // An empty buffer marks a size that could not be made; ReadSource skips it and
                // StretchedTo finds nothing for it.
                size.pixels = PixelBuffer();
                allStretched = false;
            }
        }
        // Before the pixels are handed over: the textures are made right after, of the sizes drawn.
        if (stockTextureMemory) {
            for (const Drawn& size : drawn)
                if (!size.pixels.empty()) StockPreparedBlock(size.pixels.size());
            if (!allStretched) StockPreparedBlock(bytes);
        }
        // Taken only now, so callers are not held up during the decoding. Setting Read under the
        // mutex also makes the results written above visible to the waiting thread.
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
    // The size is copied because the worker sees only the Pending block, not the picture.
    pending_->width = width_;
    pending_->height = height_;
    pending_->bytes = pixelBytes();
}

void Picture::PrepareInBackground(bool stockTextureMemory, Stretch stretch, int drawnWidth, int drawnHeight) const {
    if (pixelsReady()) return;
    {
        std::lock_guard lock(pending_->mutex);
        if (pending_->state != Pending::State::Waiting && pending_->state != Pending::State::Queued) return;
        std::vector<Pending::Drawn>& drawn = pending_->drawn;
        // The picture's own size, a repeated size and any size past the fourth are dropped without
        // notice; the pixels are still read.
        if (stretch && drawnWidth > 0 && drawnHeight > 0 && (drawnWidth != width_ || drawnHeight != height_) &&
            drawn.size() < kMostStretchedSizes &&
            std::none_of(drawn.begin(), drawn.end(),
                         [&](const Pending::Drawn& d) { return d.width == drawnWidth && d.height == drawnHeight; })) {
            pending_->stretch = stretch;
            drawn.push_back({drawnWidth, drawnHeight, {}});
        }
        // The job already queued will pick up the size just added, so no second one is started. It
        // keeps the stockTextureMemory of the call that queued it.
        if (pending_->state == Pending::State::Queued) return;
        pending_->state = Pending::State::Queued;
    }
    // Captures the shared block and not the picture, which may be destroyed before the job runs.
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
    // Stored first, so that whoever sees decoding switched on also sees the stocking choice that
    // belongs to it.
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
        // ReadOnce locks this same mutex at its end, so holding it here would deadlock. A queued
        // job that starts meanwhile sees Reading and returns.
        lock.unlock();
        pending->ReadOnce(std::move(source), false);
        lock.lock();
    }
    // Passes at once if this thread did the reading; otherwise it blocks until the worker has
    // finished.
    pending->read.wait(lock, [&] { return pending->state == Pending::State::Read; });
    pixels_ = std::move(pending->pixels);
    opaque_ = pending->opaque ? Opacity::Opaque : Opacity::Translucent;
    for (Pending::Drawn& size : pending->drawn) {
        if (size.pixels.empty()) continue;
        const std::string name = name_ + " at " + std::to_string(size.width) + " × " + std::to_string(size.height);
        // Uses new because the adopting constructor is private and out of make_shared's reach.
        std::shared_ptr<Picture> stretched(new Picture(Adopting{}, size.width, size.height, name, std::move(size.pixels)));
        stretched->opaque_ = opaque_;
        stretched_.push_back(std::move(stretched));
    }
    const bool ok = pending->ok;
    const std::string error = std::move(pending->error);
    lock.unlock();
    // Pairs with the acquire load in pixelsReady(): whoever sees true also sees the pixels,
    // opacity and stretched copies written above.
    ready_.store(true, std::memory_order_release);
    if (!ok) Log::Warning("[Picture] Cannot read the pixels of " + name_ + " (" + error + "); it stays transparent");
}

std::shared_ptr<const Picture> Picture::StretchedTo(int width, int height) const {
    if (!pixelsReady()) ReadSource();
    for (const std::shared_ptr<const Picture>& stretched : stretched_)
        if (stretched->width() == width && stretched->height() == height) return stretched;
    return nullptr;
}

bool Picture::opaque() const {
    if (opaque_ == Opacity::Unknown) opaque_ = AllOpaque(pixels()) ? Opacity::Opaque : Opacity::Translucent;
    return opaque_ == Opacity::Opaque;
}

Rgba8 Picture::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    // In a picture 4 wide, pixel (1, 2) starts at byte (2 × 4 + 1) × 4 = 36. The cast makes the
    // sum run in size_t, where a big picture does not overflow int.
    const std::uint8_t* p = &pixels()[(static_cast<size_t>(y) * width_ + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Picture::Set(int x, int y, Rgba8 c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    // The non-const pixels() also resets the opacity to Unknown, so opaque() scans again after a
    // change.
    std::uint8_t* p = &pixels()[(static_cast<size_t>(y) * width_ + x) * 4];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

}  // namespace engine
