/*
 * Runs a ScreenController on a built scene of four full-size screens and checks which screen is
 * current, how the slides run, what the back stack holds and which events are raised. SetUp builds
 * the scene, subscribes to the events and steps one frame, so a test body begins with "main"
 * already shown. Show, Back and Home change the current id and the stack and set up the slides at
 * once, while the hiding of the screen left waits for frames to pass. Tests therefore check stack
 * and slide ends right after a call, and opacity after stepping Frames.
 */
#include "ui/ScreenController.h"

#include <gtest/gtest.h>

#include <vector>

#include "board/UIAnimation.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/ui/UiFixture.h"
#include "ui/Screen.h"

namespace Lexilink {
namespace {

class ScreenControllerTest : public testing::UiFixture {
protected:
    void SetUp() override {
        Build([this](engine::Element& root) {
            bg1 = &root.CreateChild("bg1");
            invite = &root.CreateChild("invite");
            for (const char* id : {"main", "pack", "level", "game"}) {
                engine::Element& e = root.CreateChild(id);
                e.StretchToParent();
                auto& screen = e.AddComponent<Screen>();
                screen.id = id;
                // Both transitions last 0.3 s, which is 18 frames of 1/60 s. The frame counts in
                // the tests depend on it: 10 frames fall inside a slide, 25 or more lie past its
                // end.
                for (auto* info : {&screen.showTransition, &screen.hideTransition}) {
                    info->animate = true;
                    info->animationDuration = 0.3f;
                }
                screens[id] = &screen;
            }
            controller = &root.AddComponent<ScreenController>();
            controller->homeScreenId = "main";
            controller->bg1 = bg1;
            controller->inviteButton = invite;
            // The map iterates in alphabetical order (game, level, main, pack), so the order of
            // the controller's list is spelled out here.
            for (auto* s : {screens["main"], screens["pack"], screens["level"], screens["game"]})
                controller->screens.push_back(s);
            // Subscribed before the first frame, so that the events of the controller's own start
            // are recorded too.
            controller->OnSwitchingScreens.Subscribe(
                [this](const std::string& from, const std::string& to) { switches.push_back(from + ">" + to); });
            controller->OnShowingScreen.Subscribe([this](const std::string& id) { shown.push_back(id); });
        });
        Frames(1);
    }

    float Alpha(const char* id) { return screens[id]->ScreenOpacityGroup().alpha(); }
    // Null when the element has no X animation, so call it after a transition has set one up.
    UIAnimation* Slide(const char* id) {
        return UIAnimation::GetAnimation(screens[id]->element(), UIAnimation::Type::PositionX);
    }

