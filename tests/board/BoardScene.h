// A scene with a canvas for the board's tests, and small helpers to make levels from JSON text.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/ActiveLevel.h"
#include "core/LevelData.h"
#include "core/LevelSaveData.h"
#include "core/PackInfo.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"

namespace Lexilink::testing {

// A level made from level-file text, with its pack and a fresh progress record.
struct TestLevel {
    explicit TestLevel(std::string json, engine::Color packColor = engine::Color::FromRgb(0x3A7BD5))
        : data(std::make_unique<LevelData>(std::move(json))) {
        pack.color = packColor;
        record = std::make_unique<LevelSaveData>(*data);
    }
    ActiveLevel Active() { return ActiveLevel{&pack, nullptr, data.get(), record.get()}; }
    const WordData& Word(const std::string& text) const { return *data->GetLevelWordData(text); }

    PackInfo pack;
    std::unique_ptr<LevelData> data;
    std::unique_ptr<LevelSaveData> record;
};

class BoardScene : public ::testing::Test {
protected:
    void SetUp() override {
        engine.SetScreenSize(1080, 1920);
        engine.scenes().RegisterBuilder("BoardTest", [this](engine::Scene& scene) {
            canvas = &scene.root().CreateChild("canvas");
            canvas->AddComponent<engine::Canvas>();
        });
        engine.scenes().LoadSceneNow("BoardTest");
    }

    // A child of the canvas of the given size, centred.
    engine::Element& Area(const std::string& name, engine::Vec2 size) {
        engine::Element& e = canvas->CreateChild(name);
        e.SetSizeDelta(size);
        return e;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step();
    }

    engine::Engine engine;
    engine::Element* canvas = nullptr;
};

}  // namespace Lexilink::testing
