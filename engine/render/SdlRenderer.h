// The SDL_Renderer back-end: on a window (hardware where available) or on an offscreen
// software surface. Pictures are uploaded to textures on first use and released once the
// picture is gone.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/Renderer.h"

struct SDL_FRect;
struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace engine {

class SdlRenderer : public Renderer {
public:
    // A software renderer drawing into a surface of the given size; needs no display.
    // nullptr (with a logged error) when SDL cannot make one.
    static std::unique_ptr<SdlRenderer> CreateOffscreen(int width, int height);
    // A renderer for a window that the caller keeps alive longer than the renderer.
    static std::unique_ptr<SdlRenderer> CreateForWindow(SDL_Window* window, bool vsync);

    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    int width() const override;
    int height() const override;
    const char* backendName() const override { return backendName_.c_str(); }
    // Offscreen: a new surface of that size (the textures go with the old one); a window: its
    // new size, whose drawable size the next frame reads.
    bool Resize(int width, int height) override;
    bool texturesInMainMemory() const override { return software_; }
    // SDL's software renderer stretches a picture drawn at another size into a picture of that
    // size, with linear filtering, each time it draws it; the same stretch is done ahead.
    Picture::Stretch stretchAhead() const override;
    void Render(const DrawList& list, Color clear) override;
    std::shared_ptr<Picture> Capture(const DrawList& list, Color clear) override;

    // The offscreen renderer blends tinted and faded copies and translucent fills itself, with
    // SDL's arithmetic, and keeps the stretches of pictures drawn at another size; off, SDL
    // draws everything (the same pixels, for comparison).
    void SetOwnBlending(bool on) { ownBlending_ = on; }

    bool vsync() const { return vsync_; }
    size_t textureCount() const { return textures_.size(); }

private:
    SdlRenderer() = default;
    void DrawFrame(const DrawList& list, Color clear);
    struct TextureEntry {
        SDL_Texture* texture = nullptr;
        std::weak_ptr<const Picture> picture;
        // An opaque picture is copied without blending wherever it is drawn at full opacity.
        bool opaque = false;
        bool blending = true;
    };
    TextureEntry* TextureFor(const std::shared_ptr<const Picture>& picture);
    void ReleaseUnusedTextures();
    // Draws an axis-aligned copy or fill of the offscreen frame where SDL would send it through
    // its slow generic blitter or stretch it again; false leaves it to SDL.
    bool DrawsItself(const DrawCommand& cmd, const DrawVertex* v, const SDL_FRect& dst, const SDL_Rect& src,
                     const std::shared_ptr<const Picture>& stretched, int targetWidth, int targetHeight);
    // The part `src` of a picture stretched to width x height as SDL stretches it, kept while drawn.
    SDL_Surface* StretchOf(const Picture& picture, const SDL_Rect& src, int width, int height);
    void ReleaseOldStretches();

    struct StretchKey {
        std::uint64_t picture = 0;
        int x = 0, y = 0, w = 0, h = 0, width = 0, height = 0;
        bool operator==(const StretchKey&) const = default;
    };
    struct StretchKeyHash {
        size_t operator()(const StretchKey& k) const {
            std::uint64_t h = k.picture * 0x9E3779B97F4A7C15ull;
            for (int v : {k.x, k.y, k.w, k.h, k.width, k.height}) h = (h ^ static_cast<std::uint32_t>(v)) * 0x100000001B3ull;
            return static_cast<size_t>(h ^ (h >> 29));
        }
    };
    struct Stretch {
        SDL_Surface* surface = nullptr;
        std::uint64_t lastFrame = 0;
    };
    static constexpr std::uint64_t kStretchKeptFrames = 120;
    static constexpr size_t kStretchBudgetBytes = 32u << 20;

    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // offscreen target, owned
    SDL_Window* window_ = nullptr;    // borrowed
    std::unordered_map<std::uint64_t, TextureEntry> textures_;
    std::unordered_map<StretchKey, Stretch, StretchKeyHash> stretches_;
    size_t stretchBytes_ = 0;
    bool ownBlending_ = true;
    std::string backendName_;
    bool vsync_ = false;
    bool software_ = false;
    std::uint64_t frames_ = 0;
};

}  // namespace engine
