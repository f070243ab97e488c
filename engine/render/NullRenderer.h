// A renderer that draws nothing and only counts what it was given.
#pragma once

#include "engine/render/Renderer.h"

namespace engine {

// Lets an engine run its frames without pixels: because drawsPixels() is false, FrameRenderer
// leaves decoding ahead switched off.
class NullRenderer : public Renderer {
public:
    NullRenderer(int width = 540, int height = 960) : width_(width), height_(height) {}
    int width() const override { return width_; }
    int height() const override { return height_; }
    const char* backendName() const override { return "null"; }
    bool Resize(int width, int height) override {
        // A zero or negative size is refused and the old size kept.
        if (width <= 0 || height <= 0) return false;
        width_ = width;
        height_ = height;
        return true;
    }
    bool drawsPixels() const override { return false; }
    void Render(const DrawList& list, Color) override {
        ++frames_;
        // Overwritten on each call, whereas frames_ adds up.
        lastCommandCount_ = list.commands().size();
    }
    // This null is what makes FrameRenderer::SaveScreenshot log an error and return false.
    std::shared_ptr<Picture> Capture(const DrawList&, Color) override { return nullptr; }

    int frames() const { return frames_; }
    size_t lastCommandCount() const { return lastCommandCount_; }

private:
    int width_;
    int height_;
    int frames_ = 0;
    size_t lastCommandCount_ = 0;
};

}  // namespace engine
