// SDL2_ttf adapter for FontLibrary.
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <climits>
#include <cstdint>
#include <filesystem>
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

namespace fs = std::filesystem;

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

bool IsFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

// "NotoSans-Regular.ttf" → "NotoSans-Bold.ttf", "DejaVuSans.ttf" → "DejaVuSans-Bold.ttf".
std::string BoldSibling(const std::string& path) {
    fs::path p(path);
    std::string stem = p.stem().string();
    const std::string ext = p.extension().string();
    if (stem.size() > 8 && stem.ends_with("-Regular")) stem.resize(stem.size() - 8);
    const fs::path candidate = p.parent_path() / (stem + "-Bold" + ext);
    return IsFile(candidate) ? candidate.string() : std::string();
}

// Byte length of the UTF-8 sequence that starts with `lead`.
size_t Utf8Length(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    return 1;
}

int TextWidth(TTF_Font* font, const std::string& s) {
    if (s.empty()) return 0;
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) return 0;
    return w;
}

}  // namespace

FontLibrary& FontLibrary::Shared() {
    static FontLibrary library;
    return library;
}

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

void FontLibrary::SetSearchDirectories(std::vector<std::string> directories) {
    directories_ = std::move(directories);
    resolved_.clear();
    reported_.clear();
    noDefaultReported_ = false;
    CloseFonts();
}

std::string FontLibrary::FindInDirectories(const std::string& name) const {
    for (const auto& dir : directories_) {
        for (const char* suffix : {"", ".ttf", ".otf", "-Regular.ttf", "-Regular.otf"}) {
            const fs::path candidate = fs::path(dir) / (name + suffix);
            if (IsFile(candidate)) return candidate.string();
        }
    }
    return {};
}

std::string FontLibrary::DefaultFontPath(bool bold) {
    const auto key = std::make_pair(std::string(), bold);
    if (auto it = resolved_.find(key); it != resolved_.end()) return it->second;
    std::string path;
    for (const char* name : {"NotoSans-Regular.ttf", "DejaVuSans.ttf"}) {
        path = FindInDirectories(name);
        if (!path.empty()) break;
    }
    if (path.empty()) {
        if (!noDefaultReported_)
            Log::Error("[Font] No system font found (Noto Sans or DejaVu Sans): install the Debian package "
                       "fonts-noto-core or fonts-dejavu-core");
        noDefaultReported_ = true;
        return {};
    }
    if (bold)
        if (std::string b = BoldSibling(path); !b.empty()) path = b;
    resolved_[key] = path;
    return path;
}

std::string FontLibrary::Resolve(const std::string& font, bool bold) {
    if (font.empty()) return DefaultFontPath(bold);
    const auto key = std::make_pair(font, bold);
    if (auto it = resolved_.find(key); it != resolved_.end()) return it->second;
    std::string path = IsFile(font) ? font : FindInDirectories(font);
    if (path.empty()) {
        if (reported_.insert(font).second)
            Log::Error("[Font] Font not found: \"" + font + "\"; using the default font");
        return DefaultFontPath(bold);
    }
    if (bold)
        if (std::string b = BoldSibling(path); !b.empty()) path = b;
    resolved_[key] = path;
    return path;
}

std::pair<std::string, std::string> FontLibrary::FileAndKey(const std::string& font, bool bold) {
    std::string path = Resolve(font, bold);
    if (path.empty()) return {};
    const bool synthetic = bold && BoldSibling(path).empty() && path.find("Bold") == std::string::npos;
    std::string key = synthetic ? path + "#bold" : path;
    return {std::move(path), std::move(key)};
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

namespace {

constexpr uint32_t kBrokenSequence = 0xFFFFFFFFu;

// Decodes the UTF-8 sequence at `i` and moves `i` past it; a broken sequence gives
// kBrokenSequence and moves one byte.
uint32_t NextCodePoint(const std::string& text, size_t& i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const size_t length = Utf8Length(lead);
    if (length == 1 || i + length > text.size()) {
        ++i;
        return lead < 0x80 ? lead : kBrokenSequence;
    }
    uint32_t cp = lead & (0xFFu >> (length + 1));
    for (size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80) {
            ++i;
            return kBrokenSequence;
        }
        cp = (cp << 6) | (next & 0x3Fu);
    }
    i += length;
    return cp;
}

}  // namespace

