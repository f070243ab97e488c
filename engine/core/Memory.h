// Large buffers about to be written whole.
#pragma once

#include <cstddef>

namespace engine {

// A buffer of this size or more comes straight from the kernel as new pages, each faulting in on
// first write. In a virtual machine every fault costs microseconds: a few milliseconds for one
// decoded picture, a large part of the start-up.
inline constexpr std::size_t kPrepareForWritingBytes = 128 * 1024;

// Asks the kernel for the pages of [data, data + bytes) in one call instead of one fault each.
// Smaller buffers, and kernels without the request, are left to fault in as usual; the contents
// are unchanged either way.
void PrepareForWriting(void* data, std::size_t bytes);

// Resizes a byte buffer (std::vector<std::uint8_t>, std::string) to `bytes`, zero-filled, its new
// memory prepared for writing first. Its contents are not kept; one already that size is left as is.
template <typename Buffer>
void ResizeForWriting(Buffer& buffer, std::size_t bytes) {
    if (buffer.size() == bytes) return;
    buffer.clear();
    buffer.reserve(bytes);
    PrepareForWriting(buffer.data(), bytes);
    buffer.resize(bytes);
}

// Blocks made ready ahead of a large allocation the main thread is about to make: a worker that
// has just decoded a picture stocks a block of its size, prepared for writing, and the renderer's
// allocation of the picture's texture takes it instead of waiting for fresh pages. Blocks come
// from and go back to the C allocator (std::malloc / std::free).
void StockPreparedBlock(std::size_t bytes);
// A stocked block of at least `bytes` and at most a page more, or nullptr.
void* TakePreparedBlock(std::size_t bytes);
// Frees the blocks nobody took (called once a frame has been drawn).
void ReleasePreparedBlocks();

}  // namespace engine
