/*
 * Drives UIAnimation through the engine's clock and checks the animated property after a known
 * share of the duration, so most expected values are plain interpolation. Static factories such as
 * PositionX find or create the component for one property, the test adjusts its fields, and Play
 * starts it. Factory-made animations remove themselves when a pass ends, while those added
 * directly as components stay. The fixture counts the animation components on one target element
 * to tell these cases apart.
 */
#include "board/UIAnimation.h"

#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTestScene.h"

using namespace engine;
using Lexilink::UIAnimation;
using uitest::TestGraphic;

namespace {
constexpr Ticks kQuarter = kTicksPerSecond / 4;
}

// The target is 80 wide and 60 high, and the size test relies on those numbers.
class UIAnimationTest : public uitest::UiScene {
protected:
    void SetUp() override {
        UiScene::SetUp();
        target_ = &Box("Target", {80, 60});
    }
    // The argument counts quarter seconds, not seconds: Seconds(4) advances one second in four
    // steps. With a duration of 1 s, one step is a quarter of the way.
    void Seconds(int quarters) {
        for (int i = 0; i < quarters; ++i) engine_.Step(kQuarter);
    }
    size_t AnimationCount() const { return target_->GetComponents<UIAnimation>().size(); }

    Element* target_ = nullptr;
};

TEST_F(UIAnimationTest, PositionRunsLinearlyThenRemovesItselfAndReports) {
    target_->SetAnchoredPosition({10, 5});
    int finished = 0;
    // Without a start value the factory animates from the current one, here 10. After a quarter
    // second x is 10 + 0.25 * 100 = 35, and y must keep its 5.
    UIAnimation& animation = UIAnimation::PositionX(*target_, 110, 1.0f);
    animation.OnAnimationFinished = [&](Element& e) {
        EXPECT_EQ(&e, target_);
        ++finished;
    };
    animation.Play();
    EXPECT_TRUE(animation.IsPlaying());
    Seconds(1);
    EXPECT_NEAR(target_->anchoredPosition().x, 35, 1e-3f);
    EXPECT_FLOAT_EQ(target_->anchoredPosition().y, 5);
    Seconds(3);
    EXPECT_NEAR(target_->anchoredPosition().x, 110, 1e-3f);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(AnimationCount(), 0u);
    // One more step after the end shows that the callback does not run a second time.
    Seconds(1);
    EXPECT_EQ(finished, 1);
}

TEST_F(UIAnimationTest, ZeroDurationAppliesTheEndValueInTheFirstFrame) {
    int finished = 0;
    // With no duration there is no progress to divide by, so the end value has to arrive in the
    // first step, along with the callback and the removal.
    UIAnimation& animation = UIAnimation::ScaleY(*target_, 0.5f, 3.0f, 0);
    animation.OnAnimationFinished = [&](Element&) { ++finished; };
    animation.Play();
    engine_.Step();
    EXPECT_FLOAT_EQ(target_->localScale().y, 3.0f);
    EXPECT_FLOAT_EQ(target_->localScale().x, 1.0f);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(AnimationCount(), 0u);
}

TEST_F(UIAnimationTest, NewRequestTakesOverTheRunningOneFromWhereItIs) {
    UIAnimation::PositionX(*target_, 0, 100, 1.0f).Play();
    Seconds(2);
    ASSERT_NEAR(target_->anchoredPosition().x, 50, 1e-3f);
    // The second request reuses the running component and starts its clock again from the present
    // x of 50. Half a second later x is 50 + 0.5 * (0 - 50) = 25. Two components writing the same
    // property would fight over it, hence the count of one.
    UIAnimation& again = UIAnimation::PositionX(*target_, 0, 1.0f);
    again.Play();
    EXPECT_EQ(AnimationCount(), 1u);
    EXPECT_FLOAT_EQ(again.elapsedTime, 0);
    Seconds(2);
    EXPECT_NEAR(target_->anchoredPosition().x, 25, 1e-3f);
}

