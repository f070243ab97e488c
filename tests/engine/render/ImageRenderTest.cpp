// Offscreen renders of images: tint, picture orientation, fills, slicing, opacity, rotation,
// clipping, drawing order and a missing picture.
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/core/Log.h"
#include "engine/render/PictureLibrary.h"
#include "engine/render/ProceduralPictures.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mesh.h"
#include "engine/ui/RectMask.h"

namespace engine::testing {
namespace {

using RenderImage = RenderFixture;

// Builds small scenes with the fixture's Build, renders them offscreen and compares single pixels
// read with At. Positions given to Box and At are canvas units with y growing upwards from the
// lower left, while row 0 of a Picture is its top row, so the red quarter of this picture is found
// at (100, 300) in a 400-unit box. Tests that change an element after Build keep a pointer to it
// and call Redraw before probing again. RenderFill runs one such scene over a table of fill
// settings, and the last tests also go through the shared PictureLibrary.
std::shared_ptr<Picture> Quadrants() {
    // Top-left red, top-right green, bottom-left blue, bottom-right white.
    auto p = std::make_shared<Picture>(2, 2, "quadrants");
    p->Set(0, 0, kRed);
    p->Set(1, 0, kGreen);
    p->Set(0, 1, kBlue);
    p->Set(1, 1, kWhite);
    return p;
}

// With no picture given, none is set and the image is a flat rectangle of its colour. The returned
// reference lets a test go on to set type, slicing or aspect, or keep the address for changes
// after Build.
Image& AddImage(Element& e, Color color, std::shared_ptr<const Picture> picture = nullptr) {
    Image& image = e.AddComponent<Image>();
    image.SetColor(color);
    if (picture) image.SetPicture(std::move(picture));
    return image;
}

TEST_F(RenderImage, PlainImageIsItsColourAndNothingElse) {
    // The box covers 200 to 600 both ways, so the black probes lie 50 units left of it and 50
    // above it.
    Build([](Element& root) { AddImage(Box(root, "Red", 200, 200, 400, 400), Color(1, 0, 0)); });
    EXPECT_EQ(At(400, 400), kRed);
    EXPECT_EQ(At(150, 400), kBlack);
    EXPECT_EQ(At(400, 650), kBlack);
}

TEST_F(RenderImage, TintMultipliesThePicture) {
    Build([](Element& root) {
        AddImage(Box(root, "Tinted", 0, 0, 400, 400), Color(0.5f, 1, 0), Quadrants());
    });
    // Half of 255 is 127.5, which has no exact byte, so these probes use Near and not equality.
    EXPECT_TRUE(Near(At(100, 300), {128, 0, 0, 255})) << At(100, 300);   // red × (0.5, 1, 0)
    EXPECT_TRUE(Near(At(300, 300), {0, 255, 0, 255})) << At(300, 300);   // green
    EXPECT_TRUE(Near(At(100, 100), {0, 0, 0, 255})) << At(100, 100);     // blue × 0
    EXPECT_TRUE(Near(At(300, 100), {128, 255, 0, 255})) << At(300, 100); // white
}

TEST_F(RenderImage, AnOpaquePictureCoversWhatIsBehindAndStillFadesWhenTranslucent) {
    const auto quadrants = Quadrants();
    // Makes sure that the first probe below really covers the opaque case.
    ASSERT_TRUE(quadrants->opaque());
    Image* front = nullptr;
    Build([&](Element& root) {
        AddImage(Box(root, "Behind", 0, 0, 400, 400), Color(1, 0, 0));
        front = &AddImage(Box(root, "Front", 0, 0, 400, 400), Color::White(), quadrants);
    });
    EXPECT_TRUE(Near(At(300, 300), {0, 255, 0, 255})) << At(300, 300);
    // The picture stays opaque and the tint alone brings the transparency: half green over red
    // gives about 128 of each. An opaque picture must therefore still blend when its tint is
    // translucent.
    front->SetColor(Color(1, 1, 1, 0.5f));
    Redraw();
    EXPECT_TRUE(Near(At(300, 300), {128, 128, 0, 255}, 4)) << "green half over red: " << At(300, 300);
    front->SetColor(Color::White());
    Redraw();
    EXPECT_TRUE(Near(At(300, 300), {0, 255, 0, 255})) << At(300, 300);

    // The answer of opaque() must follow later writes to the pixels, so one pixel with alpha 0 is
    // enough to change it.
    quadrants->Set(1, 0, {0, 255, 0, 0});  // the green quarter turns transparent
    EXPECT_FALSE(quadrants->opaque());
}

TEST_F(RenderImage, PictureTopLeftIsDrawnTopLeft) {
    Build([](Element& root) { AddImage(Box(root, "Q", 0, 0, 400, 400), Color::White(), Quadrants()); });
    EXPECT_EQ(At(100, 300), kRed);
    EXPECT_EQ(At(300, 300), kGreen);
    EXPECT_EQ(At(100, 100), kBlue);
    EXPECT_EQ(At(300, 100), kWhite);
}

TEST_F(RenderImage, PreserveAspectFitsThePictureAtThePivot) {
    Build([](Element& root) {
        auto wide = std::make_shared<Picture>(4, 2, "wide");
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 4; ++x) wide->Set(x, y, kWhite);
        // A 4 × 2 picture fits a 400-unit square at 100 units a pixel. The 200 units left over in
        // height are shared above and below, so the picture covers y 100 to 300 and the probes at
        // 350 and 50 miss it.
        AddImage(Box(root, "Wide", 0, 0, 400, 400), Color::White(), wide).SetPreserveAspect(true);
    });
    EXPECT_EQ(At(200, 200), kWhite);
    EXPECT_EQ(At(200, 350), kBlack);  // the 400 × 200 picture sits in the middle band
    EXPECT_EQ(At(200, 50), kBlack);
}

TEST_F(RenderImage, OpacityGroupsFadeTheirSubtree) {
    Element* child = nullptr;
    CanvasGroup* group = nullptr;
    Build([&](Element& root) {
        Element& parent = Box(root, "Group", 0, 0, 1080, 1920);
        group = &parent.AddComponent<CanvasGroup>();
        group->SetAlpha(0.5f);
        child = &Box(parent, "White", 100, 100, 400, 400);
        AddImage(*child, Color::White());
        // The position counts from the parent's corner, so this box covers 100 to 200 on the
        // canvas and the probe at (150, 150) sees both whites.
        Element& inner = Box(*child, "Inner", 0, 0, 100, 100);
        inner.AddComponent<CanvasGroup>().SetAlpha(0.5f);
        AddImage(inner, Color::White());
    });
    EXPECT_TRUE(Near(At(300, 300), {128, 128, 128, 255})) << At(300, 300);
    // Nested groups multiply, and the faded child draws over its faded parent.
    const Rgba8 inner = At(150, 150);
    // If the inner group ignored the outer one, its alpha would be 0.5 and the result about 192.
    EXPECT_TRUE(Near(inner, {160, 160, 160, 255}, 4)) << inner;  // 128 + (255 − 128) × 0.25
    group->SetAlpha(0);
    Redraw();
    EXPECT_EQ(At(300, 300), kBlack);
}

TEST_F(RenderImage, InactiveElementsAndTheirChildrenAreNotDrawn) {
    Element* parent = nullptr;
    Build([&](Element& root) {
        parent = &Box(root, "Parent", 0, 0, 400, 400);
        AddImage(Box(*parent, "Child", 0, 0, 400, 400), Color(0, 1, 0));
    });
    EXPECT_EQ(At(200, 200), kGreen);
    // The parent has no image of its own; what disappears is the child, which itself stays active.
    parent->SetActive(false);
    Redraw();
    EXPECT_EQ(At(200, 200), kBlack);
}

TEST_F(RenderImage, LaterSiblingsAndChildrenDrawOnTop) {
    Build([](Element& root) {
        Element& a = Box(root, "A", 0, 0, 400, 400);
        AddImage(a, Color(1, 0, 0));
        AddImage(Box(a, "AChild", 0, 0, 100, 100), Color(0, 1, 0));
        // B covers 200 to 600 and overlaps A from 200 to 400. The probe at (300, 300) lies in both
        // and must show B, the later sibling.
        AddImage(Box(root, "B", 200, 200, 400, 400), Color(0, 0, 1));
    });
    EXPECT_EQ(At(50, 50), kGreen);
    EXPECT_EQ(At(100, 300), kRed);
    EXPECT_EQ(At(300, 300), kBlue);
}

TEST_F(RenderImage, RotatedQuadCornersMoveWithTheRotation) {
    Build([](Element& root) {
        // A 600 × 100 bar centred at (540, 960), turned 90° counter-clockwise: now tall.
        Element& bar = Box(root, "Bar", 240, 910, 600, 100);
        // Turned around its centre, the bar covers x 490 to 590 and y 660 to 1260. The probes 280
        // above and below the centre are inside it now, and the one 150 to the right was inside it
        // before the turn.
        bar.SetLocalRotationZ(90);
        AddImage(bar, Color(1, 0, 0));
        // A 300 × 300 square turned 45°: a diamond whose tips reach 212 from its centre.
        Element& diamond = Box(root, "Diamond", 390, 240, 300, 300);
        // Half the diagonal of a 300-unit square is 212, so probes 200 from the centre are just
        // inside the tips. The old corner probe, 140 both ways, is outside because 140 + 140
        // exceeds 212.
        diamond.SetLocalRotationZ(45);
        AddImage(diamond, Color(0, 1, 0));
    });
    EXPECT_EQ(At(540, 960 + 280), kRed);
    EXPECT_EQ(At(540, 960 - 280), kRed);
    EXPECT_EQ(At(540 + 150, 960), kBlack);
    EXPECT_EQ(At(540 + 200, 390), kGreen);   // right tip
    EXPECT_EQ(At(540, 390 + 200), kGreen);   // top tip
    EXPECT_EQ(At(540 + 140, 390 + 140), kBlack);  // where the unrotated corner was
}

TEST_F(RenderImage, ScaleGrowsAroundThePivot) {
    Build([](Element& root) {
        Element& e = Box(root, "Scaled", 440, 860, 200, 200);
        // The half width grows from 100 to 200 around the centre at (540, 960), so 180 to the
        // right is covered and 220 is not.
        e.SetLocalScale(2.0f);
        AddImage(e, Color(0, 0, 1));
    });
    EXPECT_EQ(At(540 + 180, 960), kBlue);
    EXPECT_EQ(At(540 + 220, 960), kBlack);
}

struct FillCase {
    const char* name;
    Image::FillMethod method;
    Image::Origin origin;
    bool clockwise;
    float amount;
    // Probes at the four quadrant centres: top-left, top-right, bottom-left, bottom-right.
    bool tl, tr, bl, br;
};

// GoogleTest prints a failing case through this operator; without it the message would show the
// struct's raw bytes.
std::ostream& operator<<(std::ostream& os, const FillCase& c) { return os << c.name; }

// RenderFixture is already a test class, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class RenderFill : public RenderFixture, public ::testing::WithParamInterface<FillCase> {};

TEST_P(RenderFill, FillsTheExpectedPart) {
    const FillCase& c = GetParam();
    Build([&](Element& root) {
        Image& image = AddImage(Box(root, "Fill", 0, 0, 800, 800), Color::White());
        image.SetType(Image::Type::Filled);
        image.SetFillMethod(c.method);
        image.SetFillOrigin(c.origin);
        image.SetFillClockwise(c.clockwise);
        image.SetFillAmount(c.amount);
    });
    // Comparing the two booleans catches both a quarter that should be filled and isn't and one
    // that is filled by mistake. The probes sit 200 units from the middle lines, where the half
    // and quarter fills end.
    EXPECT_EQ(At(200, 600) == kWhite, c.tl) << "top-left";
    EXPECT_EQ(At(600, 600) == kWhite, c.tr) << "top-right";
    EXPECT_EQ(At(200, 200) == kWhite, c.bl) << "bottom-left";
    EXPECT_EQ(At(600, 200) == kWhite, c.br) << "bottom-right";
}

// A radial fill sweeps from its origin side. Clockwise from the left, three quarters pass
// top-left, top-right and bottom-right and leave bottom-left empty; clockwise from the bottom,
// half covers bottom-left and then top-left. The names end up in the test names, so they must be
// unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Fills, RenderFill,
    ::testing::Values(
        FillCase{"HorizontalLeftHalf", Image::FillMethod::Horizontal, Image::Origin::Left, true, 0.5f, true, false, true, false},
        FillCase{"HorizontalRightHalf", Image::FillMethod::Horizontal, Image::Origin::Right, true, 0.5f, false, true, false, true},
        FillCase{"VerticalBottomHalf", Image::FillMethod::Vertical, Image::Origin::Bottom, true, 0.5f, false, false, true, true},
        FillCase{"VerticalTopHalf", Image::FillMethod::Vertical, Image::Origin::Top, true, 0.5f, true, true, false, false},
        FillCase{"RadialTopClockwiseQuarter", Image::FillMethod::Radial360, Image::Origin::Top, true, 0.25f, false, true, false, false},
        FillCase{"RadialTopCounterQuarter", Image::FillMethod::Radial360, Image::Origin::Top, false, 0.25f, true, false, false, false},
        FillCase{"RadialBottomClockwiseHalf", Image::FillMethod::Radial360, Image::Origin::Bottom, true, 0.5f, true, false, true, false},
        FillCase{"RadialLeftClockwiseThreeQuarters", Image::FillMethod::Radial360, Image::Origin::Left, true, 0.75f, true, true, false, true},
        FillCase{"RadialFull", Image::FillMethod::Radial360, Image::Origin::Bottom, true, 1.0f, true, true, true, true},
        FillCase{"Empty", Image::FillMethod::Radial360, Image::Origin::Bottom, true, 0.0f, false, false, false, false}),
    [](const ::testing::TestParamInfo<FillCase>& info) { return std::string(info.param.name); });

