// The offscreen renderer's own blending draws the game's real screens as SDL draws them: the
// frames where most is faded, tinted or stretched (the slide from the main screen to the game,
// popups fading in) are captured both ways and compared byte for byte.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/render/SdlRenderer.h"
#include "engine/ui/Button.h"
#include "tests/scenes/SceneFixture.h"
#include "ui/PopupController.h"

namespace Lexilink {
namespace {

class OwnBlendingSceneTest : public testing::SceneFixture {
protected:
    // Pixels that differ between the frame drawn with the renderer's own blending and by SDL alone.
    int DifferingPixels(const std::string& moment) {
        auto& renderer = dynamic_cast<engine::SdlRenderer&>(frames->renderer());
        auto own = frames->CaptureFrame();
        renderer.SetOwnBlending(false);
        auto sdl = frames->CaptureFrame();
        renderer.SetOwnBlending(true);
        EXPECT_TRUE(own && sdl) << moment;
        if (!own || !sdl) return -1;
        int differing = 0;
        for (size_t i = 0; i < own->pixels().size(); i += 4)
            differing += std::memcmp(&own->pixels()[i], &sdl->pixels()[i], 4) != 0 ? 1 : 0;
        return differing;
    }
};

TEST_F(OwnBlendingSceneTest, TheSlideToTheGameAndFadingPopupsDrawAsSdlDrawsThem) {
    platform->prefs().SetString("Language", "EN");
    platform->prefs().SetInt("Requirement", 1);  // the privacy notice was confirmed before
    Load("Main_Grid_English");
    engine.Advance(0.5);
    EXPECT_EQ(DifferingPixels("main screen"), 0);

    Find("PlayButton").GetComponent<engine::Button>()->Click();
    for (int frame = 0; frame < 6; ++frame) {
        engine.Advance(1.0 / 30);
        EXPECT_EQ(DifferingPixels("slide, frame " + std::to_string(frame)), 0);
    }
    engine.Advance(2);
    EXPECT_EQ(DifferingPixels("game screen"), 0);

    for (const char* id : {"settings", "not_enough_coins"}) {
        PopupController::Instance()->Show(id);
        for (int frame = 0; frame < 4; ++frame) {
            engine.Advance(1.0 / 20);
            EXPECT_EQ(DifferingPixels(std::string(id) + ", frame " + std::to_string(frame)), 0);
        }
        Find(std::string("Popup_") + id).FindPath("Panel/CloseButton")->GetComponent<engine::Button>()->Click();
        engine.Advance(0.5);
    }
}

}  // namespace
}  // namespace Lexilink