TEST_F(UIAnimationTest, ReusedAnimationKeepsWhatTheFactoryDoesNotSet) {
    UIAnimation& first = UIAnimation::RotationZ(*target_, 90, 1.0f);
    first.style = UIAnimation::Style::EaseIn;
    first.startDelay = 0.25f;
    // The factory returns the existing component for the same element and type, and overwrites the
    // range, the duration and the flag for the current start. Style and delay carry over from the
    // earlier use, so a caller that needs other values must set them. It does not start playing
    // either.
    UIAnimation& second = UIAnimation::RotationZ(*target_, 0, 45, 2.0f);
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(second.style, UIAnimation::Style::EaseIn);
    EXPECT_FLOAT_EQ(second.startDelay, 0.25f);
    EXPECT_FALSE(second.useCurrentFrom);
    EXPECT_FLOAT_EQ(second.duration, 2.0f);
    EXPECT_TRUE(second.destroyOnFinish);
    EXPECT_FALSE(second.IsPlaying());
}

TEST_F(UIAnimationTest, ReverseLoopSwapsTheColoursEachPass) {
    auto& graphic = target_->AddComponent<TestGraphic>();
    const Color red{1, 0, 0, 1};
    const Color blue{0, 0, 1, 1};
    UIAnimation& fade = UIAnimation::Color(graphic, red, blue, 1.0f);
    fade.loopType = UIAnimation::LoopType::Reverse;
    fade.Play();
    Seconds(4);
    EXPECT_EQ(graphic.color(), blue);
    // The pass ends by exchanging the stored colours, so code that reads fromColor or toColor
    // later sees them swapped after an odd number of passes.
    EXPECT_EQ(fade.fromColor, blue);
    EXPECT_EQ(fade.toColor, red);
    Seconds(2);
    EXPECT_NEAR(graphic.color().r, 0.5f, 1e-4f);
    EXPECT_NEAR(graphic.color().b, 0.5f, 1e-4f);
    Seconds(2);
    EXPECT_EQ(graphic.color(), red);
    EXPECT_TRUE(fade.IsPlaying());
    EXPECT_EQ(AnimationCount(), 1u);
}

TEST_F(UIAnimationTest, ReverseLoopSwapsNumbersAndDropsUseCurrentFrom) {
    target_->SetAnchoredPosition({0, 20});
    UIAnimation& bob = UIAnimation::PositionY(*target_, 40, 1.0f);
    bob.loopType = UIAnimation::LoopType::Reverse;
    bob.Play();
    Seconds(4);
    // The way back needs a fixed start. The first pass runs from 20 to 40, the swap stores 40 to
    // 20, and half a second into the return y is 30. Reading the current value again would ignore
    // the swapped start.
    EXPECT_FALSE(bob.useCurrentFrom);
    Seconds(2);
    EXPECT_NEAR(target_->anchoredPosition().y, 30, 1e-3f);
}

TEST_F(UIAnimationTest, RepeatFromTheCurrentValueHoldsStillAfterTheFirstPass) {
    UIAnimation& grow = UIAnimation::ScaleX(*target_, 2.0f, 1.0f);
    grow.loopType = UIAnimation::LoopType::Repeat;
    grow.Play();
    Seconds(4);
    EXPECT_NEAR(target_->localScale().x, 2.0f, 1e-5f);
    // The second pass reads its start again and finds 2.0, so it runs from 2 to 2: still playing,
    // with nothing visible.
    Seconds(2);
    EXPECT_NEAR(target_->localScale().x, 2.0f, 1e-5f);
    EXPECT_TRUE(grow.IsPlaying());

    UIAnimation& spin = UIAnimation::RotationZ(*target_, 0, 100, 1.0f);
    spin.loopType = UIAnimation::LoopType::Repeat;
    spin.Play();
    // Six quarters are one and a half passes, so the second pass is halfway from 0 to 100.
    Seconds(6);
    EXPECT_NEAR(target_->localRotationZ(), 50, 1e-3f);  // a fixed start value restarts the pass
}

TEST_F(UIAnimationTest, HeightFromCurrentStartsAtTheRectangleHeight) {
    UIAnimation::Height(*target_, 100, 1.0f).Play();
    // The height runs from the box's 60 to 100 and is at 80 halfway, while the width stays at its
    // own 80.
    Seconds(2);
    EXPECT_NEAR(target_->size().y, 80, 1e-3f);
    EXPECT_NEAR(target_->size().x, 80, 1e-3f);
    UIAnimation::Width(*target_, 80, 0, 1.0f).Play();
    Seconds(1);
    EXPECT_NEAR(target_->size().x, 60, 1e-3f);
}

