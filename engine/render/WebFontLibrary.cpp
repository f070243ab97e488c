// FontLibrary in the browser: the same font files as the desktop's, read from the virtual file
// system and handed to the browser as web fonts (FontFace), measured and drawn on a 2D canvas.
// Line height and spacing come from the files' own tables, rounded as SDL2_ttf rounds them, so
// the lines break and stack as on the desktop; the browser shapes the text (HarfBuzz in Chromium,
// as under SDL2_ttf), which keeps Turkish, Greek and Cyrillic letters and their marks right.
#include <emscripten.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <set>
#include <span>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"
#include "engine/render/FontFaceTables.h"
#include "engine/render/FontLibrary.h"

// The canvas and the registered faces belong to the JavaScript context of the thread that calls
// (the page's, or a worker's): each context makes its own.
// clang-format off
EM_JS(int, lexilink_font_register, (const char* family, const std::uint8_t* bytes, int length), {
    const fonts = typeof document !== 'undefined' ? document.fonts : self.fonts;
    if (!fonts || typeof FontFace === 'undefined') return 0;
    try {
        // A copy: the browser takes no view of the game's shared memory.
        const face = new FontFace(UTF8ToString(family), HEAPU8.slice(bytes, bytes + length).buffer);
        if (face.status === 'error') return 0;
        fonts.add(face);
        return 1;
    } catch (error) {
        console.error('[Font] ' + error);
        return 0;
    }
});

EM_JS(void, lexilink_text_measure, (const char* css, const char* text, double* out), {
    if (!globalThis.lexilinkText) globalThis.lexilinkText = new OffscreenCanvas(1, 1).getContext('2d');
    const context = globalThis.lexilinkText;
    context.font = UTF8ToString(css);
    const metrics = context.measureText(UTF8ToString(text));
    HEAPF64[out >> 3] = metrics.width;
    HEAPF64[(out >> 3) + 1] = metrics.actualBoundingBoxLeft;
    HEAPF64[(out >> 3) + 2] = metrics.actualBoundingBoxRight;
});

// Draws `count` lines (texts, x and baseline y of each) white on transparent and copies the
// pixels out as RGBA8 (straight alpha, as the canvas gives them).
EM_JS(int, lexilink_text_draw, (const char* css, int width, int height, int count, const char** texts,
                                const int* xs, const int* ys, std::uint8_t* out), {
    if (!globalThis.lexilinkTextDrawing)
        globalThis.lexilinkTextDrawing = new OffscreenCanvas(width, height).getContext('2d', {willReadFrequently: true});
    const context = globalThis.lexilinkTextDrawing;
    const canvas = context.canvas;
    if (canvas.width < width || canvas.height < height) {
        canvas.width = Math.max(canvas.width, width);
        canvas.height = Math.max(canvas.height, height);
    }
    context.clearRect(0, 0, width, height);
    context.font = UTF8ToString(css);
    context.fillStyle = '#fff';
    context.textBaseline = 'alphabetic';
    context.textAlign = 'left';
    for (let i = 0; i < count; ++i) {
        const text = UTF8ToString(HEAPU32[(texts >> 2) + i]);
        const metrics = context.measureText(text);
        // As SDL2_ttf, a line's ink starts at its left edge even where a glyph reaches left of
        // its origin.
        const x = HEAP32[(xs >> 2) + i] + Math.max(0, Math.ceil(metrics.actualBoundingBoxLeft));
        context.fillText(text, x, HEAP32[(ys >> 2) + i]);
    }
    const pixels = context.getImageData(0, 0, width, height).data;
    HEAPU8.set(pixels, out);
    return 1;
});
// clang-format on

