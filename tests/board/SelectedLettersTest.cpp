// The strip above the wheel: the selection shown, the four endings, and a new selection that
// cancels whatever ending is running.
#include <gtest/gtest.h>

#include "BoardScene.h"
#include "board/SelectedLetters.h"
#include "board/UIAnimation.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scenes/BoardTemplates.h"

namespace Lexilink {
namespace {

using testing::BoardScene;

constexpr engine::Color kPack = engine::Color::FromRgb(0x3A7BD5);

// Holds a strip owned by the canvas, so the raw pointer is valid for the length of a test. Three
// opacities are checked apart: the container's group, the label's colour and the background's
// colour. A change to one ending may touch just one of them.
class SelectedLettersTest : public BoardScene {
protected:
    void SetUp() override {
        BoardScene::SetUp();
        strip = &BoardTemplates::CreateSelectedLetters(*canvas);
        strip->element().SetAnchoredPosition({0, -100});
    }
    float GroupAlpha() const { return strip->container->GetComponent<engine::CanvasGroup>()->alpha(); }
    // The floating copies of the label that the endings animate.
    std::vector<engine::Text*> Copies() const {
        // A copy marked for destruction can still be among the children, so it is filtered out
        // here. The result keeps child order, which lets a test tell an older copy from a newer
        // one by index.
        std::vector<engine::Text*> out;
        for (const auto& child : strip->element().children())
            if (child->name() == "selected_letters_copy" && !child->isMarkedForDestroy())
                out.push_back(child->GetComponent<engine::Text>());
        return out;
    }
    SelectedLetters* strip = nullptr;
};

TEST_F(SelectedLettersTest, ShowsTheSelectionInThePackColour) {
    EXPECT_FLOAT_EQ(GroupAlpha(), 0.0f);  // nothing selected yet
    strip->SetSelectedLetters("CA", kPack);
    EXPECT_EQ(strip->selectedLettersText->text(), "CA");
    EXPECT_FLOAT_EQ(strip->selectedLettersText->color().a, 1.0f);
    EXPECT_EQ(strip->backgroundImage->color(), kPack);
    EXPECT_FLOAT_EQ(GroupAlpha(), 1.0f);
}

TEST_F(SelectedLettersTest, CorrectFloatsACopyUpAndFadesThePill) {
    strip->SetSelectedLetters("CAT", kPack);
    Frames(1);
    strip->SetCorrect();
    auto copies = Copies();
    ASSERT_EQ(copies.size(), 1u);
    // The start height is read before any frame passes, because the copy's rise of 100 is measured
    // from it.
    const float startY = copies[0]->element().anchoredPosition().y;
    EXPECT_EQ(copies[0]->text(), "CAT");
    EXPECT_FLOAT_EQ(strip->selectedLettersText->color().a, 0.0f);  // the own label is free at once
    Frames(30);  // just short of 0.5 s
    EXPECT_NEAR(copies[0]->element().anchoredPosition().y, startY + 100.0f, 1e-2);
    EXPECT_NEAR(copies[0]->color().a, 0.0f, 1e-3);
    EXPECT_NEAR(strip->backgroundImage->color().a, 0.0f, 1e-3);
    Frames(2);
    EXPECT_TRUE(Copies().empty());  // a spent copy is discarded
}

TEST_F(SelectedLettersTest, TwoQuickCorrectWordsEachGetTheirOwnCopy) {
    strip->SetSelectedLetters("CAT", kPack);
    strip->SetCorrect();
    Frames(3);
    strip->SetSelectedLetters("ACT", kPack);
    EXPECT_EQ(strip->selectedLettersText->text(), "ACT");
    EXPECT_FLOAT_EQ(strip->selectedLettersText->color().a, 1.0f);
    // Three frames of the first word's fade have run by now, so full opacity here means the new
    // selection cancelled that fade and restored the pill. The copy of CAT is left to finish by
    // itself.
    EXPECT_FLOAT_EQ(strip->backgroundImage->color().a, 1.0f);
    strip->SetCorrect();
    const auto copies = Copies();
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(copies[0]->text(), "CAT");
    EXPECT_EQ(copies[1]->text(), "ACT");
}

TEST_F(SelectedLettersTest, AnExtraWordFliesToTheButtonShrinkingAndFading) {
    engine::Element& button = Area("extra_words_button", {120, 120});
    button.SetAnchoredPosition({-400, -700});
    strip->SetSelectedLetters("TAC", kPack);
    Frames(1);
    strip->SetExtraWord(&button);
    engine::Text* copy = Copies().at(0);
    Frames(30);  // just short of 0.5 s
    // The button and the copy need not share a parent or anchors, so their rectangle centres are
    // compared after TransformPoint instead of their anchored positions.
    const engine::Vec2 copyCentre = copy->element().TransformPoint(copy->element().rect().center());
    const engine::Vec2 buttonCentre = button.TransformPoint(button.rect().center());
    EXPECT_NEAR(copyCentre.x, buttonCentre.x, 0.5f);
    EXPECT_NEAR(copyCentre.y, buttonCentre.y, 0.5f);
    EXPECT_NEAR(copy->element().localScale().x, 0.2f, 1e-3);
    EXPECT_NEAR(copy->element().localScale().y, 0.2f, 1e-3);
    EXPECT_NEAR(copy->color().a, 0.0f, 1e-3);
}

TEST_F(SelectedLettersTest, WrongShakesThenFadesAndANewSelectionStopsTheShake) {
    strip->SetSelectedLetters("XYZ", kPack);
    strip->SetWrong();
    Frames(2);
    const float x = strip->container->anchoredPosition().x;
    EXPECT_LT(x, 0.0f);  // first step to the left
    strip->SetSelectedLetters("XY", kPack);
    // A full shake takes about 21 frames and two have passed, so 20 more would have ended it if it
    // were still running.
    Frames(20);
    // The shake stopped where it was; the strip stays fully visible with the new letters.
    EXPECT_FLOAT_EQ(strip->container->anchoredPosition().x, x);
    EXPECT_FLOAT_EQ(GroupAlpha(), 1.0f);
    EXPECT_EQ(strip->selectedLettersText->text(), "XY");

    // The container is still displaced from the interrupted shake. Ending at exactly 0 shows that
    // the steps lead back to the rest position and that a leftover offset does not add up.
    strip->SetWrong();
    Frames(21);  // five 0.05 s steps, each waiting into the fourth 60 Hz frame
    EXPECT_FLOAT_EQ(strip->container->anchoredPosition().x, 0.0f);
    Frames(35);
    EXPECT_FLOAT_EQ(GroupAlpha(), 0.0f);
}

TEST_F(SelectedLettersTest, AlreadyFoundFadesTheWholeStrip) {
    strip->SetSelectedLetters("CAT", kPack);
    strip->SetAlreadyFound();
    Frames(15);
    EXPECT_GT(GroupAlpha(), 0.0f);
    EXPECT_LT(GroupAlpha(), 1.0f);
    // The fade is caught partway after 15 frames (0.25 s) and must be over after 31, a little past
    // half a second.
    Frames(16);
    EXPECT_FLOAT_EQ(GroupAlpha(), 0.0f);
    strip->SetSelectedLetters("C", kPack);
    EXPECT_FLOAT_EQ(GroupAlpha(), 1.0f);
}

}  // namespace
}  // namespace Lexilink
