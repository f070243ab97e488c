// Draws every frame of an engine: keeps the screen size in step with the renderer, builds the
// draw list from the loaded scenes (active scene first, then the persistent one) and hands it to
// the renderer. Installed through the engine's Draw hook.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/render/DrawList.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/render/Renderer.h"

namespace engine {

class FrameRenderer : public FrameHooks {
public:
    using MappingProvider = std::function<ScreenMapping(Engine&)>;

    // Registers itself with the engine; unregisters when destroyed.
    FrameRenderer(Engine& engine, std::unique_ptr<Renderer> renderer);
    ~FrameRenderer() override;
    FrameRenderer(const FrameRenderer&) = delete;
    FrameRenderer& operator=(const FrameRenderer&) = delete;

    void BeginFrame(Engine& engine) override;
    void Draw(Engine& engine) override;

    // The mapping from canvas space to the screen for elements outside any Canvas: the
    // reference resolution (1080 × 1920) scaled to the screen. Replaceable (tests). Elements
    // under a Canvas component are drawn with that canvas's own mapping.
    static ScreenMapping DefaultMapping(int screenWidth, int screenHeight);
    // The mapping an element is drawn with: its canvas's, else the current one.
    ScreenMapping MappingOf(const Element& element) const;
    void SetMappingProvider(MappingProvider provider) { provider_ = std::move(provider); }
    ScreenMapping CurrentMapping() const;

    // Builds the draw list for the current state without drawing it.
    const DrawList& BuildDrawList();
    // The frame as it stands now (drawn anew), or nullptr on the null renderer.
    std::shared_ptr<Picture> CaptureFrame();
    // Writes the current frame as a PNG; false with a logged error when it cannot.
    bool SaveScreenshot(const std::string& path);

    // While off, the engine's frames are stepped without being drawn (a driver stepping virtual
    // time that nobody watches); Draw then does nothing.
    void SetDrawing(bool drawing) { drawing_ = drawing; }
    bool drawing() const { return drawing_; }

    Renderer& renderer() { return *renderer_; }
    const DrawList& drawList() const { return list_; }
    Color clearColor() const { return clear_; }
    void SetClearColor(Color c) { clear_ = c; }

private:
    Engine& engine_;
    std::unique_ptr<Renderer> renderer_;
    MappingProvider provider_;
    DrawListBuilder builder_;
    DrawList list_;
    Color clear_ = Color::Black();
    bool drawing_ = true;
};

}  // namespace engine
