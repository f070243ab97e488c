/*
 * Turns screen positions into hook calls on components and keeps one gesture per pointer id
 * between them. A press finds its target by walking the loaded scenes and stores it; moves and the
 * release then go to that stored target, wherever the pointer is by then. Text and keys take a
 * separate path, to the text target or the listener lists. The stored pointers do not own
 * anything, so IsLive is asked before one kept from earlier, or across a callback, is
 * dereferenced.
 */
#include "engine/ui/PointerRouter.h"

#include <optional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/FrameRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"

namespace engine {

namespace {
PointerRouter* currentRouter = nullptr;

bool WantsPointer(const Component& c) { return c.isActiveAndEnabled() && c.WantsPointer(); }

// The rectangle is in the element's own space, so the world point is converted back first.
bool Contains(const Element& e, Vec2 world) { return e.rect().Contains(e.InverseTransformPoint(world)); }

// Compares addresses only, so the wanted pointer may be dangling.
bool SubtreeHolds(const Element& root, const Element* wanted) {
    if (&root == wanted) return true;
    for (const auto& child : root.children())
        if (SubtreeHolds(*child, wanted)) return true;
    return false;
}

bool SubtreeHoldsComponent(const Element& root, const Component* wanted) {
    for (const auto& c : root.components())
        if (c.get() == wanted) return true;
    for (const auto& child : root.children())
        if (SubtreeHoldsComponent(*child, wanted)) return true;
    return false;
}
}  // namespace

// Remembers the router that was current, so that destroying this one can make it current again.
PointerRouter::PointerRouter(Engine& engine) : engine_(engine), previous_(currentRouter) { currentRouter = this; }

PointerRouter::~PointerRouter() {
    if (currentRouter == this) currentRouter = previous_;
}

PointerRouter* PointerRouter::Current() { return currentRouter; }

Vec2 PointerRouter::ToWorld(Vec2 screen) const {
    if (screenToWorld_) return screenToWorld_(screen);
    // Worked out on each call, so a changed screen size takes effect at once.
    const ScreenMapping m = FrameRenderer::DefaultMapping(engine_.screenWidth(), engine_.screenHeight());
    return m.worldToScreen.Inverse().Apply(screen);
}

// Elements are owned by their scenes and destroyed at the end of a frame; a gesture that
// outlives its element must notice before touching it.
bool PointerRouter::IsLive(const Element* element) const {
    if (!element) return false;
    for (Scene* scene : engine_.scenes().loadedScenes())
        if (SubtreeHolds(scene->root(), element)) return !element->isMarkedForDestroy();
    return false;
}

// The component is read only after its address was found in a loaded scene. Each call can walk
// every loaded scene, so it costs more than a flag test.
bool PointerRouter::IsLive(const Component* component) const {
    if (!component) return false;
    for (Scene* scene : engine_.scenes().loadedScenes())
        if (SubtreeHoldsComponent(scene->root(), component)) return !component->isDestroyed();
    return false;
}

// Searches depth first, children before the element itself and the last child first, which matches
// drawing order. The world point is passed by value, so a canvas that replaces it affects its own
// subtree and not its siblings.
Element* PointerRouter::HitIn(const Element& element, Vec2 screen, Vec2 world) const {
    if (!element.activeInHierarchy() || element.isMarkedForDestroy()) return nullptr;
    bool masks = false;
    bool wants = false;
    for (const auto& c : element.components()) {
        if (c->isDestroyed()) continue;
        if (c->enabled() && dynamic_cast<const RectMask*>(c.get())) masks = true;
        // A canvas maps the screen onto its own subtree, as the renderer draws it; the set
        // conversion serves only what lies outside every canvas.
        if (auto* canvas = dynamic_cast<const Canvas*>(c.get()); canvas && c->enabled())
            world = canvas->ScreenToWorld(screen);
        if (WantsPointer(*c)) wants = true;
    }
    // A point outside a masking element skips the whole subtree, even children that reach beyond
    // the mask and contain the point.
    if (!masks || Contains(element, world)) {
        const auto& children = element.children();
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            if (Element* hit = HitIn(**it, screen, world)) return hit;
    }
    // Without a mask, children were tried even when this rectangle misses the point, so the
    // element needs its own test here.
    if (wants && Contains(element, world) && CanvasGroup::ReceivesInput(element)) return const_cast<Element*>(&element);
    return nullptr;
}

Element* PointerRouter::HitTest(Vec2 screen) const {
    const Vec2 world = ToWorld(screen);
    const auto scenes = engine_.scenes().loadedScenes();
    // The last scene draws on top, so it is asked first.
    for (auto it = scenes.rbegin(); it != scenes.rend(); ++it)
        if (Element* hit = HitIn((*it)->root(), screen, world)) return hit;
    return nullptr;
}

// Starts at the hit element itself and climbs. Ancestors are not tested for containing the point,
// so a label that sticks out of its button still presses the button. With no match the graphic
// that was hit stays the target.
Element* PointerRouter::ResolveTarget(Element* hit) const {
    for (Element* e = hit; e; e = e->parent())
        for (const auto& c : e->components())
            if (!c->isDestroyed() && !dynamic_cast<const Graphic*>(c.get()) && WantsPointer(*c)) return e;
    return hit;
}

Element* PointerRouter::TargetAt(Vec2 screen) const {
    Element* hit = HitTest(screen);
    return hit ? ResolveTarget(hit) : nullptr;
}

Element* PointerRouter::pressed(int pointerId) const {
    auto it = gestures_.find(pointerId);
    return it == gestures_.end() || !IsLive(it->second.target) ? nullptr : it->second.target;
}

void PointerRouter::Dispatch(Element& target, void (Component::*hook)(const PointerEvent&), const PointerEvent& event) {
    // Hooks may add or remove components; walk a snapshot and skip what went away.
    std::vector<Component*> snapshot;
    for (const auto& c : target.components()) snapshot.push_back(c.get());
    for (Component* c : snapshot) {
        bool stillThere = false;
        // Looks the pointer up among the current components before using it, since an earlier hook
        // may have removed it.
        for (const auto& owned : target.components()) stillThere |= owned.get() == c;
        if (stillThere && c->isActiveAndEnabled()) (c->*hook)(event);
    }
}

void PointerRouter::PointerDown(Vec2 screen, int pointerId) {
    // Input handed over between frames (the driver's) costs the frame that follows, as the
    // window's input, delivered at the start of a frame, does.
    std::optional<FrameTimes::ChargeToNextFrame> charge;
    if (!engine_.inFrame()) charge.emplace(engine_.frameTimes());
    // A second press with the same id first ends the old gesture at its last known position, which
    // can still produce a click there.
    if (gestures_.count(pointerId)) PointerUp(gestures_[pointerId].lastPosition, pointerId);
    Element* target = TargetAt(screen);
    if (!pressWatchers_.empty()) {
        // Dead watchers are dropped first, by address, so the copy below starts with live ones.
        std::erase_if(pressWatchers_, [this](const auto& w) { return !IsLive(w.first); });
        // A copy, because a watcher may stop watching from inside its own call and so change the
        // list. Each one is checked again before its turn, as an earlier watcher may have
        // destroyed it.
        const auto watchers = pressWatchers_;
        for (const auto& [component, watcher] : watchers)
            if (IsLive(component) && component->isActiveAndEnabled()) watcher(screen, target);
        // A watcher may have destroyed the target; then no gesture begins.
        if (target && !IsLive(target)) return;
    }
    if (!target) return;
    // Stored before the hooks run, so a hook that asks for pressed() or cancels all gestures finds
    // this one.
    gestures_[pointerId] = Gesture{target, screen, screen};
    PointerEvent event{screen, screen, {0, 0}, pointerId, target};
    Dispatch(*target, &Component::OnPointerDown, event);
}

void PointerRouter::PointerMove(Vec2 screen, int pointerId) {
    std::optional<FrameTimes::ChargeToNextFrame> charge;
    if (!engine_.inFrame()) charge.emplace(engine_.frameTimes());
    auto it = gestures_.find(pointerId);
    if (it == gestures_.end()) return;
    Gesture& g = it->second;
    // Measured from the last position, not from the press: pressed at x 10, moved to 13 and then
    // 15, the drags carry 3 and 2.
    const Vec2 delta = screen - g.lastPosition;
    g.lastPosition = screen;
    if (delta == Vec2{0, 0}) return;
    if (!IsLive(g.target)) {
        gestures_.erase(it);
        return;
    }
    PointerEvent event{screen, g.pressPosition, delta, pointerId, g.target};
    // The gesture reference must not be used after this call, as a hook may end the gesture and
    // erase its entry.
    Dispatch(*g.target, &Component::OnDrag, event);
}

void PointerRouter::PointerUp(Vec2 screen, int pointerId) {
    std::optional<FrameTimes::ChargeToNextFrame> charge;
    if (!engine_.inFrame()) charge.emplace(engine_.frameTimes());
    auto it = gestures_.find(pointerId);
    if (it == gestures_.end()) return;
    const Gesture g = it->second;
    // Copied and erased before the hooks run, so a release hook sees the gesture as over and can
    // start another with the same id.
    gestures_.erase(it);
    if (!IsLive(g.target)) return;
    PointerEvent event{screen, g.pressPosition, screen - g.lastPosition, pointerId, g.target};
    Dispatch(*g.target, &Component::OnPointerUp, event);
    // The target is looked up again after the release hooks, so an element they hid, covered or
    // destroyed gets no click.
    if (IsLive(g.target) && TargetAt(screen) == g.target) Dispatch(*g.target, &Component::OnPointerClick, event);
}

void PointerRouter::CancelAll() {
    // The gestures are moved out first, so hooks that begin or end gestures do not disturb this
    // walk.
    auto gestures = std::move(gestures_);
    gestures_.clear();
    for (auto& [id, g] : gestures) {
        if (!IsLive(g.target)) continue;
        PointerEvent event{g.lastPosition, g.pressPosition, {0, 0}, id, g.target};
        Dispatch(*g.target, &Component::OnPointerUp, event);
    }
}

void PointerRouter::RequestTextInput(Component& component) { textTarget_ = &component; }

void PointerRouter::ReleaseTextInput(Component& component) {
    // Only the current holder can let go; a late release from an earlier one leaves the new holder
    // in place.
    if (textTarget_ == &component) textTarget_ = nullptr;
}

void PointerRouter::SendText(const std::string& utf8) {
    if (!textTarget_ || utf8.empty()) return;
    if (!IsLive(textTarget_)) {
        textTarget_ = nullptr;
        return;
    }
    // A disabled target misses the text but stays the target, so it receives text again once
    // enabled.
    if (textTarget_->isActiveAndEnabled()) textTarget_->OnTextInput(utf8);
}

void PointerRouter::ListenToKeys(Component& component) {
    // Removing first keeps a component in at most one of the two lists, once, and makes a repeated
    // call move it to the most recent place.
    StopListeningToKeys(component);
    keyListeners_.push_back(&component);
}

void PointerRouter::ListenToUnusedKeys(Component& component) {
    StopListeningToKeys(component);
    unusedKeyListeners_.push_back(&component);
}

void PointerRouter::StopListeningToKeys(Component& component) {
    std::erase(keyListeners_, &component);
    std::erase(unusedKeyListeners_, &component);
}

bool PointerRouter::SendKey(const KeyPress& key) {
    // While a live component holds text input the listeners are not asked at all; keys with no
    // text form return false.
    if (textTarget_ && IsLive(textTarget_)) {
        if (key.key == KeyPress::Key::Text) SendText(key.text);
        else if (key.key == KeyPress::Key::Backspace) SendText("\b");
        else if (key.key == KeyPress::Key::Enter) SendText("\n");
        else if (key.key == KeyPress::Key::Space) SendText(" ");
        else return false;
        return true;
    }
    // A listener may start or stop listening while it handles the key.
    for (std::vector<Component*>* list : {&keyListeners_, &unusedKeyListeners_}) {
        std::erase_if(*list, [this](Component* c) { return !IsLive(c); });
        // Copied per list, so a change to the unused-key list made by a listener of the first list
        // already counts when the second is walked.
        const std::vector<Component*> listeners = *list;
        for (auto it = listeners.rbegin(); it != listeners.rend(); ++it) {
            if (!IsLive(*it) || !(*it)->isActiveAndEnabled()) continue;
            if ((*it)->OnKey(key)) return true;
        }
    }
    return false;
}

void PointerRouter::WatchPresses(Component& component, std::function<void(Vec2, Element*)> watcher) {
    // One watcher per component: a new one replaces the old and goes to the end of the calling
    // order.
    StopWatchingPresses(component);
    pressWatchers_.emplace_back(&component, std::move(watcher));
}

void PointerRouter::StopWatchingPresses(Component& component) {
    std::erase_if(pressWatchers_, [&component](const auto& w) { return w.first == &component; });
}

}  // namespace engine
