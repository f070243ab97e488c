/*
 * Runs coroutines across frames: Start runs one up to its first wait, and each Tick resumes those
 * whose wait is over. Resume drives a routine through the chain of routines it awaits until one
 * suspends on a real wait, and records that wait in the Entry for Due to test later. A coroutine
 * must not be destroyed while its own code is on the stack, so Stop only marks a running one, and
 * Start or Tick removes it once control is back.
 */
#include "engine/core/RoutineScheduler.h"

#include <exception>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Element.h"
#include "engine/core/Log.h"

namespace engine {

struct RoutineScheduler::Entry {
    std::uint64_t id = 0;
    const Component* owner = nullptr;
    // Owns the outermost coroutine. Inner routines belong to the frames that await them, so leaf
    // is only a borrowed handle.
    Routine root;
    // The innermost routine of the chain of routines awaiting each other: the one suspended.
    Routine::Handle leaf;
    // The kind of the leaf's wait, copied when it suspends; target is a time on the scaled or the
    // real clock according to it, and means nothing for the other kinds.
    RoutineWait::Kind kind = RoutineWait::Kind::NextFrame;
    Ticks target = 0;
    std::uint64_t suspendedFrame = 0;
    // Set while the routine's code or its wait condition is executing.
    bool running = false;
    bool cancelled = false;
    bool finished = false;
};

RoutineScheduler::RoutineScheduler(const Time& time) : time_(time) {}

RoutineScheduler::~RoutineScheduler() { Clear(); }

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    auto entry = std::make_unique<Entry>();
    const std::uint64_t id = nextId_++;
    entry->id = id;
    entry->owner = owner;
    // Read before the move below, which empties the routine.
    entry->leaf = routine.handle();
    entry->root = std::move(routine);
    // Stays valid if the routine starts others while it runs, because the map holds only a pointer
    // to the entry.
    Entry& ref = *entry;
    entries_.emplace(id, std::move(entry));
    ++perOwner_[owner];
    // The first stretch runs inside Start, so the handle returned may belong to a routine that has
    // already ended.
    Resume(ref);
    if (ref.cancelled || ref.finished) Remove(id);
    return {id};
}

void RoutineScheduler::Resume(Entry& entry) {
    entry.running = true;
    Routine::Handle next = entry.leaf;
    for (;;) {
        next.resume();
        // The routine stopped itself or was stopped by something it called; the caller removes it,
        // so its new wait does not matter.
        if (entry.cancelled) break;
        const Routine::Handle root = entry.root.handle();
        if (root.done()) {
            entry.finished = true;
            // An inner routine's exception gets here only if no awaiter caught it on the way out.
            if (root.promise().error) LogFailure(entry);
            break;
        }
        // Walk down the chain of awaited routines to where it is suspended now. A routine that
        // has just been awaited has not run yet: it starts at once, like a freshly started one;
        // one that has just ended hands over to its awaiter at once.
        Routine::Handle node = root;
        // Say A awaits B and B waits one second. The first walk finds A's Nested wait and starts
        // B; the second passes A, reaches B and makes it the leaf. When B ends, a later walk finds
        // it done and resumes A in the same frame.
        Routine::Handle toStart;
        for (;;) {
            auto& promise = node.promise();
            if (promise.wait.kind == RoutineWait::Kind::Nested) {
                // Left as Nested, the next walk would resume the inner routine again and cut its
                // wait short.
                promise.wait.kind = RoutineWait::Kind::NextFrame;  // consumed: it is running now
                toStart = promise.nested;
                break;
            }
            if (!promise.nested) break;
            if (promise.nested.done()) {  // the awaited routine has ended: its awaiter goes on now
                // Resuming the awaiter may destroy the inner routine, and a handle kept here would
                // then dangle.
                promise.nested = {};
                toStart = node;
                break;
            }
            node = promise.nested;
        }
        if (toStart) {
            next = toStart;
            continue;
        }
        entry.leaf = node;
        const RoutineWait& wait = node.promise().wait;
        entry.kind = wait.kind;
        // The wait counts from this moment: 0.2 s begun at tick 5,000,000 is over at 5,200,000.
        entry.suspendedFrame = time_.frameCount();
        if (entry.kind == RoutineWait::Kind::ScaledSeconds)
            entry.target = time_.scaledTicks() + wait.duration;
        else if (entry.kind == RoutineWait::Kind::RealSeconds)
            entry.target = time_.unscaledTicks() + wait.duration;
        break;
    }
    entry.running = false;
}

