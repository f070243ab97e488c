// A small program that lays out and draws the game's kinds of captions, reads pictures and
// inflates files through the engine, for tests/web/media_test.py. Built with em++ it runs in the
// game's page and answers Module.mediaCheck(command, argument) with JSON text; built for the
// desktop (SDL2_ttf, libdeflate) it prints the answers of the same commands, which the test takes
// as what the browser's must match.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/platform/Inflate.h"
#include "engine/platform/Json.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/PictureFile.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace {

using engine::JsonValue;
using Bytes = std::vector<std::uint8_t>;

// Set by main before the first command runs: a fixed directory in the browser, the first argument
// on the desktop.
std::string g_contentDirectory;

// One caption to lay out and draw. The name becomes the key of its answer in Texts, so it must be
// unique or a later caption would replace an earlier one.
struct Caption {
    const char* name;
    const char* text;
    bool bold;
    int pixelSize;
    int wrapWidth;
    engine::TextLineAlign align;
};

// The languages whose letters the browser must draw right, at the sizes and breaks of the game's
// captions: titles, buttons and wrapped notices.
const Caption kCaptions[] = {
    {"turkish", "İstanbul'da ığdır şöyle: ĞÜŞİÖÇ ğüşıöç", false, 26, 500, engine::TextLineAlign::Left},
    {"greek", "Ελληνικά: Καλημέρα κόσμε ΆΈΉΊΌΎΏ ΐΰ", true, 30, 420, engine::TextLineAlign::Center},
    {"cyrillic", "Кириллица: Съешь же ещё этих мягких французских булок", false, 22, 300, engine::TextLineAlign::Right},
    {"lithuanian", "Lietuvių: ąčęėįšųūž ĄČĘĖĮŠŲŪŽ", true, 18, 0, engine::TextLineAlign::Left},
    {"hungarian", "Magyar: árvíztűrő tükörfúrógép ŐŰ", false, 40, 0, engine::TextLineAlign::Center},
    {"lines", "DAILY BONUS\nCollect your reward\n\nWAVE fi AV 0123456789", true, 24, 0, engine::TextLineAlign::Center},
    {"long word", "Aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", false, 20, 160,
     engine::TextLineAlign::Left},
};

