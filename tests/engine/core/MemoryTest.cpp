// Preparing a buffer for writing must never change what it holds.
#include <gtest/gtest.h>

#include <cstdint>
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

}  // namespace
}  // namespace engine
