/*
 * Runs coroutine routines in a real engine, one frame at a time, and checks on which frame each
 * wait ends, how nested routines hand control back and when their frames are destroyed. The
 * fixture loads an empty scene with one element, whose Host starts the routines. Routines report
 * through pointers to the test's locals, which therefore have to live as long as the routine can
 * still write to them. A flag set by a destructor inside the coroutine frame tells when that frame
 * is gone, and the scheduler's size tells whether an entry stayed behind.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"

using namespace engine;

namespace {

struct Host : ComponentBase<Host> {};

// Sets a flag when destroyed; a routine keeps one in its frame to show the frame is gone.
struct FrameProbe {
    bool* destroyed;
    ~FrameProbe() { *destroyed = true; }
};

class RoutineTest : public ::testing::Test {
protected:
    // LoadSceneNow makes the scene active without a step, so the element can be added right away
    // and a test begins at frame count 0, on which the "@0" entries rely.
    void SetUp() override {
        engine.scenes().RegisterBuilder("Empty", [](Scene&) {});
        engine.scenes().LoadSceneNow("Empty");
        element = &engine.scenes().activeScene()->root().CreateChild("Host");
        host = &element->AddComponent<Host>();
    }
    // Steps 60 fps frames until `done`, returning how many frames it took (or -1).
    int FramesUntil(const bool& done, int limit = 1000) {
        // `done` is a reference, read again after each step, so the result is the number of the
        // frame in which the routine set it. The default limit of 1000 frames is about 16.7 s of
        // engine time.
        for (int frame = 1; frame <= limit; ++frame) {
            engine.Step(kFrameTicks60);
            if (done) return frame;
        }
        return -1;
    }

    Engine engine;
    Element* element = nullptr;
    Host* host = nullptr;
};

// The wait is taken by value and so is kept in the coroutine frame; a reference would dangle once
// the caller's temporary is gone.
Routine WaitThenSet(WaitBase wait, bool* done) {
    co_await wait;
    *done = true;
}

TEST_F(RoutineTest, WaitsEndOnTheSameFrameEveryRun) {
    struct Case {
        const char* name;
        float timeScale;
        bool realtime;
        int expectedFrames;
    };
    // 0.5 s at 16666 µs per frame: 30 frames make 499980 µs, so the 31st ends it. At time scale
    // 0.5 a scaled frame is 8333 µs, so the scaled wait needs 61 frames; the realtime one does
    // not care about the scale.
    const Case cases[] = {
        {"scaled, scale 1", 1.0f, false, 31},
        {"realtime, scale 1", 1.0f, true, 31},
        {"scaled, scale 0.5", 0.5f, false, 61},
        {"realtime, scale 0.5", 0.5f, true, 31},
    };
    for (const Case& c : cases) {
        // The clock is not reset between runs. The second run of the first case starts at 31 x
        // 16666 = 516646 µs, so a wait measured from zero instead of from its own start would end
        // far too early.
        for (int run = 0; run < 2; ++run) {
            engine.time().SetTimeScale(c.timeScale);
            bool done = false;
            host->StartRoutine(WaitThenSet(c.realtime ? WaitForSecondsRealtime(0.5) : WaitForSeconds(0.5), &done));
            EXPECT_EQ(FramesUntil(done), c.expectedFrames) << c.name << ", run " << run;
        }
    }
}

TEST_F(RoutineTest, AdvanceOfHalfASecondEndsAHalfSecondWaitInThirtyFrames) {
    bool done = false;
    host->StartRoutine(WaitThenSet(WaitForSeconds(0.5), &done));
    // Thirty plain steps make only 499980 µs. Advance covers the missing 20 µs within the same
    // thirty frames and lands on exactly 500000, so this wait ends one frame earlier than with
    // fixed steps.
    engine.Advance(0.5);
    EXPECT_TRUE(done);
    EXPECT_EQ(engine.time().frameCount(), 30u);
    EXPECT_EQ(engine.time().unscaledTicks(), 500000);
    engine.Advance(0.5);
    EXPECT_EQ(engine.time().unscaledTicks(), 1000000);
}

TEST_F(RoutineTest, ScaleZeroFreezesScaledWaitsOnly) {
    engine.time().SetTimeScale(0.0f);
    bool scaled = false, real = false;
    host->StartRoutine(WaitThenSet(WaitForSeconds(0.1), &scaled));
    host->StartRoutine(WaitThenSet(WaitForSecondsRealtime(0.1), &real));
    // Unscaled time moves ten times as far as the realtime wait needs, while scaled time stands
    // still, so the other wait is still pending when the test ends.
    engine.Advance(1.0);
    EXPECT_FALSE(scaled);
    EXPECT_TRUE(real);
}

TEST_F(RoutineTest, RunsAtOnceUntilTheFirstWaitAndNeverResumesInTheSameFrame) {
    std::vector<std::string> log;
    // The log and the engine come in as parameters because those are copied into the coroutine
    // frame. Captures would stay in the lambda object, which the frame only refers to.
    auto routine = [](std::vector<std::string>* log, Engine* e) -> Routine {
        log->push_back("start@" + std::to_string(e->time().frameCount()));
        co_await NextFrame();
        log->push_back("next@" + std::to_string(e->time().frameCount()));
        // A condition that is already true still costs a frame: the wait is reached in frame 1 and
        // the routine goes on in frame 2. The third step shows that the ended routine adds nothing
        // more.
        co_await WaitUntil([] { return true; });
        log->push_back("until@" + std::to_string(e->time().frameCount()));
    };
    host->StartRoutine(routine(&log, &engine));
    EXPECT_EQ(log, (std::vector<std::string>{"start@0"}));
    engine.Step();
    engine.Step();
    engine.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"start@0", "next@1", "until@2"}));
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndBeforeTheOuterContinues) {
    std::vector<std::string> log;
    auto inner = [](std::vector<std::string>* log, Engine* e) -> Routine {
        log->push_back("inner-start@" + std::to_string(e->time().frameCount()));
        co_await NextFrame();
        co_await NextFrame();
        log->push_back("inner-end@" + std::to_string(e->time().frameCount()));
    };
    // The captured `inner` lives in this lambda object, not in the coroutine frame, so the object
    // has to stay alive until the routine has ended.
    auto outer = [inner](std::vector<std::string>* log, Engine* e) -> Routine {
        log->push_back("outer-start@" + std::to_string(e->time().frameCount()));
        co_await inner(log, e);
        log->push_back("outer-after@" + std::to_string(e->time().frameCount()));
        co_await inner(log, e);
        log->push_back("outer-end@" + std::to_string(e->time().frameCount()));
    };
    RoutineHandle handle = host->StartRoutine(outer(&log, &engine));
    // Each inner routine takes two frames and the outer one adds none of its own, so all is over
    // in frame 4. The fifth step would expose a late resume.
    for (int i = 0; i < 5; ++i) engine.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"outer-start@0", "inner-start@0", "inner-end@2", "outer-after@2",
                                             "inner-start@2", "inner-end@4", "outer-end@4"}));
    EXPECT_FALSE(engine.routines().IsRunning(handle));
    EXPECT_EQ(engine.routines().size(), 0u);
}

// Routines that end without waiting, three deep: each awaiter goes on in the same frame, and the
// waits after them still count from that frame.
TEST_F(RoutineTest, ChainOfRoutinesEndingAtOnceContinuesInTheSameFrame) {
    std::vector<std::string> log;
    auto innermost = [](std::vector<std::string>* log) -> Routine {
        log->push_back("innermost");
        co_return;
    };
    auto middle = [innermost](std::vector<std::string>* log, Engine* e) -> Routine {
        co_await innermost(log);
        log->push_back("middle@" + std::to_string(e->time().frameCount()));
        co_await innermost(log);
    };
    auto outer = [middle](std::vector<std::string>* log, Engine* e) -> Routine {
        co_await middle(log, e);
        log->push_back("outer@" + std::to_string(e->time().frameCount()));
        co_await NextFrame();
        co_await middle(log, e);
        log->push_back("outer-end@" + std::to_string(e->time().frameCount()));
    };
    RoutineHandle handle = host->StartRoutine(outer(&log, &engine));
    // All of this happens inside StartRoutine, before any step: the chain runs until the outer
    // routine reaches its NextFrame.
    EXPECT_EQ(log, (std::vector<std::string>{"innermost", "middle@0", "innermost", "outer@0"}));
    engine.Step();
    engine.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"innermost", "middle@0", "innermost", "outer@0", "innermost", "middle@1",
                                             "innermost", "outer-end@1"}));
    EXPECT_FALSE(engine.routines().IsRunning(handle));
}

TEST_F(RoutineTest, ExceptionInANestedRoutineEndsTheRoutineWithALogLine) {
    auto inner = []() -> Routine {
        // The wait moves the throw out of StartRoutine and into the step, where the scheduler
        // resumes the routine.
        co_await NextFrame();
        throw std::runtime_error("bad frame");
    };
    bool afterInner = false;
    auto outer = [inner](bool* after) -> Routine {
        co_await inner();
        *after = true;
    };
    LogCapture capture;
    host->StartRoutine(outer(&afterInner));
    engine.Step();
    // The outer routine must not go on as if the inner one had finished; the exception ends both.
    EXPECT_FALSE(afterInner);
    EXPECT_TRUE(capture.Contains("'Host' ended with an exception: bad frame", LogLevel::Error));
    EXPECT_EQ(engine.routines().size(), 0u);
}

// Never ends by itself, so while the engine steps, the flag can be set only by something
// destroying the suspended frame. `resumes` counts how often the loop got past its wait.
Routine Waiting(bool* frameDestroyed, int* resumes) {
    FrameProbe probe{frameDestroyed};
    for (;;) {
        co_await NextFrame();
        ++*resumes;
    }
}

// Holds a second frame with a flag of its own, so a cancellation that destroys just one of the two
// frames is noticed.
Routine NestedWaiting(bool* outerDestroyed, bool* innerDestroyed, int* resumes) {
    FrameProbe probe{outerDestroyed};
    co_await Waiting(innerDestroyed, resumes);
}

TEST_F(RoutineTest, CancellationDestroysTheFrameAndNothingResumesAfterwards) {
    enum class How { StopOne, StopAll, DestroyComponent, DestroyElement, DeactivateParent };
    const std::pair<How, const char*> cases[] = {
        {How::StopOne, "StopRoutine"},
        {How::StopAll, "StopAllRoutines"},
        {How::DestroyComponent, "component Destroy"},
        {How::DestroyElement, "element Destroy"},
        {How::DeactivateParent, "parent deactivated"},
    };
    for (const auto& [how, name] : cases) {
        // Each case gets its own parent and owner, since the case before may have destroyed or
        // deactivated the ones it used.
        Element& parent = engine.scenes().activeScene()->root().CreateChild("Parent");
        Element& owner = parent.CreateChild("Owner");
        Host& h = owner.AddComponent<Host>();
        bool outerGone = false, innerGone = false;
        int resumes = 0;
        RoutineHandle handle = h.StartRoutine(NestedWaiting(&outerGone, &innerGone, &resumes));
        // After one step the routine has been resumed once and is suspended again, so the
        // cancellation hits a routine in the middle of its work and not one at its first wait.
        engine.Step();
        ASSERT_EQ(resumes, 1) << name;

        switch (how) {
            case How::StopOne: h.StopRoutine(handle); break;
            case How::StopAll: h.StopAllRoutines(); break;
            case How::DestroyComponent: h.Destroy(); break;
            case How::DestroyElement: owner.Destroy(); break;
            case How::DeactivateParent: parent.SetActive(false); break;
        }
        // Checked before the next step: all five ways destroy both frames during the call itself,
        // not at the end of the frame.
        EXPECT_TRUE(outerGone) << name;
        EXPECT_TRUE(innerGone) << name;
        EXPECT_FALSE(engine.routines().IsRunning(handle)) << name;
        if (how == How::DeactivateParent) parent.SetActive(true);  // a stopped routine stays stopped
        engine.Step();
        engine.Step();
        EXPECT_EQ(resumes, 1) << name;
        parent.Destroy();
        engine.Step();
    }
}

TEST_F(RoutineTest, RoutineThatDestroysItsOwnerEndsAtItsNextWait) {
    bool gone = false;
    int afterDestroy = 0;
    auto routine = [](Element* owner, bool* gone, int* afterDestroy) -> Routine {
        FrameProbe probe{gone};
        co_await NextFrame();
        owner->Destroy();
        ++*afterDestroy;  // the code up to the next wait still runs
        co_await NextFrame();
        ++*afterDestroy;
    };
    host->StartRoutine(routine(element, &gone, &afterDestroy));
    engine.Step();
    // A coroutine frame cannot be destroyed while its own code is running. It goes when the
    // routine suspends again, still within this step, so the second increment is never reached.
    EXPECT_TRUE(gone);
    EXPECT_EQ(afterDestroy, 1);
    engine.Step();
    EXPECT_EQ(afterDestroy, 1);
    EXPECT_EQ(engine.scenes().activeScene()->root().childCount(), 0u);
}

TEST_F(RoutineTest, ConditionThatStopsItsOwnRoutineIsSafe) {
    bool gone = false;
    auto routine = [](Host* h, bool* gone) -> Routine {
        FrameProbe probe{gone};
        // The condition is called while its routine is suspended, and stops the very wait that is
        // asking it. After the step the frame is gone and the scheduler holds no entry.
        co_await WaitUntil([h] {
            h->StopAllRoutines();
            return true;
        });
        *gone = false;  // must not run
    };
    host->StartRoutine(routine(host, &gone));
    engine.Step();
    EXPECT_TRUE(gone);
    EXPECT_EQ(engine.routines().size(), 0u);
}

TEST_F(RoutineTest, ThrowingWaitConditionEndsOnlyThatRoutine) {
    bool gone = false;
    auto routine = [](bool* gone) -> Routine {
        FrameProbe probe{gone};
        co_await WaitUntil([]() -> bool { throw std::runtime_error("no answer"); });
    };
    bool other = false;
    LogCapture capture;
    host->StartRoutine(routine(&gone));
    // Waits for the same frame as the routine whose condition throws; the exception must not cost
    // this one its turn.
    host->StartRoutine(WaitThenSet(NextFrame(), &other));
    engine.Step();
    EXPECT_TRUE(gone);
    EXPECT_TRUE(other);
    EXPECT_TRUE(capture.Contains("threw: no answer; the routine ends", LogLevel::Error));
    EXPECT_EQ(engine.routines().size(), 0u);
}

TEST_F(RoutineTest, DisabledComponentKeepsItsRoutines) {
    bool done = false;
    host->StartRoutine(WaitThenSet(NextFrame(), &done));
    // Switching off the component alone leaves its routines running, unlike deactivating its
    // element or a parent, which stops them.
    host->SetEnabled(false);
    engine.Step();
    EXPECT_TRUE(done);
}

TEST_F(RoutineTest, StartOnAnInactiveElementIsRefusedAndLeaksNothing) {
    element->SetActive(false);
    bool gone = false;
    int resumes = 0;
    LogCapture capture;
    // The coroutine is created by the call to Waiting, before StartRoutine can refuse it. A
    // refusal gives an empty handle, a warning that names the element, and no entry in the
    // scheduler.
    RoutineHandle handle = host->StartRoutine(Waiting(&gone, &resumes));
    EXPECT_FALSE(handle);
    EXPECT_TRUE(capture.Contains("not started on 'Host'", LogLevel::Warning));
    EXPECT_EQ(engine.routines().size(), 0u);
}

TEST_F(RoutineTest, EngineTeardownDestroysWaitingRoutines) {
    bool gone = false;
    int resumes = 0;
    {
        // Leaving the block destroys this engine while its routine still waits. `gone` is declared
        // outside so that the frame can still write to it then, and Current falls back to the
        // fixture's engine.
        Engine other;
        other.scenes().RegisterBuilder("S", [](Scene&) {});
        other.scenes().LoadSceneNow("S");
        auto& h = other.scenes().activeScene()->root().CreateChild("H").AddComponent<Host>();
        h.StartRoutine(Waiting(&gone, &resumes));
        EXPECT_EQ(Engine::Current(), &other);
    }
    EXPECT_TRUE(gone);
    EXPECT_EQ(Engine::Current(), &engine);
}

}  // namespace
