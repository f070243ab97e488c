#include "engine/render/DrawListBuilder.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Drawable.h"
#include "engine/render/FrameRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"

namespace engine {

void DrawListBuilder::Append(const Element& root, const ScreenMapping& mapping, DrawList& out) {
    if (!root.activeInHierarchy()) return;
    // Groups and a canvas above the root still count.
    float alpha = 1.0f;
    ScreenMapping start = mapping;
    if (root.parent()) {
        alpha = CanvasGroup::EffectiveAlpha(*root.parent());
        if (const Canvas* canvas = Canvas::Of(*root.parent()); canvas && canvas->isActiveAndEnabled())
            start = FrameRenderer::CanvasMapping(*canvas);
    }
    Visit(root, start, alpha, out);
}

void DrawListBuilder::Visit(const Element& element, const ScreenMapping& parentMapping, float parentAlpha, DrawList& out) {
    if (!element.activeSelf() || element.isMarkedForDestroy()) return;

    float alpha = parentAlpha;
    bool masks = false;
    const Canvas* canvas = nullptr;
    for (const auto& component : element.components()) {
        if (component->isDestroyed() || !component->enabled()) continue;
        if (auto* group = dynamic_cast<const CanvasGroup*>(component.get()))
            alpha = group->ignoreParentGroups() ? group->alpha() : alpha * group->alpha();
        else if (dynamic_cast<const RectMask*>(component.get()))
            masks = true;
        else if (auto* c = dynamic_cast<const Canvas*>(component.get()))
            canvas = c;
    }
    // A canvas maps its own subtree to the screen.
    ScreenMapping canvasMapping;
    if (canvas) canvasMapping = FrameRenderer::CanvasMapping(*canvas);
    const ScreenMapping& mapping = canvas ? canvasMapping : parentMapping;
    if (alpha <= 0.0f) return;

    DrawContext context{out, mapping.worldToScreen * element.LocalToWorld(), alpha, mapping.pixelsPerUnit};
    for (const auto& component : element.components()) {
        if (component->isDestroyed() || !component->enabled()) continue;
        if (auto* drawable = dynamic_cast<IDrawable*>(component.get())) drawable->Populate(context);
    }

    if (element.childCount() == 0) return;
    if (masks) {
        const Rect r = element.rect();
        const Vec2 corners[4] = {context.ToScreen({r.xMin(), r.yMin()}), context.ToScreen({r.xMin(), r.yMax()}),
                                 context.ToScreen({r.xMax(), r.yMax()}), context.ToScreen({r.xMax(), r.yMin()})};
        float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
        for (const Vec2& c : corners) {
            x0 = std::min(x0, c.x);
            x1 = std::max(x1, c.x);
            y0 = std::min(y0, c.y);
            y1 = std::max(y1, c.y);
        }
        const int ix0 = static_cast<int>(std::lround(x0)), iy0 = static_cast<int>(std::lround(y0));
        out.PushClip({ix0, iy0, static_cast<int>(std::lround(x1)) - ix0, static_cast<int>(std::lround(y1)) - iy0});
    }
    for (const auto& child : element.children()) Visit(*child, mapping, alpha, out);
    if (masks) out.PopClip();
}

}  // namespace engine
