// The SDL_Renderer back-end: on a window (hardware where available) or on an offscreen
// software surface. Pictures are uploaded to textures on first use and released once the
// picture is gone.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/Renderer.h"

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
    bool texturesInMainMemory() const override { return software_; }
    // SDL's software renderer stretches a picture drawn at another size into a picture of that
    // size, with linear filtering, each time it draws it; the same stretch is done ahead.
    Picture::Stretch stretchAhead() const override;
    void Render(const DrawList& list, Color clear) override;
    std::shared_ptr<Picture> Capture(const DrawList& list, Color clear) override;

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

    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // offscreen target, owned
    SDL_Window* window_ = nullptr;    // borrowed
    std::unordered_map<std::uint64_t, TextureEntry> textures_;
    std::string backendName_;
    bool vsync_ = false;
    bool software_ = false;
    std::uint64_t frames_ = 0;
};

}  // namespace engine
