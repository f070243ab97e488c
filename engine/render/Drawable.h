// What a drawn component (image, text, mesh) adds to the frame's draw list.
#pragma once

#include <memory>

#include "engine/core/Element.h"
#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

namespace engine {

// Texture coordinates of a rectangle: (uMin, vMin) at its top-left, (uMax, vMax) at its
// bottom-right; v runs down the picture.
struct UvRect {
    float uMin = 0, vMin = 0, uMax = 1, vMax = 1;
};

// Where and how the current element is drawn.
struct DrawContext {
    DrawList& list;
    Affine2D localToScreen;    // element space (y up) → screen pixels (y down)
    float alpha = 1.0f;        // product of the opacity groups above and on the element
    float pixelsPerUnit = 1.0f;  // screen pixels per canvas unit, for sharp text

    Vec2 ToScreen(Vec2 local) const { return localToScreen.Apply(local); }
    DrawVertex MakeVertex(Vec2 local, Color color, float u = 0, float v = 0) const;
    DrawVertex MakeVertex(Vec2 local, Rgba8 color, float u, float v) const;
    // A rectangle of the element's space textured with part of a picture.
    void AddRect(const std::shared_ptr<const Picture>& picture, const Rect& local, const UvRect& uv, Color color) const;
    // The texture coordinate of a local point inside `local` when `local` shows `uv`.
    static Vec2 UvAt(const Rect& local, const UvRect& uv, Vec2 point);
};

class IDrawable {
public:
    virtual ~IDrawable() = default;
    // Adds this component's geometry for the current frame.
    virtual void Populate(DrawContext& context) = 0;
};

}  // namespace engine
