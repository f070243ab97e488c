// Preparing a buffer for writing must never change what it holds; pixel buffers start on a cache line.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/core/Memory.h"

namespace engine {
namespace {

TEST(Memory, PreparingABufferKeepsItsContentsWhateverItsSizeAndAlignment) {
    std::vector<std::uint8_t> buffer(3 * kPrepareForWritingBytes + 123);
    for (size_t i = 0; i < buffer.size(); ++i) buffer[i] = static_cast<std::uint8_t>(i * 31 + 7);
    const std::vector<std::uint8_t> before = buffer;
    for (size_t offset : {size_t{0}, size_t{1}, size_t{4095}, size_t{5000}})
        for (size_t bytes : {size_t{0}, size_t{100}, kPrepareForWritingBytes, buffer.size() - offset})
            PrepareForWriting(buffer.data() + offset, bytes);
    PrepareForWriting(nullptr, kPrepareForWritingBytes);
    EXPECT_EQ(buffer, before);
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

}  // namespace
}  // namespace engine

namespace engine {
namespace {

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
