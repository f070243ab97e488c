// The game's scenes registered on an engine with an offscreen 540 × 960 frame, a platform with
// its own data folder, and pixel probes in canvas units (1080 × 1920, y up).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Picture.h"
#include "engine/render/SdlRenderer.h"
#include "scenes/Scenes.h"
#include "tests/engine/platform/TempDir.h"

namespace Lexilink::testing {

class SceneFixture : public ::testing::Test {
protected:
    SceneFixture() {
        engine::Platform::Options options;
        options.dataDirectory = dir / "data";
        options.seed = 3;
        platform = std::make_unique<engine::Platform>(std::move(options));
        // A fixed day whose daily bonus was already shown, so the main screen is in view.
        platform->UseSettableClock().Set(2026, 6, 15, 12);
        platform->prefs().SetInt("DailyBonus_Day", 15);
        engine.SetScreenSize(540, 960);
        RegisterScenes(engine.scenes());
    }

    void SetUp() override {
        auto renderer = engine::SdlRenderer::CreateOffscreen(540, 960);
        ASSERT_NE(renderer, nullptr);
        frames = std::make_unique<engine::FrameRenderer>(engine, std::move(renderer));
    }

    void Load(const std::string& scene) {
        engine.scenes().LoadSceneNow(scene);
        engine.Step();
    }

    engine::Element& Find(const std::string& name) {
        engine::Element* e = engine.scenes().activeScene()->root().Find(name);
        if (!e) throw std::runtime_error("no element " + name);
        return *e;
    }

    // Draws the frame now; also writes it under the build's screenshots folder for a look (named
    // by the build, so a run from any working directory leaves nothing there).
    const engine::Picture& Capture(const std::string& fileName) {
        frame = frames->CaptureFrame();
        const std::filesystem::path folder = LEXILINK_SCREENSHOT_DIR;
        std::filesystem::create_directories(folder);
        frames->SaveScreenshot((folder / fileName).string());
        return *frame;
    }

    engine::Rgba8 At(float canvasX, float canvasY) const {
        return frame->At(static_cast<int>(canvasX / 2), static_cast<int>(960 - canvasY / 2));
    }

    // Pixels of the canvas rectangle (centre cx, cy; size w × h) brighter than `level` on every channel.
    int LightPixels(float cx, float cy, float w, float h, int level = 235) const {
        int count = 0;
        for (int y = static_cast<int>((1920 - cy - h / 2) / 2); y < static_cast<int>((1920 - cy + h / 2) / 2); ++y)
            for (int x = static_cast<int>((cx - w / 2) / 2); x < static_cast<int>((cx + w / 2) / 2); ++x) {
                const engine::Rgba8 p = frame->At(x, y);
                if (p.r >= level && p.g >= level && p.b >= level) ++count;
            }
        return count;
    }

    engine::testing::TempDir dir;
    std::unique_ptr<engine::Platform> platform;
    engine::Engine engine;
    std::unique_ptr<engine::FrameRenderer> frames;
    std::shared_ptr<engine::Picture> frame;
};

}  // namespace Lexilink::testing
