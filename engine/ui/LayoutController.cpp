/*
 * Ties a layout controller to its canvas and marks the element when layout must run again.
 * Enabling registers with the canvas found for the element; disabling and destruction unregister.
 * ForgetCanvas drops the pointer without calling back into the canvas.
 */
#include "engine/ui/LayoutController.h"

#include "engine/core/Element.h"
#include "engine/ui/Canvas.h"

namespace engine {

// Only the base is copied, so canvas_ stays null and destroying the copy unregisters nothing.
LayoutController::LayoutController(const LayoutController& other) : Component(other) {}

LayoutController::~LayoutController() {
    if (canvas_) canvas_->Unregister(*this);
}

void LayoutController::SetDirty() {
    settingsDirty_ = true;
    if (attached()) element().MarkLayoutDirty();
}

void LayoutController::OnEnable() {
    SetDirty();
    if (Canvas* canvas = Canvas::Of(element())) AttachToCanvas(*canvas);
}

void LayoutController::OnDisable() {
    if (canvas_) canvas_->Unregister(*this);
    canvas_ = nullptr;
    // The parent's arrangement may depend on what this controller reported.
    element().MarkLayoutDirty();
}

LayoutNode& LayoutController::selfNode() {
    // The node is rebuilt when the element differs, so nothing remembered about another element
    // carries over.
    if (self_.element() != &element()) self_ = LayoutNode(&element());
    return self_;
}

void LayoutController::AttachToCanvas(Canvas& canvas) {
    if (canvas_ == &canvas) return;
    if (canvas_) canvas_->Unregister(*this);
    canvas_ = &canvas;
    canvas.Register(*this);
}

void LayoutController::ForgetCanvas(Canvas& canvas) {
    // A call from a canvas that has since been replaced leaves the newer link alone.
    if (canvas_ == &canvas) canvas_ = nullptr;
}

}  // namespace engine
