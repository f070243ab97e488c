/*
 * Keeps one active scene and one persistent scene, and swaps the active one by running a
 * registered builder. LoadScene parks a name in pending_ for ApplyPendingLoad to pick up, while
 * LoadSceneNow builds at once; both end in Build, which tears the old scene down before it makes
 * the new one. Teardown runs the hooks while the tree still exists, and the active scene is
 * deleted after that. The persistent scene is torn down by UnloadAll alone, so elements moved into
 * it outlive scene changes.
 */
#include "engine/core/Scene.h"

#include <exception>

#include "engine/core/CoreInternal.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"

namespace engine {

// MakeSceneRoot receives the scene while it is still being constructed. engine_ and name_ are
// declared before root_ and so are set by then; loaded_ is declared after it and is not.
Scene::Scene(Engine& engine, std::string name)
    : engine_(engine), name_(std::move(name)), root_(Element::Internal::MakeSceneRoot(*this)) {}

// Scenes are torn down (hooks run) by the scene manager before they are deleted.
Scene::~Scene() = default;

SceneManager::SceneManager(Engine& engine)
    : engine_(engine), persistent_(std::make_unique<Scene>(engine, "DontDestroyOnLoad")) {
    persistent_->loaded_ = true;
    Element::Internal::RefreshActive(persistent_->root());
}

SceneManager::~SceneManager() = default;

void SceneManager::RegisterBuilder(const std::string& name, SceneBuilder builder) {
    // Registering a name again replaces its builder; a scene already built from the old one is
    // untouched.
    builders_[name] = std::move(builder);
}

bool SceneManager::HasBuilder(const std::string& name) const { return builders_.count(name) > 0; }

std::vector<std::string> SceneManager::BuilderNames() const {
    std::vector<std::string> names;
    for (const auto& [name, builder] : builders_) names.push_back(name);
    return names;
}

void SceneManager::LoadScene(const std::string& name) {
    if (!HasBuilder(name)) {
        Log::Error("[SceneManager] unknown scene '" + name + "'; nothing changes");
        return;
    }
    // A later request in the same frame overwrites an earlier one: after LoadScene("A") and
    // LoadScene("B"), B alone is built.
    pending_ = name;
}

void SceneManager::LoadSceneNow(const std::string& name) {
    if (!HasBuilder(name)) {
        Log::Error("[SceneManager] unknown scene '" + name + "'; nothing changes");
        return;
    }
    if (Engine::Internal::RunningHooks(engine_)) {
        Log::Error("[SceneManager] LoadSceneNow(\"" + name +
                   "\") refused while the frame or a hook runs, because it would delete the tree under them; "
                   "call LoadScene(\"" + name + "\"), which changes the scene at the end of the frame");
        return;
    }
    Build(name);
}

void SceneManager::ApplyPendingLoad() {
    if (!pending_) return;
    // The name is copied out and the request cleared before Build, so a LoadScene made by a hook
    // or the builder stays pending for the next call instead of being wiped.
    const std::string name = *pending_;
    pending_.reset();
    if (HasBuilder(name)) Build(name);
}

void SceneManager::Build(const std::string& name) {
    const SceneBuilder builder = builders_.at(name);  // a copy: the builder may re-register
    TearDownActive();
    // active_ is set before the builder runs, so activeScene() already answers the new scene
    // inside it.
    active_ = std::make_unique<Scene>(engine_, name);
    Scene& scene = *active_;
    // Awake of everything the builder makes waits until it returns, so Awake sees every value
    // the builder set; the queue runs when `defer` ends, after the hook scope.
    Engine::Internal::DeferAwake defer(&engine_);
    Engine::Internal::HookScope hooks(engine_);
    scene.loaded_ = true;
    Element::Internal::RefreshActive(scene.root());
    try {
        builder(scene);
    } catch (const std::exception& ex) {
        Log::Error("[SceneManager] the builder of '" + name + "' failed: " + ex.what() +
                   "; the scene keeps what was built");
    }
}

void SceneManager::TearDown(Scene& scene) {
    Engine& engine = scene.engine();
    Engine::Internal::HookScope hooks(engine);
    // 1. OnDisable for every enabled component, pre-order (routines stop here too).
    scene.loaded_ = false;
    Element::Internal::RefreshActive(scene.root());
    // 2. OnDestroy for every awoken component, pre-order.
    std::vector<Component*> components;
    Element::Internal::CollectComponents(scene.root(), components);
    // The list was gathered beforehand because OnDestroy may change the tree. The scene test skips
    // a component whose element an earlier hook moved elsewhere, such as into the persistent
    // scene.
    for (Component* c : components)
        if (c->element().scene() == &scene) Component::Internal::RunOnDestroy(*c);
    for (Component* c : components) engine.routines().StopAllOf(c);
    // 3. Nothing may refer into the scene once it is deleted.
    Engine::Internal::ForgetScene(engine, scene);
}

void SceneManager::UnloadActive() {
    if (Engine::Internal::RunningHooks(engine_)) {
        Log::Error("[SceneManager] UnloadActive refused while the frame or a hook runs, because it would delete "
                   "the tree under them; call LoadScene to replace the scene at the end of the frame");
        return;
    }
    TearDownActive();
}

void SceneManager::TearDownActive() {
    if (!active_) return;
    TearDown(*active_);
    active_.reset();
}

void SceneManager::UnloadAll() {
    TearDownActive();
    // A second call ends here, since the first TearDown cleared the flag.
    if (!persistent_->loaded_) return;
    TearDown(*persistent_);
    Element& root = persistent_->root();
    while (root.childCount() > 0) Element::Internal::DeleteFromParent(*root.child(root.childCount() - 1));
    std::vector<Component*> rootComponents;
    // The pointers are copied first, so that the deleting loop does not walk the list it is
    // shrinking.
    for (const auto& c : root.components()) rootComponents.push_back(c.get());
    for (Component* c : rootComponents) Element::Internal::DeleteComponent(*c);
}

void SceneManager::DontDestroyOnLoad(Element& element) {
    if (element.scene() == persistent_.get()) return;
    // The null test has to come first, because the second half goes through the scene pointer.
    if (!element.scene() || element.parent() != &element.scene()->root()) {
        Log::Warning("[SceneManager] DontDestroyOnLoad('" + element.name() +
                     "') ignored: only a root-level element of a scene survives scene changes; "
                     "call it on its root-level ancestor");
        return;
    }
    element.SetParent(&persistent_->root(), false);
}

std::vector<Scene*> SceneManager::loadedScenes() const {
    std::vector<Scene*> scenes;
    // During teardown active_ is still set but its flag is already false, so hooks that ask do not
    // get the dying scene.
    if (active_ && active_->loaded_) scenes.push_back(active_.get());
    if (persistent_->loaded_) scenes.push_back(persistent_.get());
    return scenes;
}

}  // namespace engine
