// Runs layout on chains of layout controllers: sizes bottom-up, then positions top-down, the
// horizontal axis before the vertical one (so a label can wrap to the width it was given).
//
// A chain starts at an element with a controller whose parent does not arrange it, and takes
// in every child that an arrangement of the chain places. A chain is laid out again only when
// its inputs changed: the root's size, the set of children taking part, a child's size, pivot
// or layout sizes, or a controller setting. Moving a child by hand (an animation) does not
// count, so arrangements do not fight animations of their children.
#pragma once

#include <vector>

namespace engine {

class Element;
class LayoutController;

class LayoutRebuilder {
public:
    // Lays out every chain rooted at one of these controllers' elements whose inputs changed,
    // outer chains before the chains nested inside them.
    static void RebuildDirty(const std::vector<LayoutController*>& controllers);
    // Lays out the chain the element belongs to at once, changed or not.
    static void ForceRebuild(Element& element);
};

}  // namespace engine
