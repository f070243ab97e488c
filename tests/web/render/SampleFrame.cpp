/*
 * Builds a fixed test scene as a draw list, with its pictures computed in code so that no asset is
 * loaded. BuildSampleFrame first makes the pictures and stores them in the frame, then adds
 * commands from back to front through helpers that turn shapes into quads or indexed triangles.
 * The order of the calls is part of the picture, because translucent pieces blend with what lies
 * below. Positions mostly scale with the width, in units of 1/540 of it, while some vertical ones
 * are fractions of the height.
 */
#include "tests/web/render/SampleFrame.h"

#include <algorithm>
#include <cmath>

#include "engine/render/ProceduralPictures.h"

namespace engine::sample {

namespace {

constexpr Rgba8 kWhite{255, 255, 255, 255};

// Clamped first because casting a float outside the target's range is undefined; the fraction is
// dropped.
std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 255.0f)); }

// An opaque picture with detail everywhere: smooth gradients crossed by fine stripes, so any
// stretch or filter shows.
std::shared_ptr<Picture> Photo(int w, int h) {
    auto p = std::make_shared<Picture>(w, h, "sample photo");
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float fx = static_cast<float>(x) / w, fy = static_cast<float>(y) / h;
            // Integer division makes cells 3 pixels wide and 5 high that alternate like a
            // chessboard. Red and blue move in opposite directions: pixel (0, 0) gets red 40 - 18
            // = 22 and blue 200 + 18 = 218.
            const float stripe = ((x / 3 + y / 5) % 2) ? 18.0f : -18.0f;
            p->Set(x, y, {Byte(40 + 180 * fx + stripe), Byte(60 + 150 * fy), Byte(200 - 120 * fx * fy - stripe), 255});
        }
    return p;
}

// White glyph-like shapes on transparent with soft edges, as the font library draws captions.
std::shared_ptr<Picture> Glyphs(int w, int h) {
    auto p = std::make_shared<Picture>(w, h, "sample caption");
    const float r = h * 0.32f;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The shape repeats every 0.9 of the height, and `cx` and `cy` are measured from the
            // middle of each cell.
            const float cx = std::fmod(static_cast<float>(x), h * 0.9f) - h * 0.45f, cy = y - h * 0.5f;
            // Distance to the edge of a stroke, negative inside it: the ring covers radii from
            // 0.24 to 0.40 of the height.
            const float ring = std::fabs(std::sqrt(cx * cx + cy * cy) - r) - h * 0.08f;
            const float bar = std::fabs(cx + cy * 0.3f) - h * 0.06f;
            // The smaller distance joins ring and bar into one shape. Coverage falls from 1 to 0
            // across one pixel around the edge, so a pixel exactly on it gets alpha 128.
            const float coverage = std::clamp(0.5f - std::min(ring, bar), 0.0f, 1.0f);
            p->Set(x, y, {255, 255, 255, static_cast<std::uint8_t>(coverage * 255.0f + 0.5f)});
        }
    return p;
}

void Quad(DrawList& list, const std::shared_ptr<const Picture>& picture, float x0, float y0, float x1, float y1, Rgba8 color,
          float u0 = 0, float v0 = 0, float u1 = 1, float v1 = 1) {
    // Corners run clockwise from the top left. Passing u0 greater than u1 mirrors the picture.
    const DrawVertex corners[4] = {{x0, y0, color, u0, v0}, {x1, y0, color, u1, v0}, {x1, y1, color, u1, v1}, {x0, y1, color, u0, v1}};
    list.AddQuad(picture, corners);
}

// A sliced picture drawn over a rectangle: corners at their size, edges and middle stretched.
void Panel(DrawList& list, const std::shared_ptr<const Picture>& picture, float x0, float y0, float x1, float y1, Rgba8 color) {
    const PictureBorder b = picture->border();
    const float pw = static_cast<float>(picture->width()), ph = static_cast<float>(picture->height());
    // Borders keep their size in picture pixels whatever the rectangle's size, so the rectangle
    // should be at least as wide and high as its two borders together.
    const float xs[4] = {x0, x0 + b.left, x1 - b.right, x1}, ys[4] = {y0, y0 + b.top, y1 - b.bottom, y1};
    const float us[4] = {0, b.left / pw, 1 - b.right / pw, 1}, vs[4] = {0, b.top / ph, 1 - b.bottom / ph, 1};
    // As the game's sliced images do where the borders meet: the middle stretches the one line
    // of pixels between them.
    auto middle = [](const float* at, float pixels, float& low, float& high) {
        low = at[1];
        high = at[2];
        // Works in texture coordinates, where one pixel is 1 / pixels. With borders of 32 and 32
        // on a width of 64 both cuts fall at 0.5, and the span is widened to 0.4921875 to
        // 0.5078125.
        if (high - low >= 1.0f / pixels) return;
        const float centre = 0.5f * (low + high);
        low = centre - 0.5f / pixels;
        high = centre + 0.5f / pixels;
    };
    float uLow, uHigh, vLow, vHigh;
    middle(us, pw, uLow, uHigh);
    middle(vs, ph, vLow, vHigh);
    // Only the middle column and row take the widened span; corners and edges keep the exact
    // border cuts.
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            Quad(list, picture, xs[column], ys[row], xs[column + 1], ys[row + 1], color, column == 1 ? uLow : us[column],
                 row == 1 ? vLow : vs[row], column == 1 ? uHigh : us[column + 1], row == 1 ? vHigh : vs[row + 1]);
}

