// The browser's back-end: draws the draw list with WebGL into a page's canvas, with SDL's
// blending (straight alpha, source over), linear filtering and rounding of copies, so a frame
// matches the desktop's. Pictures are uploaded to textures on first use and released once the
// picture is gone; a lost context (the browser reclaiming the GPU) draws nothing until the
// browser gives it back, then uploads again.
#pragma once

#include <memory>
#include <string>

#include "engine/render/Renderer.h"

namespace engine {

class WebGlRenderer : public Renderer {
public:
    // A renderer on the canvas that `canvasSelector` (CSS) names, WebGL 2 where the browser has
    // it, else WebGL 1; nullptr (with a logged error) when it has neither.
    static std::unique_ptr<WebGlRenderer> Create(const std::string& canvasSelector = "#canvas");

    ~WebGlRenderer() override;
    WebGlRenderer(const WebGlRenderer&) = delete;
    WebGlRenderer& operator=(const WebGlRenderer&) = delete;

    // The canvas's pixel size, which whoever owns the page's layout sets.
    int width() const override;
    int height() const override;
    const char* backendName() const override { return backendName_.c_str(); }
    // Sets the canvas's pixel size (its size on the page stays as the page lays it out).
    bool Resize(int width, int height) override;
    void Render(const DrawList& list, Color clear) override;
    // The frame read back, top row first; nullptr while the context is lost.
    std::shared_ptr<Picture> Capture(const DrawList& list, Color clear) override;

    size_t textureCount() const;
    bool contextLost() const { return lost_; }

    struct Gl;
    struct Canvas;

private:
    WebGlRenderer();
    bool DrawFrame(const DrawList& list, Color clear);
    void OnContextLost();
    void OnContextRestored();

    std::unique_ptr<Canvas> canvas_;
    std::unique_ptr<Gl> gl_;
    std::string backendName_;
    bool lost_ = false;
    unsigned long long frames_ = 0;
};

}  // namespace engine
