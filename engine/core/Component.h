// Base of every behaviour attached to an element, with the lifecycle hooks the frame loop calls.
//
// Lifecycle order (tested in tests/engine/core/LifecycleTest.cpp):
//   1. Awake      — once, when the component is created on an element that is active in the
//                   hierarchy; otherwise when the element first becomes active. Components
//                   created while a scene builder runs, or while a template is copied, are
//                   awoken together after the builder returns / the copy is complete, in
//                   creation order, so every field the builder set is visible in Awake.
//   2. OnEnable   — right after Awake, and every time the component becomes enabled and
//                   active in the hierarchy again.
//   3. Start      — once, before the component's first Update, at the start of the next
//                   update phase after it was enabled.
//   4. Update     — every frame while enabled and active in the hierarchy (scaled delta time).
//   5. LateUpdate — every frame after all Updates and routines.
//   6. OnDisable  — when it stops being enabled and active in the hierarchy (also before
//                   destruction).
//   7. OnDestroy  — once, when the component or its element is destroyed. Destruction is
//                   deferred to the end of the frame; an element marked for destruction is
//                   inactive from the moment it is marked.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace engine {

class Element;
class Engine;
class CloneMap;

// Where the pointer is and which button, in screen pixels (origin top-left, y down).
// A key the game reacts to, or typed text (`key` is Text and `text` holds what the keyboard
// layout produced, one or more characters of UTF-8).
struct KeyPress {
    enum class Key { Text, Backspace, Enter, Escape, Space, Tab, Left, Right, Up, Down };
    Key key = Key::Text;
    std::string text;
    bool shift = false;
};

struct PointerEvent {
    Vec2 position;          // screen position of this event
    Vec2 pressPosition;     // screen position of the press that began the gesture
    Vec2 delta;             // movement since the previous event of the gesture
    int pointerId = 0;      // 0 for the mouse, the finger id for touches
    Element* pressed = nullptr;  // element that received the press
};

class Component {
public:
    Component() = default;
    virtual ~Component();
    // Used by Clone: copies the enabled flag, not the attachment or lifecycle state.
    Component(const Component& other) : enabled_(other.enabled_) {}
    Component& operator=(const Component&) = delete;

    Element& element() const { return *element_; }
    Element& gameObject() const { return *element_; }  // familiar alias
    bool attached() const { return element_ != nullptr; }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, on an element that is active in the hierarchy, and not being destroyed.
    bool isActiveAndEnabled() const;
    bool isDestroyed() const { return destroyed_; }

    // Removes this component at the end of the frame (OnDisable, OnDestroy first).
    void Destroy();

    // Routines (timed sequences) owned by this component. They stop when the component is
    // destroyed or its element becomes inactive in the hierarchy.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // A copy of this component for a copied template; the default copy-constructs the derived
    // type (see ComponentBase). References to elements or components inside the copied
    // subtree are remapped afterwards by OnCloned.
    virtual std::unique_ptr<Component> Clone() const = 0;
    virtual void OnCloned(const CloneMap& map) { (void)map; }

    // Lifecycle hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update(float deltaTime) { (void)deltaTime; }
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // The app lost focus or went to the background (true), or came back (false).
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    // The app is quitting; called before the scene is torn down.
    virtual void OnApplicationQuit() {}

    // Pointer hooks, called on components of the element that the pointer hit (and, for
    // drag and release, on the element that received the press). Return value of
    // WantsPointer decides whether the element can be hit at all.
    virtual bool WantsPointer() const { return false; }
    virtual void OnPointerDown(const PointerEvent& event) { (void)event; }
    virtual void OnDrag(const PointerEvent& event) { (void)event; }
    virtual void OnPointerUp(const PointerEvent& event) { (void)event; }
    virtual void OnPointerClick(const PointerEvent& event) { (void)event; }
    // Keyboard text for components that asked for it (PointerRouter::RequestTextInput).
    virtual void OnTextInput(const std::string& utf8) { (void)utf8; }
    // Keys for components that listen to the keyboard (PointerRouter::ListenToKeys); true when
    // the key was used, so listeners registered earlier do not get it.
    virtual bool OnKey(const KeyPress& key) { (void)key; return false; }

    // Engine-internal state, used by Element and the frame loop.
    struct Internal;

private:
    friend class Element;
    friend struct Internal;
    Element* element_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran without a matching OnDisable
    bool destroyed_ = false;
    bool onDestroyRan_ = false;
    bool awakeQueued_ = false;                        // waits in the engine's deferred-Awake queue
    std::size_t updateSlot_ = static_cast<std::size_t>(-1);  // index in the engine's update list
};

// Gives a derived component its Clone by copy construction.
template <typename Derived, typename Base = Component>
class ComponentBase : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace engine