// A picture turned by `degrees` about its centre.
void Turned(DrawList& list, const std::shared_ptr<const Picture>& picture, float cx, float cy, float half, float degrees,
            Rgba8 color) {
    // Sine and cosine already carry the half side, so each corner is a plain sum. At 0 degrees
    // this is the upright square, and since y grows downwards, positive degrees turn it clockwise.
    const float a = degrees * 3.14159265f / 180.0f, c = std::cos(a) * half, s = std::sin(a) * half;
    const DrawVertex corners[4] = {{cx - c + s, cy - s - c, color, 0, 0},
                                   {cx + c + s, cy + s - c, color, 1, 0},
                                   {cx + c - s, cy + s + c, color, 1, 1},
                                   {cx - c - s, cy - s + c, color, 0, 1}};
    list.AddQuad(picture, corners);
}

// An untextured disc as a fan, its rim a colour of its own: the wheel's backing.
void Disc(DrawList& list, float cx, float cy, float radius, Rgba8 centre, Rgba8 rim) {
    constexpr int kSteps = 48;
    std::vector<DrawVertex> vertices{{cx, cy, centre, 0, 0}};
    std::vector<int> indices;
    // Runs to kSteps inclusive, so the first rim point is repeated to close the circle: 50
    // vertices and 48 triangles. Rim point i sits at index i + 1 after the centre, so i = 1 gives
    // the triangle 0, 1, 2.
    for (int i = 0; i <= kSteps; ++i) {
        const float a = 6.2831853f * i / kSteps;
        vertices.push_back({cx + radius * std::cos(a), cy + radius * std::sin(a), rim, 0, 0});
        if (i > 0) indices.insert(indices.end(), {0, i, i + 1});
    }
    list.AddTriangles(nullptr, vertices.data(), vertices.size(), indices.data(), indices.size());
}

// A thick line through `points` as a triangle strip, fading along its length: the selection line.
void Line(DrawList& list, const std::vector<Vec2>& points, float thickness, Rgba8 color) {
    // Needs at least two points: the last one takes its direction from the one before, and the
    // fade divides by the count less one.
    std::vector<DrawVertex> vertices;
    std::vector<int> indices;
    for (size_t i = 0; i < points.size(); ++i) {
        const Vec2 along = i + 1 < points.size() ? points[i + 1] - points[i] : points[i] - points[i - 1];
        // The floor avoids a division by zero when two neighbouring points coincide; the normal is
        // then zero and the band pinches to nothing there.
        const float length = std::max(along.Length(), 1e-3f);
        const Vec2 normal{-along.y / length * thickness * 0.5f, along.x / length * thickness * 0.5f};
        Rgba8 c = color;
        // Opacity rises from three tenths at the first point to full at the last; with alpha 230
        // and four points, the second gets about 122.
        c.a = static_cast<std::uint8_t>(color.a * (0.3f + 0.7f * i / (points.size() - 1)));
        vertices.push_back({points[i].x + normal.x, points[i].y + normal.y, c, 0, 0});
        vertices.push_back({points[i].x - normal.x, points[i].y - normal.y, c, 0, 0});
        if (i > 0) {
            // Each point adds two vertices, one on either side, so `k` is the first of point i.
            // For i = 1 the triangles are 0, 1, 2 and 1, 3, 2.
            const int k = static_cast<int>(i) * 2;
            indices.insert(indices.end(), {k - 2, k - 1, k, k - 1, k + 1, k});
        }
    }
    list.AddTriangles(nullptr, vertices.data(), vertices.size(), indices.data(), indices.size());
}

}  // namespace

// The opaque background covers the whole screen, so this colour should not be visible in a
// finished drawing.
Color SampleClearColor() { return {0.05f, 0.08f, 0.12f, 1.0f}; }

