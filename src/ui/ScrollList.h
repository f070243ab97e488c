// A vertical list that the player drags to scroll: the content element moves up and down inside
// the viewport, clamped to its ends. Rows forward their drags through ScrollDragForwarder, and
// a drag longer than a tap keeps the pressed row from also counting as a click.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/ScrollView.h"
#include "features/ScrolledView.h"

namespace engine {
class Button;
class Element;
}  // namespace engine

namespace Lexilink {

class ScrollList : public engine::ComponentBase<ScrollList>, public ScrolledView, public engine::ScrollView {
public:
    // Set in the scene: the element that holds the rows, anchored to the viewport's top.
    engine::Element* content = nullptr;
    // Pointer travel (screen pixels) after which a press is a scroll rather than a tap.
    float dragThreshold = 24.0f;

    void BeginDrag(const engine::PointerEvent& event);
    void Drag(const engine::PointerEvent& event);
    void EndDrag();
    // Moves the content by dy canvas units (positive: the rows move up).
    void ScrollBy(float dy);
    void ScrollToTop() override;
    void Reveal(const engine::Element& row) override;
    engine::Element* scrolledContent() const override { return content; }
    bool scrolling() const { return scrolling_; }

    bool WantsPointer() const override { return true; }
    void OnPointerDown(const engine::PointerEvent& event) override { BeginDrag(event); }
    void OnDrag(const engine::PointerEvent& event) override { Drag(event); }
    void OnPointerUp(const engine::PointerEvent&) override { EndDrag(); }
    void LateUpdate() override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    void Clamp();

    bool scrolling_ = false;
    engine::Button* pressedButton_ = nullptr;
    std::vector<engine::Button*> suspended_;
};

// On a row: hands its drags to the nearest ScrollList above it.
class ScrollDragForwarder : public engine::ComponentBase<ScrollDragForwarder> {
public:
    bool WantsPointer() const override { return true; }
    void OnPointerDown(const engine::PointerEvent& event) override;
    void OnDrag(const engine::PointerEvent& event) override;
    void OnPointerUp(const engine::PointerEvent& event) override;

private:
    ScrollList* List() const;
};

}  // namespace Lexilink
