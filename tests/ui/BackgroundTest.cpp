// The page background's cross-fade and the designer's picture stepper.
#include <gtest/gtest.h>

#include "board/UIAnimation.h"
#include "engine/ui/Image.h"
#include "tests/ui/UiFixture.h"
#include "ui/Background_Test.h"
#include "ui/UIController.h"

namespace Lexilink {
namespace {

// Builds a page whose base image already shows a picture and hands that image to the controller.
// The raw pointers belong to the element tree, so they are good only while that tree exists.
class BackgroundTest : public testing::UiFixture {
protected:
    void SetUp() override {
        Build([this](engine::Element& root) {
            engine::Element& page = root.CreateChild("background");
            page.StretchToParent();
            base = &page.AddComponent<engine::Image>();
            base->SetPicture("Backgrounds/Main");
            ui = &root.AddComponent<UIController>();
            ui->backgroundImage = base;
        });
        Frames(1);
    }

    // Gives nullptr in two cases: before the controller has made its copy, and after a fade has
    // ended and removed itself. The tests tell these apart by looking at backgroundCopy directly.
    UIAnimation* Fade() {
        return ui->backgroundCopy ? UIAnimation::GetAnimation(ui->backgroundCopy->element(), UIAnimation::Type::Color)
                                  : nullptr;
    }

    engine::Image* base = nullptr;
    UIController* ui = nullptr;
};

TEST_F(BackgroundTest, TheNewPictureFadesInOnACopyAboveTheBase) {
    ui->SetBackground("Backgrounds/2.Gokyuzu/Gokyuzu4");
    ASSERT_NE(ui->backgroundCopy, nullptr);
    EXPECT_EQ(ui->backgroundCopy->element().parent(), &base->element());
    EXPECT_EQ(ui->backgroundCopy->picturePath(), "Backgrounds/2.Gokyuzu/Gokyuzu4");
    EXPECT_EQ(base->picturePath(), "Backgrounds/Main");
    ASSERT_NE(Fade(), nullptr);
    EXPECT_TRUE(Fade()->IsPlaying());
    // The fade starts from white with zero alpha, so the copy is invisible at first and the base
    // shows through. After 0.4 seconds the copy must have reached opaque white.
    EXPECT_EQ(Fade()->fromColor, engine::Color(1, 1, 1, 0));
    engine.Advance(0.4);
    EXPECT_EQ(ui->backgroundCopy->color(), engine::Color::White());

    // Without the move down, the new picture would fade in over the Main picture and the one just
    // shown would vanish at once.
    ui->SetBackground("Backgrounds/3.Orman/Orman1");
    EXPECT_EQ(base->picturePath(), "Backgrounds/2.Gokyuzu/Gokyuzu4") << "the old top picture moves down";
    EXPECT_EQ(ui->backgroundCopy->picturePath(), "Backgrounds/3.Orman/Orman1");
}

TEST_F(BackgroundTest, TheSamePictureTwiceStartsNoSecondFade) {
    // No copy exists yet, so the comparison must be made with the base's own picture.
    ui->SetBackground("Backgrounds/Main");
    EXPECT_EQ(ui->backgroundCopy, nullptr) << "the base already shows it";
    ui->SetBackground("Backgrounds/4.Okyanus/Okyanus2");
    ASSERT_NE(Fade(), nullptr);
    engine.Advance(0.5);
    ASSERT_EQ(Fade(), nullptr) << "a finished fade removes itself";
    // Now the requested picture is on the copy while the base still shows Main. The comparison has
    // to use the topmost picture, or the same fade would run again.
    ui->SetBackground("Backgrounds/4.Okyanus/Okyanus2");
    EXPECT_EQ(Fade(), nullptr);
    EXPECT_EQ(base->picturePath(), "Backgrounds/Main");
}

TEST_F(BackgroundTest, TheStepperWalksThePicturesAndStopsAtTheEnds) {
    auto& stepper = base->element().AddComponent<Background_Test>();
    stepper.thisImage = base;
    stepper.spriteList = {"Backgrounds/1.Gun dogumu/Gundogumu1", "Backgrounds/1.Gun dogumu/Gundogumu2"};
    // The base still shows Main, yet the first step goes to the second entry: the list's first
    // picture counts as the current one from the start.
    stepper.next();
    EXPECT_EQ(base->picturePath(), "Backgrounds/1.Gun dogumu/Gundogumu2");
    stepper.next();
    EXPECT_EQ(stepper.i, 1);
    // The first call returns to the first picture and the second finds nothing before it, so it
    // must stay there instead of wrapping to the end.
    stepper.back();
    stepper.back();
    EXPECT_EQ(stepper.i, 0);
    EXPECT_EQ(base->picturePath(), "Backgrounds/1.Gun dogumu/Gundogumu1");
}

}  // namespace
}  // namespace Lexilink
