/*
 * Drives buttons and sliders by calling their pointer handlers directly, so no event routing or
 * hit test takes part. Button tests follow a press through tint, scale and the click listeners,
 * and check that it is undone on release or when the button is blocked. Slider tests turn screen
 * points into values and read the result from the value, the notifications and the anchors of the
 * fill and handle.
 */
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiTestScene.h"

using namespace engine;

namespace {
// The press point is set to the same spot as the current one, so a drag event built here does not
// carry the place where the press began.
PointerEvent At(Vec2 screen) {
    PointerEvent event;
    event.position = screen;
    event.pressPosition = screen;
    return event;
}
}  // namespace

class ButtonTest : public uitest::UiScene {
protected:
    void SetUp() override {
        UiScene::SetUp();
        Build();
    }
    // Also called after a scene reload, when the old button and graphic are gone. It therefore
    // renews both pointers and restarts the click count.
    void Build() {
        clicks_ = 0;
        Element& e = Box("Play", {200, 100});
        graphic_ = &e.AddComponent<uitest::TestGraphic>();
        graphic_->SetColor({1, 0.5f, 0, 1});
        button_ = &e.AddComponent<Button>();
        button_->onClick.AddListener([this] { ++clicks_; });
    }
    Button* button_ = nullptr;
    uitest::TestGraphic* graphic_ = nullptr;
    int clicks_ = 0;
};

TEST_F(ButtonTest, PressShowsFeedbackAndClickFiresListeners) {
    button_->OnPointerDown(At({540, 960}));
    EXPECT_TRUE(button_->isPressed());
    // The pressed tint multiplies the colour: 1 × 0.78 and 0.5 × 0.78 = 0.39.
    EXPECT_NEAR(graphic_->color().r, 0.78f, 1e-5f);
    EXPECT_NEAR(graphic_->color().g, 0.39f, 1e-5f);
    EXPECT_NEAR(button_->element().localScale().x, 0.95f, 1e-5f);
    EXPECT_EQ(clicks_, 0);
    // Releasing only ends the press. The click is a separate event, and it alone raises the count.
    button_->OnPointerUp(At({540, 960}));
    button_->OnPointerClick(At({540, 960}));
    EXPECT_EQ(clicks_, 1);
    EXPECT_EQ(graphic_->color(), (Color{1, 0.5f, 0, 1}));
    EXPECT_EQ(button_->element().localScale(), (Vec3{1, 1, 1}));
}

TEST_F(ButtonTest, ReleaseElsewhereRestoresWithoutClicking) {
    button_->OnPointerDown(At({540, 960}));
    button_->OnPointerUp(At({10, 10}));
    EXPECT_EQ(clicks_, 0);
    EXPECT_FALSE(button_->isPressed());
    EXPECT_EQ(button_->element().localScale(), (Vec3{1, 1, 1}));
}

