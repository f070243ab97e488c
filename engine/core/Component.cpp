#include "engine/core/Component.h"

#include "engine/core/CoreInternal.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"

namespace engine {

namespace {
Engine* EngineOf(const Component& c) { return c.attached() ? Element::Internal::EngineOf(c.element()) : nullptr; }
}  // namespace

// A component is deleted only after its hooks ran and its routines stopped (deactivation or
// destruction does both), so nothing refers to it any more.
Component::~Component() = default;

void Component::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    if (!element_) return;
    element_->Touch();
    if (enabled)
        Internal::Activate(*this);
    else
        Internal::Deactivate(*this);
}

bool Component::isActiveAndEnabled() const {
    return element_ && enabled_ && !destroyed_ && element_->activeInHierarchy();
}

void Component::Destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    if (!element_) return;
    StopAllRoutines();
    Internal::Deactivate(*this);
    element_->Touch();
    // Outside any scene there is no frame loop: the component stays, destroyed, until its
    // element is freed.
    if (Engine* e = EngineOf(*this)) Engine::Internal::QueueDestroy(*e, *this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!routine.valid()) return {};
    Engine* e = EngineOf(*this);
    if (!e || destroyed_ || !element_->activeInHierarchy()) {
        Log::Warning("[Routine] not started on '" + (element_ ? element_->name() : std::string("?")) +
                     "': its element is inactive, destroyed or in no scene; start it once the element is active");
        return {};
    }
    return e->routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    if (!handle) return;
    if (Engine* e = EngineOf(*this)) e->routines().Stop(handle, this);
}

void Component::StopAllRoutines() {
    if (Engine* e = EngineOf(*this)) e->routines().StopAllOf(this);
}

// ---- Lifecycle steps ----

void Component::Internal::Activate(Component& c) {
    // Active in the hierarchy implies a loaded scene, hence an engine.
    Engine* e = EngineOf(c);
    if (!e || c.destroyed_ || !c.element_->activeInHierarchy()) return;
    if (!c.awoken_) {
        if (Engine::Internal::DeferringAwake(*e)) {
            if (!c.awakeQueued_) {
                c.awakeQueued_ = true;
                Engine::Internal::QueueAwake(*e, c);
            }
            return;
        }
        c.awoken_ = true;
        {
            Engine::Internal::HookScope scope(*e);
            c.Awake();
        }
        // Awake may have deactivated or destroyed what it woke on.
        if (c.destroyed_ || !c.element_->activeInHierarchy()) return;
    }
    if (c.enabled_ && !c.enabledCalled_) {
        c.enabledCalled_ = true;
        Engine::Internal::Register(*e, c);
        Engine::Internal::HookScope scope(*e);
        c.OnEnable();
    }
}

void Component::Internal::Deactivate(Component& c) {
    if (!c.enabledCalled_) return;
    c.enabledCalled_ = false;
    Engine* e = EngineOf(c);
    if (!e) return;
    Engine::Internal::Unregister(*e, c);
    Engine::Internal::HookScope scope(*e);
    c.OnDisable();
}

void Component::Internal::RunQueuedAwake(Component& c) {
    if (!c.awakeQueued_) return;
    c.awakeQueued_ = false;
    Activate(c);
}

void Component::Internal::RunStart(Component& c) {
    c.started_ = true;
    c.Start();
}

void Component::Internal::RunOnDestroy(Component& c) {
    c.destroyed_ = true;
    if (!c.awoken_ || c.onDestroyRan_) return;
    c.onDestroyRan_ = true;
    c.OnDestroy();
}

}  // namespace engine
