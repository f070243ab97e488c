/*
 * Pins down when components receive their lifecycle calls and in which order. Each test builds
 * elements in an empty scene, attaches recorders that write their calls to a shared journal, and
 * compares the journal after activating, disabling, destroying or stepping. Awake and OnEnable
 * follow activation directly, Start and Update belong to the frame, and OnDestroy waits for the
 * frame's end. Later tests cover scene changes, pausing, quitting and hooks that throw or alter
 * the tree while it is being walked.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "Recorder.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

using namespace engine;
using testing_support::Journal;
using testing_support::Recorder;

namespace {

// Gives each test a loaded empty scene, so elements can be made at once and their components awake
// outside any frame.
class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.scenes().RegisterBuilder("Empty", [](Scene&) {});
        engine.scenes().LoadSceneNow("Empty");
    }
    Element& root() { return engine.scenes().activeScene()->root(); }

    Journal journal;  // outlives the engine, whose teardown still writes to it
    Engine engine;
};

TEST_F(LifecycleTest, ComponentOnActiveElementAwakesAtOnceAndStartsBeforeFirstUpdate) {
    Element& e = root().CreateChild("E");
    auto& r = e.AddComponent<Recorder>(&journal, "r");
    // Update and LateUpdate reach the journal only with this flag set; other tests leave it off
    // and read the updates counter instead.
    r.recordUpdates = true;
    EXPECT_EQ(journal, (Journal{"r:Awake", "r:OnEnable"}));
    engine.Step();
    engine.Step();
    EXPECT_EQ(journal, (Journal{"r:Awake", "r:OnEnable", "r:Start", "r:Update", "r:LateUpdate", "r:Update",
                                "r:LateUpdate"}));
}

TEST_F(LifecycleTest, ComponentUnderInactiveParentWaitsForActivation) {
    Element& parent = root().CreateChild("Parent");
    parent.SetActive(false);
    Element& child = parent.CreateChild("Child");
    child.AddComponent<Recorder>(&journal, "r");
    // A whole frame passes while the parent is inactive, which shows that stepping alone doesn't
    // awaken the component.
    engine.Step();
    EXPECT_TRUE(journal.empty());
    // The child's own flag is still on; only the inactive parent keeps it out of the active
    // hierarchy.
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());

    parent.SetActive(true);
    // SetActive itself runs Awake and OnEnable before it returns, while Start waits for the next
    // step.
    EXPECT_EQ(journal, (Journal{"r:Awake", "r:OnEnable"}));
    engine.Step();
    EXPECT_EQ(journal.back(), "r:Start");
}

TEST_F(LifecycleTest, DisabledComponentAwakesButIsNotEnabledOrUpdated) {
    Element& e = root().CreateChild("E");
    e.SetActive(false);
    auto& r = e.AddComponent<Recorder>(&journal, "r");
    // Disabled while its element is inactive, so the component reaches its first activation
    // already switched off. It then gets Awake but neither OnEnable nor Start.
    r.SetEnabled(false);
    e.SetActive(true);
    engine.Step();
    EXPECT_EQ(journal, (Journal{"r:Awake"}));
    EXPECT_EQ(r.updates, 0);
    r.SetEnabled(true);
    engine.Step();
    EXPECT_EQ(journal, (Journal{"r:Awake", "r:OnEnable", "r:Start"}));
    EXPECT_EQ(r.updates, 1);
}

TEST_F(LifecycleTest, EnableAndDisableRepeatOnEnableButNotAwakeOrStart) {
    Element& parent = root().CreateChild("Parent");
    auto& r = parent.CreateChild("Child").AddComponent<Recorder>(&journal, "r");
    engine.Step();
    journal.clear();

    r.SetEnabled(false);
    r.SetEnabled(false);  // no change, no call
    r.SetEnabled(true);
    // Deactivating a parent counts as disabling for the components below it, though their own
    // enabled flag stays on. Activating it again therefore brings OnEnable back without a
    // SetEnabled call.
    parent.SetActive(false);
    EXPECT_FALSE(r.isActiveAndEnabled());
    parent.SetActive(true);
    engine.Step();
    EXPECT_EQ(journal, (Journal{"r:OnDisable", "r:OnEnable", "r:OnDisable", "r:OnEnable"}));
    // One update from the step before the journal was cleared and one from the last step. Start is
    // missing from the journal because it ran in the first of them.
    EXPECT_EQ(r.updates, 2);
}

TEST_F(LifecycleTest, ComponentEnabledDuringUpdateStartsNextFrame) {
    struct Spawner : ComponentBase<Spawner> {
        Journal* journal = nullptr;
        Recorder* spawned = nullptr;
        void Update(float) override {
            // Spawns only once, in the middle of the update phase. The new component awakes inside
            // AddComponent but is left out of the frame under way.
            if (!spawned) spawned = &element().CreateChild("Spawned").AddComponent<Recorder>(journal, "s");
        }
    };
    auto& spawner = root().CreateChild("Spawner").AddComponent<Spawner>();
    spawner.journal = &journal;
    engine.Step();
    ASSERT_NE(spawner.spawned, nullptr);
    EXPECT_EQ(journal, (Journal{"s:Awake", "s:OnEnable"}));
    EXPECT_EQ(spawner.spawned->updates, 0);
    engine.Step();
    EXPECT_EQ(journal.back(), "s:Start");
    EXPECT_EQ(spawner.spawned->updates, 1);
}

TEST_F(LifecycleTest, BuilderDefersAwakeUntilItReturnsInCreationOrder) {
    bool journalEmptyInsideBuilder = false;
    // Inside a builder, AddComponent doesn't awake the component, so the builder can set fields
    // afterwards and Awake still sees them. The three numbered values, assigned after everything
    // is created, prove this.
    engine.scenes().RegisterBuilder("Built", [&](Scene& scene) {
        Element& panel = scene.root().CreateChild("Panel");
        auto& a = panel.AddComponent<Recorder>(&journal, "a");
        auto& b = panel.CreateChild("Inner").AddComponent<Recorder>(&journal, "b");
        Element& hidden = scene.root().CreateChild("Hidden");
        hidden.AddComponent<Recorder>(&journal, "hidden");
        // Deactivated before the builder returns, so its recorder is skipped when the others awake
        // and waits for SetActive below.
        hidden.SetActive(false);
        auto& c = scene.root().CreateChild("Last").AddComponent<Recorder>(&journal, "c");
        a.valueSetByBuilder = 1;
        b.valueSetByBuilder = 2;
        c.valueSetByBuilder = 3;
        journalEmptyInsideBuilder = journal.empty();
    });
    engine.scenes().LoadSceneNow("Built");
    EXPECT_TRUE(journalEmptyInsideBuilder);
    // The order is that of creation: Inner, made before Last, awakes first although it lies deeper
    // in the tree.
    EXPECT_EQ(journal, (Journal{"a:Awake", "a:OnEnable", "b:Awake", "b:OnEnable", "c:Awake", "c:OnEnable"}));
    Element& scene = engine.scenes().activeScene()->root();
    EXPECT_EQ(scene.FindPath("Panel")->GetComponent<Recorder>()->valueSeenInAwake, 1);
    EXPECT_EQ(scene.FindPath("Panel/Inner")->GetComponent<Recorder>()->valueSeenInAwake, 2);
    EXPECT_EQ(scene.FindPath("Last")->GetComponent<Recorder>()->valueSeenInAwake, 3);

    journal.clear();
    scene.FindPath("Hidden")->SetActive(true);
    EXPECT_EQ(journal, (Journal{"hidden:Awake", "hidden:OnEnable"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredAndInactiveAtOnce) {
    Element& parent = root().CreateChild("Parent");
    auto& p = parent.AddComponent<Recorder>(&journal, "p");
    parent.CreateChild("Child").AddComponent<Recorder>(&journal, "c");
    Element& keep = root().CreateChild("Keep");
    auto& k = keep.AddComponent<Recorder>(&journal, "k");
    engine.Step();
    journal.clear();

    parent.Destroy();
    EXPECT_TRUE(parent.isMarkedForDestroy());
    EXPECT_FALSE(parent.activeInHierarchy());
    EXPECT_FALSE(p.isActiveAndEnabled());
    // Destroy sends OnDisable through the whole subtree straight away, parent before child, and
    // leaves OnDestroy for the end of the frame.
    EXPECT_EQ(journal, (Journal{"p:OnDisable", "c:OnDisable"}));
    EXPECT_EQ(root().Find("Parent"), &parent);  // still there until the end of the frame

    k.Destroy();
    // A destroyed component is no longer found by GetComponent, even before the step that removes
    // it. A destroyed element, by contrast, can still be found by name until then.
    EXPECT_EQ(keep.GetComponent<Recorder>(), nullptr);
    engine.Step();
    // The component destroyed on its own gets OnDestroy ahead of the element's components,
    // although the element was destroyed first.
    EXPECT_EQ(journal, (Journal{"p:OnDisable", "c:OnDisable", "k:OnDisable", "k:OnDestroy", "p:OnDestroy", "c:OnDestroy"}));
    EXPECT_EQ(root().Find("Parent"), nullptr);
    EXPECT_EQ(keep.components().size(), 0u);
}

TEST_F(LifecycleTest, NeverAwokenComponentGetsNoOnDestroy) {
    Element& e = root().CreateChild("E");
    e.SetActive(false);
    e.AddComponent<Recorder>(&journal, "r");
    e.Destroy();
    engine.Step();
    // OnDestroy is the counterpart of Awake: a component that never awoke has nothing to undo and
    // is removed without any call.
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(root().childCount(), 0u);
}

TEST_F(LifecycleTest, OnDestroyMayDestroyMoreInTheSameFlush) {
    struct Chain : ComponentBase<Chain> {
        Element* next = nullptr;
        void OnDestroy() override {
            if (next) next->Destroy();
        }
    };
    Element& a = root().CreateChild("A");
    Element& b = root().CreateChild("B");
    Element& c = b.CreateChild("C");
    a.AddComponent<Chain>().next = &c;
    c.AddComponent<Chain>().next = &b;  // c's parent: destroyed after c was queued
    // Only A is destroyed from outside. Its OnDestroy queues C, and C's OnDestroy queues B, which
    // is C's own parent. One step must work through the growing queue and remove all of them.
    a.Destroy();
    engine.Step();
    EXPECT_EQ(root().childCount(), 0u);
}

TEST_F(LifecycleTest, SceneChangeTearsDownThenBuildsThenAwakes) {
    Element& panel = root().CreateChild("Panel");
    panel.AddComponent<Recorder>(&journal, "old1");
    panel.CreateChild("Child").AddComponent<Recorder>(&journal, "old2");
    engine.scenes().RegisterBuilder("Next", [&](Scene& scene) {
        journal.push_back("builder");
        scene.root().CreateChild("New").AddComponent<Recorder>(&journal, "new");
    });
    engine.Step();
    journal.clear();
    engine.scenes().LoadScene("Next");
    // LoadScene only notes the request, so the old scene gets no call until the end of the next
    // step.
    EXPECT_TRUE(journal.empty());
    engine.Step();
    // All old components are disabled before the first is destroyed, so an OnDestroy never runs
    // beside a component that is still enabled. The builder runs only once the old scene is gone.
    EXPECT_EQ(journal, (Journal{"old1:OnDisable", "old2:OnDisable", "old1:OnDestroy", "old2:OnDestroy", "builder",
                                "new:Awake", "new:OnEnable"}));
    EXPECT_EQ(engine.scenes().activeSceneName(), "Next");
}

TEST_F(LifecycleTest, PauseAndQuitReachLiveComponents) {
    root().CreateChild("A").AddComponent<Recorder>(&journal, "a");
    Element& hidden = root().CreateChild("Hidden");
    hidden.SetActive(false);
    hidden.AddComponent<Recorder>(&journal, "hidden");
    journal.clear();
    engine.SetPaused(true);
    // Pausing when already paused changes nothing, so only one Pause is recorded.
    engine.SetPaused(true);
    engine.SetPaused(false);
    EXPECT_EQ(journal, (Journal{"a:Pause", "a:Resume"}));
    journal.clear();
    engine.Quit();
    EXPECT_TRUE(engine.quitRequested());
    // Outside a frame, Quit tears everything down before it returns. The hidden recorder never
    // awoke, so it gets neither the pause calls nor any of these.
    EXPECT_EQ(journal, (Journal{"a:Quit", "a:OnDisable", "a:OnDestroy"}));
    EXPECT_EQ(engine.scenes().loadedScenes().size(), 0u);
}

TEST_F(LifecycleTest, QuitDuringAFrameWaitsForItsEnd) {
    struct Quitter : ComponentBase<Quitter> {
        // The request comes from the middle of the update phase, with other components still to be
        // updated.
        void Update(float) override { Engine::Current()->Quit(); }
    };
    root().CreateChild("Q").AddComponent<Quitter>();
    root().CreateChild("A").AddComponent<Recorder>(&journal, "a").recordUpdates = true;
    engine.Step();
    // The recorder still gets its Update and LateUpdate in this frame. Quit and the teardown
    // follow when the frame is over.
    EXPECT_EQ(journal, (Journal{"a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:LateUpdate", "a:Quit",
                                "a:OnDisable", "a:OnDestroy"}));
}

TEST_F(LifecycleTest, HookThatDeactivatesItsOwnElementLeavesAConsistentTree) {
    struct SelfHider : ComponentBase<SelfHider> {
        // Runs while the activation of the parent is still working through its components, and
        // turns that same element off again.
        void OnEnable() override { element().SetActive(false); }
    };
    Element& parent = root().CreateChild("Parent");
    parent.SetActive(false);
    parent.AddComponent<SelfHider>();
    auto& after = parent.AddComponent<Recorder>(&journal, "after");
    auto& child = parent.CreateChild("Child").AddComponent<Recorder>(&journal, "child");
    // The self-hiding component was added first, so it is enabled before the other two. The
    // activation must then notice the change and stop, or the recorders would be enabled on an
    // inactive element.
    parent.SetActive(true);
    EXPECT_FALSE(parent.activeSelf());
    EXPECT_FALSE(parent.activeInHierarchy());
    EXPECT_FALSE(after.isActiveAndEnabled());
    EXPECT_FALSE(child.isActiveAndEnabled());
    // Even Awake is absent, so the recorders remain as if the parent had never been activated.
    EXPECT_TRUE(journal.empty());  // nothing else was enabled, so nothing needs disabling
}

TEST_F(LifecycleTest, LoadSceneNowInsideAHookIsRefusedWithTheFix) {
    struct Loader : ComponentBase<Loader> {
        // Loading at once would destroy the component whose Update is still running. The call is
        // refused, and the error names the deferred LoadScene to use instead.
        void Update(float) override { Engine::Current()->scenes().LoadSceneNow("Empty"); }
    };
    Element& e = root().CreateChild("L");
    e.AddComponent<Loader>();
    LogCapture capture;
    engine.Step();
    EXPECT_TRUE(capture.Contains("call LoadScene(\"Empty\")", LogLevel::Error));
    // Finding the same element shows that the scene was kept and not rebuilt: a fresh "Empty"
    // would have no L.
    EXPECT_EQ(root().Find("L"), &e);
}

TEST_F(LifecycleTest, UnknownSceneLogsAndKeepsTheCurrentOne) {
    LogCapture capture;
    engine.scenes().LoadScene("Nowhere");
    engine.Step();
    EXPECT_TRUE(capture.Contains("unknown scene 'Nowhere'", LogLevel::Error));
    // A request for an unregistered name must not tear down the old scene first, or the engine
    // would be left with none.
    EXPECT_EQ(engine.scenes().activeSceneName(), "Empty");
}

}  // namespace

namespace {

TEST_F(LifecycleTest, ThrowingUpdateIsLoggedAndTheFrameGoesOn) {
    struct Thrower : ComponentBase<Thrower> {
        void Update(float) override { throw std::runtime_error("broken level"); }
    };
    // Created before the recorder, so the exception comes up before the recorder's Update in the
    // same frame.
    root().CreateChild("Bad").AddComponent<Thrower>();
    auto& after = root().CreateChild("After").AddComponent<Recorder>(&journal, "after");
    LogCapture capture;
    engine.Step();
    engine.Step();
    EXPECT_TRUE(capture.Contains("Update of 'Bad' threw: broken level", LogLevel::Error));
    // One update for each step: the exception neither ends the frame it occurs in nor stops the
    // next one.
    EXPECT_EQ(after.updates, 2);
    // The engine must have left its in-frame state even though an Update threw on the way.
    EXPECT_FALSE(engine.inFrame());
}

}  // namespace
