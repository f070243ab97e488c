// LanguageController and TutorialScript on a small scene of labels.
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/ui/UiFixture.h"
#include "ui/LanguageController.h"
#include "ui/TutorialScript.h"

namespace Lexilink {
namespace {

// Builds a controller with only the labels these tests look at. Labels that start as "designed"
// show whether a text was written over them or left alone.
class LocalisationTest : public testing::UiFixture {
protected:
    engine::Text& Label(engine::Element& root, const char* name, const char* text) {
        auto& label = root.CreateChild(name).AddComponent<engine::Text>();
        label.SetText(text);
        return label;
    }

    // Passing null leaves the preference unset, which is how the default language is reached. The
    // code is stored before the scene is built, because the controller picks it up as the scene
    // starts.
    LanguageController& BuildLanguage(const char* stored) {
        if (stored) platform->prefs().SetString("Language", stored);
        LanguageController* controller = nullptr;
        Build([&](engine::Element& root) {
            controller = &root.AddComponent<LanguageController>();
            controller->font_ = "NotoSans-Bold";
            controller->Play_Text = &Label(root, "play", "PLAY");
            controller->Categories_Text = &Label(root, "categories", "designed");
            controller->dailyPuzzle_Wait_Text = &Label(root, "wait", "designed");
            controller->hint_Price = &Label(root, "hint", "");
            controller->CategoryFinish_Price = &Label(root, "finish", "designed");
            controller->Video_Price = &Label(root, "video", "");
            controller->LevelComplete_Price = &Label(root, "level", "");
            controller->PassedUsers_Price = &Label(root, "passed", "");
        });
        return *controller;
    }
};

TEST_F(LocalisationTest, TheStoredLanguageWritesTextsPricesAndPackNames) {
    LanguageController& c = BuildLanguage("L\u0130");
    EXPECT_EQ(c.Language, "L\u0130");
    EXPECT_EQ(c.Categories_Text->text(), "KATEGORIJOS");
    EXPECT_EQ(c.Play_Text->text(), "PLAY") << "only Turkish writes the play label";
    EXPECT_EQ(c.hint_Price->text(), "100");
    // The label began as "designed", so the empty text was written: this language shows no price
    // here.
    EXPECT_EQ(c.CategoryFinish_Price->text(), "");
    EXPECT_EQ(c.Video_Price->text(), "+50");
    EXPECT_EQ(c.LevelComplete_Price->text(), "+30 Auksas");
    EXPECT_EQ(c.PassedUsers_Price->text(), "Prizas : +100");
    // One name per pack; checking the first and the last guards the order as well as the count.
    ASSERT_EQ(c.categoryNames.size(), 14u);
    EXPECT_EQ(c.categoryNames.front(), "SAULĖTEKIS");
    EXPECT_EQ(c.categoryNames.back(), "TROPINĖ");
    EXPECT_EQ(c.Categories_Text->font(), "NotoSans-Bold");
    EXPECT_EQ(c.dailyPuzzle_Wait_Text->font(), "") << "the wait label keeps its font";
    EXPECT_EQ(c.hint_Price->font(), "") << "price labels keep their font";
}

// The play label is overwritten here, whereas other languages leave "PLAY" as it was designed.
TEST_F(LocalisationTest, WithoutAStoredCodeTheDefaultTurkishApplies) {
    LanguageController& c = BuildLanguage(nullptr);
    EXPECT_EQ(c.Language, "TR");
    EXPECT_EQ(c.Play_Text->text(), "UI CONTROLLERDAN AYARLA");
    EXPECT_EQ(c.categoryNames[7], "DAĞ");
}

// Prices do not hinge on a known code: the hint price is still filled in, while the category label
// keeps its design text, no pack names are loaded and a warning is logged.
TEST_F(LocalisationTest, AnUnknownCodeWritesPricesButNoTexts) {
    engine::LogCapture log;
    LanguageController& c = BuildLanguage("XX");
    EXPECT_EQ(c.Categories_Text->text(), "designed");
    EXPECT_TRUE(c.categoryNames.empty());
    EXPECT_EQ(c.hint_Price->text(), "100");
    EXPECT_TRUE(log.Contains("Unknown language code \"XX\"", engine::LogLevel::Warning));
}

TEST_F(LocalisationTest, SaveLanguageStoresAndFlushes) {
    LanguageController& c = BuildLanguage("EN");
    c.save_Language("UK");
    EXPECT_EQ(platform->prefs().GetString("Language"), "UK");
    // The value is already flushed when save_Language returns, so no separate save is needed to
    // keep the choice.
    EXPECT_FALSE(platform->prefs().hasUnsavedChanges());
}

class TutorialTest : public LocalisationTest {
protected:
    // Every label starts as "designed", so a language without tips can be recognised by what it
    // leaves. The popup and the second part start hidden, and the backdrop starts fully
    // transparent, so that each later change can be seen.
    TutorialScript& BuildTutorial(const char* stored) {
        platform->prefs().SetString("Language", stored);
        TutorialScript* tutorial = nullptr;
        Build([&](engine::Element& root) {
            engine::Element& obj = root.CreateChild("tutorial");
            tutorial = &obj.AddComponent<TutorialScript>();
            // The script sits on the very element it hides when the tutorial closes.
            tutorial->tutorial_Obj = &obj;
            tutorial->description = &Label(obj, "description", "designed");
            tutorial->button_Text = &Label(obj, "button", "designed");
            tutorial->part2_Text3 = &Label(obj, "collect", "designed");
            tutorial->transparentImage = &obj.CreateChild("dim").AddComponent<engine::Image>();
            tutorial->transparentImage->SetColor({0, 0, 0, 0});
            tutorial->popUp = &obj.CreateChild("popup");
            tutorial->popUp->SetActive(false);
            tutorial->part1_gObj = &obj.CreateChild("part1");
            tutorial->part2_gObj = &obj.CreateChild("part2");
            tutorial->part2_gObj->SetActive(false);
        });
        // One frame lets the script start and write its texts before the caller looks at them.
        Frames(1);
        return *tutorial;
    }
};

TEST_F(TutorialTest, FourLanguagesGetTheirTipsAndTheRestKeepTheDesign) {
    // Each result is read before the next BuildTutorial call builds another scene, so no label of
    // an earlier scene is used afterwards.
    EXPECT_EQ(BuildTutorial("RU").description->text(), "Если вы застряли, попробуйте использовать кнопку подсказки!");
    EXPECT_EQ(BuildTutorial("EN").part2_Text3->text(), "Collect!");
    TutorialScript& french = BuildTutorial("FR");
    EXPECT_EQ(french.description->text(), "designed");
    EXPECT_EQ(french.button_Text->text(), "designed");
}

TEST_F(TutorialTest, TheBackdropDarkensAndThePopupOpensAfterADelay) {
    TutorialScript& t = BuildTutorial("TR");
    // The popup opens between 0.7 and 0.9 seconds; checking on both sides of the delay catches one
    // that is too short as well as one that is too long.
    engine.Advance(0.7);
    EXPECT_FALSE(t.popUp->activeSelf());
    engine.Advance(0.2);
    EXPECT_TRUE(t.popUp->activeSelf());
    engine.Advance(0.3);
    const engine::Color dim = t.transparentImage->color();
    // After 1.2 seconds in all, the backdrop has reached an alpha of 152 / 255, about 0.596, and
    // stays black. It darkens without ever becoming opaque.
    EXPECT_NEAR(dim.a, 152 / 255.0f, 1e-3);
    EXPECT_EQ(dim.r, 0.0f);
    // close2 swaps the first part for the second and leaves the tutorial open; close then hides
    // the whole of it.
    t.close2();
    EXPECT_FALSE(t.part1_gObj->activeSelf());
    EXPECT_TRUE(t.part2_gObj->activeSelf());
    t.close();
    EXPECT_FALSE(t.tutorial_Obj->activeSelf());
}

}  // namespace
}  // namespace Lexilink
