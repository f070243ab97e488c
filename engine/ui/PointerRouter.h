// Routes pointer input (mouse and touch, in screen pixels) to the element under the pointer:
// press, drag and release through the pointer hooks of engine::Component, and a click when the
// release lands on the element that was pressed. Also hands keyboard text to the component
// that asked for it.
//
// Hit test: the top-most element (last drawn first) that is active in the hierarchy, has an
// active and enabled component whose WantsPointer() is true, receives input through its opacity
// groups (interactable and blocking), contains the point in its rectangle and is not clipped away
// by a RectMask above it.
// Target: the hit element, or — when the hit element holds only graphics (images, labels) —
// the nearest ancestor with a non-graphic component that wants the pointer (a button around its
// label and icon). Every active and enabled component of the target gets the hook.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Element.h"
#include "engine/core/Math.h"

namespace engine {

class Engine;

class PointerRouter {
public:
    using ScreenToWorld = std::function<Vec2(Vec2 screen)>;

    explicit PointerRouter(Engine& engine);
    ~PointerRouter();
    PointerRouter(const PointerRouter&) = delete;
    PointerRouter& operator=(const PointerRouter&) = delete;

    // The most recently made router that is still alive, or nullptr.
    static PointerRouter* Current();

    // How screen pixels map to canvas space outside any Canvas component (default: the
    // reference canvas scaled to the engine's screen size, as the renderer draws it). Under a
    // Canvas, the canvas's own mapping is always used, as the renderer draws it so.
    void SetScreenToWorld(ScreenToWorld convert) { screenToWorld_ = std::move(convert); }
    Vec2 ToWorld(Vec2 screen) const;

    // The element the pointer would hit, and the element that would receive its events.
    Element* HitTest(Vec2 screen) const;
    Element* TargetAt(Vec2 screen) const;

    void PointerDown(Vec2 screen, int pointerId = 0);
    void PointerMove(Vec2 screen, int pointerId = 0);
    void PointerUp(Vec2 screen, int pointerId = 0);
    // Ends every gesture without a click (focus lost): release hooks still run.
    void CancelAll();
    // The element a gesture pressed, or nullptr.
    Element* pressed(int pointerId = 0) const;

    // Keyboard text goes to the component that asked last, until it lets go.
    void RequestTextInput(Component& component);
    void ReleaseTextInput(Component& component);
    bool wantsTextInput() const { return textTarget_ != nullptr; }
    void SendText(const std::string& utf8);

    // Keys go to listening components, the most recent first, until one uses the key. A
    // component that asked for text gets Backspace and Enter as text instead ("\b", "\n").
    void ListenToKeys(Component& component);
    // Hears only the keys no other listener used (a menu's focus moves under a wheel's letters).
    void ListenToUnusedKeys(Component& component);
    void StopListeningToKeys(Component& component);
    bool hasKeyListeners() const { return !keyListeners_.empty() || !unusedKeyListeners_.empty(); }
    // Whether a live, enabled listener used the key.
    bool SendKey(const KeyPress& key);

    // Tells the component of every press before it is dispatched, with the element it targets
    // (or nullptr): a tap outside the component can end what it began.
    void WatchPresses(Component& component, std::function<void(Vec2 screen, Element* target)> watcher);
    void StopWatchingPresses(Component& component);

private:
    struct Gesture {
        Element* target = nullptr;
        Vec2 pressPosition;
        Vec2 lastPosition;
    };
    bool IsLive(const Element* element) const;
    bool IsLive(const Component* component) const;
    Element* HitIn(const Element& element, Vec2 screen, Vec2 world) const;
    Element* ResolveTarget(Element* hit) const;
    void Dispatch(Element& target, void (Component::*hook)(const PointerEvent&), const PointerEvent& event);

    Engine& engine_;
    ScreenToWorld screenToWorld_;
    std::map<int, Gesture> gestures_;
    Component* textTarget_ = nullptr;
    std::vector<Component*> keyListeners_;
    std::vector<Component*> unusedKeyListeners_;
    std::vector<std::pair<Component*, std::function<void(Vec2, Element*)>>> pressWatchers_;
    PointerRouter* previous_ = nullptr;
};

}  // namespace engine
