/*
 * Checks what one engine step does and in which order: frame hooks, component calls, coroutines,
 * deferred destruction and a pending scene change. Hooks and components append to a shared
 * journal, which is compared with the full expected sequence. Separate tests cover removing a hook
 * in the middle of a frame and the clock's scaled and unscaled ticks.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/core/Engine.h"

using namespace engine;
using testing_support::Journal;
using testing_support::Recorder;

namespace {

// Writes each hook call to the journal. If removeInBegin is set, it also unregisters that hook
// from inside BeginFrame, while the engine is going through its hooks.
struct HookRecorder : FrameHooks {
    Journal* journal = nullptr;
    FrameHooks* removeInBegin = nullptr;
    void BeginFrame(Engine& e) override {
        journal->push_back("BeginFrame");
        if (removeInBegin) e.RemoveHooks(removeInBegin);
    }
    void Layout(Engine&) override { journal->push_back("Layout"); }
    void Draw(Engine&) override { journal->push_back("Draw"); }
};

struct Stepper : ComponentBase<Stepper> {
    Journal* journal = nullptr;
    void Start() override {
        // The journal is passed as an argument because a coroutine keeps copies of its parameters.
        // A capture would live in the temporary lambda, which is gone by the time the routine
        // resumes.
        StartRoutine([](Journal* j) -> Routine {
            for (;;) {
                co_await NextFrame();
                j->push_back("routine");
            }
        }(journal));
    }
    void Update(float) override { journal->push_back("Update"); }
    void LateUpdate() override { journal->push_back("LateUpdate"); }
    void OnDestroy() override { journal->push_back("OnDestroy"); }
};

TEST(EngineTest, FrameRunsItsPhasesInOrderAndEndsWithDestructionThenTheSceneChange) {
    Journal journal;
    Engine engine;
    HookRecorder hooks;
    hooks.journal = &journal;
    engine.AddHooks(&hooks);
    engine.AddHooks(&hooks);  // added once only
    engine.scenes().RegisterBuilder("A", [](Scene&) {});
    engine.scenes().RegisterBuilder("B", [&journal](Scene&) { journal.push_back("build B"); });
    engine.scenes().LoadSceneNow("A");
    Element& e = engine.scenes().activeScene()->root().CreateChild("E");
    e.AddComponent<Stepper>().journal = &journal;
    e.AddComponent<Recorder>(&journal, "r");
    journal.clear();

    engine.Step();
    engine.Step();
    // The routine starts in the first frame but waits at once, so its first entry comes in the
    // second frame, between Update and LateUpdate.
    EXPECT_EQ(journal, (Journal{"BeginFrame", "r:Start", "Update", "LateUpdate", "Layout", "Draw",  //
                                "BeginFrame", "Update", "routine", "LateUpdate", "Layout", "Draw"}));

    journal.clear();
    e.Destroy();
    engine.scenes().LoadScene("B");
    engine.Step();
    // OnDisable comes first because Destroy deactivates at once, before the step. OnDestroy waits
    // until after Draw, and the new scene is built after that.
    EXPECT_EQ(journal, (Journal{"r:OnDisable", "BeginFrame", "Layout", "Draw", "OnDestroy", "r:OnDestroy", "build B"}));
    engine.RemoveHooks(&hooks);
}

TEST(EngineTest, HooksRemovedDuringAFrameAreNotCalledAgain) {
    Journal journal;
    Engine engine;
    HookRecorder first, second;
    first.journal = second.journal = &journal;
    first.removeInBegin = &second;
    engine.AddHooks(&first);
    engine.AddHooks(&second);
    engine.Step();
    // Only the first hook's entries appear: the second is removed before its turn in BeginFrame
    // and is not called in the later phases either.
    EXPECT_EQ(journal, (Journal{"BeginFrame", "Layout", "Draw"}));
}

TEST(EngineTest, TimeCountsScaledAndUnscaledTicks) {
    Engine engine;
    engine.time().SetTimeScale(0.25f);
    engine.Step(40000);
    engine.time().SetTimeScale(-3.0f);  // negative scales clamp to a stop
    engine.Step(40000);
    EXPECT_EQ(engine.time().unscaledTicks(), 80000);
    // Ticks are microseconds: 40000 of them read as 0.04 s. The first step adds 40000 * 0.25 =
    // 10000 scaled ticks and the second, at scale 0, adds none.
    EXPECT_EQ(engine.time().scaledTicks(), 10000);
    EXPECT_FLOAT_EQ(engine.time().deltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(engine.time().unscaledDeltaTime(), 0.04f);
    EXPECT_EQ(engine.time().frameCount(), 2u);
}

}  // namespace
