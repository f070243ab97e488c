/*
 * Decodes raw DEFLATE data, and the zlib and gzip wrappers around it, into a buffer the caller
 * sizes in advance. ZlibExact and Gunzip check their header, hand the rest to Deflate and use the
 * number of input bytes it consumed to find the trailer. Deflate runs InflateAll over one
 * BitReader, whose position carries on from block to block. A compressed block takes its pair of
 * HuffmanCode tables, fixed or read from the stream, through InflateBlock. The reader hands out
 * zeros past the end of the input, so the decoders ask Overrun() before they accept what they
 * read.
 */
#include "engine/platform/OwnInflate.h"

#include <array>
#include <bit>
#include <cstring>

namespace engine::OwnInflate {

using Inflate::Result;

namespace {

// Bits are taken from the least significant end, as DEFLATE packs them. Past the end of the
// input the buffer is topped up with zero bytes, counted in `padBits`: a stream that ends
// mid-symbol then decodes into those zeros, and Overrun() tells the decoder it used them.
class BitReader {
public:
    explicit BitReader(std::span<const std::uint8_t> in) : in_(in) {}

    // Leaves at least 56 bits in the buffer, counting padding. That covers the longest code (15
    // bits) plus the extra bits that follow it (13 at most), so a Take right after a Decode needs
    // no refill.
    void Refill() {
        if (count_ > 56) return;
        if constexpr (std::endian::native == std::endian::little) {
            // Whole bytes up to 56 bits at once. The word's top bits beyond them are the next
            // byte's own bits where it will go, so ORing that byte in again later changes nothing.
            if (in_.size() - pos_ >= 8) {
                std::uint64_t word;
                std::memcpy(&word, in_.data() + pos_, sizeof word);
                bits_ |= word << count_;
                // With 10 bits held, (63 - 10) >> 3 = 6 bytes are counted in, giving 58 bits. The
                // position moves by those six bytes only, not by the eight that were read.
                const int bytes = (63 - count_) >> 3;
                pos_ += static_cast<std::size_t>(bytes);
                count_ += bytes * 8;
                return;
            }
        }
        while (count_ <= 56) {
            if (pos_ < in_.size()) {
                bits_ |= std::uint64_t{in_[pos_++]} << count_;
            } else {
                padBits_ += 8;
            }
            count_ += 8;
        }
    }
    // At most 32 bits, after a Refill.
    std::uint32_t Peek(int n) const { return static_cast<std::uint32_t>(bits_ & ((std::uint64_t{1} << n) - 1)); }
    void Drop(int n) {
        bits_ >>= n;
        count_ -= n;
    }
    // Refills by itself when short, so header fields can be read without a Refill first.
    std::uint32_t Take(int n) {
        if (count_ < n) Refill();
        const std::uint32_t value = Peek(n);
        Drop(n);
        return value;
    }
    // Padding sits above the real bits, so holding fewer bits than were padded means some padding
    // was used. Later refills raise both numbers equally, so once true it stays true.
    bool Overrun() const { return padBits_ > count_; }
    void AlignToByte() { Drop(count_ % 8); }
    // The next whole byte: from the buffer while it holds real ones, then straight from the input.
    // Only after AlignToByte.
    bool TakeBytes(std::uint8_t* out, std::size_t n) {
        // Bytes already moved into the buffer come first in the stream. Take cannot refill here,
        // as at least 8 bits are present.
        while (n > 0 && count_ - padBits_ >= 8) {
            *out++ = static_cast<std::uint8_t>(Take(8));
            --n;
        }
        if (n == 0) return true;
        // The buffer holds only padding now.
        if (n > in_.size() - pos_) return false;
        std::memcpy(out, in_.data() + pos_, n);
        pos_ += n;
        // Clearing the word matters: a word-sized refill leaves bits of the next byte above
        // count_, and these would be ORed into unrelated bytes after the position has jumped.
        bits_ = 0;
        count_ = 0;
        padBits_ = 0;
        return true;
    }
    // Input bytes taken, counting a partly used byte as taken.
    std::size_t Consumed() const {
        // Whole real bytes still in the buffer are given back. With pos_ at 7 and 13 real bits
        // left, 13 / 8 = 1 byte is returned and 6 count as consumed.
        const int realBits = count_ - padBits_;
        return pos_ - static_cast<std::size_t>(realBits / 8);
    }

private:
    std::span<const std::uint8_t> in_;
    std::size_t pos_ = 0;
    std::uint64_t bits_ = 0;
    int count_ = 0;
    int padBits_ = 0;
};

constexpr int kMaxCodeBits = 15;
constexpr int kFastBits = 10;

// A canonical Huffman code: a direct table for the codes up to kFastBits long, and the counts
// and symbols in code order for the longer ones (rare, decoded bit by bit).
class HuffmanCode {
public:
    // False for an over-subscribed set of lengths. An incomplete one is allowed (a lone distance
    // code is legal); its missing codes fail when met.
    bool Build(const std::uint8_t* lengths, int symbols) {
        // Lengths may be at most 15 and symbols at most 288, the sizes of the arrays here.
        // Rebuilding an object is fine: the counts and the fast table start from zero, and old
        // entries of sorted_ beyond the new counts are not reached.
        counts_.fill(0);
        for (int s = 0; s < symbols; ++s) ++counts_[lengths[s]];
        // Length 0 marks an unused symbol, which takes no code space.
        counts_[0] = 0;
        // Counts the codes still free at each length, doubling with every added bit. Lengths 1, 1,
        // 2 leave 2 - 2 = 0 and then 0 - 1 = -1, so the set is refused.
        int left = 1;
        for (int len = 1; len <= kMaxCodeBits; ++len) {
            left = (left << 1) - counts_[len];
            if (left < 0) return false;
        }
        // Each length gets its own stretch of sorted_. Walking the symbols in ascending order
        // keeps them ascending within a length, as canonical codes require.
        std::array<int, kMaxCodeBits + 2> offsets{};
        for (int len = 1; len <= kMaxCodeBits; ++len) offsets[len + 1] = offsets[len] + counts_[len];
        for (int s = 0; s < symbols; ++s)
            if (lengths[s] != 0) sorted_[offsets[lengths[s]]++] = static_cast<std::uint16_t>(s);

        fast_.fill(0);
        unsigned code = 0;
        int index = 0;
        // Codes are numbered upwards within a length and shifted left for the next. Lengths 1, 2,
        // 2 give 0, 10 and 11. The stream delivers a code's first bit lowest, so 10 is reversed to
        // 01 and fills slots 1, 5, 9 and so on, whatever bits follow it.
        for (int len = 1; len <= kFastBits; ++len) {
            for (int k = 0; k < counts_[len]; ++k, ++code, ++index) {
                const unsigned reversed = Reverse(code, len);
                // The length is at least 1, so even symbol 0 gives a nonzero entry and cannot be
                // mistaken for an empty slot.
                const auto entry = static_cast<std::uint32_t>((sorted_[index] << 4) | len);
                for (unsigned fill = reversed; fill < (1u << kFastBits); fill += 1u << len) fast_[fill] = entry;
            }
            code <<= 1;
        }
        return true;
    }

