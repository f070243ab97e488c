// The letter wheel: where letters stand, shuffling, selecting by press and drag, back-tracking
// and the word reported on release.
#include <gtest/gtest.h>

#include <cmath>

#include "BoardScene.h"
#include "board/LetterUI.h"
#include "board/LetterWheel.h"
#include "board/UILine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scenes/BoardTemplates.h"

namespace Lexilink {
namespace {

using engine::Vec2;
using testing::BoardScene;
using testing::TestLevel;

// Builds a wheel on a test canvas and records what it sends out: shuffle sounds, finished words
// and selection updates. Tests move the finger in the wheel's local coordinates, so no screen
// conversion is involved.
class LetterWheelTest : public BoardScene {
protected:
    // Without scale infos the wheel keeps its 400x400 size, so letters stand on a circle of radius
    // 200. With them, Setup resizes the wheel by letter count. The references and settings are
    // filled in before Initialize.
    LetterWheel& MakeWheel(bool withScaleInfos = false) {
        engine::Element& e = Area("wheel", {400, 400});
        auto& wheel = e.AddComponent<LetterWheel>();
        wheel.uiLine = &BoardTemplates::CreateLine(e);
        wheel.letterUITemplate = &BoardTemplates::CreateLetterTemplate(*canvas);
        wheel.selectThreshold = 50;
        wheel.lineFollowsFinger = true;
        if (withScaleInfos) BoardTemplates::ConfigureWheel(wheel);
        // Stands in for the sound with a counter. This and the two subscriptions capture the
        // fixture, so the wheel must not call them after the fixture is gone.
        wheel.playShuffleSound = [this] { ++shuffleSounds; };
        // A fixed seed makes the shuffles repeat from run to run.
        wheel.SeedRandom(7);
        wheel.Initialize();
        wheel.OnWordSelected.Subscribe([this](const std::string& w) { words.push_back(w); });
        wheel.OnSelectedLettersUpdated.Subscribe([this](const std::string& s) { updates.push_back(s); });
        return wheel;
    }
    // The index follows the order of the level's letters, not the place on the circle. After a
    // shuffle the position has to be read again.
    static Vec2 At(const LetterWheel& wheel, size_t letter) { return wheel.letterUIs[letter]->element().anchoredPosition(); }
    // Drags through the given local points in order.
    static void Drag(LetterWheel& wheel, std::initializer_list<Vec2> points) {
        for (Vec2 p : points) wheel.UpdateDragLocal(p);
    }

