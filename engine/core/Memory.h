// Large buffers about to be written whole.
#pragma once

#include <cstddef>
#include <new>

namespace engine {

// A buffer of this size or more comes straight from the kernel as new pages, each faulting in on
// first write. In a virtual machine every fault costs microseconds: a few milliseconds for one
// decoded picture, a large part of the start-up.
inline constexpr std::size_t kPrepareForWritingBytes = 128 * 1024;

// Asks the kernel for the pages of [data, data + bytes) in one call instead of one fault each.
// Smaller buffers, and kernels without the request, are left to fault in as usual; the contents
// are unchanged either way.
void PrepareForWriting(void* data, std::size_t bytes);

// From now on the calling thread prepares memory by writing to each page in turn instead. The
// kernel's one call holds the process's memory map for the whole buffer, and the main thread,
// growing its heap meanwhile, waited for it: a worker decoding a background while a scene was
// built slowed the building by two milliseconds. Faults of the thread's own pages hold only
// their own mapping. For worker threads.
void PrepareForWritingPageByPageOnThisThread();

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

// An allocator on 64-byte boundaries, for pixel buffers. A large block from the C allocator starts
// 16 bytes into a page and SDL's surfaces start 32 bytes in; glibc's memmove copies rows between
// exactly those two offsets about ten times slower than between any others (a texture upload of a
// full-screen picture took a millisecond instead of a tenth of one).
template <typename T>
struct CacheLineAllocator {
    using value_type = T;
    static constexpr std::align_val_t kAlignment{64};

    CacheLineAllocator() = default;
    template <typename U>
    constexpr CacheLineAllocator(const CacheLineAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) { return static_cast<T*>(::operator new(n * sizeof(T), kAlignment)); }
    void deallocate(T* p, std::size_t) noexcept { ::operator delete(p, kAlignment); }
    template <typename U>
    constexpr bool operator==(const CacheLineAllocator<U>&) const noexcept {
        return true;
    }
};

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
