/*
 * Walks an element tree depth first and has each enabled drawable add itself to a draw list.
 * Opacity, screen mapping and text scale are worked out on the way down from the scopes on each
 * element and handed to its children, while clips go through the list's own stack. When the walk
 * starts below the top of the tree, Append first gathers the opacity and mapping that the
 * ancestors would have passed down.
 */
#include "engine/render/DrawListBuilder.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Drawable.h"

namespace engine {

float DrawListBuilder::OpacityOf(const Element& element) {
    float alpha = 1.0f;
    for (const Element* e = &element; e; e = e->parent()) {
        bool stop = false;
        for (const auto& component : e->components()) {
            auto* scope = dynamic_cast<const IDrawScope*>(component.get());
            if (!scope || component->isDestroyed() || !component->enabled()) continue;
            alpha *= scope->opacity();
            stop = stop || scope->replacesParentOpacity();
        }
        // The replacing element's own opacity still counts, but nothing above it does: 0.5 under a
        // replacing 0.8 gives 0.4.
        if (stop) break;
    }
    return alpha;
}

const IDrawScope* DrawListBuilder::MappingScopeOf(const Element& element) {
    for (const Element* e = &element; e; e = e->parent())
        for (const auto& component : e->components()) {
            if (component->isDestroyed()) continue;
            // The nearest mapping scope decides even when inactive: the search then ends with
            // nullptr and the caller keeps its own mapping, not one from further up.
            if (auto* scope = dynamic_cast<const IDrawScope*>(component.get()); scope && scope->mapsSubtree())
                return component->isActiveAndEnabled() ? scope : nullptr;
        }
    return nullptr;
}

void DrawListBuilder::Append(const Element& root, const ScreenMapping& mapping, DrawList& out) {
    if (!root.activeInHierarchy()) return;
    // Groups and a canvas above the root still count.
    float alpha = 1.0f;
    ScreenMapping start = mapping;
    if (root.parent()) {
        alpha = OpacityOf(*root.parent());
        if (const IDrawScope* scope = MappingScopeOf(*root.parent())) start = scope->SubtreeMapping();
    }
    Visit(root, start, alpha, out);
}

void DrawListBuilder::Visit(const Element& element, const ScreenMapping& parentMapping, float parentAlpha, DrawList& out) {
    if (!element.activeSelf() || element.isMarkedForDestroy()) return;

    float alpha = parentAlpha;
    bool masks = false;
    const IDrawScope* mappingScope = nullptr;
    float textScale = 1.0f;
    for (const auto& component : element.components()) {
        if (component->isDestroyed() || !component->enabled()) continue;
        if (auto* scope = dynamic_cast<const IDrawScope*>(component.get())) {
            // Components apply in order, so a replacing scope also drops what earlier scopes on
            // this element contributed.
            alpha = scope->replacesParentOpacity() ? scope->opacity() : alpha * scope->opacity();
            masks = masks || scope->clipsChildren();
            if (scope->mapsSubtree()) mappingScope = scope;
            textScale *= scope->textScale();
        }
    }
    ScreenMapping ownMapping = mappingScope ? mappingScope->SubtreeMapping() : parentMapping;
    // Only the pixels per unit change, so positions stay put. Children inherit the result, and
    // scales multiply down the tree until another scope maps its subtree afresh.
    if (textScale > 0 && textScale != 1.0f) ownMapping.pixelsPerUnit *= textScale;
    const ScreenMapping& mapping = mappingScope || textScale != 1.0f ? ownMapping : parentMapping;
    if (alpha <= 0.0f) return;

    DrawContext context{out, mapping.worldToScreen * element.LocalToWorld(), alpha, mapping.pixelsPerUnit};
    // The element draws before its children, so it lies beneath them, and before its mask is
    // pushed, so the mask does not cut it.
    for (const auto& component : element.components()) {
        if (component->isDestroyed() || !component->enabled()) continue;
        if (auto* drawable = dynamic_cast<IDrawable*>(component.get())) drawable->Populate(context);
    }

    if (element.childCount() == 0) return;
    if (masks) {
        const Rect r = element.rect();
        const Vec2 corners[4] = {context.ToScreen({r.xMin(), r.yMin()}), context.ToScreen({r.xMin(), r.yMax()}),
                                 context.ToScreen({r.xMax(), r.yMax()}), context.ToScreen({r.xMax(), r.yMin()})};
        // A clip is an upright rectangle, so a turned element clips to the bounding box of its
        // four corners.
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
    // Matches the push above; without it the clip would leak onto the siblings visited next.
    if (masks) out.PopClip();
}

}  // namespace engine