TEST_F(RenderImage, SlicedKeepsItsCornersAndStretchesItsMiddle) {
    Build([](Element& root) {
        // 12 × 12: a 4-pixel red frame around a blue middle.
        auto frame = std::make_shared<Picture>(12, 12, "frame");
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 12; ++x) frame->Set(x, y, (x < 4 || y < 4 || x >= 8 || y >= 8) ? kRed : kBlue);
        // The border must match the width of the red frame, or part of the frame would be
        // stretched along with the middle.
        frame->SetBorder({4, 4, 4, 4});
        Image& image = AddImage(Box(root, "Panel", 0, 0, 800, 400), Color::White(), frame);
        image.SetType(Image::Type::Sliced);
        image.SetPixelsPerUnitMultiplier(0.1f);  // 4-pixel borders become 40 canvas units
    });
    EXPECT_EQ(At(10, 10), kRed);
    EXPECT_EQ(At(400, 390), kRed);
    EXPECT_EQ(At(400, 200), kBlue);
    // Without slicing, the left third of the picture would cover x 0 to 267 and this probe would
    // be red.
    EXPECT_EQ(At(60, 200), kBlue);  // just inside the left border: not stretched red
}

TEST_F(RenderImage, RectMaskClipsChildrenToItsRectangle) {
    Build([](Element& root) {
        Element& mask = Box(root, "Mask", 0, 0, 400, 400);
        mask.AddComponent<RectMask>();
        // The child is twice as wide as its mask, so the probe at x 500 lies inside the child and
        // turns black through the clip alone.
        AddImage(Box(mask, "Wide", 0, 0, 800, 200), Color(1, 0, 0));
    });
    EXPECT_EQ(At(300, 100), kRed);
    EXPECT_EQ(At(500, 100), kBlack);
}

