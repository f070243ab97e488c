// Privileged operations that the engine core's own files use on each other. Not for game code.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Element.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace engine {

struct Element::Internal {
    static Engine* EngineOf(const Element& e) { return e.engine(); }
    static void RefreshActive(Element& e) { e.RefreshActiveInHierarchy(); }
    // Every component of the subtree, pre-order (element's components, then its children).
    static void CollectComponents(const Element& e, std::vector<Component*>& out);
    static void CollectElements(Element& e, std::vector<Element*>& out);
    // Removes the element from its parent and deletes it (hooks must already have run).
    static void DeleteFromParent(Element& e);
    // Removes destroyed components from the element's list and deletes them.
    static void DeleteComponent(Component& c);
    // A detached copy of the subtree with cloned components (no hooks run).
    static std::unique_ptr<Element> CopySubtree(const Element& source, CloneMap& map,
                                                std::vector<Component*>& copies);
    // Creates the root element of a scene.
    static std::unique_ptr<Element> MakeSceneRoot(Scene& scene);
};

struct Component::Internal {
    // The component's element became active in the hierarchy, or the component was enabled:
    // Awake (or queue it while Awake is deferred), then OnEnable when enabled.
    static void Activate(Component& c);
    // The component stopped being active and enabled: OnDisable if OnEnable ran.
    static void Deactivate(Component& c);
    // Runs a queued Awake, then OnEnable, unless the component no longer qualifies.
    static void RunQueuedAwake(Component& c);
    static void RunStart(Component& c);
    // OnDestroy, once, for a component that was awoken.
    static void RunOnDestroy(Component& c);
    static void MarkDestroyed(Component& c) { c.destroyed_ = true; }
    static bool started(const Component& c) { return c.started_; }
    static bool awoken(const Component& c) { return c.awoken_; }
    static std::size_t& updateSlot(Component& c) { return c.updateSlot_; }
    static void Bind(Component& c, Element& e) { c.element_ = &e; }
};

struct Engine::Internal {
    static bool DeferringAwake(const Engine& engine) { return engine.deferAwakeDepth_ > 0; }
    static void QueueAwake(Engine& engine, Component& c) { engine.awakeQueue_.push_back(&c); }
    static void Register(Engine& engine, Component& c);
    static void Unregister(Engine& engine, Component& c);
    static void QueueDestroy(Engine& engine, Element& e) { engine.pendingElementDestroys_.push_back(&e); }
    static void QueueDestroy(Engine& engine, Component& c) { engine.pendingComponentDestroys_.push_back(&c); }
    // Drops queued work that points into a scene about to be deleted.
    static void ForgetScene(Engine& engine, const Scene& scene);
    static bool RunningHooks(const Engine& engine) { return engine.hookDepth_ > 0; }

    // Defers Awake while alive (a builder runs or a template is copied); the outermost one
    // runs the queue when it ends.
    class DeferAwake {
    public:
        explicit DeferAwake(Engine* engine);
        ~DeferAwake();
        DeferAwake(const DeferAwake&) = delete;
        DeferAwake& operator=(const DeferAwake&) = delete;

    private:
        Engine* engine_;
    };
    // Marks a stretch where hooks run, so that operations that would delete the tree under
    // them are refused.
    class HookScope {
    public:
        explicit HookScope(Engine& engine) : engine_(engine) { ++engine_.hookDepth_; }
        ~HookScope() { --engine_.hookDepth_; }
        HookScope(const HookScope&) = delete;
        HookScope& operator=(const HookScope&) = delete;

    private:
        Engine& engine_;
    };
};

}  // namespace engine
