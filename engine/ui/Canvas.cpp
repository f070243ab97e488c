/*
 * Sizes the root element so that its rectangle times the scale factor covers the screen, and
 * converts points between the two spaces. While enabled, it is hooked into an engine whose layout
 * step calls UpdateLayout, which refits the canvas and then rebuilds the registered controllers.
 * Controllers and canvas point at each other, so the destructor tells the controllers to forget
 * it.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Element.h"
#include "engine/core/Scene.h"
#include "engine/ui/LayoutController.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine {

Canvas::Canvas() = default;

// Copies the settings alone. The hooks must point at the new canvas, and the engine hook and
// controller list belong to the original, so these keep their defaults until the copy is enabled.
Canvas::Canvas(const Canvas& other)
    : ComponentBase<Canvas>(other),
      referenceResolution_(other.referenceResolution_),
      match_(other.match_),
      matchMode_(other.matchMode_),
      screenOverride_(other.screenOverride_) {}

Canvas::~Canvas() {
    if (hookedEngine_) hookedEngine_->RemoveHooks(&hooks_);
    for (LayoutController* controller : controllers_) controller->ForgetCanvas(*this);
}

void Canvas::SetReferenceResolution(Vec2 resolution) {
    if (resolution == referenceResolution_) return;
    referenceResolution_ = resolution;
    if (attached()) FitToScreen();
}

void Canvas::SetMatchWidthOrHeight(float match) {
    // Clamped before the comparison, so 1.5 on a canvas already at 1 counts as no change.
    match = std::clamp(match, 0.0f, 1.0f);
    if (match == match_) return;
    match_ = match;
    if (attached()) FitToScreen();
}

void Canvas::SetScreenMatchMode(ScreenMatchMode mode) {
    if (mode == matchMode_) return;
    matchMode_ = mode;
    if (attached()) FitToScreen();
}

Engine* Canvas::engineOfElement() const {
    if (attached() && element().scene()) return &element().scene()->engine();
    return Engine::Current();
}

Vec2 Canvas::screenSize() const {
    // An override takes effect when both sides are positive; {0, 0} leaves the engine's size in
    // charge.
    if (screenOverride_.x > 0 && screenOverride_.y > 0) return screenOverride_;
    if (const Engine* engine = engineOfElement())
        return {static_cast<float>(engine->screenWidth()), static_cast<float>(engine->screenHeight())};
    return referenceResolution_;
}

float Canvas::scaleFactor() const {
    const Vec2 screen = screenSize();
    if (screen.x <= 0 || screen.y <= 0 || referenceResolution_.x <= 0 || referenceResolution_.y <= 0) return 1;
    // A 1080 x 2400 screen with a 1080 x 1920 reference has ratios 1 and 1.25; the smaller gives
    // scale 1 and a canvas of 1080 x 2400.
    if (matchMode_ == ScreenMatchMode::Expand)
        return std::min(screen.x / referenceResolution_.x, screen.y / referenceResolution_.y);
    const float byWidth = std::log2(screen.x / referenceResolution_.x);
    const float byHeight = std::log2(screen.y / referenceResolution_.y);
    // Blends the exponents rather than the ratios: half the width and twice the height give -1 and
    // 1, which at match 0.5 average to 0 and a scale of 1.
    return std::exp2(byWidth + (byHeight - byWidth) * match_);
}

void Canvas::FitToScreen() {
    element().SetSize(screenSize() / scaleFactor());
}

Vec2 Canvas::WorldToScreen(Vec2 world) const {
    const Rect area = element().rect();
    const Vec2 local = element().InverseTransformPoint(world);
    const float scale = scaleFactor();
    // Measures from the rectangle's top-left corner, flipping y. With a centred 1080 x 1920
    // rectangle and scale 2, local (0, 0) lands on pixel (1080, 1920).
    return {(local.x - area.xMin()) * scale, (area.yMax() - local.y) * scale};
}

Vec2 Canvas::ScreenToWorld(Vec2 screen) const {
    const Rect area = element().rect();
    const float scale = scaleFactor();
    const Vec2 local{area.xMin() + screen.x / scale, area.yMax() - screen.y / scale};
    return element().TransformPoint(local);
}

Affine2D Canvas::WorldToScreenTransform() const {
    const Rect area = element().rect();
    const float scale = scaleFactor();
    const Affine2D localToScreen{scale, 0, 0, -scale, -area.xMin() * scale, area.yMax() * scale};
    // The right-hand transform applies first: world to local, then local to pixels, the same order
    // as in WorldToScreen.
    return localToScreen * element().WorldToLocal();
}

bool Canvas::ScreenPointToLocalPointInRectangle(const Element& target, Vec2 screenPoint, Vec2& local) const {
    const Affine2D& toWorld = target.LocalToWorld();
    const float determinant = toWorld.a * toWorld.d - toWorld.b * toWorld.c;
    // Inverting divides by the determinant, so one near zero has no usable inverse. The finite
    // test is needed as well, since NaN would pass the size comparison.
    if (!std::isfinite(determinant) || std::fabs(determinant) < 1e-12f) return false;
    local = target.InverseTransformPoint(ScreenToWorld(screenPoint));
    return true;
}

bool Canvas::RectangleContainsScreenPoint(const Element& target, Vec2 screenPoint) const {
    Vec2 local;
    return ScreenPointToLocalPointInRectangle(target, screenPoint, local) && target.rect().Contains(local);
}

ScreenMapping Canvas::SubtreeMapping() const {
    const Element& e = element();
    const Rect area = e.rect();
    const float scale = scaleFactor();
    const Affine2D localToScreen{scale, 0, 0, -scale, -area.xMin() * scale, area.yMax() * scale};
    ScreenMapping m;
    m.worldToScreen = localToScreen * e.WorldToLocal();
    const Vec2 lossy = e.lossyScale();
    // World units include the element's own scale, so it is divided out: a scale factor of 2 on an
    // element scaled by 0.5 gives 4 pixels per world unit.
    m.pixelsPerUnit = scale * (lossy.x != 0 ? 1.0f / std::fabs(lossy.x) : 1.0f);
    const Vec2 screen = screenSize();
    m.screenWidth = static_cast<int>(screen.x);
    m.screenHeight = static_cast<int>(screen.y);
    return m;
}

Canvas* Canvas::Of(const Element& element) { return element.GetComponentInParent<Canvas>(); }

void Canvas::UpdateLayout() {
    // Fitting comes first so that layout works with the current size; it also picks up a changed
    // screen size or override, which doesn't refit the canvas by itself.
    FitToScreen();
    LayoutRebuilder::RebuildDirty(controllers_);
}

void Canvas::Register(LayoutController& controller) {
    // A controller may announce itself more than once; one entry keeps it from being listed twice
    // for the rebuild.
    if (std::find(controllers_.begin(), controllers_.end(), &controller) == controllers_.end())
        controllers_.push_back(&controller);
}

void Canvas::Unregister(LayoutController& controller) {
    controllers_.erase(std::remove(controllers_.begin(), controllers_.end(), &controller), controllers_.end());
}

void Canvas::Awake() { FitToScreen(); }

void Canvas::OnEnable() {
    FitToScreen();
    if (!hookedEngine_) {
        hookedEngine_ = engineOfElement();
        if (hookedEngine_) hookedEngine_->AddHooks(&hooks_);
    }
    // Controllers enabled before this canvas existed could not find it; adopt them now.
    for (LayoutController* controller : element().GetComponentsInChildren<LayoutController>(true))
        if (Of(controller->element()) == this) controller->AttachToCanvas(*this);
}

void Canvas::OnDisable() {
    if (hookedEngine_) hookedEngine_->RemoveHooks(&hooks_);
    // Clearing the pointer lets the next OnEnable hook in again, perhaps to another engine; the
    // controllers stay registered meanwhile.
    hookedEngine_ = nullptr;
}

}  // namespace engine