// Turns three bytes at a time into four digits of 6 bits. Bytes missing at the end count as 0 and
// their digits become '='. The single byte 0xFF gives n = 0xFF0000, digits 63 and 48, and so
// "/w==".
std::string Base64(const Bytes& bytes) {
    static const char* const kDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const unsigned n = (bytes[i] << 16) | (i + 1 < bytes.size() ? bytes[i + 1] << 8 : 0) |
                           (i + 2 < bytes.size() ? bytes[i + 2] : 0);
        out += kDigits[(n >> 18) & 63];
        out += kDigits[(n >> 12) & 63];
        out += i + 1 < bytes.size() ? kDigits[(n >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? kDigits[n & 63] : '=';
    }
    return out;
}

// A file that cannot be opened gives an empty vector, the same as an empty file.
Bytes ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

std::uint32_t Crc(std::span<const std::uint8_t> bytes) { return engine::Inflate::Crc32(0, bytes); }

// Lays out and draws each caption, and returns its lines, measures and coverage under the
// caption's name, so that the answers of two builds can be compared key by key.
JsonValue Texts() {
    engine::FontLibrary& fonts = engine::FontLibrary::Shared();
    JsonValue out = JsonValue::object();
    for (const Caption& c : kCaptions) {
        engine::TextRequest request;
        request.text = c.text;
        request.bold = c.bold;
        request.pixelSize = c.pixelSize;
        request.wrapWidth = c.wrapWidth;
        request.align = c.align;
        // The same block is passed on to Rasterize, so the picture shows the very lines whose
        // widths are reported.
        const engine::TextBlock block = fonts.Layout(request);
        JsonValue lines = JsonValue::array(), widths = JsonValue::array();
        for (const std::string& line : block.lines) lines.push_back(line);
        for (int w : block.lineWidths) widths.push_back(w);
        JsonValue answer = {{"lines", lines}, {"lineWidths", widths}, {"width", block.width}, {"height", block.height},
                            {"lineAdvance", block.lineAdvance}, {"fontFound", block.fontFound}};
        // Without a picture the answer has no "picture" key, but the layout values are still
        // there.
        if (const std::shared_ptr<engine::Picture> picture = fonts.Rasterize(request, block)) {
            Bytes alpha;
            bool white = true;
            const engine::PixelBuffer& pixels = picture->pixels();
            // Four bytes for each pixel, with alpha last. If all colour bytes are 255, which
            // "white" reports, alpha alone describes the picture and is all that needs sending.
            for (size_t i = 0; i < pixels.size(); i += 4) {
                alpha.push_back(pixels[i + 3]);
                white = white && pixels[i] == 255 && pixels[i + 1] == 255 && pixels[i + 2] == 255;
            }
            answer["picture"] = {{"width", picture->width()}, {"height", picture->height()}, {"white", white},
                                 {"alpha", Base64(alpha)}};
        }
        out[c.name] = answer;
    }
    JsonValue missing = JsonValue::array();
    // A Han character and an emoji stand beside Latin, Greek and Cyrillic letters, so the
    // comparison also covers signs a font may lack. They are listed as code point numbers.
    for (std::uint32_t cp : fonts.MissingGlyphs("", false, "İığĞΆΰЖёąųőű漢😀")) missing.push_back(cp);
    out["missing"] = missing;
    return out;
}

// A PNG's IDAT chunks joined, inflated into the rows its header sizes; a gzip file whole.
JsonValue Inflated(const std::string& relative) {
    const Bytes file = ReadFile(g_contentDirectory + "/" + relative);
    JsonValue out = JsonValue::object();
    Bytes inflated;
    engine::Inflate::Result result = engine::Inflate::Result::BadData;
    Bytes stream;
    if (relative.ends_with(".gz")) {
        stream = file;
        const size_t n = file.size();
        // A gzip file ends with its unpacked size modulo 2^32, lowest byte first: 00 01 00 00
        // means 256. Files under 4 bytes have no such field and get size 0. The top byte is
        // widened before the shift, because a shift by 24 could run into the sign bit of an int.
        const size_t size = n < 4 ? 0 : file[n - 4] | (file[n - 3] << 8) | (file[n - 2] << 16) | (size_t{file[n - 1]} << 24);
        inflated.resize(size);
        size_t written = 0;
        result = engine::Inflate::Gunzip(file, inflated, written);
        // Trims the buffer to what was really unpacked, so the size and checksum below don't cover
        // unused bytes.
        inflated.resize(written);
    } else {
        // PNG stores its numbers highest byte first. Reads four bytes from the given position
        // without a range check, so the caller must stay inside the file.
        auto be32 = [&](size_t at) {
            return (std::uint32_t{file[at]} << 24) | (std::uint32_t{file[at + 1]} << 16) | (std::uint32_t{file[at + 2]} << 8) |
                   file[at + 3];
        };
        // Starts after the 8-byte PNG signature. A chunk has 4 bytes of length, 4 of type, its
        // data and 4 of checksum, so at least 12 bytes must be left for another one.
        for (size_t at = 8; at + 12 <= file.size();) {
            const std::uint32_t length = be32(at);
            const std::string type(file.begin() + static_cast<long>(at) + 4, file.begin() + static_cast<long>(at) + 8);
            if (type == "IHDR") {
                const size_t width = be32(at + 8), height = be32(at + 12), depth = file[at + 16], colour = file[at + 17];
                // Colour type 2 is RGB, 4 is grey with alpha and 6 is RGBA. Grey and palette
                // images have one value for each pixel.
                const size_t channels = colour == 2 ? 3 : colour == 4 ? 2 : colour == 6 ? 4 : 1;
                // Each row has a filter byte in front and its bits are rounded up to whole bytes.
                // At width 10, 8-bit RGBA takes 1 + 40 = 41 bytes a row, and 1-bit grey takes 1 +
                // 2 = 3. This fits images stored without interlacing.
                inflated.resize(height * (1 + (width * channels * depth + 7) / 8));
            } else if (type == "IDAT" && at + 8 + length <= file.size()) {
                // The IDAT chunks are pieces of a single zlib stream and can be split at any byte,
                // so they are joined before inflating.
                stream.insert(stream.end(), file.begin() + static_cast<long>(at) + 8,
                              file.begin() + static_cast<long>(at) + 8 + length);
            }
            // The length covers the data alone; the 12 bytes of length, type and checksum are
            // added. Widening to size_t comes before the sum.
            at += size_t{12} + length;
        }
        // Unlike Gunzip this reports no count of bytes written, so for a PNG the "size" below is
        // the one worked out from the header.
        result = engine::Inflate::ZlibExact(stream, inflated);
    }
    out["ok"] = result == engine::Inflate::Result::Success;
    out["size"] = static_cast<long long>(inflated.size());
    out["crc"] = Crc(inflated);
    // Cut short, the same stream must fail, not read past its end.
    Bytes cut(inflated.size());
    // The cut stream unpacks into a buffer of its own, of the full size, so a failure can't be put
    // down to lack of room.
    size_t written = 0;
    const std::span<const std::uint8_t> half(stream.data(), stream.size() / 2);
    out["halfFails"] = (relative.ends_with(".gz") ? engine::Inflate::Gunzip(half, cut, written)
                                                  : engine::Inflate::ZlibExact(half, cut)) != engine::Inflate::Result::Success;
    return out;
}

// Reads one picture in two ways and once more after saving it, and reports whether the pixels
// agree. If either first read gives nothing, the answer holds just "error".
JsonValue PictureAnswer(const std::string& relative) {
    const std::string path = g_contentDirectory + "/" + relative;
    JsonValue out = JsonValue::object();
    std::string error;
    const std::shared_ptr<engine::Picture> loaded = engine::LoadPictureFile(path, &error);
    const std::shared_ptr<engine::Picture> opened = engine::OpenPictureFile(path);
    if (!loaded || !opened) {
        out["error"] = error;
        return out;
    }
    const engine::PixelBuffer& pixels = loaded->pixels();
    out["width"] = loaded->width();
    out["height"] = loaded->height();
    // A checksum stands in for the pixels, which keeps the answer short while two builds can still
    // be compared.
    out["crc"] = Crc({pixels.data(), pixels.size()});
    // Equal buffers alone would not tell 2 × 6 from 3 × 4 pixels. With equal widths as well, the
    // heights must agree.
    out["openedSame"] = opened->width() == loaded->width() && opened->pixels() == pixels;
    // A screenshot's way: written as PNG and read back the same.
    const std::string saved = (std::filesystem::temp_directory_path() / "media-check.png").string();
    // A failed save leaves back null, so "savedBack" is false rather than the result of reading an
    // older file of the same name.
    const std::shared_ptr<engine::Picture> back =
        engine::SavePicturePng(*loaded, saved) ? engine::LoadPictureFile(saved) : nullptr;
    out["savedBack"] = back && back->width() == loaded->width() && back->pixels() == pixels;
    return out;
}

// The command table shared by the browser's entry point and the desktop main, so both give answers
// of the same form.
JsonValue Run(const std::string& command, const std::string& argument) {
    if (command == "texts") return Texts();
    if (command == "inflate") return Inflated(argument);
    if (command == "picture") return PictureAnswer(argument);
    return {{"unknown", command}};
}

}  // namespace

