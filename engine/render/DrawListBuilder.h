// Walks element trees in drawing order and collects what their drawn components add. The
// components that fade, clip or map a subtree (the interface room's groups, masks and canvases)
// reach it through IDrawScope, so drawing needs nothing from the rooms above it.
#pragma once

#include "engine/core/Element.h"
#include "engine/render/DrawList.h"

namespace engine {

// How canvas (world) space lands on the screen.
struct ScreenMapping {
    Affine2D worldToScreen;        // canvas units, y up → screen pixels, y down
    float pixelsPerUnit = 1.0f;    // uniform scale of worldToScreen
    int screenWidth = 0;
    int screenHeight = 0;
};

// A component that changes how its element's subtree is drawn.
class IDrawScope {
public:
    virtual ~IDrawScope() = default;
    // The subtree's opacity is multiplied by opacity(), or is opacity() alone when
    // replacesParentOpacity().
    virtual float opacity() const { return 1.0f; }
    virtual bool replacesParentOpacity() const { return false; }
    // The element's children are clipped to its rectangle (its screen-aligned bounds when rotated).
    virtual bool clipsChildren() const { return false; }
    // The subtree is drawn with a mapping of its own (a canvas) instead of its parent's.
    virtual bool mapsSubtree() const { return false; }
    virtual ScreenMapping SubtreeMapping() const { return {}; }
    // Text below is rasterised at the mapping's pixels per unit times this (a subtree scaled up
    // as a whole draws its text at the size it shows, not stretched).
    virtual float textScale() const { return 1.0f; }
};

class DrawListBuilder {
public:
    // Appends the subtree of `root` (which must be active in the hierarchy to draw) to `out`.
    // Parents draw before their children, children in sibling order; inactive subtrees and
    // subtrees faded to zero are skipped; a RectMask clips the children of its element; a
    // Canvas draws its subtree with its own mapping (`mapping` serves outside any canvas).
    void Append(const Element& root, const ScreenMapping& mapping, DrawList& out);

    // The opacity an element is drawn with: the product of the opacities of the scopes on it and
    // its ancestors, up to the nearest one that replaces its parents'.
    static float OpacityOf(const Element& element);
    // The scope whose mapping the element is drawn with: the nearest mapping scope on it or an
    // ancestor, when that one is active and enabled; nullptr when the caller's mapping serves.
    static const IDrawScope* MappingScopeOf(const Element& element);

private:
    void Visit(const Element& element, const ScreenMapping& mapping, float parentAlpha, DrawList& out);
};

}  // namespace engine
