// The engine instance: scenes, the frame loop, time, routines and deferred destruction.
// A test builds its own Engine; the most recently constructed live engine is Engine::Current(),
// which per-type singletons use to search the loaded scenes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/FrameTimes.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {

class RoutineScheduler;

// Extension points that the rest of the platform layer plugs into the frame.
class FrameHooks {
public:
    virtual ~FrameHooks() = default;
    // Start of the frame: deliver queued input and thread results.
    virtual void BeginFrame(Engine&) {}
    // After updates, routines and late updates: run layout on dirty subtrees.
    virtual void Layout(Engine&) {}
    // Draw the frame (renderers).
    virtual void Draw(Engine&) {}
};

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Current();

    SceneManager& scenes() { return *scenes_; }
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    RoutineScheduler& routines() { return *routines_; }

    // Runs one frame of the given unscaled length (refused inside a frame or a hook):
    // begin (input) → Start → Update → routines → LateUpdate → layout → draw → end of frame
    // (deferred destruction, then a pending scene change).
    void Step(Ticks unscaledDelta = kFrameTicks60);
    // Steps whole frames at 60 per second until at least the given seconds have passed.
    void Advance(double seconds);
    bool inFrame() const { return inFrame_; }
    // What each frame stepped so far cost, a scene change at its end included.
    FrameTimes& frameTimes() { return frameTimes_; }

    // Hooks of other rooms (layout, rendering, input). Not owned.
    void AddHooks(FrameHooks* hooks);
    void RemoveHooks(FrameHooks* hooks);

    // Pauses or resumes the app: OnApplicationPause on every live component.
    void SetPaused(bool paused);
    bool paused() const { return paused_; }
    // Quits: OnApplicationQuit everywhere, then every scene is torn down. Asked for during a
    // frame or a hook, it happens at the end of the frame.
    void Quit();
    bool quitRequested() const { return quitRequested_; }

    // First active-and-enabled component of type T in the loaded scenes.
    template <typename T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (Scene* s : scenes_->loadedScenes())
            if (T* t = s->FindObjectOfType<T>(includeInactive)) return t;
        return nullptr;
    }

    // Screen size in pixels (set by the window or the offscreen renderer).
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }
    void SetScreenSize(int width, int height) { screenWidth_ = width; screenHeight_ = height; }

    // Engine-internal bookkeeping used by Element and Component.
    struct Internal;

private:
    friend struct Internal;
    void FlushDestroyed();
    void RunAwakeQueue();
    void DoQuit();
    void TearDownAll();
    void CompactUpdateList();
    std::vector<Component*> LiveComponents() const;
    template <typename Call>
    void Guarded(const char* phase, const Component* component, Call&& call);

    std::unique_ptr<SceneManager> scenes_;
    std::unique_ptr<RoutineScheduler> routines_;
    Time time_;
    FrameTimes frameTimes_;
    std::vector<FrameHooks*> hooks_;
    std::vector<Element*> pendingElementDestroys_;
    std::vector<Component*> pendingComponentDestroys_;
    std::vector<Component*> awakeQueue_;
    // Enabled components in the order they were enabled; a disabled one leaves a null slot
    // that is compacted at the end of the frame.
    std::vector<Component*> updateList_;
    bool updateListHasHoles_ = false;
    int deferAwakeDepth_ = 0;  // >0 while a builder runs or a template is copied
    int hookDepth_ = 0;        // >0 while a frame, a builder, a teardown or a broadcast runs
    bool inFrame_ = false;
    bool paused_ = false;
    bool quitRequested_ = false;
    bool quitPending_ = false;
    bool tornDown_ = false;
    int screenWidth_ = 1080;
    int screenHeight_ = 1920;
    std::uint64_t advancePhase_ = 0;  // 60 fps frame counter that keeps Advance exact
};

}  // namespace engine