TEST_F(UIAnimationTest, AlphaAddsAnOpacityGroupAndRemovesItWithTheAnimation) {
    UIAnimation& fade = UIAnimation::Alpha(*target_, 0.0f, 1.0f);
    fade.Play();
    CanvasGroup* group = target_->GetComponent<CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(fade.canvasGroupAdded);
    // The added group must not start blocking input just because the element is fading.
    EXPECT_FALSE(group->blocksRaycasts());
    Seconds(2);
    EXPECT_NEAR(group->alpha(), 0.5f, 1e-4f);
    Seconds(2);
    // The extra step lets the removal of the group take effect before it is looked up again.
    engine_.Step();
    EXPECT_EQ(target_->GetComponent<CanvasGroup>(), nullptr);
    EXPECT_EQ(AnimationCount(), 0u);

    // A group that was there already stays.
    auto& own = target_->AddComponent<CanvasGroup>();
    UIAnimation::Alpha(*target_, 1.0f, 0.2f, 0).Play();
    engine_.Step();
    engine_.Step();
    EXPECT_EQ(target_->GetComponent<CanvasGroup>(), &own);
    EXPECT_NEAR(own.alpha(), 0.2f, 1e-5f);
}

TEST_F(UIAnimationTest, ColourWithoutAGraphicLogsAndDoesNotPlay) {
    LogCapture capture;
    // The graphic on another element must stay white: the animation may not pick up a graphic that
    // is not on its own element.
    auto& other = Box("Other", {1, 1}).AddComponent<TestGraphic>();
    UIAnimation& animation = UIAnimation::GetUIAnimation(*target_, UIAnimation::Type::Color);
    animation.toColor = Color::Black();
    animation.duration = 1;
    animation.Play();
    EXPECT_FALSE(animation.IsPlaying());
    EXPECT_TRUE(capture.Contains("Color animation on element 'Target' needs a graphic", LogLevel::Error));
    EXPECT_EQ(other.color(), Color::White());
}

TEST_F(UIAnimationTest, Easings) {
    using S = UIAnimation::Style;
    // The halfway values follow from cubic easing at t = 0.5: 0.5³ gives 12.5 of 100, and 1 - 0.5³
    // gives 87.5. The custom case takes its expectation from the same curve that the animation
    // gets.
    struct Case { S style; bool curve; float halfway; } cases[] = {
        {S::Linear, false, 50}, {S::EaseIn, false, 12.5f}, {S::EaseOut, false, 87.5f},
        {S::Custom, true, 100 * AnimationCurve::Overshoot(0.3f).Evaluate(0.5f)},
        {S::Custom, false, 50},  // no curve: runs linearly, with a warning
    };
    for (const auto& c : cases) {
        LogCapture capture;
        target_->SetAnchoredPosition({0, 0});
        UIAnimation& animation = UIAnimation::PositionX(*target_, 0, 100, 1.0f);
        animation.style = c.style;
        animation.animationCurve = c.curve ? AnimationCurve::Overshoot(0.3f) : AnimationCurve();
        animation.Play();
        Seconds(2);
        EXPECT_NEAR(target_->anchoredPosition().x, c.halfway, 1e-3f) << static_cast<int>(c.style);
        // Two steps have run, so a count of one also shows that the warning is not repeated in
        // every frame.
        EXPECT_EQ(capture.Count(LogLevel::Warning), c.style == S::Custom && !c.curve ? 1u : 0u);
        // Five quarters in total carry the animation past its end, so it removes itself and the
        // next case starts with a new component.
        Seconds(3);
    }
}

TEST_F(UIAnimationTest, OvershootCurveMayLeaveTheRange) {
    UIAnimation& pop = UIAnimation::ScaleX(*target_, 0, 1, 1.0f);
    pop.style = UIAnimation::Style::Custom;
    pop.animationCurve = AnimationCurve::Overshoot(0.25f);
    pop.Play();
    float peak = 0;
    // The peak lies inside the pass and is gone by the end, so it has to be sampled after every
    // step. A value above 1 shows that the result is not clamped to the range.
    for (int i = 0; i < 60; ++i) {
        engine_.Step();
        peak = std::max(peak, target_->localScale().x);
    }
    EXPECT_GT(peak, 1.2f);
    EXPECT_NEAR(target_->localScale().x, 1, 1e-4f);
}