std::vector<uint32_t> FontLibrary::MissingGlyphs(const std::string& font, bool bold, const std::string& text) {
    std::vector<uint32_t> missing;
    OpenFont* open = Open(font, bold, 16);
    if (!open) return missing;
    std::set<uint32_t> checked;  // word files repeat a few dozen letters millions of times
    for (size_t i = 0; i < text.size();) {
        const uint32_t cp = NextCodePoint(text, i);
        if (cp == '\n' || cp == '\r' || cp == '\t' || !checked.insert(cp).second) continue;
        // The font may well draw U+FFFD, but broken text is a fault of its own.
        if (cp == kBrokenSequence) missing.push_back(0xFFFDu);
        else if (!TTF_GlyphIsProvided32(open->font, cp)) missing.push_back(cp);
    }
    return missing;
}

TextBlock FontLibrary::Layout(const TextRequest& request) {
    // Best fit lays a label out without a height limit just before it is laid out with one to
    // be drawn: that layout is the same lines with those past the limit dropped.
    TextRequest unlimited = request;
    unlimited.maxHeight = 0;
    if (!lastLayout_ || !(lastLayout_->request == unlimited)) {
        lastLayout_.reset();
        int fontHeight = 0;
        TextBlock lines = LayOutLines(unlimited, fontHeight);
        lastLayout_ = LastLayout{std::move(unlimited), std::move(lines), fontHeight};
    }
    TextBlock block = lastLayout_->lines;
    const int fontHeight = lastLayout_->fontHeight;
    if (request.maxHeight > 0) {
        size_t fit = 1;
        while (fit < block.lines.size() && static_cast<int>(fit) * block.lineAdvance + fontHeight <= request.maxHeight) ++fit;
        block.lines.resize(std::min(fit, block.lines.size()));
        block.lineWidths.resize(block.lines.size());
    }
    for (int w : block.lineWidths) block.width = std::max(block.width, w);
    block.height = block.lines.empty() ? 0 : static_cast<int>(block.lines.size() - 1) * block.lineAdvance + fontHeight;
    return block;
}

TextBlock FontLibrary::LayOutLines(const TextRequest& request, int& fontHeight) {
    TextBlock block;
    OpenFont* open = Open(request.font, request.bold, request.pixelSize);
    if (!open) return block;
    TTF_Font* font = open->font;
    block.fontFound = true;
    fontHeight = TTF_FontHeight(font);
    block.lineAdvance = std::max(1, static_cast<int>(std::lround(TTF_FontLineSkip(font) * request.lineSpacing)));

    // A width measured while breaking stays with its line (-1: not measured yet).
    auto push = [&](std::string line, int width) {
        block.lineWidths.push_back(width >= 0 ? width : TextWidth(font, line));
        block.lines.push_back(std::move(line));
    };

    size_t start = 0;
    const std::string& text = request.text;
    const int wrap = request.wrapWidth;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string paragraph = text.substr(start, end - start);
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.pop_back();
        const int paragraphWidth = wrap > 0 ? TextWidth(font, paragraph) : -1;
        if (wrap <= 0 || paragraphWidth <= wrap) {
            push(std::move(paragraph), paragraphWidth);
        } else {
            // Greedy breaking at spaces; a word wider than the line is broken between characters.
            std::string line;
            int lineWidth = 0;
            size_t i = 0;
            while (i < paragraph.size()) {
                size_t wordEnd = paragraph.find(' ', i);
                if (wordEnd == std::string::npos) wordEnd = paragraph.size();
                const std::string word = paragraph.substr(i, wordEnd - i);
                std::string candidate = line.empty() ? word : line + " " + word;
                int width = TextWidth(font, candidate);
                if (width <= wrap) {
                    line = std::move(candidate);
                    lineWidth = width;
                } else if (!line.empty() && (width = TextWidth(font, word)) <= wrap) {
                    push(std::move(line), lineWidth);
                    line = word;
                    lineWidth = width;
                } else {
                    if (!line.empty()) line += " ";
                    lineWidth = -1;
                    for (size_t c = 0; c < word.size();) {
                        const size_t len = std::min(Utf8Length(static_cast<unsigned char>(word[c])), word.size() - c);
                        std::string next = line + word.substr(c, len);
                        if (line.empty()) {
                            line = std::move(next);
                            lineWidth = -1;
                        } else if ((width = TextWidth(font, next)) > wrap) {
                            push(std::move(line), lineWidth);
                            line = word.substr(c, len);
                            lineWidth = -1;
                        } else {
                            line = std::move(next);
                            lineWidth = width;
                        }
                        c += len;
                    }
                }
                i = wordEnd + 1;
            }
            push(std::move(line), lineWidth);
        }
        if (end == text.size()) break;
        start = end + 1;
    }
    return block;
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
