// The part of FontLibrary that every platform shares: finding font files by name, breaking text
// into lines and laying it out, on the measures the platform's own file gives (SdlFontLibrary.cpp
// on the desktop, WebFontLibrary.cpp in the browser), so both break and size text alike.
#include "engine/render/FontLibrary.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/core/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// The error_code overload reports trouble by returning false instead of throwing, so an unreadable
// path simply counts as no file.
bool IsFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

// "NotoSans-Regular.ttf" → "NotoSans-Bold.ttf", "DejaVuSans.ttf" → "DejaVuSans-Bold.ttf".
std::string BoldSibling(const std::string& path) {
    fs::path p(path);
    std::string stem = p.stem().string();
    const std::string ext = p.extension().string();
    // The size test keeps a file named just "-Regular" from losing its whole stem.
    if (stem.size() > 8 && stem.ends_with("-Regular")) stem.resize(stem.size() - 8);
    const fs::path candidate = p.parent_path() / (stem + "-Bold" + ext);
    return IsFile(candidate) ? candidate.string() : std::string();
}

// Byte length of the UTF-8 sequence that starts with `lead`.
size_t Utf8Length(unsigned char lead) {
    // The count of leading one bits gives the length. Stray continuation bytes and invalid leads
    // answer 1, so a caller stepping by the result moves forward on broken text too.
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    return 1;
}

// Lies above anything NextCodePoint can decode, since four bytes carry at most 21 bits.
constexpr uint32_t kBrokenSequence = 0xFFFFFFFFu;

