#include "engine/render/PngDecoder.h"

#include <array>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "engine/core/Memory.h"
#include "engine/platform/Inflate.h"

namespace engine {

namespace {

constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// Deflate cannot shrink data by more than about 1032:1, so picture data this much smaller than
// the rows it must hold is broken; checking it first keeps a tiny hostile file from making us
// allocate hundreds of megabytes.
constexpr std::size_t kMostCompression = 2048;

std::uint32_t BigEndian32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}
std::uint16_t BigEndian16(const std::uint8_t* p) { return static_cast<std::uint16_t>((p[0] << 8) | p[1]); }

constexpr std::uint32_t ChunkType(const char (&name)[5]) {
    return (std::uint32_t{static_cast<std::uint8_t>(name[0])} << 24) |
           (std::uint32_t{static_cast<std::uint8_t>(name[1])} << 16) |
           (std::uint32_t{static_cast<std::uint8_t>(name[2])} << 8) | static_cast<std::uint8_t>(name[3]);
}
constexpr std::uint32_t kIHDR = ChunkType("IHDR"), kPLTE = ChunkType("PLTE"), kIDAT = ChunkType("IDAT"),
                        kIEND = ChunkType("IEND"), kTRNS = ChunkType("tRNS");

std::string ChunkName(const std::uint8_t* type) {
    std::string name;
    for (int i = 0; i < 4; ++i) {
        const char c = static_cast<char>(type[i]);
        name += (c >= 0x21 && c <= 0x7e) ? c : '?';
    }
    return name;
}

bool IsChunkLetter(std::uint8_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The CRC covers the type and the data, which sit next to each other in the file.
bool CrcMatches(const std::uint8_t* type, std::uint32_t length) {
    return Inflate::Crc32(0, {type, std::size_t{4} + length}) == BigEndian32(type + 4 + length);
}

int Channels(int colourType) {
    switch (colourType) {
        case 0: return 1;
        case 2: return 3;
        case 3: return 1;
        case 4: return 2;
        case 6: return 4;
        default: return 0;
    }
}

bool DepthAllowed(int colourType, int depth) {
    switch (colourType) {
        case 0: return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
        case 3: return depth == 1 || depth == 2 || depth == 4 || depth == 8;
        case 2:
        case 4:
        case 6: return depth == 8 || depth == 16;
        default: return false;
    }
}

std::optional<PngDecoder::Header> NoHeader(std::string* error, std::string reason) {
    if (error) *error = std::move(reason);
    return std::nullopt;
}

PngDecoder::Outcome Answer(PngDecoder::Outcome outcome, std::string* error, std::string reason) {
    if (error) *error = std::move(reason);
    return outcome;
}

// The predictor nearest to a + b - c, ties going to a, then b; written as two selections that
// compile to conditional moves, since the choice is data-dependent on every byte.
std::uint8_t Paeth(int a, int b, int c) {
    const int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
    int best = a, nearest = pa;
    if (pb < nearest) {
        best = b;
        nearest = pb;
    }
    if (pc < nearest) best = c;
    return static_cast<std::uint8_t>(best);
}

template <typename Word>
Word Load(const std::uint8_t* p) {
    Word word;
    std::memcpy(&word, p, sizeof word);
    return word;
}
template <typename Word>
void Store(std::uint8_t* p, Word word) {
    std::memcpy(p, &word, sizeof word);
}

// Adds the bytes of two words lane by lane, each modulo 256, without carries between lanes: the
// filters' arithmetic on several bytes at once, which the compiler does not vectorise at -O2.
template <typename Word>
Word AddLanes(Word x, Word y) {
    constexpr Word kLow7 = static_cast<Word>(0x7f7f7f7f7f7f7f7full), kHigh = static_cast<Word>(0x8080808080808080ull);
    return ((x & kLow7) + (y & kLow7)) ^ ((x ^ y) & kHigh);
}

// Sub: each byte adds the one a pixel to its left. A pixel of 3, 4 or 8 bytes goes as one word
// (for 3 bytes, read as a 4-byte word and written back byte by byte: a word store that overlapped
// the next pixel's read would stall the store forwarding on every pixel).
template <int Step>
void UnfilterSub(std::uint8_t* row, std::size_t length) {
    std::size_t i = Step;
    if constexpr (Step == 4 || (Step == 3 && std::endian::native == std::endian::little)) {
        std::uint32_t left = Load<std::uint32_t>(row) & (Step == 3 ? 0xffffffu : 0xffffffffu);
        for (; i + 4 <= length; i += Step) {
            const std::uint32_t raw = Load<std::uint32_t>(row + i);
            if constexpr (Step == 3) {
                left = AddLanes(raw, left) & 0xffffffu;
                row[i] = static_cast<std::uint8_t>(left);
                row[i + 1] = static_cast<std::uint8_t>(left >> 8);
                row[i + 2] = static_cast<std::uint8_t>(left >> 16);
            } else {
                left = AddLanes(raw, left);
                Store(row + i, left);
            }
        }
    } else if constexpr (Step == 8) {
        std::uint64_t left = Load<std::uint64_t>(row);
        for (; i + 8 <= length; i += 8) {
            left = AddLanes(Load<std::uint64_t>(row + i), left);
            Store(row + i, left);
        }
    }
    for (; i < length; ++i) row[i] = static_cast<std::uint8_t>(row[i] + row[i - Step]);
}

void UnfilterUp(std::uint8_t* row, const std::uint8_t* prior, std::size_t length) {
    std::size_t i = 0;
    for (; i + 8 <= length; i += 8) Store(row + i, AddLanes(Load<std::uint64_t>(row + i), Load<std::uint64_t>(prior + i)));
    for (; i < length; ++i) row[i] = static_cast<std::uint8_t>(row[i] + prior[i]);
}

// The inflated rows of one picture. Each thread keeps one buffer of up to kKeptRowBytes for the
// next picture it decodes: a new buffer of that size is a new mapping, whose pages the kernel has
// to provide and clear again, and mapping and unmapping it stalls the other threads' page faults.
class RowBuffer {
public:
    static constexpr std::size_t kKeptRowBytes = std::size_t{4} << 20;

    explicit RowBuffer(std::size_t bytes) {
        if (bytes <= kKeptRowBytes) {
            if (kept_.size() < bytes) ResizeForWriting(kept_, bytes);
            data_ = kept_.data();
        } else {
#if defined(__cpp_lib_smart_ptr_for_overwrite)
            own_ = std::make_unique_for_overwrite<std::uint8_t[]>(bytes);
#else
            // The same uninitialised array where the library lacks make_unique_for_overwrite.
            own_.reset(new std::uint8_t[bytes]);
#endif
            PrepareForWriting(own_.get(), bytes);
            data_ = own_.get();
        }
    }
    RowBuffer(const RowBuffer&) = delete;
    RowBuffer& operator=(const RowBuffer&) = delete;
    std::uint8_t* data() const { return data_; }

private:
    static thread_local std::vector<std::uint8_t> kept_;
    std::unique_ptr<std::uint8_t[]> own_;
    std::uint8_t* data_ = nullptr;
};

thread_local std::vector<std::uint8_t> RowBuffer::kept_;

// Undoes one row's filter in place; `prior` is the row above, already unfiltered (zeros above
// the first row). `Step` is the bytes of a pixel (1 below eight bits), a template argument so
// that the per-pixel loops unroll.
template <int Step>
void UnfilterRow(int filter, std::uint8_t* row, const std::uint8_t* prior, std::size_t length) {
    if (length < static_cast<std::size_t>(Step)) return;  // every row holds at least one pixel
    switch (filter) {
        case 1: UnfilterSub<Step>(row, length); break;
        case 2: UnfilterUp(row, prior, length); break;
        case 3:
            for (std::size_t i = 0; i < Step; ++i) row[i] = static_cast<std::uint8_t>(row[i] + (prior[i] >> 1));
            for (std::size_t i = Step; i < length; ++i)
                row[i] = static_cast<std::uint8_t>(row[i] + ((row[i - Step] + prior[i]) >> 1));
            break;
        case 4:
            for (std::size_t i = 0; i < Step; ++i) row[i] = static_cast<std::uint8_t>(row[i] + prior[i]);
            for (std::size_t i = Step; i < length; ++i)
                row[i] = static_cast<std::uint8_t>(row[i] + Paeth(row[i - Step], prior[i], prior[i - Step]));
            break;
        default: break;
    }
}

void UnfilterRow(int step, int filter, std::uint8_t* row, const std::uint8_t* prior, std::size_t length) {
    switch (step) {
        case 1: UnfilterRow<1>(filter, row, prior, length); break;
        case 2: UnfilterRow<2>(filter, row, prior, length); break;
        case 3: UnfilterRow<3>(filter, row, prior, length); break;
        case 4: UnfilterRow<4>(filter, row, prior, length); break;
        case 6: UnfilterRow<6>(filter, row, prior, length); break;
        default: UnfilterRow<8>(filter, row, prior, length); break;
    }
}

// What the chunks before the picture data say about turning samples into colours.
struct Colours {
    std::array<std::uint8_t, 256 * 4> palette{};
    int paletteSize = 0;
    bool hasPalette = false;
    bool hasTransparencyChunk = false;
    // The one transparent grey or RGB colour, as samples of the file's bit depth.
    bool hasKey = false;
    std::uint16_t key[3] = {};
};

// One sample of a row packed below eight bits per sample.
unsigned PackedSample(const std::uint8_t* row, std::size_t x, int depth) {
    const std::size_t bit = x * static_cast<std::size_t>(depth);
    const int shift = 8 - depth - static_cast<int>(bit & 7);
    return (row[bit >> 3] >> shift) & ((1u << depth) - 1);
}

// Turns one unfiltered row into RGBA8; false when a palette index lies beyond the palette.
bool ConvertRow(const PngDecoder::Header& h, const Colours& colours, const std::uint8_t* row, std::uint8_t* out) {
    const std::size_t width = static_cast<std::size_t>(h.width);
    const int depth = h.bitDepth;
    switch (h.colourType) {
        case 6:
            if (depth == 8) {
                std::memcpy(out, row, width * 4);
            } else {
                for (std::size_t x = 0; x < width; ++x, row += 8, out += 4) {
                    out[0] = row[0];
                    out[1] = row[2];
                    out[2] = row[4];
                    out[3] = row[6];
                }
            }
            return true;
        case 4: {
            const std::size_t step = depth == 8 ? 2 : 4, alpha = depth == 8 ? 1 : 2;
            for (std::size_t x = 0; x < width; ++x, row += step, out += 4) {
                out[0] = out[1] = out[2] = row[0];
                out[3] = row[alpha];
            }
            return true;
        }
        case 2: {
            std::size_t x = 0;
            if (depth == 8 && !colours.hasKey && std::endian::native == std::endian::little) {
                // A pixel as a 4-byte word with the alpha byte set; the word read for the last
                // pixel would run past the row.
                for (; x + 1 < width; ++x, row += 3, out += 4) Store(out, Load<std::uint32_t>(row) | 0xff000000u);
            }
            if (depth == 8) {
                for (; x < width; ++x, row += 3, out += 4) {
                    out[0] = row[0];
                    out[1] = row[1];
                    out[2] = row[2];
                    const bool keyed = colours.hasKey && row[0] == colours.key[0] && row[1] == colours.key[1] &&
                                       row[2] == colours.key[2];
                    out[3] = keyed ? 0 : 255;
                }
            } else {
                for (; x < width; ++x, row += 6, out += 4) {
                    out[0] = row[0];
                    out[1] = row[2];
                    out[2] = row[4];
                    const bool keyed = colours.hasKey && BigEndian16(row) == colours.key[0] &&
                                       BigEndian16(row + 2) == colours.key[1] && BigEndian16(row + 4) == colours.key[2];
                    out[3] = keyed ? 0 : 255;
                }
            }
            return true;
        }
        case 0: {
            for (std::size_t x = 0; x < width; ++x, out += 4) {
                unsigned sample;
                std::uint8_t grey;
                if (depth == 16) {
                    sample = BigEndian16(row + 2 * x);
                    grey = row[2 * x];
                } else if (depth == 8) {
                    sample = grey = row[x];
                } else {
                    sample = PackedSample(row, x, depth);
                    grey = static_cast<std::uint8_t>(sample * 255 / ((1u << depth) - 1));
                }
                out[0] = out[1] = out[2] = grey;
                out[3] = colours.hasKey && sample == colours.key[0] ? 0 : 255;
            }
            return true;
        }
        case 3: {
            const auto size = static_cast<unsigned>(colours.paletteSize);
            for (std::size_t x = 0; x < width; ++x, out += 4) {
                const unsigned index = depth == 8 ? row[x] : PackedSample(row, x, depth);
                if (index >= size) return false;
                std::memcpy(out, &colours.palette[index * 4], 4);
            }
            return true;
        }
        default: return false;
    }
}

}  // namespace

bool PngDecoder::HasSignature(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= sizeof kSignature && std::memcmp(bytes.data(), kSignature, sizeof kSignature) == 0;
}

std::optional<PngDecoder::Header> PngDecoder::ReadHeader(std::span<const std::uint8_t> bytes, std::string* error) {
    if (!HasSignature(bytes)) return NoHeader(error, "not a PNG file");
    if (bytes.size() < kHeaderBytes) return NoHeader(error, "the header is cut off");
    const std::uint8_t* chunk = bytes.data() + 8;
    if (BigEndian32(chunk) != 13 || BigEndian32(chunk + 4) != kIHDR)
        return NoHeader(error, "the file does not start with a header chunk");
    if (!CrcMatches(chunk + 4, 13)) return NoHeader(error, "the header's CRC does not match");
    const std::uint8_t* fields = chunk + 8;
    const std::uint32_t width = BigEndian32(fields), height = BigEndian32(fields + 4);
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide)
        return NoHeader(error, "the size " + std::to_string(width) + " × " + std::to_string(height) + " is out of range");
    if (std::size_t{width} * height * 4 > kMaxPixelBytes)
        return NoHeader(error, "the picture would take more than " + std::to_string(kMaxPixelBytes >> 20) + " MB");
    Header header;
    header.width = static_cast<int>(width);
    header.height = static_cast<int>(height);
    header.bitDepth = fields[8];
    header.colourType = fields[9];
    if (!DepthAllowed(header.colourType, header.bitDepth))
        return NoHeader(error, "colour type " + std::to_string(header.colourType) + " with bit depth " +
                               std::to_string(header.bitDepth) + " is not a PNG format");
    if (fields[10] != 0 || fields[11] != 0) return NoHeader(error, "unknown compression or filter method");
    if (fields[12] > 1) return NoHeader(error, "unknown interlace method");
    header.interlaced = fields[12] == 1;
    return header;
}

