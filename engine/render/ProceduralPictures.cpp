/*
 * Draws simple shapes by formula. Most are a signed distance to an edge, which EdgeCoverage turns
 * into an alpha between 0 and 1; SoftShadow uses a wider fade instead. Shape wraps such a function
 * in a Picture that fills its pixels later, so the functions capture their values by copy.
 * VerticalGradient writes its pixels at once. RegisterStandard offers ready-made sizes to the
 * library by name.
 */
#include "engine/render/ProceduralPictures.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/render/PictureLibrary.h"

namespace engine::ProceduralPictures {

namespace {

// Clamping comes first so that out-of-range input cannot wrap in the byte; 0.5 gives 127.5 and
// rounds to 128.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Signed distance from a pixel centre to a rounded rectangle centred in the picture
// (negative inside).
float RoundedRectDistance(float px, float py, float width, float height, float radius) {
    const float hx = width * 0.5f, hy = height * 0.5f;
    // The radius is capped at half the shorter side, where the ends become semicircles. For 64 ×
    // 64 and radius 16, the pixel at (0.5, 0.5) has qx = qy = 15.5 and lies about 5.9 outside the
    // edge, while (32, 0.5) gives -0.5, just inside.
    radius = std::min({radius, hx, hy});
    const float qx = std::fabs(px - hx) - (hx - radius);
    const float qy = std::fabs(py - hy) - (hy - radius);
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
}

// Every pixel `fill` at an alpha given by coverage(distance), worked out the first time the pixels
// are read: scenes make many shapes that are not on screen yet.
std::shared_ptr<Picture> Shape(int width, int height, const char* name, Color fill,
                               std::function<float(float x, float y)> coverage) {
    return std::make_shared<Picture>(width, height, name,
                                     [width, height, fill, coverage = std::move(coverage)](PixelBuffer& pixels, std::string*) {
                                         const std::uint8_t r = ToByte(fill.r), g = ToByte(fill.g), b = ToByte(fill.b);
                                         // The loop writes width × height × 4 bytes in row order
                                         // without resizing, so the buffer must already hold that
                                         // many.
                                         std::uint8_t* p = pixels.data();
                                         for (int y = 0; y < height; ++y)
                                             for (int x = 0; x < width; ++x, p += 4) {
                                                 p[0] = r;
                                                 p[1] = g;
                                                 p[2] = b;
                                                 // Sampling at pixel centres keeps shapes
                                                 // symmetrical. Colour is written even where alpha is
                                                 // 0, so only alpha varies across the picture.
                                                 p[3] = ToByte(fill.a * coverage(x + 0.5f, y + 0.5f));
                                             }
                                         return true;
                                     });
}

// One pixel of anti-aliasing across the edge.
float EdgeCoverage(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

}  // namespace

std::shared_ptr<Picture> RoundedRect(int width, int height, float radius, Color fill) {
    auto p = Shape(width, height, "Generated rounded rectangle", fill, [=](float x, float y) {
        return EdgeCoverage(RoundedRectDistance(x, y, float(width), float(height), radius));
    });
    // Capped the same way as in RoundedRectDistance, so the border matches the corners actually
    // drawn.
    const float r = std::min({radius, width * 0.5f, height * 0.5f});
    p->SetBorder({r, r, r, r});
    return p;
}

std::shared_ptr<Picture> RoundedOutline(int width, int height, float radius, float thickness) {
    auto p = Shape(width, height, "Generated rounded outline", Color::White(), [=](float x, float y) {
        const float d = RoundedRectDistance(x, y, float(width), float(height), radius);
        // The smaller coverage keeps only the band from the edge to `thickness` inside it. With
        // thickness 4, d = -2 gives 1 from both, while d = -6 gives 0 from the second.
        return std::min(EdgeCoverage(d), EdgeCoverage(-d - thickness));
    });
    // A stroke thicker than the radius widens the border, so radius 2 with thickness 4 gives 4.
    const float r = std::max(std::min({radius, width * 0.5f, height * 0.5f}), thickness);
    p->SetBorder({r, r, r, r});
    return p;
}

std::shared_ptr<Picture> Circle(int diameter, Color fill) {
    const float r = diameter * 0.5f;
    return Shape(diameter, diameter, "Generated circle", fill, [=](float x, float y) {
        // The centre at (r, r) works for odd and even diameters alike, because x and y are already
        // pixel centres.
        return EdgeCoverage(std::hypot(x - r, y - r) - r);
    });
}

std::shared_ptr<Picture> Ring(int diameter, float thickness) {
    const float r = diameter * 0.5f;
    return Shape(diameter, diameter, "Generated ring", Color::White(), [=](float x, float y) {
        const float d = std::hypot(x - r, y - r) - r;
        // The same band as in RoundedOutline, growing inwards, so thickness leaves the outer
        // diameter unchanged.
        return std::min(EdgeCoverage(d), EdgeCoverage(-d - thickness));
    });
}

std::shared_ptr<Picture> SoftShadow(int width, int height, float radius, float blur) {
    // At least 1, because the fade divides by it.
    blur = std::max(blur, 1.0f);
    auto p = Shape(width, height, "Generated soft shadow", Color::Black(), [=](float x, float y) {
        // The solid shape sits `blur` pixels inside the picture; the fade runs out to the edge.
        const float d = RoundedRectDistance(x, y, float(width), float(height), radius + blur) + blur;
        // With blur 16, the picture's edge has d = 16 and t = 0; 8 pixels in, t is 0.5 and so is
        // the result; from 16 pixels in, t stays 1.
        const float t = std::clamp(1.0f - d / blur, 0.0f, 1.0f);
        return t * t * (3.0f - 2.0f * t);  // smoothstep
    });
    const float b = std::min({radius + blur * 2, width * 0.5f, height * 0.5f});
    p->SetBorder({b, b, b, b});
    return p;
}

std::shared_ptr<Picture> VerticalGradient(int width, int height, Color top, Color bottom) {
    auto picture = std::make_shared<Picture>(width, height, "Generated gradient");
    for (int y = 0; y < height; ++y) {
        // Dividing by height - 1 makes the last row exactly `bottom`; a single row would divide by
        // zero, so it takes `top`.
        const float t = height > 1 ? float(y) / float(height - 1) : 0.0f;
        const Color c = Color::Lerp(top, bottom, t);
        for (int x = 0; x < width; ++x) picture->Set(x, y, {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)});
    }
    return picture;
}

void RegisterStandard(PictureLibrary& library) {
    // With radius 0 even the corner pixels lie 0.5 inside the edge, so all have full coverage.
    library.RegisterGenerator("Generated/White", [] { return RoundedRect(4, 4, 0); });
    library.RegisterGenerator("Generated/RoundedSquare", [] { return RoundedRect(64, 64, 16); });
    library.RegisterGenerator("Generated/Pill", [] { return RoundedRect(128, 64, 32); });
    library.RegisterGenerator("Generated/RoundedOutline", [] { return RoundedOutline(64, 64, 16, 4); });
    library.RegisterGenerator("Generated/Circle", [] { return Circle(256); });
    library.RegisterGenerator("Generated/Ring", [] { return Ring(256, 10); });
    library.RegisterGenerator("Generated/Shadow", [] { return SoftShadow(96, 96, 16, 16); });
    // Both ends are white and only alpha falls, so the fade does not darken on the way.
    library.RegisterGenerator("Generated/GradientFade", [] {
        return VerticalGradient(4, 128, Color::White(), Color(1, 1, 1, 0));
    });
}

}  // namespace engine::ProceduralPictures
