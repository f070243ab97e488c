/*
 * Walks the language page as a player would, then checks its drawn pixels. The first test runs
 * from the loading scene through choosing, changing and dropping a language to the game scene; the
 * second reloads the page for each of three languages and reads the captured frame. Time moves in
 * steps the tests ask for, so each timed expectation depends on the advances before it. The
 * "Language" preference joins the two starts of the first test: the confirm click writes it, and
 * the second start skips the page because of it.
 */
#include "scenes/LanguagePageScene.h"

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/Text.h"
#include "tests/scenes/SceneFixture.h"

namespace Lexilink {
namespace {

using LanguagePageTest = testing::SceneFixture;

// The element must carry a Button, as the pointer is dereferenced unchecked.
engine::Button& ButtonOf(engine::Element& e) { return *e.GetComponent<engine::Button>(); }

TEST_F(LanguagePageTest, FirstStartLeadsFromTheLoadingBarThroughThePageToTheChosenGame) {
    Load(kStartupScene);
    // Together with the next advance this brackets the switch: still loading at 8.0 s, on the page
    // by 8.5 s.
    engine.Advance(8.0);
    EXPECT_EQ(engine.scenes().activeSceneName(), kStartupScene);
    engine.Advance(0.5);
    ASSERT_EQ(engine.scenes().activeSceneName(), "LanguagePage");

    engine::Button& ok = ButtonOf(Find("OkButton"));
    EXPECT_FALSE(ok.interactable()) << "nothing is chosen yet";
    {
        // A tap on CHOOSE! before a choice shakes the list, where the choice is made.
        engine::PointerRouter router(engine);
        engine::Element& list = Find("Languages");
        const engine::Vec2 rest = list.anchoredPosition();
        engine::Vec2 corners[4];
        Find("OkButton").GetWorldCorners(corners);
        const engine::Canvas* canvas = engine::Canvas::Of(Find("OkButton"));
        // Corners 0 and 2 are opposite, so their average is the middle whichever way y runs.
        const engine::Vec2 a = canvas->WorldToScreen(corners[0]), b = canvas->WorldToScreen(corners[2]);
        const engine::Vec2 centre{(a.x + b.x) / 2, (a.y + b.y) / 2};
        router.PointerDown(centre);
        router.PointerUp(centre);
        engine.Advance(0.1);
        EXPECT_NE(list.anchoredPosition(), rest) << "the list shakes";
        engine.Advance(0.5);
        // Exact equality: 0.6 s after the tap the list must be back at its starting position, with
        // no drift left by the shake.
        EXPECT_EQ(list.anchoredPosition(), rest);
        EXPECT_FALSE(platform->prefs().HasKey("Language")) << "nothing is chosen by it";
        EXPECT_EQ(engine.scenes().activeSceneName(), "LanguagePage");
    }
    ButtonOf(Find("EN1")).Click();
    EXPECT_TRUE(Find("EN2").activeSelf());
    EXPECT_FALSE(Find("EN1").activeSelf());
    ButtonOf(Find("ES1")).Click();
    EXPECT_FALSE(Find("EN2").activeSelf());
    EXPECT_TRUE(Find("ES2").activeSelf());
    EXPECT_EQ(Find("Caption").GetComponent<engine::Text>()->text(), "ESCOGER!");
    // Clicking the selected look takes the choice back, so the confirm button locks again.
    ButtonOf(Find("ES2")).Click();
    EXPECT_FALSE(ok.interactable());
    ButtonOf(Find("UK1")).Click();
    EXPECT_FALSE(Find("ChooseProgress").activeSelf());
    ok.Click();
    EXPECT_EQ(platform->prefs().GetString("Language"), "UK");
    // The wait shows: the button takes no second tap and the bar under it fills.
    EXPECT_FALSE(ok.interactable());
    engine.Advance(1.0);
    ASSERT_TRUE(Find("ChooseProgress").activeSelf());
    // One second in, the bar is about half full (0.45 to 0.55); by 2.1 s the game scene has
    // replaced the page.
    EXPECT_NEAR(Find("ChooseProgress").Find("Fill")->GetComponent<engine::Image>()->fillAmount(), 0.5f, 0.05f);
    engine.Advance(1.1);
    EXPECT_EQ(engine.scenes().activeSceneName(), "Main_Grid_Ukraynaca");

    // The next start goes straight from the bar to the stored language's game.
    Load(kStartupScene);
    engine.Advance(8.5);
    EXPECT_EQ(engine.scenes().activeSceneName(), "Main_Grid_Ukraynaca");
}

TEST_F(LanguagePageTest, ThePageDrawsTheSelectionAndTheCaptionInThreeScripts) {
    // No pixel count can equal -1, so the first language passes the comparison below.
    int previousCaption = -1;
    for (const char* code : {"EN", "YU", "RU"}) {
        SCOPED_TRACE(code);
        Load("LanguagePage");
        engine::Element& entry = Find(std::string(code) + "1");
        ButtonOf(entry).Click();
        engine.Step();
        Capture(std::string("language_page_") + code + ".png");
        const engine::Vec2 centre = Find(std::string("Language_") + code).worldPosition();
        const engine::Rgba8 selected = At(centre.x - 150, centre.y);
        EXPECT_GT(selected.g, selected.r + 40) << "the selected entry turns green";
        // The point is (145, 1510), the same 150 left of an entry's centre as the selected sample.
        const engine::Rgba8 unselected = At(540 - 245 - 150, 960 + 550);  // Türkçe stays white
        EXPECT_GT(unselected.r, 230);
        EXPECT_GT(unselected.b, 230);
        const int caption = LightPixels(540, 220, 560, 120);
        EXPECT_GT(caption, 200) << "the confirm caption is drawn";
        // Compares each count with the one just before it: YU with EN, RU with YU.
        EXPECT_NE(caption, previousCaption) << "and changes with the language";
        previousCaption = caption;
    }
}

}  // namespace
}  // namespace Lexilink