void BuildSampleFrame(SampleFrame& frame, int width, int height) {
    frame.list.Clear();
    frame.pictures.clear();
    const float s = static_cast<float>(width) / 540.0f, w = static_cast<float>(width), h = static_cast<float>(height);
    // The frame and the caller share one picture, so the pixels outlive this function for as long
    // as the frame holds them.
    auto keep = [&frame](std::shared_ptr<Picture> p) {
        frame.pictures.push_back(p);
        return std::shared_ptr<const Picture>(std::move(p));
    };
    const auto background = keep(Photo(270, 480));
    const auto photo = keep(Photo(96, 64));
    const auto panel = keep(ProceduralPictures::RoundedRect(64, 64, 20));
    const auto shadow = keep(ProceduralPictures::SoftShadow(96, 96, 24, 16));
    const auto circle = keep(ProceduralPictures::Circle(128));
    const auto ring = keep(ProceduralPictures::Ring(128, 10));
    // Made at the screen's scale, unlike the other pictures, so the first caption below is drawn
    // at its own size.
    const auto caption = keep(Glyphs(static_cast<int>(180 * s), static_cast<int>(36 * s)));
    const auto fade = keep(ProceduralPictures::VerticalGradient(4, 64, Color{1, 1, 1, 1}, Color{1, 1, 1, 0}));
    DrawList& l = frame.list;

    Quad(l, background, 0, 0, w, h, kWhite);                              // stretched to the screen
    Quad(l, photo, 20 * s, 20 * s, 20 * s + 96, 20 * s + 64, kWhite);     // at its size
    Quad(l, photo, 140 * s, 20 * s, 140 * s + 64, 20 * s + 43, kWhite);   // shrunk
    Quad(l, photo, 230 * s, 20 * s, 230 * s + 96, 20 * s + 64, {255, 255, 255, 140});  // faded
    Quad(l, photo, 350 * s, 20 * s, 350 * s + 96, 20 * s + 64, {255, 160, 90, 255});   // tinted
    Quad(l, photo, w - 60 * s, h - 50 * s, w + 40 * s, h + 30 * s, kWhite);            // off the screen's corner
    Quad(l, photo, 440 * s, 110 * s, 520 * s, 170 * s, kWhite, 1, 0, 0, 1);            // mirrored
    Quad(l, fade, 0, h * 0.62f, w, h, {10, 10, 30, 230});                               // a gradient over the bottom
    Panel(l, shadow, 24 * s, 124 * s, 436 * s, 404 * s, {0, 0, 0, 120});
    Panel(l, panel, 30 * s, 120 * s, 430 * s, 400 * s, {250, 245, 235, 235});
    Quad(l, caption, 60 * s, 140 * s, 60 * s + caption->width(), 140 * s + caption->height(), {40, 50, 90, 255});
    Quad(l, caption, 60 * s, 190 * s, 60 * s + caption->width() * 0.75f, 190 * s + caption->height() * 0.75f,
         {200, 40, 60, 200});
    // Rows of a list clipped by its frame.
    l.PushClip({static_cast<int>(40 * s), static_cast<int>(240 * s), static_cast<int>(380 * s), static_cast<int>(150 * s)});
    // At a width of 540 the rows start at 225, 273, 321 and 369 and are 40 high, while the clip
    // spans 240 to 390, so it cuts the first row's top and the last row's bottom.
    for (int row = 0; row < 4; ++row) {
        const float y = (225 + row * 48) * s;
        Panel(l, panel, 50 * s, y, 410 * s, y + 40 * s, row % 2 ? Rgba8{120, 200, 140, 255} : Rgba8{90, 150, 230, 200});
        Quad(l, caption, 70 * s, y + 6 * s, 70 * s + caption->width() * 0.7f, y + 6 * s + caption->height() * 0.7f, kWhite);
    }
    l.PopClip();
    // The wheel: a backing disc, letter discs turned round it, a ring, the selection line.
    const float cx = w * 0.5f, cy = h * 0.7f, radius = 150 * s;
    Disc(l, cx, cy, radius, {255, 255, 255, 90}, {255, 255, 255, 20});
    Quad(l, ring, cx - radius, cy - radius, cx + radius, cy + radius, {255, 255, 255, 200});
    for (int i = 0; i < 6; ++i) {
        // Six places 60 degrees apart. At a width of 540 the centres are 102 pixels from the
        // middle and from their neighbours, wider than the 68 of each disc.
        const float a = 6.2831853f * i / 6 + 0.3f;
        const float x = cx + std::cos(a) * radius * 0.68f, y = cy + std::sin(a) * radius * 0.68f;
        Turned(l, circle, x, y, 34 * s, 15.0f + 60.0f * i, i == 2 ? Rgba8{255, 190, 40, 255} : Rgba8{245, 245, 250, 255});
        // Turned always draws a square, so the wide caption is squeezed here.
        Turned(l, caption, x, y, 18 * s, 15.0f + 60.0f * i, {30, 30, 40, 255});
    }
    Line(l, {{cx - 90 * s, cy - 40 * s}, {cx - 10 * s, cy - 95 * s}, {cx + 80 * s, cy + 20 * s}, {cx + 30 * s, cy + 100 * s}},
         14 * s, {255, 120, 40, 230});
    // A dimmed overlay cut by a clip: a popup's backdrop over part of the screen.
    l.PushClip({0, static_cast<int>(h * 0.45f), width, static_cast<int>(h * 0.08f)});
    // Covers the whole screen and leaves the cutting to the clip, which must be popped before the
    // last fill.
    Quad(l, nullptr, 0, 0, w, h, {0, 0, 0, 128});
    l.PopClip();
    Quad(l, nullptr, 460 * s, 200 * s, 520 * s, 380 * s, {255, 40, 120, 255});  // an opaque fill
}

}  // namespace engine::sample