    std::map<std::string, Screen*> screens;
    ScreenController* controller = nullptr;
    engine::Element* bg1 = nullptr;
    engine::Element* invite = nullptr;
    std::vector<std::string> switches, shown;
};

TEST_F(ScreenControllerTest, StartHidesEveryScreenAndShowsHomeAtOnce) {
    EXPECT_EQ(controller->CurrentScreenId(), "main");
    EXPECT_EQ(Alpha("main"), 1.0f);
    for (const char* id : {"pack", "level", "game"}) {
        EXPECT_EQ(Alpha(id), 0.0f) << id;
        EXPECT_FALSE(screens[id]->ScreenOpacityGroup().interactable()) << id;
        // Hiding works through opacity and interactable, not by deactivating the element.
        EXPECT_TRUE(screens[id]->element().activeSelf()) << "hidden screens stay active: " << id;
    }
    // The first show has no screen to leave, so it announces the shown screen but no switch.
    EXPECT_TRUE(switches.empty());
    EXPECT_EQ(shown, std::vector<std::string>{"main"});
    EXPECT_TRUE(invite->activeSelf());
    EXPECT_FALSE(bg1->activeSelf());
}

TEST_F(ScreenControllerTest, ForwardAndBackReturnHomeWithAnEmptyStack) {
    shown.clear();
    controller->Show("pack");
    EXPECT_TRUE(bg1->activeSelf());
    EXPECT_FALSE(invite->activeSelf());
    controller->Show("level");
    // The stack holds the screens left, oldest first, and not the current one.
    EXPECT_EQ(controller->backStack, (std::vector<std::string>{"main", "pack"}));
    controller->Back();
    controller->Back();
    // Both Back calls came without a frame between them, so slides were still under way. 30 frames
    // are 0.5 s, enough for the last one to end.
    Frames(30);
    EXPECT_EQ(controller->CurrentScreenId(), "main");
    EXPECT_TRUE(controller->backStack.empty());
    EXPECT_EQ(switches, (std::vector<std::string>{"main>pack", "pack>level", "level>pack", "pack>main"}));
    EXPECT_EQ(shown, (std::vector<std::string>{"pack", "level", "pack", "main"}));
    EXPECT_EQ(Alpha("main"), 1.0f);
    EXPECT_EQ(Alpha("pack"), 0.0f) << "the screen left is hidden once its slide is over";
    EXPECT_EQ(Alpha("level"), 0.0f);
    EXPECT_FALSE(bg1->activeSelf());
    EXPECT_TRUE(invite->activeSelf());
}

TEST_F(ScreenControllerTest, ForwardSlidesInFromTheRightAndOutToTheLeft) {
    controller->Show("pack");
    const float w = screens["pack"]->element().rect().width;
    // With a width of 0 the start and end of a slide would be equal and the direction checks would
    // prove nothing.
    ASSERT_GT(w, 0);
    EXPECT_EQ(Slide("pack")->fromValue, w);
    EXPECT_EQ(Slide("pack")->toValue, 0);
    EXPECT_EQ(Slide("main")->fromValue, 0);
    EXPECT_EQ(Slide("main")->toValue, -w);
    EXPECT_EQ(Alpha("main"), 1.0f) << "the screen left stays visible while it slides";
    Frames(10);
    EXPECT_EQ(Alpha("main"), 1.0f);
    // 25 frames in total, about 0.42 s, so the 0.3 s slide is over and the hide has taken effect.
    Frames(15);
    EXPECT_EQ(Alpha("main"), 0.0f);
    EXPECT_FLOAT_EQ(screens["pack"]->element().anchoredPosition().x, 0);
}

TEST_F(ScreenControllerTest, HomeFromTheGameSlidesAsBackAndEmptiesTheStack) {
    controller->Show("pack");
    controller->Show("level");
    controller->Show("game");
    Frames(30);
    // The stack is main, pack, level at this point. Home drops it whole and goes straight from
    // game to main.
    controller->Home();
    const float w = screens["game"]->element().rect().width;
    EXPECT_EQ(Slide("game")->fromValue, 0);
    EXPECT_EQ(Slide("game")->toValue, w) << "leaves to the right";
    EXPECT_EQ(Slide("main")->fromValue, -w) << "enters from the left";
    EXPECT_EQ(Slide("main")->toValue, 0);
    EXPECT_TRUE(controller->backStack.empty());
    EXPECT_EQ(controller->CurrentScreenId(), "main");
    EXPECT_EQ(switches.back(), "game>main");
}

TEST_F(ScreenControllerTest, AScreenShownAgainBeforeItsHideEndsStaysVisible) {
    controller->Show("pack");
    // About 0.08 s, well before main's hide is due at 0.3 s.
    Frames(5);
    controller->Back();  // main comes back while its own hide is still pending
    // Runs past the moment the first hide was due. A hide that had not been called off would leave
    // main at opacity 0 here.
    Frames(40);
    EXPECT_EQ(Alpha("main"), 1.0f);
    EXPECT_TRUE(screens["main"]->ScreenOpacityGroup().interactable());
    EXPECT_EQ(Alpha("pack"), 0.0f);
}

TEST_F(ScreenControllerTest, UnknownScreenLogsTwiceSwitchesDecorAndKeepsTheCurrentScreen) {
    engine::LogCapture log;
    controller->Show("nowhere");
    EXPECT_TRUE(log.Contains("[ScreenTransitionController] No Screen exists with the id nowhere", engine::LogLevel::Error));
    EXPECT_TRUE(log.Contains("[ScreenController] Could not find screen with the given screenId: nowhere",
                             engine::LogLevel::Error));
    EXPECT_EQ(controller->CurrentScreenId(), "main");
    // The field takes the requested id even though no such screen exists, whereas
    // CurrentScreenId() still names the screen that is really shown.
    EXPECT_EQ(controller->currentScreenId, "nowhere");
    EXPECT_FALSE(invite->activeSelf()) << "the decor follows the requested id";
    EXPECT_TRUE(controller->backStack.empty());
    EXPECT_EQ(Alpha("main"), 1.0f);
}

TEST_F(ScreenControllerTest, BackOnAnEmptyStackOnlyWarns) {
    engine::LogCapture log;
    controller->Back();
    EXPECT_TRUE(log.Contains("[ScreenController] There is no screen on the back stack to go back to.",
                             engine::LogLevel::Warning));
    EXPECT_EQ(controller->CurrentScreenId(), "main");
    EXPECT_TRUE(switches.empty());
}

TEST_F(ScreenControllerTest, ShowingTheCurrentScreenAgainIsNotPushed) {
    controller->Show("main");
    EXPECT_TRUE(controller->backStack.empty());
    EXPECT_TRUE(switches.empty());
    // Also while it is still sliding in.
    controller->Show("pack");
    // No frame has passed since the first call. A second push would put "pack" on the stack as
    // well.
    controller->Show("pack");
    EXPECT_EQ(controller->backStack, std::vector<std::string>{"main"});
}

TEST_F(ScreenControllerTest, TransitionsRaiseTheirEvents) {
    int shows = 0, hides = 0;
    screens["pack"]->showTransition.onTransition.Subscribe([&] { ++shows; });
    screens["main"]->hideTransition.onTransition.Subscribe([&] { ++hides; });
    controller->Show("pack");
    // No frame is stepped before the counts, so the events come at the start of a transition, not
    // at its end.
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(hides, 1);
}

}  // namespace
}  // namespace Lexilink
