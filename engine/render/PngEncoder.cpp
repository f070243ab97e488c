/*
 * Turns RGBA rows into a complete PNG held in memory. Encode checks the sizes, runs the rows top
 * to bottom through FilterRow into one buffer, compresses that buffer as a single zlib stream and
 * wraps it in chunks with PutChunk. FilterRow predicts from the unfiltered row above, so it reads
 * the caller's pixels and not its own output. No state is kept between calls.
 */
#include "engine/render/PngEncoder.h"

#include <array>
#include <cstdlib>
#include <string_view>

#include "engine/platform/OwnDeflate.h"
#include "engine/platform/OwnInflate.h"

namespace engine::PngEncoder {

namespace {

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void PutChunk(std::vector<std::uint8_t>& out, std::string_view type, std::span<const std::uint8_t> data) {
    Put32(out, static_cast<std::uint32_t>(data.size()));
    // The checksum covers type and data but not the length, so its start is noted after the length
    // is written.
    const std::size_t typeAt = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data.begin(), data.end());
    Put32(out, OwnInflate::Crc32(0, {out.data() + typeAt, out.size() - typeAt}));
}

// Picks the neighbour nearest to a + b - c. Ties go to a, then b, and a decoder needs the same
// order to undo it. With a=10, b=20, c=15, p is 15 and c wins.
std::uint8_t Paeth(int a, int b, int c) {
    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return static_cast<std::uint8_t>(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

// Each row gets the filter whose bytes, read as signed, sum smallest: the usual guess at what
// compresses best.
void FilterRow(const std::uint8_t* row, const std::uint8_t* prior, std::size_t length, std::vector<std::uint8_t>& out) {
    constexpr std::size_t kPixel = 4;
    std::array<std::vector<std::uint8_t>, 5> tried;
    std::size_t best = 0;
    // Starting at the maximum lets filter 0 win first; the strict comparison below then keeps the
    // lowest number on a tie.
    unsigned long bestCost = ~0ul;
    for (std::size_t filter = 0; filter < 5; ++filter) {
        std::vector<std::uint8_t>& line = tried[filter];
        line.resize(length);
        unsigned long cost = 0;
        for (std::size_t i = 0; i < length; ++i) {
            const int a = i >= kPixel ? row[i - kPixel] : 0, b = prior[i], c = i >= kPixel ? prior[i - kPixel] : 0;
            int predicted = 0;
            switch (filter) {
                case 1: predicted = a; break;
                case 2: predicted = b; break;
                case 3: predicted = (a + b) / 2; break;
                case 4: predicted = Paeth(a, b, c); break;
                default: break;
            }
            // The difference wraps modulo 256, which a decoder undoes by adding. 3 - 5 is stored
            // as 254 and costs 2, since it reads as -2.
            line[i] = static_cast<std::uint8_t>(row[i] - predicted);
            cost += static_cast<unsigned long>(std::abs(static_cast<std::int8_t>(line[i])));
        }
        if (cost < bestCost) {
            bestCost = cost;
            best = filter;
        }
    }
    // The filter number precedes its row, hence rowBytes + 1 in Encode's reserve.
    out.push_back(static_cast<std::uint8_t>(best));
    out.insert(out.end(), tried[best].begin(), tried[best].end());
}

}  // namespace

std::vector<std::uint8_t> Encode(int width, int height, std::span<const std::uint8_t> rgba) {
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
        return {};
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> filtered;
    filtered.reserve((rowBytes + 1) * static_cast<std::size_t>(height));
    // The top row has nothing above it, so it is predicted from zeros.
    const std::vector<std::uint8_t> zeros(rowBytes, 0);
    for (std::size_t y = 0; y < static_cast<std::size_t>(height); ++y)
        FilterRow(rgba.data() + y * rowBytes, y == 0 ? zeros.data() : rgba.data() + (y - 1) * rowBytes, rowBytes, filtered);

    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<std::uint8_t> header;
    Put32(header, static_cast<std::uint32_t>(width));
    Put32(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA, deflate, adaptive filters, not interlaced
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", OwnDeflate::ZlibCompress(filtered));
    PutChunk(png, "IEND", {});
    return png;
}

}  // namespace engine::PngEncoder
