#include <cmath>
#include <string>

#include "engine/ui/UiTestScene.h"

using namespace engine;
using uitest::UiScene;

namespace {
void ExpectNear(Vec2 actual, Vec2 expected, float tolerance = 0.01f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}
}  // namespace

class CanvasTest : public UiScene {};

TEST_F(CanvasTest, ScaleFactorBlendsWidthAndHeightLogarithmically) {
    struct Case { int width, height; float match, scale; } cases[] = {
        {1080, 1920, 0.5f, 1.0f},  {540, 960, 0.5f, 0.5f},   {720, 1280, 0.0f, 2.0f / 3},
        {1080, 2400, 0.0f, 1.0f},  {1080, 2400, 1.0f, 1.25f}, {1080, 2400, 0.5f, std::sqrt(1.25f)},
        {2160, 1920, 0.5f, std::sqrt(2.0f)},
    };
    for (const auto& c : cases) {
        engine_.SetScreenSize(c.width, c.height);
        canvas_->SetMatchWidthOrHeight(c.match);
        EXPECT_NEAR(canvas_->scaleFactor(), c.scale, 1e-4f) << c.width << "x" << c.height << " match " << c.match;
    }
}

// Expand keeps the whole reference resolution on screen: a tall phone gets a taller canvas, a
// landscape window a wider one, never a smaller one.
TEST_F(CanvasTest, ExpandKeepsTheReferenceResolutionOnScreen) {
    struct Case { int width, height; Vec2 canvas; } cases[] = {
        {540, 960, {1080, 1920}}, {540, 1260, {1080, 2520}}, {1280, 800, {3072, 1920}}, {800, 1000, {1536, 1920}},
    };
    canvas_->SetMatchWidthOrHeight(0.5f);
    canvas_->SetScreenMatchMode(Canvas::ScreenMatchMode::Expand);
    for (const auto& c : cases) {
        engine_.SetScreenSize(c.width, c.height);
        engine_.Step();
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        ExpectNear(canvasElement_->size(), c.canvas, 0.5f);
        ExpectNear(canvas_->WorldToScreen(canvas_->ScreenToWorld({c.width * 0.25f, c.height * 0.75f})),
                   {c.width * 0.25f, c.height * 0.75f});
    }
}

TEST_F(CanvasTest, CanvasCoversTheScreenAndFollowsItsSize) {
    engine_.SetScreenSize(540, 1200);
    canvas_->SetMatchWidthOrHeight(0);
    engine_.Step();
    ExpectNear(canvasElement_->size(), {1080, 2400});
    Vec2 corners[4];
    canvasElement_->GetWorldCorners(corners);
    ExpectNear(canvas_->WorldToScreen(corners[0]), {0, 1200});   // lower-left
    ExpectNear(canvas_->WorldToScreen(corners[1]), {0, 0});      // upper-left
    ExpectNear(canvas_->WorldToScreen(corners[2]), {540, 0});    // upper-right
    ExpectNear(canvas_->WorldToScreen(corners[3]), {540, 1200});  // lower-right

    engine_.SetScreenSize(1080, 1920);
    engine_.Step();
    ExpectNear(canvasElement_->size(), {1080, 1920});
}

// An element under a scaled, rotated parent with off-centre anchors and pivots, on a screen
// half the reference size. Worked out by hand: the parent's pivot sits at (160, -760) in the
// canvas rectangle's centred space; the child's point (-20, 10) is (370, 260) in the parent,
// scaled by 2 and turned by 90 degrees that is (-520, 740), so (-360, -20) on the canvas, which
// is (180, 940) from the canvas's top-left: (90, 490) on a half-size screen.
TEST_F(CanvasTest, ScreenToLocalUnderScaledAndRotatedParents) {
    engine_.SetScreenSize(540, 960);
    engine_.Step();
    Element& parent = Box("Parent", {400, 300});
    parent.SetAnchors({0, 0}, {0, 0});
    parent.SetPivot({0, 0});
    parent.SetAnchoredPosition({700, 200});
    parent.SetLocalScale(2);
    parent.SetLocalRotationZ(90);
    Element& child = Box("Child", {50, 40}, &parent);
    child.SetAnchors({1, 1}, {1, 1});
    child.SetPivot({1, 0});
    child.SetAnchoredPosition({-10, -50});

    Vec2 local;
    ASSERT_TRUE(canvas_->ScreenPointToLocalPointInRectangle(child, {90, 490}, local));
    ExpectNear(local, {-20, 10});
    ExpectNear(canvas_->WorldToScreen(child.TransformPoint({-20, 10})), {90, 490});
    ExpectNear(canvas_->ScreenToWorld({90, 490}), child.TransformPoint({-20, 10}));

    EXPECT_TRUE(canvas_->RectangleContainsScreenPoint(child, {90, 490}));
    // 40 pixels to the right are 80 canvas units: after the parent's turn and scale that is 40
    // units down in the child, below its rectangle.
    EXPECT_FALSE(canvas_->RectangleContainsScreenPoint(child, {90 + 40, 490}));
    EXPECT_EQ(Canvas::Of(child), canvas_);
}

TEST_F(CanvasTest, TransformFormMatchesThePointConversions) {
    engine_.SetScreenSize(720, 1600);
    canvasElement_->SetAnchoredPosition({30, -40});
    canvasElement_->SetLocalRotationZ(10);
    engine_.Step();
    const Affine2D toScreen = canvas_->WorldToScreenTransform();
    for (Vec2 world : {Vec2{0, 0}, Vec2{500, 900}, Vec2{-80, 2000}}) {
        ExpectNear(toScreen.Apply(world), canvas_->WorldToScreen(world));
        ExpectNear(canvas_->ScreenToWorld(canvas_->WorldToScreen(world)), world);
    }
}

// On the scene root (lower-left corner at the world origin) the canvas maps world points
// straight to x * scale, screenHeight - y * scale.
TEST(CanvasOnSceneRoot, MapsFromTheWorldOrigin) {
    Engine engine;
    engine.SetScreenSize(540, 1200);
    Canvas* canvas = nullptr;
    engine.scenes().RegisterBuilder("Root", [&](Scene& scene) { canvas = &scene.root().AddComponent<Canvas>(); });
    engine.scenes().LoadSceneNow("Root");
    engine.Step();
    const float s = canvas->scaleFactor();
    ExpectNear(canvas->WorldToScreen({100, 200}), {100 * s, 1200 - 200 * s});
    ExpectNear(canvas->WorldToScreen({0, 0}), {0, 1200});
}

TEST_F(CanvasTest, ZeroScaleCannotBeInverted) {
    Element& flat = Box("Flat", {100, 100});
    flat.SetLocalScale(Vec3{0, 1, 1});
    Vec2 local{7, 7};
    EXPECT_FALSE(canvas_->ScreenPointToLocalPointInRectangle(flat, {540, 960}, local));
    ExpectNear(local, {7, 7});
    EXPECT_FALSE(canvas_->RectangleContainsScreenPoint(flat, {540, 960}));
}

TEST(CanvasOf, ElementOutsideAnyCanvasHasNone) {
    Engine engine;
    engine.scenes().RegisterBuilder("Bare", [](Scene& scene) { scene.root().CreateChild("Loose"); });
    engine.scenes().LoadSceneNow("Bare");
    EXPECT_EQ(Canvas::Of(*engine.scenes().activeScene()->root().Find("Loose")), nullptr);
}
