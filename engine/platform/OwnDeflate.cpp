/*
 * Compresses a buffer into a zlib stream made of one fixed-code DEFLATE block. ZlibCompress walks
 * the input once, looks up earlier places with the same three-byte hash, and emits either a
 * literal or the longest match it found. PutLiteral and PutMatch turn these into codes, and
 * BitWriter packs the codes into bytes. The Adler-32 trailer comes from OwnInflate.
 */
#include "engine/platform/OwnDeflate.h"

#include <algorithm>
#include <array>

#include "engine/platform/OwnInflate.h"

namespace engine::OwnDeflate {

namespace {

class BitWriter {
public:
    explicit BitWriter(std::vector<std::uint8_t>& out) : out_(out) {}
    // New bits go above those still pending, and whole bytes leave from the bottom, so at most
    // seven bits wait between calls. `bits` must have nothing set beyond `count`, or it would
    // spoil the next value.
    void Put(std::uint32_t bits, int count) {
        bits_ |= std::uint64_t{bits} << count_;
        count_ += count;
        while (count_ >= 8) {
            out_.push_back(static_cast<std::uint8_t>(bits_));
            bits_ >>= 8;
            count_ -= 8;
        }
    }
    // Huffman codes go most significant bit first.
    void PutCode(std::uint32_t code, int length) {
        std::uint32_t reversed = 0;
        for (int i = 0; i < length; ++i, code >>= 1) reversed = (reversed << 1) | (code & 1);
        Put(reversed, length);
    }
    // Fills the last byte with zero bits; the byte-aligned trailer may only be appended after
    // this.
    void Flush() {
        if (count_ > 0) out_.push_back(static_cast<std::uint8_t>(bits_));
        bits_ = 0;
        count_ = 0;
    }

private:
    std::vector<std::uint8_t>& out_;
    std::uint64_t bits_ = 0;
    int count_ = 0;
};

// Also writes the end marker and length symbols, which share this alphabet. Symbol 65 becomes 0x71
// in 8 bits, symbol 256 seven zero bits.
void PutLiteral(BitWriter& w, int symbol) {
    if (symbol < 144) w.PutCode(0x30 + symbol, 8);
    else if (symbol < 256) w.PutCode(0x190 + symbol - 144, 9);
    else if (symbol < 280) w.PutCode(symbol - 256, 7);
    else w.PutCode(0xc0 + symbol - 280, 8);
}

constexpr std::uint16_t kLengthBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                           31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::uint8_t kLengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                           2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::uint16_t kDistanceBase[30] = {1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
                                             193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::uint8_t kDistanceExtra[30] = {0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6,
                                             6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// Length 20 at distance 100 gives symbol 269 (base 19) with 1 in two extra bits, then distance
// code 13 (base 97) with 3 in five extra bits.
void PutMatch(BitWriter& w, int length, int distance) {
    int l = 28;
    while (kLengthBase[l] > length) --l;
    PutLiteral(w, 257 + l);
    w.Put(static_cast<std::uint32_t>(length - kLengthBase[l]), kLengthExtra[l]);
    int d = 29;
    while (kDistanceBase[d] > distance) --d;
    w.PutCode(static_cast<std::uint32_t>(d), 5);
    w.Put(static_cast<std::uint32_t>(distance - kDistanceBase[d]), kDistanceExtra[d]);
}

constexpr int kWindow = 32768;
constexpr int kMinMatch = 3;
constexpr int kMaxMatch = 258;
constexpr int kHashBits = 15;
// How many earlier places with the same three bytes are tried: enough for screenshots' long
// runs of repeated rows, few enough to keep a phone-sized screenshot well under a second.
constexpr int kChainLimit = 32;

// Reads three bytes, so callers check the remaining size first. A collision costs only time,
// because candidates are compared byte by byte.
std::uint32_t Hash3(const std::uint8_t* p) {
    const std::uint32_t v = p[0] | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16);
    return (v * 2654435761u) >> (32 - kHashBits);
}

}  // namespace

std::vector<std::uint8_t> ZlibCompress(std::span<const std::uint8_t> data) {
    std::vector<std::uint8_t> out = {0x78, 0x01};
    out.reserve(data.size() / 4 + 64);
    BitWriter w(out);
    w.Put(1, 1);  // the only block
    w.Put(1, 2);  // fixed codes

    const std::uint8_t* const p = data.data();
    const std::size_t n = data.size();
    // `head` holds the latest position for each hash and `previous` links a position to the one
    // before it; -1 ends a chain.
    std::vector<int> head(std::size_t{1} << kHashBits, -1);
    std::vector<int> previous(kWindow, -1);
    auto insert = [&](std::size_t at) {
        if (at + kMinMatch > n) return;
        const std::uint32_t h = Hash3(p + at);
        previous[at % kWindow] = head[h];
        head[h] = static_cast<int>(at);
    };
    for (std::size_t i = 0; i < n;) {
        int bestLength = 0, bestDistance = 0;
        if (i + kMinMatch <= n) {
            const int longest = static_cast<int>(std::min<std::size_t>(kMaxMatch, n - i));
            int candidate = head[Hash3(p + i)];
            for (int tries = 0; candidate >= 0 && tries < kChainLimit; ++tries) {
                const int distance = static_cast<int>(i) - candidate;
                if (distance > kWindow) break;
                // A match may run into the bytes being coded: in "aaaaa" at position 1, distance 1
                // gives length 4.
                int length = 0;
                while (length < longest && p[candidate + length] == p[i + length]) ++length;
                // Strictly longer, so among equal lengths the nearest place wins, which needs no
                // more distance bits.
                if (length > bestLength) {
                    bestLength = length;
                    bestDistance = distance;
                    if (length == longest) break;
                }
                const int next = previous[static_cast<std::size_t>(candidate) % kWindow];
                if (next >= candidate) break;  // the slot was reused for a later place
                candidate = next;
            }
        }
        if (bestLength >= kMinMatch) {
            PutMatch(w, bestLength, bestDistance);
            // Positions inside the match are indexed too, so later data can match from its middle.
            for (int k = 0; k < bestLength; ++k) insert(i + static_cast<std::size_t>(k));
            i += static_cast<std::size_t>(bestLength);
        } else {
            PutLiteral(w, p[i]);
            insert(i);
            ++i;
        }
    }
    PutLiteral(w, 256);
    w.Flush();
    // Taken over the uncompressed data and stored big-endian. Empty input yields 78 01 03 00 00 00
    // 00 01.
    const std::uint32_t adler = OwnInflate::Adler32(1, data);
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(adler >> shift));
    return out;
}

}  // namespace engine::OwnDeflate
