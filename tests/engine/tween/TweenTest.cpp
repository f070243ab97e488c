/*
 * Runs tweens inside a real engine and compares the element's state with the expected one after a
 * fixed number of frames. The fixture tests start a tween on an element, step the engine and read
 * position, scale, rotation or colour back. A frame is 16666 µs, a little under 1/60 s, so a
 * duration needs one frame more than the round count: 30 frames make 0.49998 s and only the 31st
 * passes 0.5 s. Curves and spline points are pure functions and are tested without an engine.
 */
#include "engine/tween/Tween.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Element.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"

using namespace engine;
namespace tw = engine::tween;

namespace {

class TweenTest : public ::testing::Test {
protected:
    // The scene has to be loaded before its root can take a child. The box belongs to that scene,
    // so the pointer holds only while the scene stays loaded.
    void SetUp() override {
        engine.scenes().RegisterBuilder("Empty", [](Scene&) {});
        engine.scenes().LoadSceneNow("Empty");
        box = &engine.scenes().activeScene()->root().CreateChild("Box");
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(kFrameTicks60);
    }
    Engine engine;
    Element* box = nullptr;
};

TEST(TweenEase, EveryCurveRunsFromZeroToOneAndClamps) {
    for (tw::Ease ease : {tw::Ease::Linear, tw::Ease::InQuad, tw::Ease::OutQuad, tw::Ease::InOutQuad, tw::Ease::InCubic,
                          tw::Ease::OutCubic, tw::Ease::InOutCubic, tw::Ease::InSine, tw::Ease::OutSine,
                          tw::Ease::InOutSine, tw::Ease::OutBack}) {
        SCOPED_TRACE(static_cast<int>(ease));
        EXPECT_NEAR(tw::Evaluate(ease, 0), 0, 1e-5);
        EXPECT_NEAR(tw::Evaluate(ease, 1), 1, 1e-5);
        // Times outside 0..1 give the end values, so a frame that runs past the duration cannot
        // carry a tween beyond its target.
        EXPECT_NEAR(tw::Evaluate(ease, -2), 0, 1e-5);
        EXPECT_NEAR(tw::Evaluate(ease, 3), 1, 1e-5);
    }
    // The two quadratics mirror each other: 1 - (1 - 0.5)² = 0.75 on the way out, 0.5² = 0.25 on
    // the way in.
    EXPECT_NEAR(tw::Evaluate(tw::Ease::OutQuad, 0.5f), 0.75f, 1e-5);
    EXPECT_NEAR(tw::Evaluate(tw::Ease::InQuad, 0.5f), 0.25f, 1e-5);
    EXPECT_GT(tw::Evaluate(tw::Ease::OutBack, 0.8f), 1.0f) << "overshoots before it settles";
}

TEST_F(TweenTest, MoveScaleAndRotateReachTheirTargetsOnTimeFromWhereTheyStart) {
    box->SetAnchoredPosition({100, 50});
    box->SetLocalRotationZ(10);
    tw::Move(*box, {13, -84}, 0.5f).SetEase(tw::Ease::Linear);
    tw::Scale(*box, 1.2f, 0.5f);
    tw::Rotate(*box, 95, 0.5f);
    box->SetAnchoredPosition({200, 50});  // moved again before the tween's first frame
    Frames(16);
    // From 200 the x is about 100.3 here; a start captured when Move was called would give 53.6.
    // One frame moves about 6.2 units, so the tolerance of 1 also catches a tween that is a frame
    // early or late.
    EXPECT_NEAR(box->anchoredPosition().x, 200 + (13 - 200) * 16 / 30.0f, 1.0f) << "starts from its first frame";
    Frames(15);
    EXPECT_EQ(box->anchoredPosition(), Vec2(13, -84));
    EXPECT_FLOAT_EQ(box->localScale().x, 1.2f);
    EXPECT_FLOAT_EQ(box->localScale().y, 1.2f);
    EXPECT_FLOAT_EQ(box->localRotationZ(), 95);
    EXPECT_TRUE(tw::TweensOf(*box).empty());
}

TEST_F(TweenTest, OneAxisMovesLeaveTheOtherAxisFree) {
    box->SetAnchoredPosition({5, 0});
    tw::MoveY(*box, 58, 0.5f);
    Frames(5);
    // Writes x in mid-flight and hands y back as it was. A MoveY that wrote the whole vector would
    // undo the 40 on the next frame.
    box->SetAnchoredPosition({40, box->anchoredPosition().y});
    Frames(30);
    EXPECT_EQ(box->anchoredPosition(), Vec2(40, 58));
}

TEST_F(TweenTest, DelayWaitsThenCompletionRunsOnceAtTheEnd) {
    int completed = 0;
    tw::MoveX(*box, 60, 0.5f).SetDelay(1).SetEase(tw::Ease::Linear).OnComplete([&] { ++completed; });
    // 59 frames are 0.983 s, still inside the delay of 1 s.
    Frames(59);
    EXPECT_EQ(box->anchoredPosition().x, 0) << "still waiting";
    Frames(32);  // 16666 µs frames: 91 of them pass 1.5 s
    EXPECT_EQ(box->anchoredPosition().x, 60);
    EXPECT_EQ(completed, 1);
    Frames(30);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, TimeScaleSlowsTweensUnlessTheyIgnoreIt) {
    Element& other = box->CreateChild("Other");
    tw::MoveX(*box, 100, 1).SetEase(tw::Ease::Linear);
    tw::MoveX(other, 100, 1).SetEase(tw::Ease::Linear).SetIgnoreTimeScale();
    engine.time().SetTimeScale(0.5f);
    // 61 frames are 1.017 s of real time but 0.508 s of scaled time, so the box is near 50.8 while
    // the other tween has finished.
    Frames(61);
    EXPECT_NEAR(box->anchoredPosition().x, 50, 2);
    EXPECT_EQ(other.anchoredPosition().x, 100);
}

TEST_F(TweenTest, KillStopsWhereItIsOrJumpsToTheEndWithTheCallback) {
    int completed = 0;
    tw::MoveX(*box, 100, 1).SetEase(tw::Ease::Linear).OnComplete([&] { ++completed; });
    Frames(31);
    // Kill returns how many tweens it ended. Without the completion argument the element stays
    // where it is, near 51.7 after 31 frames, and the callback does not run.
    EXPECT_EQ(tw::Kill(*box), 1);
    const float stopped = box->anchoredPosition().x;
    EXPECT_GT(stopped, 40);
    EXPECT_LT(stopped, 60);
    Frames(60);
    EXPECT_EQ(box->anchoredPosition().x, stopped);
    EXPECT_EQ(completed, 0);

    tw::MoveX(*box, -20, 1).SetId(7).OnComplete([&] { ++completed; });
    tw::Scale(*box, 3, 1);
    // With completion requested, the tween jumps to its target and runs its callback although no
    // frame has passed. The untagged scale tween survives, which the last check counts.
    EXPECT_EQ(tw::Kill(*box, 7, true), 1) << "only the tagged tween, before it even started";
    EXPECT_EQ(box->anchoredPosition().x, -20);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(tw::TweensOf(*box).size(), 1u);
}

TEST_F(TweenTest, FadeChangesColourAndAlphaOfAGraphic) {
    auto& image = box->AddComponent<Image>();
    image.SetColor({1, 0, 0, 1});
    tw::Fade(image, {1, 1, 1, 0}, 0.5f);
    Frames(31);
    EXPECT_EQ(image.color(), Color(1, 1, 1, 0));
    tw::FadeAlpha(image, 0.5f, 0.3f);
    // 18 frames are 0.299988 s, just short of 0.3 s, so the 19th is needed. Only alpha changes;
    // the white left by the first fade must remain.
    Frames(19);
    EXPECT_EQ(image.color(), Color(1, 1, 1, 0.5f));
}

TEST_F(TweenTest, ShakeStaysWithinItsStrengthMovesAndReturnsToRest) {
    box->SetAnchoredPosition({13, -84});
    tw::ShakePosition(*box, 2, {.strength = 35, .vibrato = 100, .randomness = 180, .snapping = false});
    float largest = 0;
    int moved = 0;
    Vec2 last = box->anchoredPosition();
    // 119 frames are 1.983 s, so the whole loop samples a running shake. The two frames after it
    // pass 2 s, when the offset must be gone exactly.
    for (int i = 0; i < 119; ++i) {
        Frames(1);
        const Vec2 offset = box->anchoredPosition() - Vec2(13, -84);
        largest = std::max(largest, offset.Length());
        if (box->anchoredPosition() != last) ++moved;
        last = box->anchoredPosition();
    }
    // The extra 0.01 leaves room for float rounding in the offset's length.
    EXPECT_LE(largest, 35.01f);
    EXPECT_GT(largest, 10) << "a visible shake";
    EXPECT_GT(moved, 100) << "it moves nearly every frame";
    Frames(2);
    EXPECT_EQ(box->anchoredPosition(), Vec2(13, -84));
}

TEST_F(TweenTest, SnappedShakeUsesWholeUnits) {
    tw::ShakePosition(*box, 1, {.strength = 10, .vibrato = 20, .randomness = 90, .snapping = true});
    for (int i = 0; i < 59; ++i) {
        Frames(1);
        EXPECT_EQ(box->anchoredPosition().x, std::round(box->anchoredPosition().x));
        EXPECT_EQ(box->anchoredPosition().y, std::round(box->anchoredPosition().y));
    }
}

TEST(TweenPath, CatmullRomPassesThroughItsPointsAtEvenSpeed) {
    const std::vector<Vec2> points{{0, 0}, {100, 0}, {100, 100}};
    EXPECT_EQ(tw::CatmullRomPoint(points, 0), Vec2(0, 0));
    EXPECT_EQ(tw::CatmullRomPoint(points, 1), Vec2(100, 100));
    const Vec2 middle = tw::CatmullRomPoint(points, 0.5f);
    EXPECT_NEAR(middle.x, 100, 3) << "both segments are about as long, so the middle is the corner";
    EXPECT_NEAR(middle.y, 0, 3);
    // A straight line: even speed means even spacing.
    const std::vector<Vec2> line{{0, 0}, {10, 0}, {100, 0}};
    EXPECT_NEAR(tw::CatmullRomPoint(line, 0.5f).x, 50, 1.5);
    EXPECT_EQ(tw::CatmullRomPoint({{4, 5}}, 0.3f), Vec2(4, 5));
}

TEST_F(TweenTest, PathStartsAtTheElementAndEndsAtTheLastWaypoint) {
    box->SetWorldPosition({100, 200});
    tw::Path(*box, {{100, 600}, {900, 1700}}, 1.3f).SetEase(tw::Ease::Linear);
    Frames(1);
    // The straight legs are 400 and about 1360 long, so one of the 78 frames covers some 23 units.
    // A path starting at its first waypoint would already be 400 away.
    EXPECT_LT(Vec2::Distance(box->worldPosition(), {100, 200}), 30);
    Frames(40);
    EXPECT_GT(box->worldPosition().y, 600);
    Frames(40);
    EXPECT_LT(Vec2::Distance(box->worldPosition(), {900, 1700}), 0.01f);
}

TEST_F(TweenTest, TweensEndWithTheirElementAndTemplateCopiesDoNotTween) {
    Element& child = box->CreateChild("Child");
    tw::MoveX(child, 300, 1);
    Frames(10);
    // Copied while the tween is running, so the copy takes over a position partway along and must
    // stay there.
    Element& copy = child.Instantiate(box);
    child.Destroy();
    Frames(70);  // the original is gone with its tween; nothing crashes
    EXPECT_TRUE(tw::TweensOf(copy).empty());
    const float at = copy.anchoredPosition().x;
    Frames(10);
    EXPECT_EQ(copy.anchoredPosition().x, at);
}

}  // namespace
