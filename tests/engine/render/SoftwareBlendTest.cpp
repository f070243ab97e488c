// The offscreen renderer's own blending must leave exactly the pixels SDL draws: each case is
// drawn with it and again by SDL alone, over a busy background, and compared byte for byte.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/SdlRenderer.h"

namespace engine {
namespace {

constexpr int kWidth = 120, kHeight = 90;

// A translucent picture with every alpha and colour value somewhere in it.
std::shared_ptr<const Picture> Gradient(int w, int h, bool opaque) {
    auto p = std::make_shared<Picture>(w, h, opaque ? "opaque gradient" : "gradient");
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            p->Set(x, y, {static_cast<std::uint8_t>(x * 37 + y * 11), static_cast<std::uint8_t>(x * 5 + y * 29),
                          static_cast<std::uint8_t>(x * y * 3 + 17), static_cast<std::uint8_t>(opaque ? 255 : (x * 13 + y * 7) % 256)});
    return p;
}

void Quad(DrawList& list, const std::shared_ptr<const Picture>& picture, float x0, float y0, float x1, float y1, Rgba8 color,
          float u0 = 0, float v0 = 0, float u1 = 1, float v1 = 1) {
    const DrawVertex corners[4] = {{x0, y0, color, u0, v0}, {x1, y0, color, u1, v0}, {x1, y1, color, u1, v1}, {x0, y1, color, u0, v1}};
    list.AddQuad(picture, corners);
}

struct Case {
    const char* name;
    void (*draw)(DrawList& list, const std::shared_ptr<const Picture>& translucent, const std::shared_ptr<const Picture>& opaque);
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

const Rgba8 kFaded{255, 255, 255, 131}, kTinted{200, 90, 240, 255}, kTintedFaded{77, 250, 160, 60};

const Case kCases[] = {
    {"translucent fills", [](DrawList& l, auto&, auto&) {
         Quad(l, nullptr, 5, 5, 100, 70, {30, 200, 90, 77});
         Quad(l, nullptr, -20, 40, 60, 130, {255, 255, 255, 1});
         Quad(l, nullptr, 30, 10, 90, 80, {250, 20, 10, 255});
     }},
    {"faded, tinted and both, at the picture's size", [](DrawList& l, auto& t, auto& o) {
         Quad(l, t, 3, 4, 43, 34, kFaded);
         Quad(l, t, 50, 4, 90, 34, kTinted);
         Quad(l, o, 20, 40, 60, 70, kTintedFaded);
         Quad(l, o, 70, 40, 110, 70, kTinted);  // an opaque picture tinted is copied without blending
     }},
    {"the slices of a panel, stretched", [](DrawList& l, auto& t, auto& o) {
         Quad(l, t, 10, 10, 20, 20, kFaded, 0, 0, 0.25f, 1.0f / 3);
         Quad(l, t, 20, 10, 87, 20, kFaded, 0.25f, 0, 0.75f, 1.0f / 3);
         Quad(l, t, 10, 20, 20, 71, kTintedFaded, 0, 1.0f / 3, 0.25f, 2.0f / 3);
         Quad(l, t, 20, 20, 87, 71, {255, 255, 255, 255}, 0.25f, 1.0f / 3, 0.75f, 2.0f / 3);
         Quad(l, o, 88, 10, 118, 80, {255, 255, 255, 255}, 0.5f, 0, 1, 1);  // opaque: copied without blending
     }},
    {"stretched across the screen's edges", [](DrawList& l, auto& t, auto& o) {
         Quad(l, t, -30, -12, 70, 50, kFaded);
         Quad(l, o, 60, 40, 170, 130, kTinted);
         Quad(l, t, 90, -40, 150, 20, {255, 255, 255, 255}, 0.1f, 0.2f, 0.9f, 0.8f);
     }},
    {"clipped", [](DrawList& l, auto& t, auto& o) {
         l.PushClip({15, 12, 70, 50});
         Quad(l, nullptr, 0, 0, 120, 90, {10, 10, 200, 140});
         Quad(l, t, 5, 5, 45, 35, kTintedFaded);     // cut by the clip at the picture's size
         Quad(l, o, 40, 30, 111, 77, kFaded);        // stretched, cut by the clip, on the screen
         Quad(l, t, 60, 50, 150, 120, kTinted);      // stretched, cut by the clip and the screen
         Quad(l, t, 20, 20, 50, 40, {255, 255, 255, 255}, 0, 0, 0.5f, 0.5f);  // a stretched part inside the clip
         l.PopClip();
     }},
};

class SoftwareBlendTest : public ::testing::TestWithParam<Case> {};

TEST_P(SoftwareBlendTest, DrawsWhatSdlDraws) {
    auto renderer = SdlRenderer::CreateOffscreen(kWidth, kHeight);
    ASSERT_NE(renderer, nullptr);
    auto translucent = Gradient(40, 30, false), opaque = Gradient(40, 30, true);
    auto background = Gradient(kWidth, kHeight, true);
    DrawList list;
    Quad(list, background, 0, 0, kWidth, kHeight, {255, 255, 255, 255});
    GetParam().draw(list, translucent, opaque);

    auto own = renderer->Capture(list, Color(0.1f, 0.2f, 0.3f, 1));
    renderer->SetOwnBlending(false);
    auto sdl = renderer->Capture(list, Color(0.1f, 0.2f, 0.3f, 1));
    ASSERT_TRUE(own && sdl);
    int differing = 0, firstX = -1, firstY = -1;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (std::memcmp(&own->pixels()[(y * kWidth + x) * 4], &sdl->pixels()[(y * kWidth + x) * 4], 4) != 0 && differing++ == 0)
                firstX = x, firstY = y;
    EXPECT_EQ(differing, 0) << "first at " << firstX << "," << firstY;
    // The case drew something over the background, so the comparison saw the blends at work.
    renderer->SetOwnBlending(true);
    DrawList backgroundOnly;
    Quad(backgroundOnly, background, 0, 0, kWidth, kHeight, {255, 255, 255, 255});
    auto plain = renderer->Capture(backgroundOnly, Color(0.1f, 0.2f, 0.3f, 1));
    EXPECT_NE(std::memcmp(plain->pixels().data(), own->pixels().data(), own->pixels().size()), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, SoftwareBlendTest, ::testing::ValuesIn(kCases), [](const auto& info) {
    std::string name;
    for (const char* c = info.param.name; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
    return name;
});

}  // namespace
}  // namespace engine