namespace engine {

struct FontLibrary::FontFile {
    std::string bytes;
    std::optional<FontFaceTables> tables;
    // The web font's name, the same in every thread's context.
    std::string family;
};

struct FontLibrary::OpenFont {
    std::shared_ptr<const FontFile> file;
    bool syntheticBold = false;
    int pixelSize = 0;
    FontFaceTables::Metrics metrics;
    std::string css;  // the canvas's font for this face and size
};

namespace {

std::string ContentFontsDirectory() { return (Paths::DefaultContentDirectory() / "Fonts").string(); }

// The families registered in this thread's JavaScript context.
thread_local std::set<std::string> t_registeredFamilies;

bool EnsureRegistered(const std::string& family, const std::string& bytes) {
    if (t_registeredFamilies.count(family)) return true;
    if (!lexilink_font_register(family.c_str(), reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                static_cast<int>(bytes.size())))
        return false;
    t_registeredFamilies.insert(family);
    return true;
}

std::string CssFont(const std::string& family, int pixelSize, bool syntheticBold) {
    return std::string(syntheticBold ? "bold " : "") + std::to_string(pixelSize) + "px \"" + family + "\"";
}

// Where the page (web/fonts.js) puts the site's fonts before the game starts: the same Noto Sans
// and DejaVu Sans files as the desktop's.
constexpr const char* kWebFontsDirectory = "/fonts";

}  // namespace

FontLibrary::FontLibrary() {
    directories_ = {kWebFontsDirectory};
    if (std::string content = ContentFontsDirectory(); !content.empty()) directories_.insert(directories_.begin(), content);
}

FontLibrary::~FontLibrary() { CloseFonts(); }

void FontLibrary::CloseFonts() {
    lastLayout_.reset();
    opening_.clear();
    open_.clear();
    files_.clear();
}

int FontLibrary::FontHeight(const OpenFont& font) { return font.metrics.height; }

int FontLibrary::FontLineSkip(const OpenFont& font) { return font.metrics.lineSkip; }

int FontLibrary::TextWidth(const OpenFont& font, const std::string& text) {
    if (text.empty()) return 0;
    double measured[3] = {};
    lexilink_text_measure(font.css.c_str(), text.c_str(), measured);
    // As SDL2_ttf sizes a line: from the leftmost ink (or the origin) to the farther of the
    // rightmost ink and the advance, in whole pixels of glyphs placed at whole pixels (which
    // drops the fraction: the same widths as the desktop's over the game's texts).
    const double left = std::min(0.0, -std::ceil(measured[1]));
    const double right = std::floor(std::max(measured[0], measured[2]));
    return std::max(0, static_cast<int>(right - left));
}

bool FontLibrary::HasGlyph(const OpenFont& font, uint32_t codePoint) {
    return font.file->tables && font.file->tables->Covers(codePoint);
}

// A font comes from memory in a fraction of a millisecond, and only the thread that draws can
// register it with its canvas: it is opened at once, here.
void FontLibrary::OpenInBackground(const std::string& font, bool bold, int pixelSize) {
    const auto [path, key] = FileAndKey(font, bold);
    if (path.empty() || open_.count(key)) return;
    Open(font, bold, pixelSize);
}

FontLibrary::OpenFont* FontLibrary::Open(const std::string& font, bool bold, int pixelSize) {
    const auto [path, key] = FileAndKey(font, bold);
    if (path.empty()) return nullptr;
    pixelSize = std::clamp(pixelSize, 1, 1000);
    if (auto it = open_.find(key); it != open_.end()) {
        OpenFont* open = it->second.get();
        if (!EnsureRegistered(open->file->family, open->file->bytes)) return nullptr;
        if (open->pixelSize != pixelSize) {
            open->pixelSize = pixelSize;
            open->metrics = open->file->tables->At(pixelSize);
            open->css = CssFont(open->file->family, pixelSize, open->syntheticBold);
        }
        return open;
    }
    std::shared_ptr<const FontFile> file = ReadFontFile(path);
    if (!file || !file->tables) return nullptr;
    if (open_.size() >= kMaxOpenFonts) open_.clear();
    auto owned = std::make_unique<OpenFont>();
    owned->file = std::move(file);
    owned->syntheticBold = key != path;
    owned->pixelSize = pixelSize;
    owned->metrics = owned->file->tables->At(pixelSize);
    owned->css = CssFont(owned->file->family, pixelSize, owned->syntheticBold);
    if (!EnsureRegistered(owned->file->family, owned->file->bytes)) {
        if (reported_.insert(path).second) Log::Error("[Font] The browser cannot load font " + path);
        return nullptr;
    }
    ++fontsOpened_;
    return (open_[key] = std::move(owned)).get();
}

std::shared_ptr<const FontLibrary::FontFile> FontLibrary::ReadFontFile(const std::string& path) {
    if (auto it = files_.find(path); it != files_.end()) return it->second;
    std::shared_ptr<FontFile> file;
    std::optional<std::string> bytes = Files::ReadText(path);
    if (bytes && !bytes->empty() && bytes->size() <= static_cast<size_t>(INT_MAX)) {
        std::string why;
        auto tables = FontFaceTables::Read({reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()}, &why);
        file = std::make_shared<FontFile>();
        ++fontFilesRead_;
        if (tables) {
            file->bytes = std::move(*bytes);
            file->tables = std::move(tables);
            // Named by the file's path, so every thread's context and every library agree on it and
            // two files of one name stay two faces; only letters and digits, as a CSS font name.
            std::string stem;
            for (char c : std::filesystem::path(path).stem().string())
                if (std::isalnum(static_cast<unsigned char>(c))) stem += c;
            char digest[17];
            std::snprintf(digest, sizeof digest, "%016llx", static_cast<unsigned long long>(std::hash<std::string>{}(path)));
            file->family = "Lexilink " + stem + " " + digest;
        } else if (reported_.insert(path).second) {
            Log::Error("[Font] Cannot open font " + path + ": " + why);
        }
    } else if (reported_.insert(path).second) {
        Log::Error("[Font] Cannot read font file " + path);
    }
    return files_[path] = std::move(file);
}

std::shared_ptr<Picture> FontLibrary::Rasterize(const TextRequest& request, const TextBlock& block) {
    if (block.width <= 0 || block.height <= 0) return nullptr;
    OpenFont* open = Open(request.font, request.bold, request.pixelSize);
    if (!open) return nullptr;
    std::vector<const char*> texts;
    std::vector<int> xs, ys;
    for (size_t i = 0; i < block.lines.size(); ++i) {
        if (block.lines[i].empty()) continue;
        const int width = i < block.lineWidths.size() ? block.lineWidths[i] : TextWidth(*open, block.lines[i]);
        int x0 = 0;
        if (request.align == TextLineAlign::Center) x0 = (block.width - width) / 2;
        if (request.align == TextLineAlign::Right) x0 = block.width - width;
        texts.push_back(block.lines[i].c_str());
        xs.push_back(x0);
        ys.push_back(static_cast<int>(i) * block.lineAdvance + open->metrics.ascent);
    }
    auto picture = std::make_shared<Picture>(block.width, block.height, "text \"" + request.text.substr(0, 32) + "\"");
    auto& pixels = picture->pixels();
    if (!texts.empty())
        lexilink_text_draw(open->css.c_str(), block.width, block.height, static_cast<int>(texts.size()), texts.data(),
                           xs.data(), ys.data(), pixels.data());
    // White glyphs whose alpha is their coverage, as the desktop's: the canvas leaves no colour
    // where nothing was drawn.
    for (size_t i = 0; i < pixels.size(); i += 4) pixels[i] = pixels[i + 1] = pixels[i + 2] = 255;
    return picture;
}

}  // namespace engine
