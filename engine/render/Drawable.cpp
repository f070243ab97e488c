#include "engine/render/Drawable.h"

namespace engine {

DrawVertex DrawContext::MakeVertex(Vec2 local, Color color, float u, float v) const {
    const Vec2 s = localToScreen.Apply(local);
    return {s.x, s.y, ToRgba8(color, alpha), u, v};
}

void DrawContext::AddRect(const std::shared_ptr<const Picture>& picture, const Rect& local, const UvRect& uv,
                          Color color) const {
    if (local.width <= 0 || local.height <= 0) return;
    const DrawVertex corners[4] = {
        MakeVertex({local.xMin(), local.yMax()}, color, uv.uMin, uv.vMin),
        MakeVertex({local.xMax(), local.yMax()}, color, uv.uMax, uv.vMin),
        MakeVertex({local.xMax(), local.yMin()}, color, uv.uMax, uv.vMax),
        MakeVertex({local.xMin(), local.yMin()}, color, uv.uMin, uv.vMax),
    };
    list.AddQuad(picture, corners);
}

Vec2 DrawContext::UvAt(const Rect& local, const UvRect& uv, Vec2 point) {
    const float tx = local.width > 0 ? (point.x - local.xMin()) / local.width : 0;
    const float ty = local.height > 0 ? (local.yMax() - point.y) / local.height : 0;
    return {uv.uMin + tx * (uv.uMax - uv.uMin), uv.vMin + ty * (uv.vMax - uv.vMin)};
}

}  // namespace engine
