// Fonts: finds them by name or path (default: Noto Sans, else DejaVu Sans, looked up at run time),
// breaks UTF-8 text into lines, measures it and draws it into pictures; on SDL2_ttf on the desktop,
// on the browser's canvas in the web build.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/Picture.h"

namespace engine {

enum class TextLineAlign { Left, Center, Right };

struct TextRequest {
    std::string text;       // UTF-8; '\n' starts a new line
    std::string font;       // name ("NotoSans-Bold"), file path, or empty for the default font
    bool bold = false;
    int pixelSize = 14;
    float lineSpacing = 1.0f;
    int wrapWidth = 0;      // > 0: break lines to fit this many pixels
    int maxHeight = 0;      // > 0: drop the lines that do not fit (the first line always stays)
    TextLineAlign align = TextLineAlign::Left;
    bool operator==(const TextRequest&) const = default;
};

// The lines of a laid-out text and its size in pixels.
struct TextBlock {
    std::vector<std::string> lines;
    std::vector<int> lineWidths;
    int width = 0;
    int height = 0;
    int lineAdvance = 0;  // distance between baselines
    bool fontFound = false;
};

class FontLibrary {
public:
    static FontLibrary& Shared();
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // Where font names are looked up, in order. Defaults to the system font folders and the
    // content directory's Fonts folder. Changing it forgets resolved names.
    void SetSearchDirectories(std::vector<std::string> directories);
    const std::vector<std::string>& searchDirectories() const { return directories_; }

    // The file that draws `font` (bold variant when asked and available), or empty when neither
    // it nor a default font exists. An unknown font logs one error naming it and falls back to
    // the default; no default logs one error naming the packages to install.
    std::string Resolve(const std::string& font, bool bold);
    std::string DefaultFontPath(bool bold);

    // Reads the file of `font` and opens it at `pixelSize` on a worker thread, for text about to be
    // laid out (a scene being built): the first layout in that font then waits at most for the
    // rest of that work instead of doing it all. Nothing happens when the font is open or being
    // opened already. What cannot be read or opened is found and reported by that first layout,
    // as without this call.
    void OpenInBackground(const std::string& font, bool bold, int pixelSize);

    TextBlock Layout(const TextRequest& request);
    // White glyphs on transparent, lines aligned inside the block; nullptr when nothing shows.
    std::shared_ptr<Picture> Rasterize(const TextRequest& request, const TextBlock& block);

    // The code points of `text` that the font has no glyph for, each once, in order of first
    // appearance (line breaks and tabs excluded; a broken UTF-8 sequence counts as U+FFFD).
    // Empty when the font itself cannot be found: Resolve reports that.
    std::vector<uint32_t> MissingGlyphs(const std::string& font, bool bold, const std::string& text);

    // Closes every open font and forgets the font files read (they are read again on demand).
    void CloseFonts();

    // At most this many fonts (one per file, whatever the sizes drawn) stay open; opening one more
    // closes them all first.
    static constexpr size_t kMaxOpenFonts = 48;
    size_t openFontCount() const { return open_.size(); }
    // Totals since the library was made: fonts opened (each then set to every size asked of it),
    // and font files read from disk.
    int fontsOpened() const { return fontsOpened_; }
    // Of those, the ones a worker had opened (OpenInBackground) when they were first used.
    int fontsOpenedInBackground() const { return fontsOpenedInBackground_; }
    int fontFilesRead() const { return fontFilesRead_; }

private:
    struct OpenFont;
    struct FontFile;
    struct Opening;
    // The file and font key of a request: a bold request with no bold file is a synthetic bold
    // font of its own. Empty path when nothing can be found.
    std::pair<std::string, std::string> FileAndKey(const std::string& font, bool bold);
    // Takes over what a worker read and opened for `key`, waiting for it if need be.
    void TakeOpened(const std::string& key);
    OpenFont* Open(const std::string& font, bool bold, int pixelSize);
    std::shared_ptr<const FontFile> ReadFontFile(const std::string& path);
    // The lines of a request, without its height limit; fontHeight is set when the font is found.
    TextBlock LayOutLines(const TextRequest& request, int& fontHeight);
    std::string FindInDirectories(const std::string& name) const;
    // What the platform's file measures of an open font, for the shared layout.
    static int FontHeight(const OpenFont& font);
    static int FontLineSkip(const OpenFont& font);
    static int TextWidth(const OpenFont& font, const std::string& text);
    static bool HasGlyph(const OpenFont& font, uint32_t codePoint);

    std::vector<std::string> directories_;
    std::map<std::pair<std::string, bool>, std::string> resolved_;
    // A file's fonts (its own face and a synthetic bold of it) are opened from one copy of it in
    // memory; a file that could not be read is kept as nullptr, so it is not read again.
    std::map<std::string, std::shared_ptr<const FontFile>> files_;
    // By file (a synthetic bold is a font of its own), at the size last asked for.
    std::map<std::string, std::unique_ptr<OpenFont>> open_;
    // Fonts being read and opened on a worker, by key, until first used.
    std::map<std::string, std::shared_ptr<Opening>> opening_;
    // The last layout without a height limit, kept for the same request with one.
    struct LastLayout {
        TextRequest request;
        TextBlock lines;
        int fontHeight = 0;
    };
    std::optional<LastLayout> lastLayout_;
    int fontsOpened_ = 0;
    int fontsOpenedInBackground_ = 0;
    int fontFilesRead_ = 0;
    std::set<std::string> reported_;
    bool noDefaultReported_ = false;
};

}  // namespace engine