TEST_F(RenderImage, MeshDrawsItsTrianglesWithVertexColours) {
    Build([](Element& root) {
        Mesh& mesh = Box(root, "Mesh", 0, 0, 1080, 1920).AddComponent<Mesh>();
        // A green right triangle over the lower-left quarter of its element.
        const Color g(0, 1, 0);
        // Vertices count from the element's centre, so (-540, -960) is its lower-left corner and
        // the triangle spans (0, 0), (540, 0) and (0, 960) on the canvas. The trailing index 7
        // names no vertex and completes no triangle; the triangle before it must still be drawn.
        mesh.SetGeometry({{{-540, -960}, g, {}}, {{0, -960}, g, {}}, {{-540, 0}, g, {}}}, {0, 1, 2, 7});
    });
    EXPECT_EQ(At(100, 100), kGreen);
    // At x 450 the slanted edge is at 960 × (1 - 450 / 540) = 160, so y 450 is well above it.
    EXPECT_EQ(At(450, 450), kBlack);  // beyond the hypotenuse
}

TEST_F(RenderImage, MissingPictureWarnsOnceAndDrawsNothing) {
    // The library is shared between tests, so it is emptied first to keep earlier lookups from
    // affecting the count of warnings.
    PictureLibrary::Shared().Clear();
    LogCapture log;
    Image* image = nullptr;
    Build([&](Element& root) {
        image = &AddImage(Box(root, "Missing", 0, 0, 400, 400), Color::White());
        image->SetPicture("Backgrounds/NoSuchFolder/NoSuchPicture");
    });
    // Lets more time pass after the first draw, so a warning repeated with later frames would push
    // the count above one.
    engine.Advance(0.1);
    EXPECT_TRUE(image->pictureMissing());
    EXPECT_EQ(At(200, 200), kBlack);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains("Backgrounds/NoSuchFolder/NoSuchPicture", LogLevel::Warning));
}

TEST_F(RenderImage, GeneratedPicturesAreFoundByPath) {
    // The pictures must be registered before Build, because the builder asks for one by path and
    // checks at once that it was found.
    ProceduralPictures::RegisterStandard(PictureLibrary::Shared());
    Build([](Element& root) {
        Image& image = AddImage(Box(root, "Disc", 0, 0, 400, 400), Color(0, 0, 1));
        image.SetPicture("Generated/Circle");
        // A failed ASSERT here returns from the builder lambda only; the probes after Build still
        // run.
        ASSERT_NE(image.picture(), nullptr);
    });
    EXPECT_EQ(At(200, 200), kBlue);
    // The point is about 269 from the centre at (200, 200), beyond the disc's radius of 200.
    EXPECT_EQ(At(10, 10), kBlack);  // outside the disc, inside the rectangle
}

}  // namespace
}  // namespace engine::testing
