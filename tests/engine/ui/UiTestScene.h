// A test engine with one loaded scene holding a canvas, and helpers to read layout results.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Element.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutItem.h"

namespace uitest {

// A label whose preferred size is a fixed advance per character and one line's height.
class FixedAdvanceText : public engine::ComponentBase<FixedAdvanceText>, public engine::ILayoutItem {
public:
    static constexpr float kAdvance = 10;
    static constexpr float kLineHeight = 20;
    void SetText(std::string text) {
        if (text == text_) return;
        text_ = std::move(text);
        if (attached()) element().MarkLayoutDirty();
    }
    float minWidth() const override { return kAdvance; }
    float preferredWidth() const override { return kAdvance * static_cast<float>(text_.size()); }
    float preferredHeight() const override { return kLineHeight; }

private:
    std::string text_;
};

class TestGraphic : public engine::ComponentBase<TestGraphic, engine::Graphic> {};

// A rectangle measured from its parent's top-left corner, y down, as arrangements place it.
struct Placement {
    float left, top, width, height;
};

inline Placement PlacementInParent(const engine::Element& child) {
    const engine::Element& parent = *child.parent();
    const engine::Rect own = child.rect();
    const engine::Vec2 lowerLeft = parent.InverseTransformPoint(child.TransformPoint(own.min()));
    const engine::Rect area = parent.rect();
    return {lowerLeft.x - area.xMin(), area.yMax() - (lowerLeft.y + own.height), own.width, own.height};
}

class UiScene : public ::testing::Test {
protected:
    void SetUp() override {
        engine_.SetScreenSize(1080, 1920);
        engine_.scenes().RegisterBuilder("UiTest", [this](engine::Scene& scene) {
            canvasElement_ = &scene.root().CreateChild("Canvas");
            canvas_ = &canvasElement_->AddComponent<engine::Canvas>();
        });
        engine_.scenes().LoadSceneNow("UiTest");
    }

    // A child of the canvas with a fixed size, anchored at the canvas centre.
    engine::Element& Box(const std::string& name, engine::Vec2 size, engine::Element* parent = nullptr) {
        engine::Element& box = (parent ? *parent : *canvasElement_).CreateChild(name);
        box.SetSizeDelta(size);
        return box;
    }

    engine::Engine engine_;
    engine::Element* canvasElement_ = nullptr;
    engine::Canvas* canvas_ = nullptr;
};

}  // namespace uitest

#define EXPECT_PLACEMENT(actual, l, t, w, h)                \
    do {                                                    \
        const uitest::Placement p_ = (actual);              \
        EXPECT_NEAR(p_.left, (l), 0.01f) << "left";         \
        EXPECT_NEAR(p_.top, (t), 0.01f) << "top";           \
        EXPECT_NEAR(p_.width, (w), 0.01f) << "width";       \
        EXPECT_NEAR(p_.height, (h), 0.01f) << "height";     \
    } while (0)
