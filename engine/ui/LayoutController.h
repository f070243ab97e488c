// Base of the components that drive rectangles: arrangements of children (groups) and size
// fitters. The canvas runs them once per frame, only on layout chains whose inputs changed.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/LayoutNode.h"

namespace engine {

class Canvas;

class LayoutController : public Component {
public:
    LayoutController() = default;
    // A copy starts unregistered and dirty.
    LayoutController(const LayoutController& other);
    ~LayoutController() override;

    // Bottom-up: sizes this element asks for, computed from its children (after theirs).
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    // Top-down: sizes and places the children (groups) or the element itself (fitters).
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
    // Groups arrange their children; fitters only size their own element.
    virtual bool ControlsChildren() const { return false; }

    // A setting changed: the chain this controller belongs to is laid out again next frame.
    void SetDirty();
    bool settingsDirty() const { return settingsDirty_; }
    void ClearSettingsDirty() { settingsDirty_ = false; }

    void OnEnable() override;
    void OnDisable() override;

    // Canvas bookkeeping.
    void AttachToCanvas(Canvas& canvas);
    void ForgetCanvas(Canvas& canvas);

    // What the layout pass remembers of this controller's element.
    LayoutNode& selfNode();
    // The size of the chain's root at its last layout, kept by the root's first controller.
    struct ChainRecord {
        Vec2 rootSize;
        bool laidOut = false;
    };
    ChainRecord& chainRecord() { return chainRecord_; }

private:
    Canvas* canvas_ = nullptr;
    bool settingsDirty_ = true;
    ChainRecord chainRecord_;
    LayoutNode self_;
};

}  // namespace engine
