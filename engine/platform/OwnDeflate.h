// A small DEFLATE compressor of our own (greedy LZ77 matches, the fixed Huffman codes) writing
// zlib streams, for platforms without libdeflate: screenshots written as PNG in the browser.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace engine::OwnDeflate {

std::vector<std::uint8_t> ZlibCompress(std::span<const std::uint8_t> data);

}  // namespace engine::OwnDeflate
