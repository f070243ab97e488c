/*
 * Drives the frame loop and owns the queues through which components start, update and die. A
 * frame walks one update list by index three times, for Start, Update and LateUpdate, while hooks
 * may add or remove entries; removals leave null slots so positions stay valid until the frame
 * ends. Destruction, quitting and scene loads asked for during the frame are held back until its
 * hooks have returned. Awake calls are queued and run when the outermost defer scope closes. Depth
 * counters and flags shared by these paths decide whether a request runs now or waits.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <exception>
#include <string>
#include <unordered_set>

#include "engine/core/CoreInternal.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"

namespace engine {

namespace {
// Marks a component that is not in the update list; the largest size_t can never be a real index.
constexpr std::size_t kNoSlot = static_cast<std::size_t>(-1);

// Live engines in construction order; the last one is Current(). A list (not a single
// "previous" pointer) keeps Current() right when engines die out of order.
std::vector<Engine*>& LiveEngines() {
    // Built on first use, so an engine constructed during static initialisation of another source
    // file still finds a ready list.
    static std::vector<Engine*> engines;
    return engines;
}
}  // namespace

Engine::Engine()
    : scenes_(std::make_unique<SceneManager>(*this)), routines_(std::make_unique<RoutineScheduler>(time_)) {
    LiveEngines().push_back(this);
}

Engine::~Engine() {
    // Teardown comes before leaving the live list, so code it runs can still find this engine
    // through Current() when it is the newest one.
    TearDownAll();
    routines_->Clear();
    auto& live = LiveEngines();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

Engine* Engine::Current() {
    const auto& live = LiveEngines();
    return live.empty() ? nullptr : live.back();
}

// One failing component must not stop the frame (or leave it open): the failure becomes an
// error line and the frame goes on.
template <typename Call>
void Engine::Guarded(const char* phase, const Component* component, Call&& call) {
    try {
        call();
    } catch (const std::exception& ex) {
        // The element's name is read only when the component is attached; frame hooks and routines
        // pass null and are reported by phase alone.
        const std::string where = component && component->attached() ? " of '" + component->element().name() + "'" : "";
        Log::Error(std::string("[Engine] ") + phase + where + " threw: " + ex.what());
    }
}

void Engine::Step(Ticks unscaledDelta) {
    if (inFrame_ || hookDepth_ > 0) {
        Log::Error("[Engine] Step called from inside a frame or a hook; ignored (frames cannot nest)");
        return;
    }
    const std::int64_t cpuStart = FrameTimes::ThreadCpuMicros();
    const std::int64_t wallStart = FrameTimes::WallMicros();
    inFrame_ = true;
    // A negative length counts as zero, so time never runs backwards.
    time_.Advance(unscaledDelta < 0 ? 0 : unscaledDelta);
    {
        Internal::HookScope scope(*this);
        // The loops walk a copy because a hook may call AddHooks or RemoveHooks. One added now
        // waits for the next frame, and one removed now is skipped by live(), which looks in the
        // current list.
        const std::vector<FrameHooks*> hooks = hooks_;
        auto live = [this](FrameHooks* h) { return std::find(hooks_.begin(), hooks_.end(), h) != hooks_.end(); };

        for (FrameHooks* h : hooks)
            if (live(h)) Guarded("BeginFrame", nullptr, [&] { h->BeginFrame(*this); });

        // Components enabled by a Start also start (and update) this frame.
        for (std::size_t i = 0; i < updateList_.size(); ++i) {
            Component* c = updateList_[i];
            if (c && !Component::Internal::started(*c) && c->isActiveAndEnabled())
                Guarded("Start", c, [c] { Component::Internal::RunStart(*c); });
        }

        // Components enabled during Update wait for the next frame's Start.
        const float dt = time_.deltaTime();
        // The count is fixed before the loop, so components appended by an Update are not visited.
        // Indexing up to it stays valid because removals only null a slot and the list shrinks in
        // CompactUpdateList, after the loops.
        std::size_t count = updateList_.size();
        for (std::size_t i = 0; i < count; ++i) {
            Component* c = updateList_[i];
            if (c && Component::Internal::started(*c) && c->isActiveAndEnabled())
                Guarded("Update", c, [c, dt] { c->Update(dt); });
        }

        Guarded("routines", nullptr, [this] { routines_->Tick(); });

        // Counted again because Update and routines may have appended entries; the started check
        // passes over those whose Start has yet to run.
        count = updateList_.size();
        for (std::size_t i = 0; i < count; ++i) {
            Component* c = updateList_[i];
            if (c && Component::Internal::started(*c) && c->isActiveAndEnabled())
                Guarded("LateUpdate", c, [c] { c->LateUpdate(); });
        }

        for (FrameHooks* h : hooks)
            if (live(h)) Guarded("Layout", nullptr, [&] { h->Layout(*this); });
        for (FrameHooks* h : hooks)
            if (live(h)) Guarded("Draw", nullptr, [&] { h->Draw(*this); });
    }
    // Runs after the hook scope above has closed, since deletion must not pull objects from under
    // a running hook. Compaction follows, so slots emptied by the flush are reclaimed too.
    FlushDestroyed();
    CompactUpdateList();
    inFrame_ = false;
    if (quitPending_) {
        DoQuit();
        return;
    }
    scenes_->ApplyPendingLoad();
    frameTimes_.Record(time_.frameCount(), FrameTimes::ThreadCpuMicros() - cpuStart, FrameTimes::WallMicros() - wallStart);
}

void Engine::Advance(double seconds) {
    if (inFrame_) {
        Log::Error("[Engine] Advance called from inside a frame; ignored");
        return;
    }
    const Ticks target = time_.unscaledTicks() + SecondsToTicks(seconds);
    // Only whole frames are stepped, so time may pass the target by part of a frame. From phase 0
    // the lengths are 16666, 16667 and 16667, so a target 50000 ticks away takes exactly three.
    // The phase persists between calls, which keeps the 60-frame sum exact across them.
    while (time_.unscaledTicks() < target) {
        // Frames of 16666 or 16667 µs so that every 60 frames make exactly one second.
        const Ticks length = static_cast<Ticks>(((advancePhase_ + 1) * kTicksPerSecond) / 60 -
                                                (advancePhase_ * kTicksPerSecond) / 60);
        advancePhase_ = (advancePhase_ + 1) % 60;
        Step(length);
    }
}

void Engine::AddHooks(FrameHooks* hooks) {
    if (!hooks || std::find(hooks_.begin(), hooks_.end(), hooks) != hooks_.end()) return;
    hooks_.push_back(hooks);
}

void Engine::RemoveHooks(FrameHooks* hooks) { hooks_.erase(std::remove(hooks_.begin(), hooks_.end(), hooks), hooks_.end()); }

// Gathers awoken components on active elements, including ones that are themselves disabled.
// Callers test isDestroyed() again because an earlier handler may have destroyed a later entry.
std::vector<Component*> Engine::LiveComponents() const {
    std::vector<Component*> all;
    for (Scene* scene : scenes_->loadedScenes()) Element::Internal::CollectComponents(scene->root(), all);
    std::vector<Component*> live;
    for (Component* c : all)
        if (!c->isDestroyed() && Component::Internal::awoken(*c) && c->element().activeInHierarchy()) live.push_back(c);
    return live;
}

void Engine::SetPaused(bool paused) {
    if (paused == paused_) return;
    // Set before the broadcast, so handlers reading paused() see the new state.
    paused_ = paused;
    Internal::HookScope scope(*this);
    for (Component* c : LiveComponents())
        if (!c->isDestroyed()) c->OnApplicationPause(paused);
}

void Engine::Quit() {
    if (quitRequested_) return;
    quitRequested_ = true;
    // Tearing down under a running frame or hook would delete what it is using.
    if (inFrame_ || hookDepth_ > 0) {
        quitPending_ = true;
        return;
    }
    DoQuit();
}

void Engine::DoQuit() {
    quitPending_ = false;
    {
        Internal::HookScope scope(*this);
        for (Component* c : LiveComponents())
            if (!c->isDestroyed()) c->OnApplicationQuit();
    }
    TearDownAll();
}

void Engine::TearDownAll() {
    if (tornDown_) return;
    // Set before unloading, so scenes are unloaded once even when Quit is followed by the
    // destructor.
    tornDown_ = true;
    scenes_->UnloadAll();
}

// Destruction happens in passes: first every OnDestroy (hooks may destroy more, which joins
// the same flush), then, with no hook running, the deletions.
void Engine::FlushDestroyed() {
    if (pendingComponentDestroys_.empty() && pendingElementDestroys_.empty()) return;
    std::vector<Component*> components;
    std::vector<Element*> elements;
    {
        Internal::HookScope scope(*this);
        std::size_t ci = 0, ei = 0;
        for (;;) {
            components.insert(components.end(), pendingComponentDestroys_.begin(), pendingComponentDestroys_.end());
            pendingComponentDestroys_.clear();
            elements.insert(elements.end(), pendingElementDestroys_.begin(), pendingElementDestroys_.end());
            pendingElementDestroys_.clear();
            // ci and ei mark how far the hooks have run. The loop ends when a round brings in
            // nothing beyond them, meaning the last OnDestroy calls queued no more work.
            if (ci == components.size() && ei == elements.size()) break;
            for (; ci < components.size(); ++ci) Component::Internal::RunOnDestroy(*components[ci]);
            for (; ei < elements.size(); ++ei) {
                std::vector<Component*> inside;
                Element::Internal::CollectComponents(*elements[ei], inside);
                for (Component* c : inside) Component::Internal::RunOnDestroy(*c);
            }
        }
    }

    const std::unordered_set<Element*> doomed(elements.begin(), elements.end());
    auto insideDoomed = [&doomed](const Element* e) {
        for (; e; e = e->parent())
            if (doomed.count(const_cast<Element*>(e))) return true;
        return false;
    };
    // Deleting an element also frees its subtree, so only the topmost doomed ones are kept. If a
    // panel and its child are both queued, only the panel is deleted directly, and queued
    // components inside either are left to it. Both lists are settled before any deletion because
    // the test follows parent pointers.
    std::vector<Element*> roots;
    for (Element* e : elements)
        if (!insideDoomed(e->parent())) roots.push_back(e);
    std::vector<Component*> loose;
    for (Component* c : components)
        if (!insideDoomed(&c->element())) loose.push_back(c);
    for (Component* c : loose) Element::Internal::DeleteComponent(*c);
    for (Element* e : roots) Element::Internal::DeleteFromParent(*e);
}

void Engine::RunAwakeQueue() {
    Internal::HookScope scope(*this);
    while (!awakeQueue_.empty()) {
        // An Awake that copies a template runs that copy's queue itself; whatever else it
        // queues is picked up by the next round here.
        std::vector<Component*> queue = std::move(awakeQueue_);
        awakeQueue_.clear();
        for (Component* c : queue) Component::Internal::RunQueuedAwake(*c);
    }
}

// Closes the gaps in place, keeping the enable order and rewriting each stored slot: [A, null, B]
// becomes [A, B], with B moving from slot 2 to 1.
void Engine::CompactUpdateList() {
    if (!updateListHasHoles_) return;
    std::size_t out = 0;
    for (Component* c : updateList_) {
        if (!c) continue;
        Component::Internal::updateSlot(*c) = out;
        updateList_[out++] = c;
    }
    updateList_.resize(out);
    updateListHasHoles_ = false;
}

// ---- Internal ----

void Engine::Internal::Register(Engine& engine, Component& c) {
    std::size_t& slot = Component::Internal::updateSlot(c);
    // Already listed, so a second registration cannot make a component update twice per frame.
    if (slot != kNoSlot) return;
    slot = engine.updateList_.size();
    engine.updateList_.push_back(&c);
}

void Engine::Internal::Unregister(Engine& engine, Component& c) {
    std::size_t& slot = Component::Internal::updateSlot(c);
    if (slot == kNoSlot) return;
    // Nulled rather than erased, which would shift later entries away from their stored slots and
    // disturb a loop in progress. Registering again appends at the end.
    if (slot < engine.updateList_.size() && engine.updateList_[slot] == &c) engine.updateList_[slot] = nullptr;
    slot = kNoSlot;
    engine.updateListHasHoles_ = true;
}

// Drops every pointer to the scene's objects from the engine's queues. It must run while those
// objects still exist and know their scene, as the tests read both.
void Engine::Internal::ForgetScene(Engine& engine, const Scene& scene) {
    auto inScene = [&scene](const Component* c) { return c->element().scene() == &scene; };
    auto& elements = engine.pendingElementDestroys_;
    elements.erase(std::remove_if(elements.begin(), elements.end(), [&scene](const Element* e) { return e->scene() == &scene; }),
                   elements.end());
    auto& components = engine.pendingComponentDestroys_;
    components.erase(std::remove_if(components.begin(), components.end(), inScene), components.end());
    auto& queue = engine.awakeQueue_;
    queue.erase(std::remove_if(queue.begin(), queue.end(), inScene), queue.end());
    for (Component*& c : engine.updateList_)
        if (c && inScene(c)) {
            Component::Internal::updateSlot(*c) = kNoSlot;
            c = nullptr;
            engine.updateListHasHoles_ = true;
        }
}

Engine::Internal::DeferAwake::DeferAwake(Engine* engine) : engine_(engine) {
    if (engine_) ++engine_->deferAwakeDepth_;
}

Engine::Internal::DeferAwake::~DeferAwake() {
    if (!engine_) return;
    // The depth reaches zero before the queue runs, so a defer scope opened inside an Awake goes
    // from 0 to 1 and back, and runs its own queue on closing.
    if (--engine_->deferAwakeDepth_ == 0) engine_->RunAwakeQueue();
}

}  // namespace engine