PngDecoder::Outcome PngDecoder::Decode(std::span<const std::uint8_t> file, PixelBuffer& pixels,
                                       Header* headerOut, std::string* error) {
    const std::optional<Header> read = ReadHeader(file, error);
    if (!read) return Outcome::Broken;
    const Header& header = *read;
    if (headerOut) *headerOut = header;
    if (header.interlaced) return Answer(Outcome::Unsupported, error, "interlaced pictures are not decoded here");

    // Walk the chunks after the header: the palette and transparency, then the picture data,
    // which may be split over any number of consecutive IDAT chunks.
    Colours colours;
    std::vector<std::span<const std::uint8_t>> data;
    bool dataEnded = false, ended = false;
    std::size_t dataBytes = 0, pos = kHeaderBytes;
    const std::size_t size = file.size();
    while (!ended) {
        if (size - pos < 12) return Answer(Outcome::Broken, error, "the file is cut off");
        const std::uint32_t length = BigEndian32(file.data() + pos);
        if (length > 0x7fffffffu || length > size - pos - 12) return Answer(Outcome::Broken, error, "the file is cut off");
        const std::uint8_t* type = file.data() + pos + 4;
        const std::uint32_t kind = BigEndian32(type);
        const std::uint8_t* body = type + 4;
        const std::string name = ChunkName(type);
        if (!IsChunkLetter(type[0]) || !IsChunkLetter(type[1]) || !IsChunkLetter(type[2]) || !IsChunkLetter(type[3]))
            return Answer(Outcome::Broken, error, "a chunk has the invalid type \"" + name + "\"");
        pos += std::size_t{12} + length;

        const bool known = kind == kIHDR || kind == kPLTE || kind == kIDAT || kind == kIEND || kind == kTRNS;
        if (!known) {
            // Ancillary chunks (gamma, text, …) do not change the pixels we produce; they are
            // skipped unread, their CRCs with them.
            if (!(type[0] & 0x20)) return Answer(Outcome::Unsupported, error, "unknown critical chunk " + name);
            if (!data.empty()) dataEnded = true;
            continue;
        }
        if (!CrcMatches(type, length)) return Answer(Outcome::Broken, error, "the " + name + " chunk's CRC does not match");
        if (kind != kIDAT && !data.empty()) dataEnded = true;

        if (kind == kIHDR) return Answer(Outcome::Broken, error, "a second header chunk");
        if (kind == kIEND) {
            ended = true;
        } else if (kind == kIDAT) {
            if (dataEnded) return Answer(Outcome::Broken, error, "the IDAT chunks are not consecutive");
            if (header.colourType == 3 && !colours.hasPalette)
                return Answer(Outcome::Broken, error, "a palette picture without a palette");
            data.emplace_back(body, length);
            dataBytes += length;
        } else if (!data.empty()) {
            return Answer(Outcome::Broken, error, "a " + name + " chunk after the picture data");
        } else if (kind == kPLTE) {
            if (colours.hasPalette) return Answer(Outcome::Broken, error, "a second palette");
            if (colours.hasTransparencyChunk)
                return Answer(Outcome::Broken, error, "the palette comes after its transparency");
            if (header.colourType == 0 || header.colourType == 4)
                return Answer(Outcome::Broken, error, "a palette in a grey picture");
            const std::uint32_t entries = length / 3;
            if (length % 3 != 0 || entries == 0 || entries > 256)
                return Answer(Outcome::Broken, error, "a palette of " + std::to_string(length) + " bytes");
            if (header.colourType == 3 && entries > (1u << header.bitDepth))
                return Answer(Outcome::Broken, error, "more palette entries than the bit depth can index");
            colours.hasPalette = true;
            // A palette in an RGB picture only suggests colours for limited displays.
            if (header.colourType == 3) {
                colours.paletteSize = static_cast<int>(entries);
                for (std::uint32_t i = 0; i < entries; ++i) {
                    std::memcpy(&colours.palette[i * 4], body + i * 3, 3);
                    colours.palette[i * 4 + 3] = 255;
                }
            }
        } else {  // tRNS
            if (colours.hasTransparencyChunk) return Answer(Outcome::Broken, error, "a second transparency chunk");
            colours.hasTransparencyChunk = true;
            switch (header.colourType) {
                case 3:
                    if (!colours.hasPalette) return Answer(Outcome::Broken, error, "transparency before the palette");
                    if (length == 0 || length > static_cast<std::uint32_t>(colours.paletteSize))
                        return Answer(Outcome::Broken, error, "transparency for more entries than the palette has");
                    for (std::uint32_t i = 0; i < length; ++i) colours.palette[i * 4 + 3] = body[i];
                    break;
                case 0:
                    if (length != 2) return Answer(Outcome::Broken, error, "a grey transparency of the wrong length");
                    colours.key[0] = BigEndian16(body);
                    colours.hasKey = true;
                    break;
                case 2:
                    if (length != 6) return Answer(Outcome::Broken, error, "an RGB transparency of the wrong length");
                    for (int i = 0; i < 3; ++i) colours.key[i] = BigEndian16(body + 2 * i);
                    colours.hasKey = true;
                    break;
                default: return Answer(Outcome::Broken, error, "transparency in a picture with an alpha channel");
            }
        }
    }
    if (data.empty()) return Answer(Outcome::Broken, error, "no picture data");

    const std::size_t width = static_cast<std::size_t>(header.width), height = static_cast<std::size_t>(header.height);
    const int bitsPerPixel = Channels(header.colourType) * header.bitDepth;
    const std::size_t rowBytes = (width * static_cast<std::size_t>(bitsPerPixel) + 7) / 8;
    const std::size_t stride = rowBytes + 1;
    const std::size_t filteredBytes = stride * height;
    if (dataBytes < filteredBytes / kMostCompression)
        return Answer(Outcome::Broken, error, "too little picture data for its size");

    // The compressed stream must be one piece for the decompressor.
    std::vector<std::uint8_t> joined;
    std::span<const std::uint8_t> stream = data.front();
    if (data.size() > 1) {
        joined.reserve(dataBytes);
        for (const auto& part : data) joined.insert(joined.end(), part.begin(), part.end());
        stream = joined;
    }
    const RowBuffer filtered(filteredBytes);
    switch (Inflate::ZlibExact(stream, {filtered.data(), filteredBytes})) {
        case Inflate::Result::Success: break;
        case Inflate::Result::OutOfMemory: return Answer(Outcome::Broken, error, "out of memory for the decompressor");
        case Inflate::Result::ShortOutput: return Answer(Outcome::Broken, error, "the picture data is too short");
        case Inflate::Result::InsufficientSpace: return Answer(Outcome::Broken, error, "the picture data is too long");
        case Inflate::Result::BadData: return Answer(Outcome::Broken, error, "the picture data is not a valid zlib stream");
    }

    ResizeForWriting(pixels, width * height * 4);
    const int step = bitsPerPixel < 8 ? 1 : bitsPerPixel / 8;
    const std::vector<std::uint8_t> zeros(rowBytes, 0);
    const std::uint8_t* prior = zeros.data();
    for (std::size_t y = 0; y < height; ++y) {
        std::uint8_t* line = filtered.data() + y * stride;
        if (line[0] > 4) return Answer(Outcome::Broken, error, "row " + std::to_string(y) + " has an unknown filter");
        UnfilterRow(step, line[0], line + 1, prior, rowBytes);
        if (!ConvertRow(header, colours, line + 1, pixels.data() + y * width * 4))
            return Answer(Outcome::Broken, error, "a palette index beyond the palette");
        prior = line + 1;
    }
    return Outcome::Decoded;
}

}  // namespace engine
