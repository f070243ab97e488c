#include "engine/core/Memory.h"

#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace engine {

namespace {
thread_local bool pageByPage = false;
}  // namespace

void PrepareForWritingPageByPageOnThisThread() { pageByPage = true; }

void PrepareForWriting(void* data, std::size_t bytes) {
#if defined(__linux__)
#ifndef MADV_POPULATE_WRITE
    constexpr int MADV_POPULATE_WRITE = 23;  // Linux 5.14; older kernels answer EINVAL
#endif
    if (!data || bytes < kPrepareForWritingBytes) return;
    static const std::uintptr_t page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const std::uintptr_t begin = (reinterpret_cast<std::uintptr_t>(data) + page - 1) & ~(page - 1);
    const std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(data) + bytes) & ~(page - 1);
    if (pageByPage) {
        // A write that leaves the byte as it was: one write fault, where a read would first map
        // the shared zero page and fault again on the write.
        for (std::uintptr_t at = begin; at < end; at += page)
            __atomic_fetch_or(reinterpret_cast<unsigned char*>(at), static_cast<unsigned char>(0), __ATOMIC_RELAXED);
        return;
    }
    if (end > begin) (void)madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
#else
    (void)data;
    (void)bytes;
#endif
}

namespace {

// A block asked for is larger than the picture's pixels by the allocator's alignment padding.
constexpr std::size_t kBlockSlack = 4096;
// At most this much waits in stock; more is freed at once.
constexpr std::size_t kMostStockedBytes = std::size_t{32} << 20;

struct Stock {
    std::mutex mutex;
    struct Block {
        void* data;
        std::size_t bytes;
    };
    std::vector<Block> blocks;
    std::size_t bytes = 0;
};

Stock& TheStock() {
    static Stock* stock = new Stock;  // never destroyed: workers may stock while the program ends
    return *stock;
}

}  // namespace

void StockPreparedBlock(std::size_t bytes) {
    if (bytes < kPrepareForWritingBytes) return;
    bytes += kBlockSlack;
    void* data = std::malloc(bytes);
    if (!data) return;
    PrepareForWriting(data, bytes);
    Stock& stock = TheStock();
    std::lock_guard lock(stock.mutex);
    if (stock.bytes + bytes > kMostStockedBytes) {
        std::free(data);
        return;
    }
    stock.blocks.push_back({data, bytes});
    stock.bytes += bytes;
}

void* TakePreparedBlock(std::size_t bytes) {
    if (bytes < kPrepareForWritingBytes) return nullptr;
    Stock& stock = TheStock();
    std::lock_guard lock(stock.mutex);
    for (auto it = stock.blocks.begin(); it != stock.blocks.end(); ++it) {
        if (it->bytes < bytes || it->bytes > bytes + kBlockSlack) continue;
        void* data = it->data;
        stock.bytes -= it->bytes;
        stock.blocks.erase(it);
        return data;
    }
    return nullptr;
}

void ReleasePreparedBlocks() {
    std::vector<Stock::Block> unused;
    {
        Stock& stock = TheStock();
        std::lock_guard lock(stock.mutex);
        if (stock.blocks.empty()) return;
        unused.swap(stock.blocks);
        stock.bytes = 0;
    }
    for (const Stock::Block& block : unused) std::free(block.data);
}

}  // namespace engine
