/*
 * Builds a temporary LayoutNode per call, so it reads current sizes without caching.
 */
#include "engine/ui/LayoutUtility.h"

#include "engine/ui/LayoutNode.h"

namespace engine {

LayoutSizes LayoutUtility::GetLayoutSizes(const Element& element) {
    LayoutNode node(const_cast<Element*>(&element));
    node.Refresh();
    return node.Sizes();
}

}  // namespace engine
