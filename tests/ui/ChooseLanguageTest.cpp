/*
 * Drives the language page through its tap handlers and watches the marks, the caption, the
 * confirm button and the scene that opens. Each language has two looks, one shown while it is
 * unselected and one while it is selected, and a tap swaps them. Selecting stores the code on the
 * page, and confirming writes it to the preferences and opens the language's scene after a delay.
 * The page and its looks are built from LanguageTable, so a language added there is covered by the
 * loops here.
 */
#include "ui/ChooseLanguage.h"

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tests/ui/UiFixture.h"
#include "ui/LanguageTable.h"

namespace Lexilink {
namespace {

class ChooseLanguageTest : public testing::UiFixture {
protected:
    void SetUp() override {
        // Confirming loads a scene by name, so each language's scene gets an empty builder in
        // place of the real one.
        for (const auto& language : LanguageTable::All())
            engine.scenes().RegisterBuilder(std::string(language.gameScene), [](engine::Scene&) {});
        Build([this](engine::Element& root) {
            page = &root.AddComponent<ChooseLanguage>();
            for (const auto& language : LanguageTable::All()) {
                // LookSlots hands out pointers to the page's own fields, and writing through them
                // wires the looks. The first is the unselected look and the second the selected
                // one, which starts hidden.
                auto [one, two] = page->LookSlots(language.code);
                *one = &root.CreateChild(std::string(language.code) + "1");
                *two = &root.CreateChild(std::string(language.code) + "2");
                (*two)->SetActive(false);
            }
            page->buttonText = &root.CreateChild("caption").AddComponent<engine::Text>();
            page->OkButton = &root.CreateChild("ok").AddComponent<engine::Button>();
            page->OkButton->SetInteractable(false);
        });
        Frames(1);
    }

    bool Selected(std::string_view code) { return page->Looks(code).second->activeSelf(); }
    bool Unselected(std::string_view code) { return page->Looks(code).first->activeSelf(); }

    ChooseLanguage* page = nullptr;
};

TEST_F(ChooseLanguageTest, SelectingAnotherLanguageLeavesOnlyItMarked) {
    // English is chosen first so that the second tap has a mark to clear; the loop then finds
    // Spanish as the sole selected language.
    page->EN_1();
    page->ES_1();
    for (const auto& language : LanguageTable::All()) {
        const bool es = language.code == "ES";
        EXPECT_EQ(Selected(language.code), es) << language.code;
        EXPECT_EQ(Unselected(language.code), !es) << language.code;
    }
    EXPECT_EQ(page->languageSTR, "ES");
    EXPECT_EQ(page->buttonText->text(), "ESCOGER!");
    EXPECT_TRUE(page->OkButton->interactable());
}

TEST_F(ChooseLanguageTest, TappingTheSelectedLanguageDeselectsItAndDisablesConfirm) {
    page->Lİ_1();
    EXPECT_EQ(page->buttonText->text(), "PASIRINKITE!");
    // The _2 handler belongs to the selected look, so tapping it takes the choice back.
    page->Lİ_2();
    EXPECT_FALSE(Selected("Lİ"));
    EXPECT_TRUE(Unselected("Lİ"));
    EXPECT_FALSE(page->OkButton->interactable());
    EXPECT_EQ(page->languageSTR, "Lİ") << "the code stays";
}

TEST_F(ChooseLanguageTest, ConfirmStoresTheCodeAndOpensItsSceneTwoSecondsLater) {
    page->ES_1();
    page->chooseLanguage();
    EXPECT_EQ(platform->prefs().GetString("Language"), "ES");
    EXPECT_FALSE(platform->prefs().hasUnsavedChanges()) << "flushed at once";
    // The two advances stop at 1.9 and 2.1 seconds, on either side of the two-second delay, so
    // opening too early fails as well as opening too late.
    engine.Advance(1.9);
    EXPECT_EQ(engine.scenes().activeSceneName(), "Test");
    engine.Advance(0.2);
    EXPECT_EQ(engine.scenes().activeSceneName(), "Main_Grid_Ispanya");
}

TEST_F(ChooseLanguageTest, ConfirmWithoutAChoiceStoresTheDefault) {
    // The handler is called directly, although the button is still disabled at this point. With
    // nothing selected it falls back to TR and its scene.
    page->chooseLanguage();
    engine.Advance(2.1);
    EXPECT_EQ(platform->prefs().GetString("Language"), "TR");
    EXPECT_EQ(engine.scenes().activeSceneName(), "Main_Grid");
}

}  // namespace
}  // namespace Lexilink