    // The next symbol, or -1 for a code the set does not hold.
    int Decode(BitReader& bits) const {
        bits.Refill();
        const std::uint32_t entry = fast_[bits.Peek(kFastBits)];
        if (entry != 0) {
            bits.Drop(static_cast<int>(entry & 15));
            return static_cast<int>(entry >> 4);
        }
        // Canonical decoding one bit at a time; codes this long carry their bits most significant first.
        const std::uint32_t window = bits.Peek(kMaxCodeBits);
        // `first` is the first code of the current length and `index` the place of its symbol in
        // sorted_. A code less than `count` above `first` belongs to this length; otherwise both
        // move past that length's codes and another bit is added.
        int code = 0, first = 0, index = 0;
        for (int len = 1; len <= kMaxCodeBits; ++len) {
            code |= static_cast<int>((window >> (len - 1)) & 1);
            const int count = counts_[len];
            if (code - first < count) {
                bits.Drop(len);
                return sorted_[index + (code - first)];
            }
            index += count;
            first = (first + count) << 1;
            code <<= 1;
        }
        return -1;
    }

private:
    static unsigned Reverse(unsigned code, int len) {
        unsigned reversed = 0;
        for (int i = 0; i < len; ++i, code >>= 1) reversed = (reversed << 1) | (code & 1);
        return reversed;
    }