#ifdef __EMSCRIPTEN__

extern "C" EMSCRIPTEN_KEEPALIVE const char* media_check(const char* command, const char* argument) {
    // Keeps the text alive after the return, since the caller gets a bare pointer into it. It
    // holds until the next call.
    static std::string answer;
    answer = engine::Json::Write(Run(command ? command : "", argument ? argument : ""));
    return answer.c_str();
}

int main() {
    // Set before the page learns that the program has started, because the commands build their
    // paths from it.
    g_contentDirectory = "/content";
    EM_ASM({
        Module.mediaCheck = function(command, argument) {
            // A missing argument is passed as an empty string, and the JSON text is parsed here,
            // so the page receives an object.
            return JSON.parse(Module.ccall("media_check", "string", ["string", "string"], [command, argument || ""]));
        };
        if (Module.onLexilinkStarted) Module.onLexilinkStarted();
    });
    return 0;
}

#else

// media_check CONTENT-DIRECTORY PICTURE... : the answers of "texts" and of "picture" for each
// picture named, as one JSON object.
int main(int argc, char** argv) {
    // The content directory is required. With no picture named, the output still has the "texts"
    // answers and an empty "pictures".
    if (argc < 2) {
        std::cerr << "usage: media_check CONTENT-DIRECTORY [PICTURE...]\n";
        return 2;
    }
    g_contentDirectory = argv[1];
    JsonValue out = {{"texts", Run("texts", "")}, {"pictures", JsonValue::object()}};
    // Answers are keyed by the path as typed, relative to the content directory. A path named
    // twice appears once.
    for (int i = 2; i < argc; ++i) out["pictures"][argv[i]] = Run("picture", argv[i]);
    std::cout << engine::Json::Write(out) << "\n";
    return 0;
}

#endif
