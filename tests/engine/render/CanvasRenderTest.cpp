// A Canvas maps its subtree to the screen for drawing, hit tests and the driver alike, also on
// a screen that is not of the reference shape.
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerRouter.h"

namespace engine::testing {
namespace {

TEST(CanvasRender, CornersOfTheCanvasAreCornersOfTheScreen) {
    Engine engine;
    FrameRenderer frames(engine, SdlRenderer::CreateOffscreen(400, 1000));  // narrower than 9:16
    PointerRouter router(engine);
    Element* corner = nullptr;
    engine.scenes().RegisterBuilder("Test", [&](Scene& scene) {
        Element& root = scene.root();
        root.SetAnchoredPosition({300, -200});  // the canvas may sit anywhere in world space
        Element& canvasElement = root.CreateChild("Canvas");
        canvasElement.AddComponent<Canvas>();
        Element& back = canvasElement.CreateChild("Back");
        back.StretchToParent();
        back.AddComponent<Image>().SetColor(Color(0, 1, 0));
        corner = &canvasElement.CreateChild("Corner");
        corner->SetAnchors({1, 1}, {1, 1});
        corner->SetPivot({1, 1});
        corner->SetSizeDelta({200, 200});
        corner->AddComponent<Image>().SetColor(Color(1, 0, 0));
    });
    engine.scenes().LoadSceneNow("Test");
    engine.Step();

    const Canvas* canvas = Canvas::Of(*corner);
    ASSERT_NE(canvas, nullptr);
    const float side = 200 * canvas->scaleFactor();  // the corner's size in pixels
    auto frame = frames.CaptureFrame();
    EXPECT_EQ(frame->At(399, 0), kRed);
    EXPECT_EQ(frame->At(static_cast<int>(400 - side + 2), static_cast<int>(side - 2)), kRed);
    EXPECT_EQ(frame->At(static_cast<int>(400 - side - 3), 2), kGreen);
    EXPECT_EQ(frame->At(0, 999), kGreen);  // the stretched back fills the screen

    EXPECT_EQ(router.HitTest({398, 2}), corner);
    EXPECT_EQ(router.HitTest({400 - side - 3, 2})->name(), "Back");
    const ScreenMapping m = frames.MappingOf(*corner);
    const Vec2 pivotOnScreen = m.worldToScreen.Apply(corner->worldPosition());
    EXPECT_NEAR(pivotOnScreen.x, 400, 0.01);
    EXPECT_NEAR(pivotOnScreen.y, 0, 0.01);
}

}  // namespace
}  // namespace engine::testing