    int shuffleSounds = 0;
    // One entry for each release that had letters selected.
    std::vector<std::string> words;
    // The whole selected word after each change during a drag, back-tracking included.
    std::vector<std::string> updates;
};

TEST_F(LetterWheelTest, SixLettersStandEverySixtyDegreesCounterClockwiseFromTheTop) {
    LetterWheel& wheel = MakeWheel();
    wheel.element().SetSizeDelta({400, 300});
    const auto positions = wheel.GetLetterPositions(6);
    ASSERT_EQ(positions.size(), 6u);
    const float r = 150;  // half the smaller side
    for (int i = 0; i < 6; ++i) {
        const float a = static_cast<float>(i) * 60.0f * engine::kDegToRad;
        // The minus sign makes the order counter-clockwise, since y points up. Letter 1 stands at
        // about (-129.9, 75).
        EXPECT_NEAR(positions[static_cast<size_t>(i)].x, -r * std::sin(a), 1e-3) << i;
        EXPECT_NEAR(positions[static_cast<size_t>(i)].y, r * std::cos(a), 1e-3) << i;
    }
    EXPECT_NEAR(positions[1].x, -129.904f, 1e-2);  // 60° is up and to the left
}

TEST_F(LetterWheelTest, SetupSizesTheWheelByLetterCountAndPlacesEveryLetterOnTheCircle) {
    LetterWheel& wheel = MakeWheel(true);
    TestLevel level(R"({"type":1,"letters":"PLANET","words":[{"word":"PLANET"}]})");
    wheel.Setup(level.Active());
    EXPECT_EQ(wheel.element().sizeDelta(), (Vec2{370, 370}));
    ASSERT_EQ(wheel.letterUIs.size(), 6u);
    // Read after Setup, because Setup changes the wheel's size and with it the radius, here 370 /
    // 2 = 185.
    std::vector<Vec2> expected = wheel.GetLetterPositions(6);
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(wheel.letterUIs[i]->letterText->text(), std::string(1, "PLANET"[i]));
        EXPECT_FLOAT_EQ(wheel.letterUIs[i]->element().localScale().x, 0.95f);
        EXPECT_EQ(wheel.letterUIs[i]->selectedIndicator->color(), level.pack.color);
        EXPECT_NEAR(At(wheel, i).Length(), 185.0f, 1e-2);
        // The shuffle decides which letter gets which place, so any free place is accepted. A
        // matched place is erased, so two letters on the same spot would fail.
        const auto it = std::find_if(expected.begin(), expected.end(),
                                     [&](Vec2 p) { return Vec2::Distance(p, At(wheel, i)) < 1e-3f; });
        ASSERT_NE(it, expected.end()) << "letter " << i << " is not on a circle position";
        expected.erase(it);
    }
    EXPECT_EQ(wheel.uiLine->color(), level.pack.color);
    EXPECT_EQ(shuffleSounds, 1);  // laying out plays the shuffle sound too
}

TEST_F(LetterWheelTest, ScaleInfoLookupFallsBackToTheLastEntry) {
    LetterWheel& wheel = MakeWheel(true);
    EXPECT_FLOAT_EQ(wheel.GetScaleInfo(3)->rectTransformSize, 290.0f);
    // Compares addresses, so it must be the last entry itself, not one with equal values.
    EXPECT_EQ(wheel.GetScaleInfo(12), &wheel.scaleInfos.back());
    wheel.scaleInfos.clear();
    EXPECT_EQ(wheel.GetScaleInfo(5), nullptr);
    // Without entries the wheel keeps its size and letters keep scale 1.
    TestLevel level(R"({"type":1,"letters":"ABCDE","words":[]})");
    wheel.Setup(level.Active());
    EXPECT_EQ(wheel.element().sizeDelta(), (Vec2{400, 400}));
    EXPECT_FLOAT_EQ(wheel.letterUIs[0]->element().localScale().x, 1.0f);
}

TEST_F(LetterWheelTest, EveryShuffleMovesTheFirstLetter) {
    LetterWheel& wheel = MakeWheel();
    TestLevel level(R"({"type":1,"letters":"AB","words":[]})");
    wheel.Setup(level.Active());
    // With two letters a plain random order would leave the first in place about half the time, so
    // 40 rounds make a missing rule show up almost surely.
    for (int round = 0; round < 40; ++round) {
        const Vec2 before = At(wheel, 0);
        // Passing false places the letters at once, so no frames need to run before the check.
        wheel.Scramble(false);
        EXPECT_GE(Vec2::Distance(before, At(wheel, 0)), 1.0f) << "round " << round;
    }
}

TEST_F(LetterWheelTest, AOneLetterWheelNeverMovesButStillPlaysTheSound) {
    LetterWheel& wheel = MakeWheel();
    TestLevel level(R"({"type":1,"letters":"A","words":[]})");
    wheel.Setup(level.Active());
    const Vec2 before = At(wheel, 0);
    wheel.Scramble();
    // Enough frames for an animation to end, so a late move would be noticed.
    Frames(30);
    EXPECT_EQ(At(wheel, 0), before);
    // One sound from Setup and one from Scramble.
    EXPECT_EQ(shuffleSounds, 2);
}

TEST_F(LetterWheelTest, AnimatedShuffleRefusesWhileRunningOrDragging) {
    LetterWheel& wheel = MakeWheel();
    TestLevel level(R"({"type":1,"letters":"ABCDE","words":[]})");
    wheel.Setup(level.Active());
    const Vec2 before = At(wheel, 0);
    wheel.Scramble();
    EXPECT_TRUE(wheel.isAnimatingLetters);
    wheel.Scramble();  // refused: only the sound
    Frames(1);
    // While the letters move, a drag selects nothing.
    wheel.OnPointerDown({});
    // The press still starts a gesture; it is the drag that ignores letters on the move.
    EXPECT_EQ(wheel.state, LetterWheel::State::Selecting);
    wheel.UpdateDragLocal(At(wheel, 1));
    EXPECT_TRUE(wheel.selectedLetterUIs.empty());
    wheel.OnPointerUp({});
    Frames(10);
    // Eleven frames have run since the shuffle began, and it must still be going.
    EXPECT_TRUE(wheel.isAnimatingLetters);
    Frames(15);  // past the 0.35 s of the shuffle
    EXPECT_FALSE(wheel.isAnimatingLetters);
    EXPECT_GE(Vec2::Distance(before, At(wheel, 0)), 1.0f);
    // The letters end on the circle again, at half of 400 from the centre.
    EXPECT_NEAR(At(wheel, 0).Length(), 200.0f, 1e-2);

    // During a drag a shuffle request only plays the sound.
    wheel.state = LetterWheel::State::Selecting;
    const Vec2 during = At(wheel, 0);
    wheel.Scramble();
    EXPECT_FALSE(wheel.isAnimatingLetters);
    EXPECT_EQ(At(wheel, 0), during);
    // Setup, the accepted shuffle and the two refused ones each played the sound once.
    EXPECT_EQ(shuffleSounds, 4);
}

TEST_F(LetterWheelTest, DragSelectsBackTracksAndReleaseReportsTheWordOnce) {
    LetterWheel& wheel = MakeWheel();
    TestLevel level(R"({"type":1,"letters":"CATS","words":[]})");
    wheel.Setup(level.Active());
    // Taken once after Setup; the letters stand still for the rest of the test.
    const Vec2 c = At(wheel, 0), a = At(wheel, 1), t = At(wheel, 2);

    // A press on a letter selects it at once.
    wheel.state = LetterWheel::State::Selecting;
    // 10 units off the centre is well inside the select threshold of 50.
    wheel.UpdateDragLocal(c + Vec2{10, 0});
    EXPECT_EQ(wheel.GetSelectedWord(), "C");
    // The line runs from the letter on to the finger once the finger leaves the letter.
    Drag(wheel, {(c + a) * 0.5f});
    // One point at the selected letter and one at the finger.
    EXPECT_EQ(wheel.uiLine->LinePoints().size(), 2u);
    // Four letters on radius 200 stand at least 283 apart, so a point halfway between two is over
    // 140 from each and selects nothing.
    Drag(wheel, {a, (a + t) * 0.5f, t});
    EXPECT_EQ(wheel.GetSelectedWord(), "CAT");
    // Back onto A takes T off again; T looks unselected.
    Drag(wheel, {a});
    EXPECT_EQ(wheel.GetSelectedWord(), "CA");
    LetterUI& tLetter = *wheel.letterUIs[2];
    EXPECT_EQ(tLetter.letterText->color(), wheel.normalTextColor);
    EXPECT_FALSE(tLetter.selectedIndicator->element().activeSelf());
    // Stepping back reports the shortened word as an update of its own. The points between letters
    // add no entry.
    EXPECT_EQ(updates, (std::vector<std::string>{"C", "CA", "CAT", "CA"}));

    wheel.OnPointerUp({});
    EXPECT_EQ(words, (std::vector<std::string>{"CA"}));
    EXPECT_TRUE(wheel.selectedLetterUIs.empty());
    EXPECT_TRUE(wheel.uiLine->LinePoints().empty());
    for (LetterUI* letter : wheel.letterUIs) {
        EXPECT_EQ(letter->letterText->color(), wheel.normalTextColor);
        EXPECT_FALSE(letter->selectedIndicator->element().activeSelf());
    }
    // Clearing on release raises no update; a release with nothing selected reports nothing.
    EXPECT_EQ(updates.size(), 4u);
    wheel.OnPointerUp({});
    EXPECT_EQ(words.size(), 1u);
}

TEST_F(LetterWheelTest, BackTrackingOntoTheFirstLetterLeavesItAlone) {
    LetterWheel& wheel = MakeWheel();
    TestLevel level(R"({"type":1,"letters":"AB","words":[]})");
    wheel.Setup(level.Active());
    const Vec2 a = At(wheel, 0), b = At(wheel, 1);
    wheel.OnPointerDown({});
    // Two letters stand opposite each other, so the midpoint is the wheel's centre, 200 from both.
    // Returning to A then removes B and keeps A, which has no letter before it.
    Drag(wheel, {a, b, (a + b) * 0.5f, a});
    EXPECT_EQ(wheel.GetSelectedWord(), "A");
    LetterUI& bLetter = *wheel.letterUIs[1];
    EXPECT_EQ(bLetter.letterText->color(), wheel.normalTextColor);
    EXPECT_FALSE(bLetter.selectedIndicator->element().activeSelf());
    // A selected letter is not taken twice in one gesture.
    Drag(wheel, {a, a});
    EXPECT_EQ(wheel.GetSelectedWord(), "A");
    wheel.OnPointerUp({});
    EXPECT_EQ(words, (std::vector<std::string>{"A"}));
}

TEST_F(LetterWheelTest, SelectedLettersLightUpInThePackColour) {
    LetterWheel& wheel = MakeWheel();
    TestLevel level(R"({"type":1,"letters":"ABC","words":[]})");
    wheel.Setup(level.Active());
    wheel.OnPointerDown({});
    // Only the letter touched is selected, whatever its index, so C lights up without A or B.
    wheel.UpdateDragLocal(At(wheel, 2));
    LetterUI& c = *wheel.letterUIs[2];
    EXPECT_EQ(c.letterText->color(), wheel.selectedTextColor);
    EXPECT_TRUE(c.selectedIndicator->element().activeSelf());
    EXPECT_EQ(c.selectedIndicator->color(), level.pack.color);
}

}  // namespace
}  // namespace Lexilink
