// The root of an interface tree: scales a portrait reference resolution to the screen, maps
// canvas space (y up) to screen pixels (y down, origin top-left) and back, and runs the layout
// of its subtree once per frame.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Element.h"
#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/render/DrawListBuilder.h"

namespace engine {

class LayoutController;

class Canvas : public ComponentBase<Canvas>, public IDrawScope {
public:
    Canvas();
    Canvas(const Canvas& other);
    ~Canvas() override;

    // The size the interface is designed for, in canvas units.
    Vec2 referenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(Vec2 resolution);
    // 0 scales by the screen width, 1 by its height, values between blend the two
    // (logarithmically, so halving one and doubling the other cancels out).
    float matchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float match);

    // MatchWidthOrHeight scales by the blend above; Expand scales by the smaller of the two
    // ratios, so the whole reference resolution is on screen and the canvas grows along the
    // other axis (taller on a narrow phone, wider on a desktop window).
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand };
    ScreenMatchMode screenMatchMode() const { return matchMode_; }
    void SetScreenMatchMode(ScreenMatchMode mode);

    // Screen size in pixels; the engine's screen size unless set explicitly.
    Vec2 screenSize() const;
    void SetScreenSizeOverride(Vec2 pixels) { screenOverride_ = pixels; }
    // Screen pixels per canvas unit.
    float scaleFactor() const;

    // Canvas-space (world) point to screen pixels, and back.
    Vec2 WorldToScreen(Vec2 world) const;
    Vec2 ScreenToWorld(Vec2 screen) const;
    // The same mapping as one transform, for renderers and pointer routing.
    Affine2D WorldToScreenTransform() const;
    // The screen point in the element's local space (pivot at the origin, y up). False when the
    // element's transform cannot be inverted (a zero scale); local is left unchanged then.
    bool ScreenPointToLocalPointInRectangle(const Element& element, Vec2 screenPoint, Vec2& local) const;
    bool RectangleContainsScreenPoint(const Element& element, Vec2 screenPoint) const;

    // The subtree is drawn with the canvas's own mapping: its rectangle fills the screen at its
    // scale factor.
    bool mapsSubtree() const override { return true; }
    ScreenMapping SubtreeMapping() const override;

    // The canvas an element is drawn on (the nearest Canvas on it or an ancestor), or nullptr.
    static Canvas* Of(const Element& element);

    // Lays out the dirty parts of the subtree now (the frame does it after the late updates).
    void UpdateLayout();

    // Layout controllers (groups, fitters) under this canvas announce themselves here.
    void Register(LayoutController& controller);
    void Unregister(LayoutController& controller);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    class Hooks : public FrameHooks {
    public:
        explicit Hooks(Canvas& canvas) : canvas_(&canvas) {}
        void Layout(Engine&) override { canvas_->UpdateLayout(); }

    private:
        Canvas* canvas_;
    };

    void FitToScreen();
    Engine* engineOfElement() const;

    Vec2 referenceResolution_{1080, 1920};
    float match_ = 0.5f;
    ScreenMatchMode matchMode_ = ScreenMatchMode::MatchWidthOrHeight;
    Vec2 screenOverride_{0, 0};
    Hooks hooks_{*this};
    Engine* hookedEngine_ = nullptr;
    std::vector<LayoutController*> controllers_;
};

}  // namespace engine
