/*
 * Turns points and rectangles of an element's own space into coloured screen vertices: positions
 * go through localToScreen, colours are packed with the context's alpha, and AddRect hands four
 * such corners to the list.
 */
#include "engine/render/Drawable.h"

namespace engine {

DrawVertex DrawContext::MakeVertex(Vec2 local, Color color, float u, float v) const {
    return MakeVertex(local, ToRgba8(color, alpha), u, v);
}

DrawVertex DrawContext::MakeVertex(Vec2 local, Rgba8 color, float u, float v) const {
    const Vec2 s = localToScreen.Apply(local);
    return {s.x, s.y, color, u, v};
}

void DrawContext::AddRect(const std::shared_ptr<const Picture>& picture, const Rect& local, const UvRect& uv,
                          Color color) const {
    if (local.width <= 0 || local.height <= 0) return;
    // Packed once with alpha here; the Rgba8 overload of MakeVertex applies none.
    const Rgba8 c = ToRgba8(color, alpha);
    const DrawVertex corners[4] = {
        MakeVertex({local.xMin(), local.yMax()}, c, uv.uMin, uv.vMin),
        MakeVertex({local.xMax(), local.yMax()}, c, uv.uMax, uv.vMin),
        MakeVertex({local.xMax(), local.yMin()}, c, uv.uMax, uv.vMax),
        MakeVertex({local.xMin(), local.yMin()}, c, uv.uMin, uv.vMax),
    };
    list.AddQuad(picture, corners);
}

Vec2 DrawContext::UvAt(const Rect& local, const UvRect& uv, Vec2 point) {
    // A side without size gives uMin or vMin instead of dividing by zero; ty is measured down from
    // yMax because v runs downwards.
    const float tx = local.width > 0 ? (point.x - local.xMin()) / local.width : 0;
    const float ty = local.height > 0 ? (local.yMax() - point.y) / local.height : 0;
    return {uv.uMin + tx * (uv.uMax - uv.uMin), uv.vMin + ty * (uv.vMax - uv.vMin)};
}

}  // namespace engine
