// Every caption drawn on the main screen, the game screen and the settings reads against what is
// drawn behind it, in the standard and the high-contrast theme: from the frames drawn, its
// colour and the worst pixel behind its glyphs (its outline where it has one, else the panel or
// picture) reach a contrast ratio of 4.5:1 (WCAG relative luminance).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/GameController.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "features/SeeingOptions.h"
#include "tests/scenes/SceneFixture.h"
#include "ui/PopupController.h"
#include "ui/ScreenController.h"

namespace Lexilink {
namespace {

double Channel(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }
double Luminance(double r, double g, double b) { return 0.2126 * Channel(r) + 0.7152 * Channel(g) + 0.0722 * Channel(b); }
double Ratio(double l1, double l2) { return (std::max(l1, l2) + 0.05) / (std::min(l1, l2) + 0.05); }

constexpr engine::Color kProbe = engine::Color::FromRgb(0xFF00FF);

class CaptionContrastTest : public testing::SceneFixture {
protected:
    struct Worst {
        double ratio = 1e9;
        int glyphPixels = 0;
    };

    // The caption's screen pixels, clamped to the frame.
    void PixelBox(const engine::Text& caption, int& x0, int& y0, int& x1, int& y1) {
        engine::Vec2 corners[4];
        caption.element().GetWorldCorners(corners);
        const engine::Canvas* canvas = engine::Canvas::Of(caption.element());
        float left = 1e9f, right = -1e9f, top = 1e9f, bottom = -1e9f;
        for (engine::Vec2 corner : corners) {
            const engine::Vec2 p = canvas->WorldToScreen(corner);
            left = std::min(left, p.x), right = std::max(right, p.x);
            top = std::min(top, p.y), bottom = std::max(bottom, p.y);
        }
        // Glyphs may reach a little past a box they fill.
        x0 = std::max(0, static_cast<int>(left) - 4), x1 = std::min(540, static_cast<int>(right) + 4);
        y0 = std::max(0, static_cast<int>(top) - 4), y1 = std::min(960, static_cast<int>(bottom) + 4);
    }

    // Draws the frame with the caption's fill in the probe colour (where its glyphs are) and
    // with its fill in its outline's colour, or gone (what is behind them).
    Worst Measure(engine::Text& caption, const engine::Picture& drawn) {
        const engine::Color own = caption.color();
        int x0, y0, x1, y1;
        PixelBox(caption, x0, y0, x1, y1);
        Worst worst;
        if (x1 <= x0 || y1 <= y0) return worst;
        caption.SetColor(kProbe);
        const std::shared_ptr<engine::Picture> probed = frames->CaptureFrame();
        engine::Color behindFill = caption.outlineColor();
        if (behindFill.a > 0) behindFill.a = 1;
        caption.SetColor(behindFill);
        const std::shared_ptr<engine::Picture> behind = frames->CaptureFrame();
        caption.SetColor(own);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const engine::Rgba8 p = probed->At(x, y);
                if (p.r < 250 || p.g > 5 || p.b < 250) continue;
                // The glyph as the player sees it (through any fading of its layer) against what
                // is drawn behind it.
                const engine::Rgba8 b = behind->At(x, y), g = drawn.At(x, y);
                worst.ratio = std::min(worst.ratio, Ratio(Luminance(g.r / 255.0, g.g / 255.0, g.b / 255.0),
                                                          Luminance(b.r / 255.0, b.g / 255.0, b.b / 255.0)));
                ++worst.glyphPixels;
            }
        return worst;
    }

    // Every caption of the tree drawn on the screen now; returns how many were measured. A
    // control that is switched off (a link row this build has no address for) is shown faded on
    // purpose and is left out.
    int ExpectReadableCaptions(engine::Element& part, const std::string& where) {
        int measured = 0;
        const std::shared_ptr<engine::Picture> drawn = frames->CaptureFrame();
        for (engine::Text* caption : part.GetComponentsInChildren<engine::Text>(false)) {
            if (caption->text().empty() || caption->color().a <= 0) continue;
            if (const engine::Button* control = caption->element().GetComponentInParent<engine::Button>();
                control && !control->interactable())
                continue;
            const Worst worst = Measure(*caption, *drawn);
            // A handful of pixels is a caption under another layer's edge, not one to read.
            if (worst.glyphPixels < 12) continue;
            ++measured;
            EXPECT_GE(worst.ratio, 4.5) << where << ": " << caption->element().name() << " \"" << caption->text()
                                        << "\" over " << worst.glyphPixels << " glyph pixels";
        }
        return measured;
    }
};

TEST_F(CaptionContrastTest, EveryCaptionReadsAgainstWhatIsDrawnBehindItInBothThemes) {
    for (const bool highContrast : {false, true}) {
        SCOPED_TRACE(highContrast ? "high contrast" : "standard");
        platform->prefs().SetString("Language", "EN");
        platform->prefs().SetInt("Requirement", 1);
        platform->prefs().SetInt(SeeingOptions::kHighContrastKey, highContrast ? 1 : 0);
        Load("Main_Grid_English");
        engine.Advance(0.5);
        engine::Element& root = engine.scenes().activeScene()->root();
        Capture(std::string("contrast_main_") + (highContrast ? "high" : "standard") + ".png");
        EXPECT_GE(ExpectReadableCaptions(root, "main screen"), 6);

        GameController::Instance()->StartLevel(0, 0, 0);
        ScreenController::Instance()->Show(ScreenController::GameScreenId);
        engine.Advance(1.5);
        Capture(std::string("contrast_game_") + (highContrast ? "high" : "standard") + ".png");
        EXPECT_GE(ExpectReadableCaptions(root, "game screen"), 3);

        PopupController::Instance()->Show("settings");
        engine.Advance(0.5);
        Capture(std::string("contrast_settings_") + (highContrast ? "high" : "standard") + ".png");
        EXPECT_GE(ExpectReadableCaptions(*root.Find("Popup_settings"), "settings"), 10);
    }
}

}  // namespace
}  // namespace Lexilink
