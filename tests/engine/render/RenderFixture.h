// A 540 × 960 offscreen frame of a scene that a test builds, with pixel probes.
// The scene root spans the reference canvas (1080 × 1920, origin lower-left), so canvas point
// (x, y) lands on screen pixel (x / 2, 960 − y / 2).
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/SdlRenderer.h"

namespace engine::testing {

class RenderFixture : public ::testing::Test {
protected:
    void SetUp() override {
        auto renderer = SdlRenderer::CreateOffscreen(540, 960);
        ASSERT_NE(renderer, nullptr);
        frames = std::make_unique<FrameRenderer>(engine, std::move(renderer));
    }

    // Loads a scene whose builder gets the root, sized as the reference canvas.
    Element& Build(const std::function<void(Element& root)>& build) {
        engine.scenes().RegisterBuilder("Test", [build](Scene& scene) {
            scene.root().SetPivot({0, 0});
            scene.root().SetSizeDelta({1080, 1920});
            build(scene.root());
        });
        engine.scenes().LoadSceneNow("Test");
        return engine.scenes().activeScene()->root();
    }

    // A child whose rectangle is the given one in its parent's space (origin at the parent's
    // lower-left corner).
    static Element& Box(Element& parent, const std::string& name, float x, float y, float w, float h) {
        Element& e = parent.CreateChild(name);
        e.SetAnchors({0, 0}, {0, 0});
        e.SetPivot({0.5f, 0.5f});
        e.SetSizeDelta({w, h});
        e.SetAnchoredPosition({x + w / 2, y + h / 2});
        return e;
    }

    // Draws the frame and reads the pixel at a canvas point.
    Rgba8 At(float canvasX, float canvasY) {
        if (!frame) frame = frames->CaptureFrame();
        return frame->At(static_cast<int>(canvasX / 2), static_cast<int>(960 - canvasY / 2));
    }
    void Redraw() { frame.reset(); }

    static bool Near(Rgba8 a, Rgba8 b, int tolerance = 3) {
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
    }

    Engine engine;
    std::unique_ptr<FrameRenderer> frames;
    std::shared_ptr<Picture> frame;
};

inline constexpr Rgba8 kBlack{0, 0, 0, 255};
inline constexpr Rgba8 kRed{255, 0, 0, 255};
inline constexpr Rgba8 kGreen{0, 255, 0, 255};
inline constexpr Rgba8 kBlue{0, 0, 255, 255};
inline constexpr Rgba8 kWhite{255, 255, 255, 255};

}  // namespace engine::testing

namespace engine {
// Lets EXPECT_EQ print pixels.
inline std::ostream& operator<<(std::ostream& os, const Rgba8& c) {
    return os << "rgba(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a) << ")";
}
}  // namespace engine