TEST_F(ButtonTest, NoFeedbackOrClickWhenNotInteractable) {
    struct Case { const char* name; void (*block)(Button&); } cases[] = {
        {"not interactable", [](Button& b) { b.SetInteractable(false); }},
        {"group not interactable", [](Button& b) { b.element().AddComponent<CanvasGroup>().SetInteractable(false); }},
        {"disabled", [](Button& b) { b.SetEnabled(false); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh scene, because the block applied by the previous one would
        // otherwise still be in force.
        engine_.scenes().LoadSceneNow("UiTest");
        Build();
        c.block(*button_);
        button_->OnPointerDown(At({540, 960}));
        button_->OnPointerClick(At({540, 960}));
        // The direct call has to respect the block as well, not just the pointer handlers.
        button_->Click();
        EXPECT_EQ(clicks_, 0);
        EXPECT_FALSE(button_->isPressed());
        EXPECT_EQ(button_->element().localScale(), (Vec3{1, 1, 1}));
    }
}

TEST_F(ButtonTest, BecomingNonInteractableWhileHeldRestoresTheLook) {
    button_->OnPointerDown(At({540, 960}));
    // No release follows, so the change of state itself has to take back the tint and the scale.
    button_->SetInteractable(false);
    EXPECT_EQ(graphic_->color(), (Color{1, 0.5f, 0, 1}));
    EXPECT_EQ(button_->element().localScale(), (Vec3{1, 1, 1}));
}

// A slider 400 wide in the middle of a half-size screen: its rectangle spans screen x 170..370.
class SliderTest : public uitest::UiScene {
protected:
    void SetUp() override {
        UiScene::SetUp();
        engine_.SetScreenSize(540, 960);
        // The step lets the canvas take the new screen size before the slider is built. At scale
        // 0.5 the 400 units cover 200 pixels.
        engine_.Step();
        Element& e = Box("Volume", {400, 40});
        slider_ = &e.AddComponent<Slider>();
        fill_ = &e.CreateChild("Fill");
        handle_ = &e.CreateChild("Handle");
        slider_->SetFillRect(fill_);
        slider_->SetHandleRect(handle_);
        slider_->onValueChanged.AddListener([this](float v) { values_.push_back(v); });
    }
    Slider* slider_ = nullptr;
    Element* fill_ = nullptr;
    Element* handle_ = nullptr;
    std::vector<float> values_;
};

TEST_F(SliderTest, DraggingAlongTheRectangleSetsTheValue) {
    slider_->SetMaxValue(10);
    slider_->OnPointerDown(At({220, 480}));
    // (220 - 170) / 200 = 0.25 of the range 0..10. The drag to 320 gives 0.75 in the same way, and
    // points beyond either end are clamped.
    EXPECT_NEAR(slider_->value(), 2.5f, 1e-4f);
    slider_->OnDrag(At({320, 470}));
    EXPECT_NEAR(slider_->value(), 7.5f, 1e-4f);
    slider_->OnDrag(At({900, 480}));
    EXPECT_FLOAT_EQ(slider_->value(), 10);
    slider_->OnDrag(At({0, 480}));
    EXPECT_FLOAT_EQ(slider_->value(), 0);
    // One notification for each of the four pointer events, so raising the maximum reported
    // nothing.
    EXPECT_EQ(values_.size(), 4u);
    EXPECT_EQ(fill_->anchorMax(), (Vec2{0, 1}));
}

TEST_F(SliderTest, WholeNumbersClampingAndVisuals) {
    slider_->SetMinValue(1);
    slider_->SetMaxValue(5);
    slider_->SetWholeNumbers(true);
    // Drops whatever the range setters may have reported, so that only the SetValue calls below
    // are counted.
    values_.clear();
    slider_->SetValue(3.4f);
    slider_->SetValue(3.2f);  // rounds to the same 3: no second notification
    slider_->SetValue(99);
    EXPECT_EQ(values_, (std::vector<float>{3, 5}));
    slider_->SetValueWithoutNotify(2);
    EXPECT_EQ(values_.size(), 2u);
    // (2 - 1) / (5 - 1) = 0.25. The silent setter still moves the visuals: the fill ends at that
    // fraction and both handle anchors sit on it.
    EXPECT_FLOAT_EQ(slider_->normalizedValue(), 0.25f);
    EXPECT_EQ(fill_->anchorMin(), (Vec2{0, 0}));
    EXPECT_EQ(fill_->anchorMax(), (Vec2{0.25f, 1}));
    EXPECT_EQ(handle_->anchorMin(), (Vec2{0.25f, 0}));
    EXPECT_EQ(handle_->anchorMax(), (Vec2{0.25f, 1}));
}

TEST_F(SliderTest, ReversedDirectionCountsFromTheOtherEnd) {
    slider_->SetDirection(Slider::Direction::RightToLeft);
    slider_->OnPointerDown(At({220, 480}));
    // The point lies 0.25 from the left, hence 1 - 0.25 from the right. The fill now grows from
    // the right edge, so its left anchor moves.
    EXPECT_NEAR(slider_->value(), 0.75f, 1e-4f);
    EXPECT_NEAR(fill_->anchorMin().x, 0.25f, 1e-5f);
    EXPECT_FLOAT_EQ(fill_->anchorMax().x, 1);
}
