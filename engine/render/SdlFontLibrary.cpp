// FontLibrary on SDL2_ttf: opening fonts (on workers too), their measures, and drawing lines.
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <climits>
#include <cstdint>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <utility>

#include "engine/core/BackgroundWork.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"
#include "engine/platform/SdlMemory.h"
#include "engine/render/FontLibrary.h"

namespace engine {

struct FontLibrary::FontFile {
    std::string bytes;
};

namespace {

// FreeType's library is shared by every font: opening and closing fonts must not overlap, while
// fonts already open may each be used by one thread. Never destroyed: a worker may close a font
// it opened while the program ends.
std::mutex& OpeningAndClosing() {
    static std::mutex* mutex = new std::mutex;
    return *mutex;
}

// The bytes of a font file, or nothing when it cannot be read, is empty or is too large for SDL.
std::optional<std::string> ReadFontBytes(const std::string& path) {
    std::optional<std::string> bytes = Files::ReadText(path);
    if (!bytes || bytes->empty() || bytes->size() > static_cast<size_t>(INT_MAX)) return std::nullopt;
    return bytes;
}

// `syntheticBold`: drawn with SDL_ttf's bold style, for a bold request with no bold file.
TTF_Font* OpenFontFromMemory(const std::string& bytes, int pixelSize, bool syntheticBold) {
    std::lock_guard lock(OpeningAndClosing());
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    TTF_Font* font = source ? TTF_OpenFontRW(source, 1, pixelSize) : nullptr;
    if (font) {
        // Outlines as drawn, anti-aliased, the way phones draw text: the font's hinting programs,
        // which snap stems to whole pixels, ran for every glyph at every size and were most of the
        // cost of the first frame's text, for a difference invisible at the sizes the game uses.
        TTF_SetFontHinting(font, TTF_HINTING_NONE);
        if (syntheticBold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    }
    return font;
}

void CloseFont(TTF_Font* font) {
    std::lock_guard lock(OpeningAndClosing());
    if (font && TTF_WasInit()) TTF_CloseFont(font);
}

}  // namespace

// FreeType reads the face from the file's bytes for as long as the font is open, so the font
// keeps them alive; it is closed before they are released.
struct FontLibrary::OpenFont {
    std::shared_ptr<const FontFile> file;
    TTF_Font* font = nullptr;
    int pixelSize = 0;
    ~OpenFont() { CloseFont(font); }
};

// Shared by the main thread and the worker reading and opening a font: the request is set before
// the worker starts, the results by the worker, `done` last.
struct FontLibrary::Opening {
    std::string path;
    bool syntheticBold = false;
    int pixelSize = 0;
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    std::shared_ptr<FontFile> file;  // null: the file could not be read
    TTF_Font* font = nullptr;        // null: not opened; the opening's until taken over
    ~Opening() { CloseFont(font); }
};

namespace {

bool EnsureTtf() {
    if (TTF_WasInit()) return true;
    if (TTF_Init() != 0) {
        Log::Error(std::string("[Font] Cannot start SDL_ttf: ") + TTF_GetError());
        return false;
    }
    return true;
}

std::string ContentFontsDirectory() { return (Paths::DefaultContentDirectory() / "Fonts").string(); }

}  // namespace

int FontLibrary::FontHeight(const OpenFont& font) { return TTF_FontHeight(font.font); }

int FontLibrary::FontLineSkip(const OpenFont& font) { return TTF_FontLineSkip(font.font); }

int FontLibrary::TextWidth(const OpenFont& font, const std::string& text) {
    if (text.empty()) return 0;
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font.font, text.c_str(), &w, &h) != 0) return 0;
    return w;
}

bool FontLibrary::HasGlyph(const OpenFont& font, uint32_t codePoint) { return TTF_GlyphIsProvided32(font.font, codePoint); }

FontLibrary::FontLibrary() {
    directories_ = {"/usr/share/fonts/truetype/noto", "/usr/share/fonts/opentype/noto",
                    "/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/TTF", "/usr/share/fonts/noto",
                    "/usr/share/fonts/dejavu"};
    if (std::string content = ContentFontsDirectory(); !content.empty()) directories_.insert(directories_.begin(), content);
}

FontLibrary::~FontLibrary() { CloseFonts(); }

void FontLibrary::CloseFonts() {
    lastLayout_.reset();
    opening_.clear();  // a worker still at one closes what it opens
    open_.clear();
    files_.clear();
}

void FontLibrary::OpenInBackground(const std::string& font, bool bold, int pixelSize) {
    if (!EnsureTtf()) return;
    const auto [path, key] = FileAndKey(font, bold);
    if (path.empty() || open_.count(key) || opening_.count(key) || files_.count(path)) return;
    auto opening = std::make_shared<Opening>();
    opening->path = path;
    opening->syntheticBold = key != path;
    opening->pixelSize = std::clamp(pixelSize, 1, 1000);
    opening_[key] = opening;
    CleanUpSdlOnWorkers();
    RunInBackground([opening] {
        std::shared_ptr<FontFile> file;
        TTF_Font* font = nullptr;
        if (std::optional<std::string> bytes = ReadFontBytes(opening->path)) {
            file = std::make_shared<FontFile>();
            file->bytes = std::move(*bytes);
            font = OpenFontFromMemory(file->bytes, opening->pixelSize, opening->syntheticBold);
            // Shaping a first text makes HarfBuzz build its plan for the font here, not in the frame.
            int width = 0, height = 0;
            if (font) TTF_SizeUTF8(font, "Ag", &width, &height);
        }
        std::lock_guard lock(opening->mutex);
        opening->file = std::move(file);
        opening->font = font;
        opening->done = true;
        opening->finished.notify_all();
    });
}

