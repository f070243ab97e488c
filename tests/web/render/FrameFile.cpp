/*
 * Packs a draw list into one string of bytes and rebuilds it from them. After the magic and the
 * header come the picture count, each picture's size and pixels, the command count, and then each
 * command with its own vertices and indices. Commands name pictures by their place in the picture
 * section, so the pictures must come first. Values are copied as they lie in memory, so writer and
 * reader must agree on byte order and struct layout, and a change to one side's order needs the
 * same change on the other.
 */
#include "tests/web/render/FrameFile.h"

#include <cstring>
#include <map>

namespace engine::sample {

namespace {

constexpr char kMagic[8] = {'L', 'X', 'F', 'R', 'A', 'M', 'E', '1'};

template <typename T>
void Put(std::string& out, const T& value) {
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// A cursor over the bytes whose failure sticks: after one read too far, `ok` stays false, Get
// gives zeroed values and Take gives null. That lets ReadFrameFile read several fields before it
// checks. It holds a reference, so the string must outlive it and the pointers Take returns.
struct Reader {
    const std::string& bytes;
    size_t at = 0;
    bool ok = true;

    template <typename T>
    T Get() {
        T value{};
        // `at` never passes the size, so this subtraction cannot wrap, whereas `at + sizeof value`
        // could.
        if (!ok || bytes.size() - at < sizeof value) {
            ok = false;
            return value;
        }
        std::memcpy(&value, bytes.data() + at, sizeof value);
        at += sizeof value;
        return value;
    }
    const char* Take(size_t n) {
        if (!ok || bytes.size() - at < n) {
            ok = false;
            return nullptr;
        }
        at += n;
        return bytes.data() + at - n;
    }
};

}  // namespace

std::string WriteFrameFile(const DrawList& list, const FrameHeader& header) {
    std::string out(kMagic, sizeof kMagic);
    Put(out, header);
    // Keyed by address, so a picture drawn by several commands is stored once: commands drawing A,
    // B, nothing and A get 0, 1, -1 and 0.
    std::map<const Picture*, std::int32_t> numbers;
    // Gathered apart because the count stands before the pictures and is known only after the
    // whole pass.
    std::string pictures;
    for (const DrawCommand& cmd : list.commands()) {
        if (!cmd.picture || numbers.count(cmd.picture.get())) continue;
        const auto number = static_cast<std::int32_t>(numbers.size());
        numbers[cmd.picture.get()] = number;
        Put(pictures, std::int32_t{cmd.picture->width()});
        Put(pictures, std::int32_t{cmd.picture->height()});
        const PixelBuffer& pixels = cmd.picture->pixels();
        pictures.append(reinterpret_cast<const char*>(pixels.data()), pixels.size());
    }
    Put(out, static_cast<std::uint32_t>(numbers.size()));
    out += pictures;
    Put(out, static_cast<std::uint32_t>(list.commands().size()));
    for (const DrawCommand& cmd : list.commands()) {
        Put(out, cmd.picture ? numbers[cmd.picture.get()] : std::int32_t{-1});
        Put(out, std::uint8_t{cmd.clipped});
        Put(out, std::uint8_t{cmd.axisAlignedQuad});
        Put(out, cmd.clip);
        Put(out, cmd.vertexCount);
        out.append(reinterpret_cast<const char*>(list.vertices().data() + cmd.firstVertex), cmd.vertexCount * sizeof(DrawVertex));
        Put(out, cmd.indexCount);
        out.append(reinterpret_cast<const char*>(list.indices().data() + cmd.firstIndex), cmd.indexCount * sizeof(int));
    }
    return out;
}

bool ReadFrameFile(const std::string& bytes, SampleFrame& frame, FrameHeader& header, std::string* error) {
    auto fail = [error](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    frame.list.Clear();
    frame.pictures.clear();
    Reader in{bytes};
    const char* magic = in.Take(sizeof kMagic);
    if (!magic || std::memcmp(magic, kMagic, sizeof kMagic) != 0) return fail("not a frame file");
    header = in.Get<FrameHeader>();
    // A header cut short also ends here, as Get then returns one with zero width.
    if (header.width <= 0 || header.height <= 0 || header.width > 16384 || header.height > 16384) return fail("no screen size");
    const auto pictureCount = in.Get<std::uint32_t>();
    for (std::uint32_t i = 0; in.ok && i < pictureCount; ++i) {
        const auto w = in.Get<std::int32_t>(), h = in.Get<std::int32_t>();
        if (w < 0 || h < 0 || w > 16384 || h > 16384) return fail("a picture of " + std::to_string(w) + " × " + std::to_string(h));
        // The limit above keeps this within 16384 * 16384 * 4 = 2^30 bytes, which fits a 32-bit
        // size_t.
        const size_t size = static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
        const char* pixels = in.Take(size);
        // `ok` is false by now, so the command count reads as 0, its loop is skipped and the
        // result is "cut off".
        if (!pixels) break;
        auto picture = std::make_shared<Picture>(w, h, "frame picture " + std::to_string(i));
        std::memcpy(picture->pixels().data(), pixels, size);
        frame.pictures.push_back(std::move(picture));
    }
    const auto commandCount = in.Get<std::uint32_t>();
    std::vector<DrawVertex> vertices;
    std::vector<int> indices;
    for (std::uint32_t i = 0; in.ok && i < commandCount; ++i) {
        const auto number = in.Get<std::int32_t>();
        const bool clipped = in.Get<std::uint8_t>() != 0, aligned = in.Get<std::uint8_t>() != 0;
        const auto clip = in.Get<ClipRect>();
        const auto vertexCount = in.Get<std::uint32_t>();
        const char* vertexBytes = in.Take(static_cast<size_t>(vertexCount) * sizeof(DrawVertex));
        const auto indexCount = in.Get<std::uint32_t>();
        const char* indexBytes = in.Take(static_cast<size_t>(indexCount) * sizeof(int));
        // One check covers all reads of the command and must come before the two pointers are
        // used.
        if (!in.ok) break;
        if (number < -1 || number >= static_cast<std::int32_t>(frame.pictures.size())) return fail("a command of no picture");
        if (aligned && (vertexCount != 4 || indexCount != 6)) return fail("a copy of other than four corners");
        vertices.resize(vertexCount);
        indices.resize(indexCount);
        // Copied out rather than cast in place, since the single-byte flags leave what follows at
        // unaligned offsets.
        std::memcpy(vertices.data(), vertexBytes, vertices.size() * sizeof(DrawVertex));
        std::memcpy(indices.data(), indexBytes, indices.size() * sizeof(int));
        const std::shared_ptr<const Picture> picture = number >= 0 ? frame.pictures[number] : nullptr;
        // Drawn again the way it was added, so the list groups it as the game's did.
        if (clipped) frame.list.PushClip(clip);
        if (aligned)
            frame.list.AddQuad(picture, vertices.data());
        else
            frame.list.AddTriangles(picture, vertices.data(), vertices.size(), indices.data(), indices.size());
        if (clipped) frame.list.PopClip();
    }
    if (!in.ok) return fail("cut off");
    if (in.at != bytes.size()) return fail("more bytes after the frame");
    return true;
}

}  // namespace engine::sample
