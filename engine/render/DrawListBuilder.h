// Walks element trees in drawing order and collects what their drawn components add.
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

class DrawListBuilder {
public:
    // Appends the subtree of `root` (which must be active in the hierarchy to draw) to `out`.
    // Parents draw before their children, children in sibling order; inactive subtrees and
    // subtrees faded to zero are skipped; a RectMask clips the children of its element; a
    // Canvas draws its subtree with its own mapping (`mapping` serves outside any canvas).
    void Append(const Element& root, const ScreenMapping& mapping, DrawList& out);

private:
    void Visit(const Element& element, const ScreenMapping& mapping, float parentAlpha, DrawList& out);
};

}  // namespace engine
