// Routines: timed sequences written as C++20 coroutines that wait across frames.
//
//   Routine Blink(Element* e) {
//       for (int i = 0; i < 3; ++i) {
//           e->SetActive(false);
//           co_await WaitForSeconds(0.2f);
//           e->SetActive(true);
//           co_await NextFrame();
//       }
//   }
//   component.StartRoutine(Blink(e));
//
// A routine is owned by the component that started it and is resumed by the frame loop in the
// routine phase. Destroying or deactivating the owner destroys the coroutine frame at once, so a
// waiting routine never resumes into a dead object. A routine may co_await another Routine,
// which runs to completion (with its own waits) before the outer one continues.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "engine/core/Coroutine.h"

namespace engine {

// Virtual time is counted in integer microseconds so that waits end on the same frame every run.
using Ticks = std::int64_t;
constexpr Ticks kTicksPerSecond = 1'000'000;
constexpr Ticks SecondsToTicks(double seconds) { return static_cast<Ticks>(seconds * kTicksPerSecond + 0.5); }

// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { NextFrame, ScaledSeconds, RealSeconds, Until, Nested };
    Kind kind = Kind::NextFrame;
    Ticks duration = 0;               // for the two seconds kinds
    std::function<bool()> condition;  // for Until
};

class Routine {
public:
    struct promise_type;
    using Handle = coro::coroutine_handle<promise_type>;

    struct promise_type {
        RoutineWait wait;
        Handle nested;        // inner routine being awaited
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        // An ended routine stays suspended at its end; the scheduler then continues the routine
        // that awaited it at once. (Handing control straight to it from here would need tail
        // calls, which WebAssembly engines do not all have.)
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    Handle handle() const { return handle_; }
    Handle Release() { return std::exchange(handle_, {}); }

    // Awaiting a routine runs it to its end before continuing.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    void await_suspend(Handle outer) {
        outer.promise().nested = handle_;
        outer.promise().wait = RoutineWait{RoutineWait::Kind::Nested, 0, {}};
    }
    // An exception that ended the inner routine continues in the outer one.
    void await_resume() {
        if (handle_ && handle_.promise().error) std::rethrow_exception(handle_.promise().error);
    }

private:
    void Reset() {
        if (handle_) {
            handle_.destroy();
            handle_ = {};
        }
    }
    Handle handle_;
};

// Awaitables. Each records what the routine waits for in its promise; the scheduler resumes it.
struct WaitBase {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { h.promise().wait = std::move(wait); }
    void await_resume() const noexcept {}
};

// Waits the given seconds of scaled (time-scale affected) time.
inline WaitBase WaitForSeconds(double seconds) {
    return {RoutineWait{RoutineWait::Kind::ScaledSeconds, SecondsToTicks(seconds), {}}};
}
// Waits the given seconds of unscaled time.
inline WaitBase WaitForSecondsRealtime(double seconds) {
    return {RoutineWait{RoutineWait::Kind::RealSeconds, SecondsToTicks(seconds), {}}};
}
// Waits until the next frame's routine phase.
inline WaitBase NextFrame() { return {RoutineWait{RoutineWait::Kind::NextFrame, 0, {}}}; }
// Waits until the condition is true (checked once per frame).
inline WaitBase WaitUntil(std::function<bool()> condition) {
    return {RoutineWait{RoutineWait::Kind::Until, 0, std::move(condition)}};
}

// Identifies a started routine so its owner can stop it; 0 is "none".
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

}  // namespace engine
