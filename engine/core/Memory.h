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

}  // namespace engine
