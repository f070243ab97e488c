// Menus and popups of the built scenes from the keyboard: the focus ring drawn around the
// focused button and gone with a press of the pointer, Enter on the focused button, Escape as
// a popup's close button and a list's back button.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Element.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/PointerRouter.h"
#include "tests/scenes/SceneFixture.h"
#include "ui/Popup.h"
#include "ui/PopupController.h"
#include "ui/ScreenController.h"

namespace Lexilink {
namespace {

using Key = engine::KeyPress::Key;

class KeyboardFocusTest : public testing::SceneFixture {
protected:
    bool Send(Key key, bool shift = false) {
        engine::KeyPress press;
        press.key = key;
        press.shift = shift;
        const bool used = router.SendKey(press);
        engine.Advance(0.1);
        return used;
    }
    engine::Element* Focused() {
        engine::FocusNavigator* navigator = engine::FocusNavigator::OfActiveScene();
        return navigator ? navigator->focused() : nullptr;
    }
    // The screen pixel (y down) in the ring's band just left of the element's middle.
    engine::Vec2 RingProbe(const engine::Element& element) {
        engine::Vec2 corners[4];
        element.GetWorldCorners(corners);
        const engine::Canvas* canvas = engine::Canvas::Of(element);
        const engine::Vec2 low = canvas->WorldToScreen(corners[0]), high = canvas->WorldToScreen(corners[2]);
        return {std::min(low.x, high.x) - 8, (low.y + high.y) / 2};
    }
    bool IsRingColour(engine::Vec2 pixel) const {
        const engine::Rgba8 p = frame->At(static_cast<int>(pixel.x), static_cast<int>(pixel.y));
        return p.r > 200 && p.g > 150 && p.b < 90;
    }

    engine::PointerRouter router{engine};  // before any scene, as the app makes it
};

TEST_F(KeyboardFocusTest, TheRingIsDrawnAroundTheFocusedButtonAndGoesWithAPress) {
    Load("LanguagePage");
    engine.Advance(1.0);
    engine::Element& turkish = Find("TR1");
    const engine::Vec2 probe = RingProbe(turkish);
    Capture("focus_none.png");
    EXPECT_FALSE(IsRingColour(probe));
    EXPECT_FALSE(Send(Key::Enter)) << "Enter presses nothing before a focus is shown";

    ASSERT_TRUE(Send(Key::Tab));
    EXPECT_EQ(Focused(), &turkish);
    Capture("focus_ring.png");
    EXPECT_TRUE(IsRingColour(probe)) << "no ring around the focused entry";

    ASSERT_TRUE(Send(Key::Enter));
    EXPECT_TRUE(Find("TR2").activeSelf()) << "Enter chose the focused language";
    EXPECT_EQ(Focused(), &Find("TR2")) << "the selected look at the same place holds the focus";

    router.PointerDown({5, 5});
    router.PointerUp({5, 5});
    engine.Advance(0.1);
    EXPECT_EQ(Focused(), nullptr);
    Capture("focus_gone.png");
    EXPECT_FALSE(IsRingColour(probe));
}

TEST_F(KeyboardFocusTest, EscapeClosesThePopupShowingAndTakesAListBack) {
    platform->prefs().SetString("Language", "EN");
    platform->prefs().SetInt("Requirement", 1);  // the privacy notice was confirmed before
    Load("Main_Grid_English");
    engine.Advance(1.0);
    EXPECT_FALSE(Send(Key::Escape)) << "the main screen has no way back";

    PopupController::Instance()->Show("settings");
    engine.Advance(0.5);
    // Tab stays inside the popup: the screen behind takes no taps while it shows.
    for (int i = 0; i < 12; ++i) {
        ASSERT_TRUE(Send(Key::Tab));
        ASSERT_NE(Focused(), nullptr);
        bool insidePopup = false;
        for (const engine::Element* e = Focused(); e; e = e->parent()) insidePopup |= e->name() == "Popup_settings";
        EXPECT_TRUE(insidePopup) << Focused()->name();
    }
    ASSERT_TRUE(Send(Key::Escape));
    engine.Advance(0.5);
    for (const auto& info : PopupController::Instance()->popupInfos)
        if (info.popupId == "settings") {
            EXPECT_FALSE(info.popup->isShowing);
        }

    Find("PacksButton").GetComponent<engine::Button>()->Click();
    engine.Advance(0.5);
    ASSERT_EQ(ScreenController::Instance()->CurrentScreenId(), "pack");
    ASSERT_TRUE(Send(Key::Escape));
    engine.Advance(0.5);
    EXPECT_EQ(ScreenController::Instance()->CurrentScreenId(), "main");
}

}  // namespace
}  // namespace Lexilink
