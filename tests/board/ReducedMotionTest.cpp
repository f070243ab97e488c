// Reduced motion: moves, scales and turns land at once with a short fade in their place, a
// looping pulse stands still, a run of quick steps (a shake) fades once, and the engine's tweens
// land at once with their callbacks run.
#include "board/UIAnimation.h"

#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTestScene.h"

using namespace engine;
using Lexilink::UIAnimation;

class ReducedMotionTest : public uitest::UiScene {
protected:
    void SetUp() override {
        UiScene::SetUp();
        target_ = &Box("Target", {80, 60});
        tween::Tween::reducedMotion = true;
    }
    void TearDown() override { tween::Tween::reducedMotion = false; }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine_.Step(kTicksPerSecond / 60);
    }
    UIAnimation* Fade() { return UIAnimation::GetAnimation(*target_, UIAnimation::Type::Alpha); }
    Element* target_ = nullptr;
};

TEST_F(ReducedMotionTest, AMoveLandsAtOnceAndFadesInBriefly) {
    int finished = 0;
    UIAnimation& move = UIAnimation::PositionX(*target_, 0, 200, 1.0f);
    move.OnAnimationFinished = [&](Element&) { ++finished; };
    move.Play();
    EXPECT_FLOAT_EQ(target_->anchoredPosition().x, 200);
    EXPECT_EQ(finished, 1);
    ASSERT_NE(Fade(), nullptr);
    EXPECT_TRUE(Fade()->IsPlaying());
    EXPECT_LE(Fade()->duration, 0.2f);
    Frames(20);
    ASSERT_NE(Fade(), nullptr);
    EXPECT_FALSE(Fade()->IsPlaying());
    EXPECT_FLOAT_EQ(target_->GetComponent<CanvasGroup>()->alpha(), 1.0f);
}

TEST_F(ReducedMotionTest, ALoopingPulseStandsStillAndAFadeNeverSucceedsAnotherWithinAThirdOfASecond) {
    UIAnimation& pulse = UIAnimation::ScaleX(*target_, 1.0f, 1.06f, 0.6f);
    pulse.loopType = UIAnimation::LoopType::Reverse;
    pulse.Play();
    Frames(90);
    EXPECT_FLOAT_EQ(target_->localScale().x, 1.0f);
    EXPECT_FALSE(pulse.IsPlaying());
    EXPECT_EQ(Fade(), nullptr) << "a pulse that never moves has nothing to fade";

    // A shake: ten steps of 0.05 s back and forth. Count the fades that start over the second.
    int fades = 0;
    bool fading = false;
    for (int step = 0; step < 20; ++step) {
        UIAnimation::PositionY(*target_, step % 2 == 0 ? 10.0f : -10.0f, 0.05f).Play();
        for (int frame = 0; frame < 3; ++frame) {
            const bool now = Fade() && Fade()->IsPlaying();
            if (now && !fading) ++fades;
            fading = now;
            Frames(1);
        }
    }
    EXPECT_GE(fades, 1);
    EXPECT_LE(fades, 3) << "the shake's second flashes no more than three times";
}

TEST_F(ReducedMotionTest, EngineTweensLandAtOnceAndRunTheirCallbacks) {
    bool done = false;
    tween::Move(*target_, {40, -30}, 0.8f).OnComplete([&] { done = true; });
    tween::Scale(*target_, 1.5f, 0.8f).SetDelay(0.5f);
    Frames(1);
    EXPECT_EQ(target_->anchoredPosition(), (Vec2{40, -30}));
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(target_->localScale().x, 1.0f) << "a delayed tween waits out its delay";
    Frames(31);
    EXPECT_FLOAT_EQ(target_->localScale().x, 1.5f);
}
