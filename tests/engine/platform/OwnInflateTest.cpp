// The game's own inflate against libdeflate: on every gzip file and PNG the game ships, on streams
// libdeflate writes at every level, and on broken streams, where it must fail cleanly (the
// sanitized build catches any read or write outside the buffers).
#include <gtest/gtest.h>

#include <libdeflate.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "engine/platform/OwnInflate.h"

namespace engine::testing {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using Inflate::Result;

// A file that cannot be opened reads as empty.
Bytes ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// The same compressed data in three frames: zlib ends in an Adler-32, gzip in a CRC-32 and the
// size, and raw has neither header nor trailer.
enum class Wrapper { Zlib, Gzip, Raw };

Bytes Compress(const Bytes& raw, int level, Wrapper wrapper) {
    libdeflate_compressor* c = libdeflate_alloc_compressor(level);
    // The bound is for the zlib frame, whose header and trailer take 6 bytes. A plain gzip frame
    // takes 18, so the 32 spare bytes cover the difference.
    Bytes out(libdeflate_zlib_compress_bound(c, raw.size()) + 32);
    std::size_t n = 0;
    switch (wrapper) {
        case Wrapper::Zlib: n = libdeflate_zlib_compress(c, raw.data(), raw.size(), out.data(), out.size()); break;
        case Wrapper::Gzip: n = libdeflate_gzip_compress(c, raw.data(), raw.size(), out.data(), out.size()); break;
        case Wrapper::Raw: n = libdeflate_deflate_compress(c, raw.data(), raw.size(), out.data(), out.size()); break;
    }
    libdeflate_free_compressor(c);
    out.resize(n);
    return out;
}

// libdeflate's answer for a zlib stream that must fill `size` bytes.
bool LibdeflateZlib(const Bytes& stream, Bytes& out) {
    libdeflate_decompressor* d = libdeflate_alloc_decompressor();
    // With nullptr in place of a size result, libdeflate succeeds only if the stream fills the
    // buffer exactly. The caller must therefore size out beforehand.
    const auto r = libdeflate_zlib_decompress(d, stream.data(), stream.size(), out.data(), out.size(), nullptr);
    libdeflate_free_decompressor(d);
    return r == LIBDEFLATE_SUCCESS;
}

// Text, runs, noise and a mix: literals, long and overlapping matches, and stored blocks.
std::vector<Bytes> SampleData() {
    // A fixed seed gives the same bytes on each run, so a failure can be repeated.
    std::mt19937 random(7);
    Bytes text, runs, noise, mixed;
    const std::string words = "Türkçe ğüşıöç Ελληνικά Кириллица lietuvių árvíztűrő tükörfúrógép ";
    // Starting at offset i % 7 gives copies of different lengths, so the matches do not all lie at
    // one distance.
    for (int i = 0; i < 3000; ++i) text.insert(text.end(), words.begin() + (i % 7), words.end());
    // Runs of 300 equal bytes are longer than deflate's longest match of 258, and a match at
    // distance 1 overlaps its own output.
    for (int i = 0; i < 70000; ++i) runs.push_back(static_cast<std::uint8_t>((i / 300) % 3));
    for (int i = 0; i < 100000; ++i) noise.push_back(static_cast<std::uint8_t>(random()));
    // Blocks of 1000 alternate between 500 random bytes out of four values and 500 counting bytes,
    // which calls for different codes along the stream.
    for (int i = 0; i < 200000; ++i) mixed.push_back(static_cast<std::uint8_t>(i % 1000 < 500 ? random() % 4 : i % 251));
    // Other tests pick samples by position: 1 is the single byte, 2 the text and 5 the mix. Add
    // new samples at the end.
    return {{}, {42}, text, runs, noise, mixed};
}

TEST(OwnInflate, DecodesWhatLibdeflateWritesAtEveryLevelAndWrapper) {
    for (const Bytes& raw : SampleData()) {
        // Level 0 makes libdeflate write stored blocks only, and 12 is its highest level.
        for (int level : {0, 1, 6, 12}) {
            SCOPED_TRACE("size " + std::to_string(raw.size()) + ", level " + std::to_string(level));
            Bytes out(raw.size());
            EXPECT_EQ(OwnInflate::ZlibExact(Compress(raw, level, Wrapper::Zlib), out), Result::Success);
            EXPECT_EQ(out, raw);

            Bytes roomy(raw.size() + 100);
            // Starts at a wrong value so that a Gunzip that never sets it is noticed; for the
            // empty sample it must become 0.
            std::size_t written = 99;
            EXPECT_EQ(OwnInflate::Gunzip(Compress(raw, level, Wrapper::Gzip), roomy, written), Result::Success);
            EXPECT_EQ(Bytes(roomy.begin(), roomy.begin() + static_cast<long>(written)), raw);

            const Bytes deflated = Compress(raw, level, Wrapper::Raw);
            std::size_t consumed = 0;
            EXPECT_EQ(OwnInflate::Deflate(deflated, roomy, written, consumed), Result::Success);
            EXPECT_EQ(written, raw.size());
            // The decoder may read ahead, but it must report only the bytes that belong to the
            // stream.
            EXPECT_EQ(consumed, deflated.size());
        }
    }
}

TEST(OwnInflate, ChecksumsMatchLibdeflateWhateverTheSplit) {
    const Bytes data = SampleData()[5];
    // Feeding the result of the head back in as the start value for the tail must equal one pass
    // over everything. The split at 0 checks that an empty part changes nothing. The start values
    // are 0 for CRC-32 and 1 for Adler-32.
    for (std::size_t split : {std::size_t{0}, std::size_t{1}, std::size_t{3}, std::size_t{5552}, std::size_t{77777}}) {
        const std::span<const std::uint8_t> head(data.data(), split), tail(data.data() + split, data.size() - split);
        EXPECT_EQ(OwnInflate::Crc32(OwnInflate::Crc32(0, head), tail), libdeflate_crc32(0, data.data(), data.size()));
        EXPECT_EQ(OwnInflate::Adler32(OwnInflate::Adler32(1, head), tail), libdeflate_adler32(1, data.data(), data.size()));
    }
}

// The zlib stream of a PNG file: its IDAT chunks joined, and the size of the rows it holds.
struct PngStream {
    Bytes zlib;
    std::size_t rowBytes = 0;
};

// Walks the chunks after the 8-byte PNG signature. Each has a 4-byte length, a 4-byte type, the
// data and a 4-byte CRC, so the data starts at + 8 and the next chunk lies 12 + length further on.
PngStream StreamOf(const Bytes& png) {
    PngStream s;
    // PNG stores its numbers with the highest byte first.
    auto be32 = [&](std::size_t at) {
        return (std::uint32_t{png[at]} << 24) | (std::uint32_t{png[at + 1]} << 16) | (std::uint32_t{png[at + 2]} << 8) | png[at + 3];
    };
    for (std::size_t at = 8; at + 12 <= png.size();) {
        const std::uint32_t length = be32(at);
        const std::string type(png.begin() + static_cast<long>(at) + 4, png.begin() + static_cast<long>(at) + 8);
        if (type == "IHDR") {
            const std::size_t width = be32(at + 8), height = be32(at + 12), depth = png[at + 16], colour = png[at + 17];
            // Colour type 2 is RGB, 4 is grey with alpha and 6 is RGBA; grey and palette pictures
            // have one channel.
            const std::size_t channels = colour == 2 ? 3 : colour == 4 ? 2 : colour == 6 ? 4 : 1;
            // Each row starts with a filter byte, and its pixels are rounded up to whole bytes. A
            // row of 10 one-bit pixels takes 1 + (10 + 7) / 8 = 3 bytes.
            s.rowBytes = height * (1 + (width * channels * depth + 7) / 8);
        }
        // The zlib stream may be cut between chunks at any byte, so the parts are joined in file
        // order before inflating.
        if (type == "IDAT") s.zlib.insert(s.zlib.end(), png.begin() + static_cast<long>(at) + 8, png.begin() + static_cast<long>(at) + 8 + length);
        // Adding in size_t keeps a huge length from wrapping around in 32 bits and sending the
        // walk backwards.
        at += std::size_t{12} + length;
    }
    return s;
}

TEST(OwnInflate, InflatesEveryShippedPictureAndMeaningsFileAsLibdeflateDoes) {
    int pictures = 0, meanings = 0;
    for (const auto& entry : fs::recursive_directory_iterator(LEXILINK_CONTENT)) {
        if (!entry.is_regular_file()) continue;
        const std::string extension = entry.path().extension().string();
        if (extension != ".png" && extension != ".gz") continue;
        SCOPED_TRACE(entry.path().string());
        const Bytes file = ReadFile(entry.path());
        if (extension == ".png") {
            const PngStream png = StreamOf(file);
            Bytes expected(png.rowBytes), own(png.rowBytes);
            // libdeflate has to fill the buffer exactly, so this also confirms the size that
            // StreamOf worked out.
            ASSERT_TRUE(LibdeflateZlib(png.zlib, expected));
            ASSERT_EQ(OwnInflate::ZlibExact(png.zlib, own), Result::Success);
            EXPECT_TRUE(own == expected);
            ++pictures;
        } else {
            // The last four bytes of a gzip file hold the unpacked size, lowest byte first.
            const std::size_t size = file[file.size() - 4] | (std::size_t{file[file.size() - 3]} << 8) |
                                     (std::size_t{file[file.size() - 2]} << 16) | (std::size_t{file[file.size() - 1]} << 24);
            Bytes expected(size), own(size);
            std::size_t expectedWritten = 0, ownWritten = 0;
            libdeflate_decompressor* d = libdeflate_alloc_decompressor();
            ASSERT_EQ(libdeflate_gzip_decompress(d, file.data(), file.size(), expected.data(), size, &expectedWritten),
                      LIBDEFLATE_SUCCESS);
            libdeflate_free_decompressor(d);
            ASSERT_EQ(OwnInflate::Gunzip(file, own, ownWritten), Result::Success);
            EXPECT_EQ(ownWritten, expectedWritten);
            EXPECT_TRUE(own == expected);
            ++meanings;
        }
    }
    // Without these lower bounds the test would pass on a folder with nothing in it to check.
    EXPECT_GT(pictures, 100);
    EXPECT_GT(meanings, 0);
}

TEST(OwnInflate, OutputOfAnotherSizeThanTheStreamIsRefused) {
    const Bytes raw = SampleData()[2];
    const Bytes zlib = Compress(raw, 6, Wrapper::Zlib), gzip = Compress(raw, 6, Wrapper::Gzip);
    // One byte off in each direction: too small must be told apart from not filled.
    Bytes smaller(raw.size() - 1), larger(raw.size() + 1);
    EXPECT_EQ(OwnInflate::ZlibExact(zlib, smaller), Result::InsufficientSpace);
    EXPECT_EQ(OwnInflate::ZlibExact(zlib, larger), Result::ShortOutput);
    // Starts nonzero to show that a failed Gunzip resets it.
    std::size_t written = 7;
    EXPECT_EQ(OwnInflate::Gunzip(gzip, smaller, written), Result::InsufficientSpace);
    EXPECT_EQ(written, 0u);
    EXPECT_EQ(OwnInflate::ZlibExact(zlib, {}), Result::InsufficientSpace);

    // A gzip trailer whose size or CRC lies about the data.
    for (const std::size_t fromEnd : {std::size_t{1}, std::size_t{5}}) {
        Bytes forged = gzip;
        // The last byte is the top byte of the stored size, and the fifth from the end is the top
        // byte of the CRC. The data itself is intact and the buffer is large enough, so only the
        // trailer check can refuse these.
        forged[forged.size() - fromEnd] ^= 0x10;
        EXPECT_EQ(OwnInflate::Gunzip(forged, larger, written), Result::BadData);
    }
}

TEST(OwnInflate, EveryTruncationFailsCleanly) {
    for (const Bytes& raw : {SampleData()[1], SampleData()[2]}) {
        for (int level : {0, 6}) {
            const Bytes zlib = Compress(raw, level, Wrapper::Zlib), gzip = Compress(raw, level, Wrapper::Gzip);
            Bytes out(raw.size());
            std::size_t written = 0;
            // The buffer has the right size, so the cut is the only reason to fail. The longest
            // prefixes hold all the data and lack only part of the checksum, and they must fail
            // too.
            for (std::size_t cut = 0; cut < zlib.size(); ++cut)
                EXPECT_NE(OwnInflate::ZlibExact({zlib.data(), cut}, out), Result::Success) << cut;
            for (std::size_t cut = 0; cut < gzip.size(); ++cut)
                EXPECT_NE(OwnInflate::Gunzip({gzip.data(), cut}, out, written), Result::Success) << cut;
        }
    }
}

// A changed bit must never give other bytes than libdeflate's, nor succeed where it fails.
TEST(OwnInflate, CorruptedStreamsAgreeWithLibdeflate) {
    const Bytes raw = SampleData()[5];
    std::mt19937 random(11);
    for (int level : {1, 12}) {
        const Bytes zlib = Compress(raw, level, Wrapper::Zlib);
        for (int trial = 0; trial < 400; ++trial) {
            Bytes broken = zlib;
            // Mostly the block headers and code tables at the start, where a flip changes the most.
            const std::size_t at = trial % 2 ? random() % 64 : random() % broken.size();
            broken[at] ^= static_cast<std::uint8_t>(1u << (random() % 8));
            Bytes own(raw.size()), reference(raw.size());
            const bool referenceOk = LibdeflateZlib(broken, reference);
            const bool ownOk = OwnInflate::ZlibExact(broken, own) == Result::Success;
            // The test asks for agreement rather than failure, because a flip can land in padding
            // bits that change nothing in the output.
            EXPECT_EQ(ownOk, referenceOk) << "byte " << at;
            if (ownOk && referenceOk) {
                EXPECT_TRUE(own == reference);
            }
        }
    }
}

// Each stream is built by hand to break one rule. In 0x07 the lowest bit marks the final block and
// the next two give type 3. In 0xf5 they give type 2, a dynamic block, and the remaining five bits
// are 0xf5 >> 3 = 30 for HLIT, which makes 287 codes where deflate allows 286.
TEST(OwnInflate, MalformedStreamsAreBadData) {
    struct Case {
        const char* name;
        Bytes deflate;
    };
    // Bits are listed in stream order, least significant first within each byte.
    const std::vector<Case> cases = {
        {"reserved block type 3", {0x07}},
        {"stored length not matched by its complement", {0x01, 0x05, 0x00, 0x00, 0x00, 'a', 'b', 'c', 'd', 'e'}},
        {"stored block longer than the input", {0x01, 0x05, 0x00, 0xfa, 0xff, 'a', 'b'}},
        // Fixed codes: literal 'a' (0x91 as 8 bits), then length 3 at distance 2: one byte back only.
        {"distance before the start of the output", {0x4b, 0x04, 0x42, 0x00}},
        // Dynamic header with HLIT = 287 (30 + 257).
        {"too many literal codes", {0xf5, 0x03}},
        // Dynamic header, code-length code of only 16 (repeat previous) as the first length.
        {"repeat with nothing before it", {0x05, 0x00, 0x02, 0x00, 0x00}},
        {"empty input", {}},
    };
    for (const Case& c : cases) {
        // Larger than any of these streams needs, so lack of space cannot be the reason for a
        // refusal.
        Bytes out(64);
        std::size_t written = 0, consumed = 0;
        EXPECT_EQ(OwnInflate::Deflate(c.deflate, out, written, consumed), Result::BadData) << c.name;
    }

    // The untouched stream is shown to decode first, so the failures below come from the bytes
    // that are changed.
    const Bytes good = Compress({1, 2, 3}, 6, Wrapper::Zlib);
    Bytes out(3);
    ASSERT_EQ(OwnInflate::ZlibExact(good, out), Result::Success);
    struct Header {
        const char* name;
        std::uint8_t cmf, flg;
    };
    // The two header bytes, read as one big-endian number, must divide by 31. 0x789d is 30877, one
    // more than 31 * 996, so it fails. 0x78bb is 30907 = 31 * 997 and passes, which leaves the
    // dictionary bit 0x20 as the reason to refuse it.
    for (const Header& h : {Header{"not deflate", 0x79, 0xda}, Header{"window over 32 KiB", 0x88, 0x1d},
                            Header{"header check fails", 0x78, 0x9d}, Header{"preset dictionary", 0x78, 0xbb}}) {
        Bytes broken = good;
        broken[0] = h.cmf;
        broken[1] = h.flg;
        EXPECT_EQ(OwnInflate::ZlibExact(broken, out), Result::BadData) << h.name;
    }
    Bytes badAdler = good;
    // Only the stored Adler-32 changes, so all three bytes decode correctly and the result must
    // still be BadData.
    badAdler.back() ^= 1;
    EXPECT_EQ(OwnInflate::ZlibExact(badAdler, out), Result::BadData);

    Bytes gzip = Compress({1, 2, 3}, 6, Wrapper::Gzip);
    gzip[3] = 0x08;  // a name that never ends runs to the end of the file
    std::size_t written = 0;
    EXPECT_EQ(OwnInflate::Gunzip(gzip, out, written), Result::BadData);
    // Assigning the whole flag byte drops the name flag set before, so the reserved bit is tested
    // alone.
    gzip[3] = 0x80;  // a reserved flag
    EXPECT_EQ(OwnInflate::Gunzip(gzip, out, written), Result::BadData);
}

}  // namespace
}  // namespace engine::testing