// Decodes the UTF-8 sequence at `i` and moves `i` past it; a broken sequence gives
// kBrokenSequence and moves one byte.
uint32_t NextCodePoint(const std::string& text, size_t& i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const size_t length = Utf8Length(lead);
    // Covers ASCII, invalid leads and sequences cut off by the end of the text.
    if (length == 1 || i + length > text.size()) {
        ++i;
        return lead < 0x80 ? lead : kBrokenSequence;
    }
    // Keeps the payload bits of the lead byte: for length 2 the mask is 0x1F, so C3 A9 starts with
    // 3 and ends as (3 << 6) | 0x29 = 0xE9.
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

FontLibrary& FontLibrary::Shared() {
    static FontLibrary library;
    return library;
}

void FontLibrary::SetSearchDirectories(std::vector<std::string> directories) {
    directories_ = std::move(directories);
    // Found paths and the record of logged errors belong to the old directories; clearing both
    // lets a font still missing be reported again.
    resolved_.clear();
    reported_.clear();
    noDefaultReported_ = false;
    CloseFonts();
}

std::string FontLibrary::FindInDirectories(const std::string& name) const {
    for (const auto& dir : directories_) {
        // All endings are tried in one directory before the next, so an earlier directory wins
        // even when a later one holds the exact name.
        for (const char* suffix : {"", ".ttf", ".otf", "-Regular.ttf", "-Regular.otf"}) {
            const fs::path candidate = fs::path(dir) / (name + suffix);
            if (IsFile(candidate)) return candidate.string();
        }
    }
    return {};
}

std::string FontLibrary::DefaultFontPath(bool bold) {
    // The default font is cached under the empty name, which Resolve never stores itself because
    // it sends empty names here.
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
        // Silences the error until the directories change. The failure is not cached, so each
        // later call searches again and would find a font installed meanwhile.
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
    // A path to an existing file is taken as it is, before the name is looked up in the
    // directories.
    std::string path = IsFile(font) ? font : FindInDirectories(font);
    if (path.empty()) {
        // insert tells whether the name is new, so each unknown font is logged once, for regular
        // and bold together. The fallback is not stored under the unknown name.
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
    // Bold must be synthesised when no bold file turned up. Resolve may already have returned the
    // bold file, which has no bold sibling of its own, so the path is also searched for "Bold".
    const bool synthetic = bold && BoldSibling(path).empty() && path.find("Bold") == std::string::npos;
    // The suffix gives the synthetic bold its own entry among the open fonts although it shares
    // the file with the regular face.
    std::string key = synthetic ? path + "#bold" : path;
    return {std::move(path), std::move(key)};
}

std::vector<uint32_t> FontLibrary::MissingGlyphs(const std::string& font, bool bold, const std::string& text) {
    std::vector<uint32_t> missing;
    // Only the presence of glyphs is asked here, so the size has no bearing on the answer.
    OpenFont* open = Open(font, bold, 16);
    if (!open) return missing;
    std::set<uint32_t> checked;  // word files repeat a few dozen letters millions of times
    for (size_t i = 0; i < text.size();) {
        const uint32_t cp = NextCodePoint(text, i);
        if (cp == '\n' || cp == '\r' || cp == '\t' || !checked.insert(cp).second) continue;
        // The font may well draw U+FFFD, but broken text is a fault of its own.
        if (cp == kBrokenSequence) missing.push_back(0xFFFDu);
        else if (!HasGlyph(*open, cp)) missing.push_back(cp);
    }
    return missing;
}

TextBlock FontLibrary::Layout(const TextRequest& request) {
    // Best fit lays a label out without a height limit just before it is laid out with one to
    // be drawn: that layout is the same lines with those past the limit dropped.
    TextRequest unlimited = request;
    unlimited.maxHeight = 0;
    // One layout is remembered, compared by every field of the request except the height limit. It
    // is copied below before lines are dropped, so the same entry serves other limits.
    if (!lastLayout_ || !(lastLayout_->request == unlimited)) {
        lastLayout_.reset();
        int fontHeight = 0;
        TextBlock lines = LayOutLines(unlimited, fontHeight);
        lastLayout_ = LastLayout{std::move(unlimited), std::move(lines), fontHeight};
    }
    TextBlock block = lastLayout_->lines;
    const int fontHeight = lastLayout_->fontHeight;
    if (request.maxHeight > 0) {
        // Counting starts at 1 because the first line stays however low the limit. With an advance
        // of 20, a font height of 18 and a limit of 50, two lines need 38 and fit, three need 58
        // and do not.
        size_t fit = 1;
        while (fit < block.lines.size() && static_cast<int>(fit) * block.lineAdvance + fontHeight <= request.maxHeight) ++fit;
        // The minimum matters when the font was not found: there are no lines then, and resizing
        // to 1 would invent one.
        block.lines.resize(std::min(fit, block.lines.size()));
        block.lineWidths.resize(block.lines.size());
    }
    // Taken after the cut, so a dropped line does not widen the block.
    for (int w : block.lineWidths) block.width = std::max(block.width, w);
    // The last line counts with its font height rather than the advance, so extra line spacing
    // adds nothing below the text.
    block.height = block.lines.empty() ? 0 : static_cast<int>(block.lines.size() - 1) * block.lineAdvance + fontHeight;
    return block;
}

TextBlock FontLibrary::LayOutLines(const TextRequest& request, int& fontHeight) {
    TextBlock block;
    OpenFont* open = Open(request.font, request.bold, request.pixelSize);
    if (!open) return block;
    const OpenFont& font = *open;
    block.fontFound = true;
    fontHeight = FontHeight(font);
    // Kept at 1 or more, so a zero or negative line spacing cannot stack lines on one spot or run
    // them upwards.
    block.lineAdvance = std::max(1, static_cast<int>(std::lround(FontLineSkip(font) * request.lineSpacing)));

    // A width measured while breaking stays with its line (-1: not measured yet).
    auto push = [&](std::string line, int width) {
        // The width has to be taken before the line is moved from.
        block.lineWidths.push_back(width >= 0 ? width : TextWidth(font, line));
        block.lines.push_back(std::move(line));
    };

    size_t start = 0;
    const std::string& text = request.text;
    const int wrap = request.wrapWidth;
    // The comparison includes the end of the text, so empty text gives one empty line and "a\n"
    // gives "a" and an empty line.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string paragraph = text.substr(start, end - start);
        // Drops the carriage return of Windows line ends, which would otherwise be measured and
        // drawn.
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
                // The joined line is measured as a whole, not summed from its words.
                int width = TextWidth(font, candidate);
                if (width <= wrap) {
                    line = std::move(candidate);
                    lineWidth = width;
                } else if (!line.empty() && (width = TextWidth(font, word)) <= wrap) {
                    // The space at the break goes to neither line.
                    push(std::move(line), lineWidth);
                    line = word;
                    lineWidth = width;
                } else {
                    // A word too wide for any line starts in the room left on the current one
                    // instead of on a fresh line.
                    if (!line.empty()) line += " ";
                    lineWidth = -1;
                    for (size_t c = 0; c < word.size();) {
                        // Cut to the rest of the word, as a truncated sequence may claim more
                        // bytes than remain.
                        const size_t len = std::min(Utf8Length(static_cast<unsigned char>(word[c])), word.size() - c);
                        std::string next = line + word.substr(c, len);
                        if (line.empty()) {
                            // The first character is taken without a check, so a wrap width
                            // narrower than one character still gives a line per character rather
                            // than empty ones.
                            line = std::move(next);
                            lineWidth = -1;
                        } else if ((width = TextWidth(font, next)) > wrap) {
                            push(std::move(line), lineWidth);
                            // The character that did not fit opens the next line; its width is
                            // unknown until another joins it or push measures it.
                            line = word.substr(c, len);
                            lineWidth = -1;
                        } else {
                            line = std::move(next);
                            lineWidth = width;
                        }
                        c += len;
                    }
                }
                // Steps over one space. Further spaces come up as empty words: inside a line they
                // are kept, while at the start of a wrapped paragraph they vanish.
                i = wordEnd + 1;
            }
            push(std::move(line), lineWidth);
        }
        if (end == text.size()) break;
        start = end + 1;
    }
    return block;
}

}  // namespace engine
