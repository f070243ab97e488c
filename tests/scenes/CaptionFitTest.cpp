// Every caption on a button of a game scene fits its box in each of the fourteen languages, at
// the size best fit draws it: no word runs past the box's sides and no line below it.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "tests/scenes/SceneFixture.h"
#include "ui/LanguageTable.h"

namespace Lexilink {
namespace {

std::string PathOf(const engine::Element& element) {
    std::string path = element.name();
    for (const engine::Element* e = element.parent(); e && e->parent(); e = e->parent()) path = e->name() + "/" + path;
    return path;
}

class CaptionFitTest : public testing::SceneFixture {};

TEST_F(CaptionFitTest, EveryButtonCaptionFitsItsBoxInEveryLanguage) {
    platform->prefs().SetInt("Requirement", 1);
    for (const LanguageTable::Language& language : LanguageTable::All()) {
        SCOPED_TRACE(std::string(language.code));
        platform->prefs().SetString("Language", std::string(language.code));
        Load(std::string(language.gameScene));
        engine.Advance(0.5);
        engine::Element& root = engine.scenes().activeScene()->root();
        size_t captions = 0;
        for (engine::Button* button : root.GetComponentsInChildren<engine::Button>(true)) {
            const engine::Canvas* canvas = engine::Canvas::Of(button->element());
            ASSERT_NE(canvas, nullptr);
            const float pixelsPerUnit = canvas->scaleFactor();
            for (engine::Text* caption : button->element().GetComponentsInChildren<engine::Text>(true)) {
                if (caption->text().empty()) continue;
                ++captions;
                const engine::Vec2 drawn = caption->FittedExtent(pixelsPerUnit);
                const engine::Rect box = caption->element().rect();
                // A pixel of slack for rounding at the canvas's scale.
                const float slack = 1.0f / pixelsPerUnit;
                EXPECT_LE(drawn.x, box.width + slack)
                    << PathOf(caption->element()) << " \"" << caption->text() << "\" is " << drawn.x
                    << " wide in a box of " << box.width;
                EXPECT_LE(drawn.y, box.height + slack)
                    << PathOf(caption->element()) << " \"" << caption->text() << "\" is " << drawn.y
                    << " high in a box of " << box.height;
            }
        }
        EXPECT_GT(captions, 40u) << "the scene's buttons carry their captions";
    }
}

}  // namespace
}  // namespace Lexilink
