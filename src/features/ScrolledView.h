// A view whose content scrolls inside it. The interface's scroll lists are such views; the
// panels of this room reach theirs through it.
#pragma once

namespace engine {
class Element;
}

namespace Lexilink {

class ScrolledView {
public:
    virtual ~ScrolledView() = default;
    // The element that moves, sized by whoever fills it.
    virtual engine::Element* scrolledContent() const = 0;
    virtual void ScrollToTop() = 0;
};

}  // namespace Lexilink