    std::array<int, kMaxCodeBits + 1> counts_{};
    std::array<std::uint16_t, 288> sorted_{};
    // Symbol << 4 | length; 0 where the code is longer than kFastBits or missing.
    std::array<std::uint32_t, 1u << kFastBits> fast_{};
};

constexpr std::uint16_t kLengthBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                           31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::uint8_t kLengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                           2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::uint16_t kDistanceBase[30] = {1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
                                             193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::uint8_t kDistanceExtra[30] = {0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6,
                                             6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
constexpr std::uint8_t kCodeLengthOrder[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};

struct Codes {
    HuffmanCode literals;
    HuffmanCode distances;
};

// Literal symbols 286 and 287 get codes because the fixed set is defined with them, but
// InflateBlock rejects them. Only 30 of the 32 five-bit distance codes are built, so Decode
// answers -1 for the other two.
const Codes& FixedCodes() {
    static const Codes codes = [] {
        Codes fixed;
        std::array<std::uint8_t, 288> lengths{};
        for (int s = 0; s < 288; ++s) lengths[s] = s < 144 ? 8 : s < 256 ? 9 : s < 280 ? 7 : 8;
        fixed.literals.Build(lengths.data(), 288);
        lengths.fill(5);
        fixed.distances.Build(lengths.data(), 30);
        return fixed;
    }();
    return codes;
}

// Reads the code lengths of a dynamic block, themselves Huffman coded, and builds both tables from
// them. False means the description is malformed or cut short, and `codes` must then not be used.
bool ReadDynamicCodes(BitReader& bits, Codes& codes) {
    const int literalCount = static_cast<int>(bits.Take(5)) + 257;
    const int distanceCount = static_cast<int>(bits.Take(5)) + 1;
    const int lengthCodeCount = static_cast<int>(bits.Take(4)) + 4;
    // The five-bit fields can reach 288 and 32; this bound also keeps `lengths` large enough.
    if (literalCount > 286 || distanceCount > 30) return false;
    std::array<std::uint8_t, 19> lengthCodeLengths{};
    for (int i = 0; i < lengthCodeCount; ++i) lengthCodeLengths[kCodeLengthOrder[i]] = static_cast<std::uint8_t>(bits.Take(3));
    HuffmanCode lengthCode;
    if (!lengthCode.Build(lengthCodeLengths.data(), 19)) return false;

    // Literal and distance lengths form one sequence, so a repeat may start in the first part and
    // end in the second.
    std::array<std::uint8_t, 286 + 30> lengths{};
    const int total = literalCount + distanceCount;
    for (int i = 0; i < total;) {
        const int symbol = lengthCode.Decode(bits);
        if (symbol < 0 || bits.Overrun()) return false;
        if (symbol < 16) {
            lengths[i++] = static_cast<std::uint8_t>(symbol);
            continue;
        }
        std::uint8_t repeated = 0;
        int times = 0;
        if (symbol == 16) {
            // Symbol 16 copies the previous length, and at the start there is none.
            if (i == 0) return false;
            repeated = lengths[i - 1];
            times = 3 + static_cast<int>(bits.Take(2));
        } else if (symbol == 17) {
            times = 3 + static_cast<int>(bits.Take(3));
        } else {
            times = 11 + static_cast<int>(bits.Take(7));
        }
        // A run has to end within the announced total, or it would write past the lengths that
        // belong to this block.
        if (times > total - i) return false;
        while (times-- > 0) lengths[i++] = repeated;
    }
    // A block that cannot end is broken.
    if (lengths[256] == 0) return false;
    return codes.literals.Build(lengths.data(), literalCount) &&
           codes.distances.Build(lengths.data() + literalCount, distanceCount) && !bits.Overrun();
}

// Decodes symbols until the end marker 256. `written` also tells how far back a match may reach,
// since matches can refer to earlier blocks. It advances only when the block succeeds, though
// `out` may by then hold bytes of a failed one.
Result InflateBlock(BitReader& bits, const Codes& codes, std::span<std::uint8_t> out, std::size_t& written) {
    std::uint8_t* const begin = out.data();
    const std::size_t capacity = out.size();
    std::size_t at = written;
    for (;;) {
        const int symbol = codes.literals.Decode(bits);
        if (symbol < 0 || bits.Overrun()) return Result::BadData;
        if (symbol < 256) {
            if (at == capacity) return Result::InsufficientSpace;
            begin[at++] = static_cast<std::uint8_t>(symbol);
            continue;
        }
        if (symbol == 256) break;
        // Symbol 257 is index 0, length 3. Symbol 269 is index 12: base 19 plus two extra bits, so
        // 19 to 22.
        const int lengthIndex = symbol - 257;
        if (lengthIndex >= 29) return Result::BadData;
        const std::size_t length = kLengthBase[lengthIndex] + bits.Take(kLengthExtra[lengthIndex]);
        const int distanceSymbol = codes.distances.Decode(bits);
        if (distanceSymbol < 0 || distanceSymbol >= 30) return Result::BadData;
        const std::size_t distance = kDistanceBase[distanceSymbol] + bits.Take(kDistanceExtra[distanceSymbol]);
        // A distance beyond the bytes produced so far would read in front of the buffer. With 10
        // bytes written, 10 is the farthest allowed.
        if (bits.Overrun() || distance > at) return Result::BadData;
        // Compared by subtraction, as `at` never exceeds the capacity. Nothing of a match that
        // does not fit is copied.
        if (length > capacity - at) return Result::InsufficientSpace;
        std::uint8_t* to = begin + at;
        const std::uint8_t* from = to - distance;
        // A copy may overlap what it writes (a run): byte by byte then.
        if (distance >= length) {
            std::memcpy(to, from, length);
        } else {
            for (std::size_t k = 0; k < length; ++k) to[k] = from[k];
        }
        at += length;
    }
    written = at;
    return Result::Success;
}

// Runs blocks until one carries the final flag. The output of earlier blocks stays in `out` as the
// window for later ones, so no separate history is kept.
Result InflateAll(BitReader& bits, std::span<std::uint8_t> out, std::size_t& written) {
    written = 0;
    Codes dynamic;
    for (bool last = false; !last;) {
        last = bits.Take(1) != 0;
        const std::uint32_t type = bits.Take(2);
        if (bits.Overrun()) return Result::BadData;
        Result result = Result::Success;
        if (type == 0) {
            // A stored block's header starts on a byte boundary; the bits skipped after the block
            // type are filler.
            bits.AlignToByte();
            std::uint8_t header[4];
            if (!bits.TakeBytes(header, 4)) return Result::BadData;
            // The length is followed by its complement: 5 bytes are announced as 05 00 FA FF.
            const unsigned length = header[0] | (header[1] << 8), inverted = header[2] | (header[3] << 8);
            if ((length ^ 0xffffu) != inverted) return Result::BadData;
            if (length > out.size() - written) return Result::InsufficientSpace;
            if (!bits.TakeBytes(out.data() + written, length)) return Result::BadData;
            written += length;
        } else if (type == 1) {
            result = InflateBlock(bits, FixedCodes(), out, written);
        } else if (type == 2) {
            if (!ReadDynamicCodes(bits, dynamic)) return Result::BadData;
            result = InflateBlock(bits, dynamic, out, written);
        } else {
            return Result::BadData;
        }
        if (result != Result::Success) return result;
    }
    return Result::Success;
}

std::uint32_t BigEndian32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}
std::uint32_t LittleEndian32(const std::uint8_t* p) {
    return (std::uint32_t{p[3]} << 24) | (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[1]} << 8) | p[0];
}

// Slicing by four: four table look-ups per four bytes instead of one per byte.
struct CrcTables {
    std::uint32_t t[4][256];
    // The first table holds the CRC step for one byte. Table k carries that result past k further
    // zero bytes, which is why it is derived from table k - 1.
    CrcTables() {
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[0][n] = c;
        }
        for (std::uint32_t n = 0; n < 256; ++n)
            for (int k = 1; k < 4; ++k) t[k][n] = (t[k - 1][n] >> 8) ^ t[0][t[k - 1][n] & 0xff];
    }
};

}  // namespace

