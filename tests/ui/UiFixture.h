// An engine, a platform with its own data folder, and a scene built by the test.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"
#include "tests/engine/platform/TempDir.h"

namespace Lexilink::testing {

class UiFixture : public ::testing::Test {
protected:
    UiFixture() {
        engine::Platform::Options options;
        options.dataDirectory = dir / "data";
        options.seed = 5;
        platform = std::make_unique<engine::Platform>(std::move(options));
    }

    // Loads a scene whose root spans a 1080 × 1920 canvas.
    engine::Element& Build(const std::function<void(engine::Element& root)>& build) {
        engine.scenes().RegisterBuilder("Test", [build](engine::Scene& scene) {
            scene.root().SetPivot({0, 0});
            scene.root().SetSizeDelta({1080, 1920});
            build(scene.root());
        });
        engine.scenes().LoadSceneNow("Test");
        return engine.scenes().activeScene()->root();
    }

    // Steps frames of 1/60 s.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.Step();
    }

    engine::testing::TempDir dir;
    std::unique_ptr<engine::Platform> platform;
    engine::Engine engine;
};

}  // namespace Lexilink::testing
