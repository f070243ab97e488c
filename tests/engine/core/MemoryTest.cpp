// Preparing a buffer for writing must never change what it holds; pixel buffers start on a cache line.
#include <gtest/gtest.h>
#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "engine/core/Memory.h"

namespace engine {
namespace {

// In one call to the kernel, and page by page as worker threads do.
TEST(Memory, PreparingABufferKeepsItsContentsWhateverItsSizeAndAlignment) {
    auto prepareAll = [] {
        std::vector<std::uint8_t> buffer(3 * kPrepareForWritingBytes + 123);
        for (size_t i = 0; i < buffer.size(); ++i) buffer[i] = static_cast<std::uint8_t>(i * 31 + 7);
        const std::vector<std::uint8_t> before = buffer;
        for (size_t offset : {size_t{0}, size_t{1}, size_t{4095}, size_t{5000}})
            for (size_t bytes : {size_t{0}, size_t{100}, kPrepareForWritingBytes, buffer.size() - offset})
                PrepareForWriting(buffer.data() + offset, bytes);
        PrepareForWriting(nullptr, kPrepareForWritingBytes);
        EXPECT_EQ(buffer, before);
        // Pages fresh from the kernel, never touched: still all zeros once prepared.
        const size_t freshBytes = 4 * kPrepareForWritingBytes;
        void* fresh = mmap(nullptr, freshBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        ASSERT_NE(fresh, MAP_FAILED);
        PrepareForWriting(fresh, freshBytes);
        const auto* bytes = static_cast<const std::uint8_t*>(fresh);
        EXPECT_TRUE(std::all_of(bytes, bytes + freshBytes, [](std::uint8_t b) { return b == 0; }));
        munmap(fresh, freshBytes);
    };
    prepareAll();
    std::thread worker([&] {
        PrepareForWritingPageByPageOnThisThread();
        prepareAll();
    });
    worker.join();
}

TEST(Memory, CacheLineBuffersStartOnA64ByteBoundaryAtEverySizeAndAfterGrowing) {
    // Large sizes come from the kernel, small ones from the heap: both must be aligned.
    for (size_t bytes : {size_t{1}, size_t{100}, size_t{4096 + 16}, kPrepareForWritingBytes, size_t{540 * 960 * 4}}) {
        std::vector<std::uint8_t, CacheLineAllocator<std::uint8_t>> buffer(bytes, 7);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(buffer.data()) % 64, 0u) << bytes << " bytes";
        buffer.resize(bytes * 3, 9);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(buffer.data()) % 64, 0u) << bytes << " bytes grown";
        EXPECT_EQ(buffer[bytes - 1], 7);
        EXPECT_EQ(buffer.back(), 9);
    }
}

TEST(Memory, AStockedBlockGoesToTheFirstAllocationOfItsSizeOnlyAndTheRestIsReleased) {
    ReleasePreparedBlocks();
    const size_t picture = 540 * 960 * 4;
    EXPECT_EQ(TakePreparedBlock(picture), nullptr) << "nothing stocked yet";
    StockPreparedBlock(picture);
    StockPreparedBlock(picture);
    StockPreparedBlock(1000);  // too small to be worth stocking
    EXPECT_EQ(TakePreparedBlock(picture / 2), nullptr) << "much larger than asked: not handed out";
    EXPECT_EQ(TakePreparedBlock(picture * 2), nullptr) << "smaller than asked";
    void* block = TakePreparedBlock(picture + 100);
    ASSERT_NE(block, nullptr);
    std::memset(block, 0x5A, picture + 100);  // the whole size asked for is usable
    std::free(block);
    ReleasePreparedBlocks();
    EXPECT_EQ(TakePreparedBlock(picture), nullptr) << "the second block went with the release";
}

}  // namespace
}  // namespace engine