Inflate::Result Deflate(std::span<const std::uint8_t> stream, std::span<std::uint8_t> out, std::size_t& written,
                        std::size_t& consumed) {
    BitReader bits(stream);
    const Result result = InflateAll(bits, out, written);
    // Set on failure as well, but only meaningful as the end of the data after Success.
    consumed = bits.Consumed();
    return result;
}

// The stream must fill `out` exactly: less data gives ShortOutput, more gives InsufficientSpace.
Inflate::Result ZlibExact(std::span<const std::uint8_t> stream, std::span<std::uint8_t> out) {
    // Two header bytes and a four-byte Adler-32 are the least a stream can have; the header reads
    // below rely on it.
    if (stream.size() < 6) return Result::BadData;
    const unsigned method = stream[0], flags = stream[1];
    // Requires DEFLATE with a window of at most 32 KB, a header divisible by 31 (0x7801 = 30721 =
    // 31 × 991) and no preset dictionary.
    if ((method & 0x0f) != 8 || (method >> 4) > 7 || ((method << 8) | flags) % 31 != 0 || (flags & 0x20) != 0)
        return Result::BadData;
    std::size_t written = 0, consumed = 0;
    const Result result = Deflate(stream.subspan(2), out, written, consumed);
    if (result != Result::Success) return result;
    const std::size_t trailer = 2 + consumed;
    if (stream.size() - trailer < 4) return Result::BadData;
    if (written != out.size()) return Result::ShortOutput;
    if (Adler32(1, out) != BigEndian32(stream.data() + trailer)) return Result::BadData;
    return Result::Success;
}