TEST_F(UIAnimationTest, StartDelayWaitsAndStartOnFirstFrameShowsTheStartAtOnce) {
    target_->SetAnchoredPosition({7, 0});
    UIAnimation& slide = UIAnimation::PositionX(*target_, -100, 100, 1.0f);
    slide.startDelay = 0.5f;
    slide.startOnFirstFrame = true;
    slide.Play();
    // The start value replaces the 7 during Play itself, before any step and despite the delay.
    EXPECT_FLOAT_EQ(target_->anchoredPosition().x, -100);
    Seconds(2);
    EXPECT_FLOAT_EQ(target_->anchoredPosition().x, -100);
    // The delay used up the first half second, so this is halfway through the pass: -100 + 0.5 *
    // 200 = 0.
    Seconds(2);
    EXPECT_NEAR(target_->anchoredPosition().x, 0, 1e-3f);
}

TEST_F(UIAnimationTest, IdOperationsCoverEveryAnimationOfTheElement) {
    // Added directly, several animations can share an id, which a factory call does not set here.
    // The id calls act on a and b together and leave c alone.
    UIAnimation& a = target_->AddComponent<UIAnimation>();
    a.id = "pulse";
    a.type = UIAnimation::Type::ScaleX;
    a.fromValue = 1;
    a.toValue = 2;
    a.duration = 1;
    UIAnimation& b = target_->AddComponent<UIAnimation>();
    b.id = "pulse";
    b.type = UIAnimation::Type::ScaleY;
    b.fromValue = 1;
    b.toValue = 3;
    b.duration = 1;
    UIAnimation& c = target_->AddComponent<UIAnimation>();
    c.id = "other";
    c.type = UIAnimation::Type::RotationZ;

    EXPECT_EQ(UIAnimation::GetAnimationsById(*target_, "pulse"), (std::vector<UIAnimation*>{&a, &b}));
    EXPECT_EQ(UIAnimation::GetAnimation(*target_, UIAnimation::Type::RotationZ), &c);
    EXPECT_EQ(UIAnimation::GetAnimation(*target_, UIAnimation::Type::Alpha), nullptr);
    UIAnimation::PlayAllById(*target_, "pulse");
    EXPECT_TRUE(a.IsPlaying() && b.IsPlaying());
    EXPECT_FALSE(c.IsPlaying());
    Seconds(2);
    UIAnimation::StopAllById(*target_, "pulse");
    // Both stopped at half a second, at 1.5 and 2.0; this further quarter would move them if they
    // still ran.
    Seconds(1);
    EXPECT_NEAR(target_->localScale().x, 1.5f, 1e-4f);
    EXPECT_NEAR(target_->localScale().y, 2.0f, 1e-4f);
    // Not destroyOnFinish: placed animations stay after a pass.
    a.Play();
    Seconds(5);
    EXPECT_EQ(AnimationCount(), 3u);

    // The count is read with no step in between, so the animations must be out of the lookup as
    // soon as the call returns.
    UIAnimation::DestroyAllAnimations(*target_);
    EXPECT_EQ(AnimationCount(), 0u);
}

TEST_F(UIAnimationTest, PlayOnStartPlaysWhenTheElementFirstBecomesActive) {
    Element& later = Box("Later", {10, 10});
    // Deactivated before the component is added, so that its start cannot come before the
    // activation below.
    later.SetActive(false);
    UIAnimation& placed = later.AddComponent<UIAnimation>();
    placed.type = UIAnimation::Type::ScaleX;
    placed.fromValue = 0;
    placed.toValue = 1;
    placed.duration = 1;
    placed.playOnStart = true;
    Seconds(2);
    EXPECT_FALSE(placed.IsPlaying());
    later.SetActive(true);
    // The same step both starts the animation and advances it by its full quarter second, hence
    // 0.25.
    engine_.Step(kQuarter);
    EXPECT_TRUE(placed.IsPlaying());
    EXPECT_NEAR(later.localScale().x, 0.25f, 1e-4f);
}

TEST_F(UIAnimationTest, StopLeavesTheValueWhereItIs) {
    UIAnimation& slide = UIAnimation::PositionX(*target_, 0, 100, 1.0f);
    slide.Play();
    Seconds(1);
    slide.Stop();
    Seconds(2);
    EXPECT_NEAR(target_->anchoredPosition().x, 25, 1e-3f);
    // Stopping is not finishing: the component stays although the factory marks it for removal at
    // the end.
    EXPECT_EQ(AnimationCount(), 1u);
}
