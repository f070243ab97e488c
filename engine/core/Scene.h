// Scenes: a named tree of elements built by a registered builder, and the scene manager.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Element.h"

namespace engine {

class Engine;

class Scene {
public:
    Scene(Engine& engine, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    Engine& engine() const { return engine_; }
    // The scene's root element; everything of the scene lives under it.
    Element& root() { return *root_; }
    const Element& root() const { return *root_; }
    bool isLoaded() const { return loaded_; }

    // First active-and-enabled component of type T in the scene, depth first.
    // With includeInactive, disabled components and inactive elements count too.
    template <typename T>
    T* FindObjectOfType(bool includeInactive = false) const {
        return FindIn<T>(*root_, includeInactive);
    }

private:
    template <typename T>
    static T* FindIn(const Element& element, bool includeInactive) {
        if (!includeInactive && !element.activeInHierarchy()) return nullptr;
        for (const auto& c : element.components())
            if (!c->isDestroyed() && (includeInactive || c->enabled()))
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        for (const auto& child : element.children())
            if (T* t = FindIn<T>(*child, includeInactive)) return t;
        return nullptr;
    }

    friend class Engine;
    friend class SceneManager;
    Engine& engine_;
    std::string name_;
    std::unique_ptr<Element> root_;
    bool loaded_ = false;
};

using SceneBuilder = std::function<void(Scene&)>;

class SceneManager {
public:
    explicit SceneManager(Engine& engine);
    ~SceneManager();

    void RegisterBuilder(const std::string& name, SceneBuilder builder);
    bool HasBuilder(const std::string& name) const;
    std::vector<std::string> BuilderNames() const;

    // Asks for a scene change; the current scene is replaced at the end of the frame.
    // An unknown name logs an error and changes nothing.
    void LoadScene(const std::string& name);
    // Loads at once (used at start-up and by tests, outside a frame).
    void LoadSceneNow(const std::string& name);

    Scene* activeScene() const { return active_.get(); }
    std::string activeSceneName() const { return active_ ? active_->name() : std::string(); }
    // The scene of objects that survive scene changes.
    Scene& persistentScene() { return *persistent_; }
    // Moves a root-level element (and its subtree) into the persistent scene.
    void DontDestroyOnLoad(Element& element);

    // Loaded scenes: the active one first, then the persistent one.
    std::vector<Scene*> loadedScenes() const;

    // Performs a requested scene change, if any. Called by the engine at the end of a frame.
    void ApplyPendingLoad();
    std::optional<std::string> pendingLoad() const { return pending_; }

    // Tears the active scene down (OnDisable/OnDestroy for everything in it). Outside frames
    // and hooks only, like LoadSceneNow.
    void UnloadActive();
    // Tears every scene down, the persistent one last (quitting); the persistent scene object
    // stays, empty and unloaded.
    void UnloadAll();

private:
    Engine& engine_;
    std::map<std::string, SceneBuilder> builders_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::optional<std::string> pending_;

    void Build(const std::string& name);
    void TearDownActive();
    static void TearDown(Scene& scene);
};

}  // namespace engine