// `written` stays 0 on every failure, even when bytes have already reached `out`. A result shorter
// than `out` is a success here, unlike in ZlibExact.
Inflate::Result Gunzip(std::span<const std::uint8_t> file, std::span<std::uint8_t> out, std::size_t& written) {
    written = 0;
    constexpr std::uint8_t kText = 1, kHeaderCrc = 2, kExtra = 4, kName = 8, kComment = 16;
    // 18 bytes are the fixed 10-byte header plus the 8-byte trailer.
    if (file.size() < 18 || file[0] != 0x1f || file[1] != 0x8b || file[2] != 8) return Result::BadData;
    const std::uint8_t flags = file[3];
    if ((flags & ~(kText | kHeaderCrc | kExtra | kName | kComment)) != 0) return Result::BadData;
    // The optional fields follow in a set order: extra data, name, comment, header CRC. Each must
    // be stepped over in turn to find where the compressed data starts.
    std::size_t at = 10;
    if (flags & kExtra) {
        if (file.size() - at < 2) return Result::BadData;
        const std::size_t extra = file[at] | (std::size_t{file[at + 1]} << 8);
        at += 2;
        if (file.size() - at < extra) return Result::BadData;
        at += extra;
    }
    for (const std::uint8_t zeroEnded : {kName, kComment}) {
        if (!(flags & zeroEnded)) continue;
        while (at < file.size() && file[at] != 0) ++at;
        if (at == file.size()) return Result::BadData;
        ++at;
    }
    if (flags & kHeaderCrc) at += 2;
    if (at > file.size() || file.size() - at < 8) return Result::BadData;
    std::size_t inflated = 0, consumed = 0;
    const Result result = Deflate(file.subspan(at, file.size() - at), out, inflated, consumed);
    if (result != Result::Success) return result;
    at += consumed;
    if (file.size() - at < 8) return Result::BadData;
    // The trailer holds the CRC-32 of the output and then its size modulo 2^32, both
    // little-endian, hence the narrowing cast.
    const std::span<const std::uint8_t> data(out.data(), inflated);
    if (Crc32(0, data) != LittleEndian32(file.data() + at) ||
        static_cast<std::uint32_t>(inflated) != LittleEndian32(file.data() + at + 4))
        return Result::BadData;
    written = inflated;
    return Result::Success;
}

// Inverting on entry and exit lets calls be chained: start with 0 and pass each result on to the
// next piece.
std::uint32_t Crc32(std::uint32_t crc, std::span<const std::uint8_t> bytes) {
    static const CrcTables tables;
    const auto& t = tables.t;
    crc = ~crc;
    const std::uint8_t* p = bytes.data();
    std::size_t n = bytes.size();
    for (; n >= 4; n -= 4, p += 4) {
        crc ^= std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[3]} << 24);
        // The lowest byte came first and has three more bytes after it, so it uses table 3; the
        // last one uses table 0.
        crc = t[3][crc & 0xff] ^ t[2][(crc >> 8) & 0xff] ^ t[1][(crc >> 16) & 0xff] ^ t[0][crc >> 24];
    }
    for (; n > 0; --n, ++p) crc = t[0][(crc ^ *p) & 0xff] ^ (crc >> 8);
    return ~crc;
}

// Begin with 1, or with an earlier result to continue it. Empty input returns the start value; the
// single byte 97 from 1 gives a = 98, b = 98, so 0x00620062.
std::uint32_t Adler32(std::uint32_t adler, std::span<const std::uint8_t> bytes) {
    constexpr std::uint32_t kBase = 65521;
    // The most bytes summed before b could pass 2^32.
    constexpr std::size_t kRun = 5552;
    std::uint32_t a = adler & 0xffff, b = adler >> 16;
    const std::uint8_t* p = bytes.data();
    for (std::size_t left = bytes.size(); left > 0;) {
        const std::size_t run = left < kRun ? left : kRun;
        for (std::size_t i = 0; i < run; ++i) {
            a += p[i];
            b += a;
        }
        // Reducing once per run instead of per byte keeps the inner loop to two additions.
        a %= kBase;
        b %= kBase;
        p += run;
        left -= run;
    }
    return (b << 16) | a;
}

}  // namespace engine::OwnInflate