void RoutineScheduler::LogFailure(const Entry& entry) const {
    std::string what = "unknown exception";
    // Rethrowing is the way to get at the message behind an exception_ptr; anything not derived
    // from std::exception keeps the default text.
    try {
        std::rethrow_exception(entry.root.handle().promise().error);
    } catch (const std::exception& ex) {
        what = ex.what();
    } catch (...) {
    }
    const std::string owner = entry.owner && entry.owner->attached() ? entry.owner->element().name() : "?";
    Log::Error("[Routine] a routine of '" + owner + "' ended with an exception: " + what);
}

bool RoutineScheduler::Due(Entry& entry) {
    // A routine never resumes in the frame it suspended in, even after a wait of 0 seconds:
    // suspended in frame 7, it is due in frame 8 at the earliest.
    if (time_.frameCount() <= entry.suspendedFrame) return false;
    switch (entry.kind) {
        case RoutineWait::Kind::ScaledSeconds: return time_.scaledTicks() >= entry.target;
        case RoutineWait::Kind::RealSeconds: return time_.unscaledTicks() >= entry.target;
        case RoutineWait::Kind::Until: {
            const auto& condition = entry.leaf.promise().wait.condition;
            // Calling an empty std::function would throw, so a missing condition counts as met.
            if (!condition) return true;
            entry.running = true;  // the condition may stop this routine
            bool met = false;
            try {
                met = condition();
            } catch (const std::exception& ex) {
                const std::string owner = entry.owner && entry.owner->attached() ? entry.owner->element().name() : "?";
                Log::Error("[Routine] the wait condition of a routine of '" + owner + "' threw: " + ex.what() +
                           "; the routine ends");
                entry.cancelled = true;
            }
            entry.running = false;
            // A condition may stop its own routine and still return true; the routine must not
            // resume then.
            return met && !entry.cancelled;
        }
        case RoutineWait::Kind::NextFrame:
        case RoutineWait::Kind::Nested: return true;
    }
    return true;
}

void RoutineScheduler::Tick() {
    // Resumed routines may start or stop others, so the loop goes over a copy of the ids and looks
    // each one up again. Routines started meanwhile are not in the copy and wait for the next
    // Tick.
    tickIds_.clear();
    for (const auto& [id, entry] : entries_) tickIds_.push_back(id);
    for (std::uint64_t id : tickIds_) {
        auto it = entries_.find(id);
        if (it == entries_.end()) continue;
        Entry& entry = *it->second;
        if (Due(entry)) Resume(entry);
        if (entry.cancelled || entry.finished) Remove(id);
    }
}

void RoutineScheduler::Stop(RoutineHandle handle, const Component* owner) {
    auto it = entries_.find(handle.id);
    if (it == entries_.end()) return;
    Entry& entry = *it->second;
    // A null owner skips this check; otherwise a component can stop only its own routines.
    if (owner && entry.owner != owner) return;
    if (entry.running)
        entry.cancelled = true;
    else
        Remove(handle.id);
}

void RoutineScheduler::StopAllOf(const Component* owner) {
    // The count spares components without routines the search through all entries.
    auto count = perOwner_.find(owner);
    if (count == perOwner_.end()) return;
    // Ids are gathered first because Stop erases from the map. One that has gone by its turn is
    // ignored.
    std::vector<std::uint64_t> ids;
    for (const auto& [id, entry] : entries_)
        if (entry->owner == owner) ids.push_back(id);
    for (std::uint64_t id : ids) Stop({id});
}

void RoutineScheduler::Clear() {
    std::vector<std::uint64_t> ids;
    for (const auto& [id, entry] : entries_) ids.push_back(id);
    for (std::uint64_t id : ids) Stop({id});
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    auto it = entries_.find(handle.id);
    // A routine marked as stopped but not yet removed already counts as ended.
    return it != entries_.end() && !it->second->cancelled;
}

void RoutineScheduler::Remove(std::uint64_t id) {
    auto it = entries_.find(id);
    if (it == entries_.end()) return;
    // Taken out of the map first, so that the coroutine is destroyed only after both maps are up
    // to date.
    std::unique_ptr<Entry> entry = std::move(it->second);
    entries_.erase(it);
    auto count = perOwner_.find(entry->owner);
    if (count != perOwner_.end() && --count->second <= 0) perOwner_.erase(count);
    // Destroying the frame runs the destructors of the routine's locals, which may stop other
    // routines; the map is already consistent.
    entry.reset();
}

}  // namespace engine