void FontLibrary::TakeOpened(const std::string& key) {
    const auto it = opening_.find(key);
    if (it == opening_.end()) return;
    const std::shared_ptr<Opening> opening = std::move(it->second);
    opening_.erase(it);
    std::unique_lock lock(opening->mutex);
    opening->finished.wait(lock, [&] { return opening->done; });
    // What could not be read or opened is left to the usual path, which tries again and reports it.
    if (!opening->file) return;
    files_.emplace(opening->path, opening->file);
    ++fontFilesRead_;
    if (!opening->font) return;
    if (open_.size() >= kMaxOpenFonts) open_.clear();
    auto owned = std::make_unique<OpenFont>();
    owned->file = opening->file;
    owned->font = std::exchange(opening->font, nullptr);
    owned->pixelSize = opening->pixelSize;
    open_[key] = std::move(owned);
    ++fontsOpened_;
    ++fontsOpenedInBackground_;
}

FontLibrary::OpenFont* FontLibrary::Open(const std::string& font, bool bold, int pixelSize) {
    if (!EnsureTtf()) return nullptr;
    const auto [path, key] = FileAndKey(font, bold);
    if (path.empty()) return nullptr;
    pixelSize = std::clamp(pixelSize, 1, 1000);
    TakeOpened(key);
    // One face per file, set to each size as it is asked for: opening a face again for every
    // size parsed the file's tables again and, on the first text shaped, built HarfBuzz's plan
    // for them again (about a fifth of a millisecond a size, most of the first frame's text).
    // Changing the size only drops the face's cached glyphs, and draws the same pixels.
    if (auto it = open_.find(key); it != open_.end()) {
        OpenFont* open = it->second.get();
        if (open->pixelSize != pixelSize) {
            if (TTF_SetFontSize(open->font, pixelSize) != 0) {
                if (reported_.insert(key + "#size").second)
                    Log::Error("[Font] Cannot set " + path + " to " + std::to_string(pixelSize) + " px: " + TTF_GetError());
                open_.erase(it);  // its size is unknown now: opened afresh next time
                return nullptr;
            }
            open->pixelSize = pixelSize;
        }
        return open;
    }
    std::shared_ptr<const FontFile> file = ReadFontFile(path);
    if (!file) return nullptr;
    if (open_.size() >= kMaxOpenFonts) open_.clear();
    TTF_Font* f = OpenFontFromMemory(file->bytes, pixelSize, key != path);
    if (!f) {
        if (reported_.insert(path).second) Log::Error("[Font] Cannot open font " + path + ": " + TTF_GetError());
        return nullptr;
    }
    ++fontsOpened_;
    auto owned = std::make_unique<OpenFont>();
    owned->file = std::move(file);
    owned->font = f;
    owned->pixelSize = pixelSize;
    return (open_[key] = std::move(owned)).get();
}

std::shared_ptr<const FontLibrary::FontFile> FontLibrary::ReadFontFile(const std::string& path) {
    if (auto it = files_.find(path); it != files_.end()) return it->second;
    std::shared_ptr<FontFile> file;
    if (std::optional<std::string> bytes = ReadFontBytes(path)) {
        file = std::make_shared<FontFile>();
        file->bytes = std::move(*bytes);
        ++fontFilesRead_;
    } else if (reported_.insert(path).second) {
        Log::Error("[Font] Cannot read font file " + path);
    }
    return files_[path] = std::move(file);
}

std::shared_ptr<Picture> FontLibrary::Rasterize(const TextRequest& request, const TextBlock& block) {
    if (block.width <= 0 || block.height <= 0) return nullptr;
    OpenFont* open = Open(request.font, request.bold, request.pixelSize);
    if (!open) return nullptr;
    auto picture = std::make_shared<Picture>(block.width, block.height, "text \"" + request.text.substr(0, 32) + "\"");
    auto& dst = picture->pixels();
    for (size_t i = 0; i < dst.size(); i += 4) dst[i] = dst[i + 1] = dst[i + 2] = 255;

    const SDL_Color white{255, 255, 255, 255};
    for (size_t i = 0; i < block.lines.size(); ++i) {
        if (block.lines[i].empty()) continue;
        SDL_Surface* rendered = TTF_RenderUTF8_Blended(open->font, block.lines[i].c_str(), white);
        if (!rendered) continue;
        // Only the coverage is kept, so it is read straight from the alpha bits of SDL_ttf's
        // 32-bit pixels; anything else is converted first.
        SDL_Surface* line = rendered;
        if (rendered->format->BytesPerPixel != 4 || rendered->format->Amask == 0) {
            line = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(rendered);
            if (!line) continue;
        }
        const std::uint32_t alphaMask = line->format->Amask;
        const int alphaShift = line->format->Ashift;
        int x0 = 0;
        if (request.align == TextLineAlign::Center) x0 = (block.width - line->w) / 2;
        if (request.align == TextLineAlign::Right) x0 = block.width - line->w;
        const int y0 = static_cast<int>(i) * block.lineAdvance;
        SDL_LockSurface(line);
        const int xBegin = std::max(0, -x0), xEnd = std::min(line->w, block.width - x0);
        for (int y = std::max(0, -y0); y < line->h && y0 + y < block.height; ++y) {
            const auto* src = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(line->pixels) +
                                                                     static_cast<size_t>(y) * line->pitch);
            std::uint8_t* row = &dst[static_cast<size_t>(y0 + y) * block.width * 4];
            for (int x = xBegin; x < xEnd; ++x) {
                std::uint8_t& out = row[static_cast<size_t>(x0 + x) * 4 + 3];
                out = std::max(out, static_cast<std::uint8_t>((src[x] & alphaMask) >> alphaShift));
            }
        }
        SDL_UnlockSurface(line);
        SDL_FreeSurface(line);
    }
    return picture;
}

}  // namespace engine
