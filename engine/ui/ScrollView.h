// A view whose rows scroll inside it, some of them out of sight. Keyboard focus asks it to bring
// a hidden row into view, so a player without a pointer still reaches every row.
#pragma once

namespace engine {

class Element;

class ScrollView {
public:
    virtual ~ScrollView() = default;
    // The element that moves and holds the rows.
    virtual Element* scrolledContent() const = 0;
    // Scrolls the least distance that shows the whole of `row`, a descendant of the content.
    virtual void Reveal(const Element& row) = 0;
};

}  // namespace engine
