/*
 * Turns a picture, or a plain tinted rectangle when there is none, into draw geometry. Setters
 * normalise and store a value, and touch the element only if it changed. Populate then reads that
 * state: DrawnRect picks the rectangle, and the image type decides between one rectangle, a grid
 * of nine, a cropped rectangle or a triangle fan. A null picture still draws in the tint, whereas
 * missing_, set by a failed load, suppresses drawing altogether.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/render/PictureLibrary.h"

namespace engine {

void Image::Changed() {
    // Settings may be changed before the image is attached, when there is no element to touch.
    if (attached()) element().Touch();
}

void Image::SetPicture(const std::string& resourcePath) {
    // A path that already failed counts as settled too, so setting it again does not repeat the
    // load.
    if (resourcePath == picturePath_ && (picture_ || missing_ || resourcePath.empty())) return;
    picturePath_ = resourcePath;
    picture_ = resourcePath.empty() ? nullptr : PictureLibrary::Shared().Load(resourcePath);
    missing_ = !resourcePath.empty() && !picture_;
    Changed();
}

void Image::SetPicture(std::shared_ptr<const Picture> picture) {
    // After a failed load picture_ is already null, so passing null must still get through here to
    // clear missing_ and bring back the plain rectangle.
    if (picture == picture_ && !missing_) return;
    picture_ = std::move(picture);
    // Using the name as the path lets a later SetPicture with that same string return early.
    picturePath_ = picture_ ? picture_->name() : std::string();
    missing_ = false;
    Changed();
}

void Image::SetType(Type type) {
    if (type == type_) return;
    type_ = type;
    Changed();
}

void Image::SetPreserveAspect(bool value) {
    if (value == preserveAspect_) return;
    preserveAspect_ = value;
    Changed();
}

void Image::SetPixelsPerUnitMultiplier(float value) {
    // The floor keeps zero and negative values away from the divisions in PopulateSliced. It comes
    // before the comparison, so setting 0 twice reports one change at most.
    value = std::max(value, 0.01f);
    if (value == pixelsPerUnitMultiplier_) return;
    pixelsPerUnitMultiplier_ = value;
    Changed();
}

void Image::SetFillCenter(bool value) {
    if (value == fillCenter_) return;
    fillCenter_ = value;
    Changed();
}

void Image::SetFillMethod(FillMethod method) {
    if (method == fillMethod_) return;
    fillMethod_ = method;
    Changed();
}

void Image::SetFillAmount(float amount) {
    // NaN is replaced first because std::clamp would let it through, and as NaN equals nothing,
    // every later call would count as a change.
    amount = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
    if (amount == fillAmount_) return;
    fillAmount_ = amount;
    Changed();
}

void Image::SetFillOrigin(Origin origin) {
    if (origin == fillOrigin_) return;
    fillOrigin_ = origin;
    Changed();
}

void Image::SetFillClockwise(bool value) {
    if (value == fillClockwise_) return;
    fillClockwise_ = value;
    Changed();
}

Vec2 Image::nativeSize() const {
    if (!picture_) return {0, 0};
    return {static_cast<float>(picture_->width()), static_cast<float>(picture_->height())};
}

void Image::SetNativeSize() {
    // Without a picture nativeSize is 0 by 0, which would collapse the element.
    if (!picture_ || !attached()) return;
    element().SetSize(nativeSize());
}

// Shrinks one side to fit the picture's aspect and divides the leftover by the pivot. A square
// picture in 200 by 100 becomes 100 by 100, and a pivot of 0.5 moves it right by 50. Sliced images
// are left out, as their middle is meant to stretch. Empty rectangles return early, before the
// division by height.
Rect Image::DrawnRect(const Rect& rect) const {
    if (!preserveAspect_ || !picture_ || type_ == Type::Sliced || rect.width <= 0 || rect.height <= 0) return rect;
    const float aspect = picture_->aspect();
    Rect r = rect;
    if (rect.width / rect.height > aspect) {
        r.width = rect.height * aspect;
    } else {
        r.height = rect.width / aspect;
    }
    const Vec2 pivot = attached() ? element().pivot() : Vec2{0.5f, 0.5f};
    r.x += (rect.width - r.width) * pivot.x;
    r.y += (rect.height - r.height) * pivot.y;
    return r;
}

void Image::Populate(DrawContext& context) {
    if (missing_ || !attached()) return;
    const Rect rect = DrawnRect(element().rect());
    if (rect.width <= 0 || rect.height <= 0) return;
    const Color tint = color();
    if (tint.a <= 0) return;
    switch (type_) {
        case Type::Simple:
            context.AddRect(picture_, rect, {}, tint);
            break;
        case Type::Sliced:
            PopulateSliced(context, rect, tint);
            break;
        case Type::Filled:
            // An empty fill adds no geometry at all, so the fill methods below can count on an
            // amount above 0.
            if (fillAmount_ <= 0) return;
            if (fillMethod_ == FillMethod::Radial360)
                PopulateRadial(context, rect, tint);
            else
                PopulateFilled(context, rect, tint);
            break;
    }
}

// Cuts the rectangle into three rows and three columns. Corners keep the border size, edges
// stretch along one axis and the centre along both. Without borders it is a single stretched
// rectangle.
void Image::PopulateSliced(DrawContext& context, const Rect& rect, Color color) const {
    if (!picture_ || !picture_->border().any()) {
        context.AddRect(picture_, rect, {}, color);
        return;
    }
    const PictureBorder b = picture_->border();
    const float pw = static_cast<float>(picture_->width()), ph = static_cast<float>(picture_->height());
    // A border of 30 pixels with a multiplier of 2 is drawn 15 units wide.
    float l = b.left / pixelsPerUnitMultiplier_, r = b.right / pixelsPerUnitMultiplier_;
    float bt = b.bottom / pixelsPerUnitMultiplier_, t = b.top / pixelsPerUnitMultiplier_;
    // Borders wider than the rectangle shrink together, keeping their proportions.
    if (l + r > rect.width && l + r > 0) {
        // Borders of 30 and 10 in a width of 20 give k = 0.5, so 15 and 5, leaving the middle
        // column no width.
        const float k = rect.width / (l + r);
        l *= k;
        r *= k;
    }
    if (bt + t > rect.height && bt + t > 0) {
        const float k = rect.height / (bt + t);
        bt *= k;
        t *= k;
    }
    const float xs[4] = {rect.xMin(), rect.xMin() + l, rect.xMax() - r, rect.xMax()};
    // Texture cuts use the unscaled borders, so a shrunken border still shows all its pixels. A
    // left border of 16 in a picture 64 wide cuts at 0.25.
    const float us[4] = {0, b.left / pw, 1 - b.right / pw, 1};
    const float ys[4] = {rect.yMin(), rect.yMin() + bt, rect.yMax() - t, rect.yMax()};  // y up
    const float vs[4] = {1, 1 - b.bottom / ph, b.top / ph, 0};                         // v down
    // Where the borders meet (a soft shadow is all edge), the middle row and column have no
    // picture pixels of their own. They stretch the one line of pixels where the borders meet:
    // a slice of no extent is drawn as the GPU samples it (the edge's fade along it) by one
    // back-end and as a single flat colour by the software one.
    auto middle = [](float low, float high, float pixels) {
        // Borders of 32 and 32 in a picture 64 wide meet at 0.5; the slice is widened to 0.5 plus
        // and minus 1/128, one pixel in all.
        if (high - low >= 1.0f / pixels) return std::pair{low, high};
        const float centre = 0.5f * (low + high);
        return std::pair{centre - 0.5f / pixels, centre + 0.5f / pixels};
    };
    const auto [uMiddleMin, uMiddleMax] = middle(us[1], us[2], pw);
    // v falls as rows rise, so vs[2] is the low end here, and vs[row + 1] is the minimum for a
    // cell below.
    const auto [vMiddleMin, vMiddleMax] = middle(vs[2], vs[1], ph);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            if (!fillCenter_ && row == 1 && col == 1) continue;
            const Rect cell{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
            UvRect uv{us[col], vs[row + 1], us[col + 1], vs[row]};
            if (col == 1) uv.uMin = uMiddleMin, uv.uMax = uMiddleMax;
            if (row == 1) uv.vMin = vMiddleMin, uv.vMax = vMiddleMax;
            context.AddRect(picture_, cell, uv, color);
        }
}

// Crops the rectangle and the texture by the same fraction, so the picture is revealed rather than
// squeezed. A width of 200 filled 0.25 from the right is 50 wide and shows u from 0.75 to 1. An
// origin that does not fit the method falls to the else branch: left for horizontal, bottom for
// vertical.
void Image::PopulateFilled(DrawContext& context, const Rect& rect, Color color) const {
    const float a = fillAmount_;
    Rect r = rect;
    UvRect uv;
    if (fillMethod_ == FillMethod::Horizontal) {
        r.width = rect.width * a;
        if (fillOrigin_ == Origin::Right) {
            r.x = rect.xMax() - r.width;
            uv.uMin = 1 - a;
        } else {
            uv.uMax = a;
        }
    } else {
        r.height = rect.height * a;
        if (fillOrigin_ == Origin::Top) {
            r.y = rect.yMax() - r.height;
            // v runs down, so a top fill of 0.25 ends at v 0.25, while a bottom fill starts at
            // 0.75.
            uv.vMax = a;
        } else {
            uv.vMin = 1 - a;
        }
    }
    context.AddRect(picture_, r, uv, color);
}

// Builds a triangle fan around the centre. Angles are in degrees with 0 to the right; offsets
// count from the start in the sweep's direction, so both directions share the same code.
void Image::PopulateRadial(DrawContext& context, const Rect& rect, Color color) const {
    constexpr float kPi = 3.14159265358979f;
    const Vec2 c = rect.center();
    const float hw = rect.width * 0.5f, hh = rect.height * 0.5f;
    const float startDeg = fillOrigin_ == Origin::Bottom ? -90.0f
                           : fillOrigin_ == Origin::Right ? 0.0f
                           : fillOrigin_ == Origin::Top  ? 90.0f
                                                         : 180.0f;
    const float sweep = fillAmount_ * 360.0f;
    const float dir = fillClockwise_ ? -1.0f : 1.0f;  // y up: clockwise lowers the angle

    // Breakpoints of the fan: the start, every corner inside the sweep, the end.
    std::vector<float> offsets{0.0f};
    const float cornerAngle = std::atan2(hh, hw) / kPi * 180.0f;
    for (float corner : {cornerAngle, 180.0f - cornerAngle, 180.0f + cornerAngle, 360.0f - cornerAngle}) {
        // Adding 720 keeps the argument positive, since std::fmod keeps the sign of its input. For
        // a square swept clockwise from the bottom, the corner at 45 gives -135 + 720 = 585, so
        // 225. Corners inside the sweep need their own point, or a triangle would cut straight
        // across them.
        float d = std::fmod(dir * (corner - startDeg) + 720.0f, 360.0f);
        if (d > 0.0f && d < sweep) offsets.push_back(d);
    }
    offsets.push_back(sweep);
    // Corners were added in angle order, not sweep order, and the fan must walk round the edge
    // without jumping back.
    std::sort(offsets.begin(), offsets.end());

    std::vector<DrawVertex> vertices;
    std::vector<int> indices;
    const UvRect full;
    auto add = [&](Vec2 p) {
        // Texture coordinates come from the point's place in the whole rectangle, so the picture
        // stays still as the fill grows.
        const Vec2 uv = DrawContext::UvAt(rect, full, p);
        vertices.push_back(context.MakeVertex(p, color, uv.x, uv.y));
    };
    add(c);
    for (float off : offsets) {
        const float rad = (startDeg + dir * off) * kPi / 180.0f;
        const float cx = std::cos(rad), sy = std::sin(rad);
        // Distance along the ray to the vertical sides, and below to the horizontal ones; the
        // nearer hit lies on the outline. With half sizes 100 and 50 at 45 degrees they are about
        // 141 and 71, giving the point (50, 50) from the centre. The huge value stands in when the
        // ray runs parallel to those sides.
        const float tx = std::fabs(cx) > 1e-6f ? hw / std::fabs(cx) : 1e30f;
        const float ty = std::fabs(sy) > 1e-6f ? hh / std::fabs(sy) : 1e30f;
        const float t = std::min(tx, ty);
        add({c.x + cx * t, c.y + sy * t});
    }
    // Vertex 0 is the centre, so the triangles are 0-1-2, 0-2-3 and so on. At a full sweep the
    // last point lands on the first and closes the shape.
    for (size_t i = 1; i + 1 < vertices.size(); ++i) {
        indices.push_back(0);
        indices.push_back(static_cast<int>(i));
        indices.push_back(static_cast<int>(i + 1));
    }
    context.list.AddTriangles(picture_, vertices.data(), vertices.size(), indices.data(), indices.size());
}

}  // namespace engine
