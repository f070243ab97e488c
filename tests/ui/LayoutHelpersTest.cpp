// ScaleToFit, CoverParent and the banner strip a screen reserves.
#include <gtest/gtest.h>

#include "engine/ads/AdsSdk.h"
#include "engine/render/Picture.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "services/AdsController.h"
#include "tests/ui/UiFixture.h"
#include "ui/CoverParent.h"
#include "ui/ScaleToFit.h"
#include "ui/Screen.h"

namespace Lexilink {
namespace {

class LayoutHelpersTest : public testing::UiFixture {};

// The expected scale is the smallest of 1, parent width / own width and parent height / own
// height. In the last case 100 / 400 is 0.25 and 60 / 300 is 0.2, so the height decides.
TEST_F(LayoutHelpersTest, ScaleToFitShrinksUniformlyAndNeverEnlarges) {
    struct Case {
        engine::Vec2 parent, own;
        float scale;
    };
    const Case cases[] = {
        {{800, 800}, {400, 300}, 1.0f},   // fits: unchanged
        {{200, 800}, {400, 300}, 0.5f},   // half as wide
        {{800, 150}, {400, 300}, 0.5f},   // half as high
        {{100, 60}, {400, 300}, 0.2f},    // the tighter side wins
    };
    engine::Element* parents[4] = {};
    engine::Element* children[4] = {};
    // The four pairs live in one tree and are laid out in one frame, so a helper that shared state
    // between its instances would show up here.
    Build([&](engine::Element& root) {
        for (int i = 0; i < 4; ++i) {
            parents[i] = &root.CreateChild("parent");
            parents[i]->SetSizeDelta(cases[i].parent);
            children[i] = &parents[i]->CreateChild("child");
            children[i]->SetSizeDelta(cases[i].own);
            children[i]->AddComponent<ScaleToFit>();
        }
    });
    Frames(1);
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(children[i]->localScale().x, cases[i].scale) << i;
        EXPECT_FLOAT_EQ(children[i]->localScale().y, cases[i].scale) << i;
        // Depth is left at 1, because the fit concerns width and height only.
        EXPECT_FLOAT_EQ(children[i]->localScale().z, 1.0f) << i;
    }
    // The fit must follow a later change of the child: 800 / 1600 gives 0.5 and wins over the 800
    // / 400 of the height. The frame after the change is needed for the component to react.
    children[0]->SetSizeDelta({1600, 400});  // grows past its parent
    Frames(1);
    EXPECT_FLOAT_EQ(children[0]->localScale().x, 0.5f);
    // The ratios are now 2 and 800 / 300, and the cap holds the scale at 1. The earlier 0.5 must
    // not stick.
    parents[1]->SetSizeDelta({800, 800});  // the room grows (a resized window): back to full size
    Frames(1);
    EXPECT_FLOAT_EQ(children[1]->localScale().x, 1.0f);
}

// A backdrop keeps its picture's shape and reaches every edge of its parent, centred.
TEST_F(LayoutHelpersTest, CoverParentFillsEveryEdgeKeepingTheShape) {
    // The size is the smallest one of the picture's shape that leaves no edge bare, so the larger
    // ratio decides. For the tall parent 2520 / 960 = 2.625 and 540 * 2.625 = 1417.5; for the wide
    // one 3072 / 540 times 960 gives 5461.33.
    struct Case {
        engine::Vec2 parent, size;
    };
    // The picture is 540 x 960.
    const Case cases[] = {
        {{1080, 1920}, {1080, 1920}},  // the same shape: exactly the parent
        {{1080, 2520}, {1417.5f, 2520}},  // a taller phone: overflows left and right
        {{3072, 1920}, {3072, 5461.33f}},  // a landscape window: overflows top and bottom
    };
    engine::Element* parent = nullptr;
    engine::Element* backdrop = nullptr;
    Build([&](engine::Element& root) {
        parent = &root.CreateChild("parent");
        backdrop = &parent->CreateChild("Background");
        backdrop->StretchToParent();
        backdrop->AddComponent<engine::Image>().SetPicture(std::make_shared<engine::Picture>(540, 960, "backdrop"));
        backdrop->AddComponent<CoverParent>();
    });
    for (const Case& c : cases) {
        // One backdrop goes through the cases in turn, so each size is worked out again from the
        // picture and not from the size left by the case before.
        parent->SetSizeDelta(c.parent);
        Frames(1);
        SCOPED_TRACE(std::to_string(c.parent.x) + "x" + std::to_string(c.parent.y));
        EXPECT_NEAR(backdrop->size().x, c.size.x, 0.5f);
        EXPECT_NEAR(backdrop->size().y, c.size.y, 0.5f);
        // Corners 0 and 2 lie opposite each other, the first with the smallest and the other with
        // the largest x and y. Equal sums of the two therefore mean equal midpoints, and comparing
        // them one by one shows that no edge falls short. The small tolerances absorb float
        // rounding.
        engine::Vec2 outer[4], inner[4];
        parent->GetWorldCorners(outer);
        backdrop->GetWorldCorners(inner);
        EXPECT_NEAR(inner[0].x + inner[2].x, outer[0].x + outer[2].x, 0.01f);  // centred
        EXPECT_NEAR(inner[0].y + inner[2].y, outer[0].y + outer[2].y, 0.01f);
        EXPECT_LE(inner[0].x, outer[0].x + 0.01f);  // covers every edge
        EXPECT_LE(inner[0].y, outer[0].y + 0.01f);
        EXPECT_GE(inner[2].x, outer[2].x - 0.01f);
        EXPECT_GE(inner[2].y, outer[2].y - 0.01f);
    }
}

class BannerTest : public testing::UiFixture {
protected:
    // Builds a screen with two named children, so that a test can see whether they were moved and
    // in which order. The AdsController is added first because the banner height is later read
    // through its Instance().
    Screen& MakeScreen(engine::Element& root, bool showBanner, AdsController::BannerPosition position) {
        root.AddComponent<AdsController>();  // no advertising service: banners are still enabled
        engine::Element& e = root.CreateChild("game");
        e.StretchToParent();
        e.CreateChild("board");
        e.CreateChild("wheel");
        auto& screen = e.AddComponent<Screen>();
        screen.id = "game";
        screen.showBannerAd = showBanner;
        screen.bannerPosition = position;
        screen.bannerPlacementColor = engine::Color(0.2f, 0.3f, 0.4f, 1);
        return screen;
    }
};

TEST_F(BannerTest, AScreenWithoutBannerKeepsItsChildren) {
    Screen* screen = nullptr;
    Build([&](engine::Element& root) { screen = &MakeScreen(root, false, AdsController::BannerPosition::Bottom); });
    Frames(1);
    // The banner strip is set up by Initialize, so the children are examined after it. With
    // showBannerAd false they stay directly under the screen and no strip is made.
    screen->Initialize();
    ASSERT_EQ(screen->element().childCount(), 2u);
    EXPECT_EQ(screen->element().child(0)->name(), "board");
    EXPECT_EQ(screen->adPlacement, nullptr);
}

TEST_F(BannerTest, ContentIsWrappedAndTheStripTakesTheConvertedHeight) {
    for (auto position : {AdsController::BannerPosition::Bottom, AdsController::BannerPosition::Top}) {
        SCOPED_TRACE(position == AdsController::BannerPosition::Top ? "top" : "bottom");
        Screen* screen = nullptr;
        // The canvas is 1080 x 1920 units, and the banner height is given in pixels. At this
        // screen size a 50 pixel banner would need 100 units, so a strip that skipped the
        // conversion would come out half as high.
        engine.SetScreenSize(540, 960);  // half the canvas: one pixel is two canvas units
        Build([&](engine::Element& root) { screen = &MakeScreen(root, true, position); });
        Frames(1);
        screen->Initialize();
        engine::Element& e = screen->element();
        ASSERT_EQ(e.childCount(), 2u);
        const bool top = position == AdsController::BannerPosition::Top;
        // The vertical layout places the children in order, so a top banner needs the strip first
        // and a bottom banner needs it last.
        engine::Element* content = e.child(top ? 1 : 0);
        engine::Element* strip = e.child(top ? 0 : 1);
        EXPECT_EQ(content->name(), "screen_content");
        EXPECT_EQ(strip->name(), "ad_placement");
        EXPECT_EQ(screen->adPlacement, strip);
        // The original children move into the wrapper together and keep their order, since the
        // drawing and layout of a screen depend on it.
        ASSERT_EQ(content->childCount(), 2u);
        EXPECT_EQ(content->child(0)->name(), "board") << "order kept";
        EXPECT_EQ(content->child(1)->name(), "wheel");
        const float banner = AdsController::Instance()->BannerHeightInPixels() * (1920.0f / 960.0f);
        EXPECT_FLOAT_EQ(strip->GetComponent<engine::LayoutElement>()->preferredHeight(), banner);
        // The two preferred heights add up to the full 1920 units, for example 100 for the strip
        // and 1820 for the content, so neither overlaps the other nor leaves a gap.
        EXPECT_FLOAT_EQ(content->GetComponent<engine::LayoutElement>()->preferredHeight(), 1920.0f - banner);
        EXPECT_EQ(strip->GetComponent<engine::Image>()->color(), engine::Color(0.2f, 0.3f, 0.4f, 1));
        EXPECT_NE(e.GetComponent<engine::VerticalLayoutGroup>(), nullptr);
    }
}

}  // namespace
}  // namespace Lexilink
