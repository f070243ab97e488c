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
    Routine root;
    // The chain of routines awaiting each other; the last one is the one suspended.
    std::vector<Routine::Handle> stack;
    RoutineWait::Kind kind = RoutineWait::Kind::NextFrame;
    Ticks target = 0;
    std::uint64_t suspendedFrame = 0;
    bool running = false;
    bool cancelled = false;
};

RoutineScheduler::RoutineScheduler(const Time& time) : time_(time) {}

RoutineScheduler::~RoutineScheduler() { Clear(); }

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    auto entry = std::make_unique<Entry>();
    const std::uint64_t id = nextId_++;
    entry->id = id;
    entry->owner = owner;
    entry->stack.push_back(routine.handle());
    entry->root = std::move(routine);
    Entry& ref = *entry;
    entries_.emplace(id, std::move(entry));
    ++perOwner_[owner];
    Resume(ref);
    if (ref.cancelled || ref.stack.empty()) Remove(id);
    return {id};
}

void RoutineScheduler::Resume(Entry& entry) {
    entry.running = true;
    for (;;) {
        entry.stack.back().resume();
        if (entry.cancelled) break;
        // A finished inner routine has already continued its outer one (symmetric transfer),
        // so drop every finished routine from the top of the chain.
        while (!entry.stack.empty() && entry.stack.back().done()) {
            if (entry.stack.size() == 1 && entry.stack.back().promise().error) {
                std::string what = "unknown exception";
                try {
                    std::rethrow_exception(entry.stack.back().promise().error);
                } catch (const std::exception& ex) {
                    what = ex.what();
                } catch (...) {
                }
                const std::string owner = entry.owner && entry.owner->attached() ? entry.owner->element().name() : "?";
                Log::Error("[Routine] a routine of '" + owner + "' ended with an exception: " + what);
            }
            entry.stack.pop_back();
        }
        if (entry.stack.empty()) break;
        auto& promise = entry.stack.back().promise();
        if (promise.wait.kind == RoutineWait::Kind::Nested) {
            // The awaited routine starts at once, like a freshly started one.
            Routine::Handle inner = promise.nested;
            promise.nested = {};
            promise.wait.kind = RoutineWait::Kind::NextFrame;
            entry.stack.push_back(inner);
            continue;
        }
        entry.kind = promise.wait.kind;
        entry.suspendedFrame = time_.frameCount();
        if (entry.kind == RoutineWait::Kind::ScaledSeconds)
            entry.target = time_.scaledTicks() + promise.wait.duration;
        else if (entry.kind == RoutineWait::Kind::RealSeconds)
            entry.target = time_.unscaledTicks() + promise.wait.duration;
        break;
    }
    entry.running = false;
}

bool RoutineScheduler::Due(Entry& entry) {
    if (time_.frameCount() <= entry.suspendedFrame) return false;
    switch (entry.kind) {
        case RoutineWait::Kind::ScaledSeconds: return time_.scaledTicks() >= entry.target;
        case RoutineWait::Kind::RealSeconds: return time_.unscaledTicks() >= entry.target;
        case RoutineWait::Kind::Until: {
            const auto& condition = entry.stack.back().promise().wait.condition;
            if (!condition) return true;
            entry.running = true;  // the condition may stop this routine
            const bool met = condition();
            entry.running = false;
            return met && !entry.cancelled;
        }
        case RoutineWait::Kind::NextFrame:
        case RoutineWait::Kind::Nested: return true;
    }
    return true;
}

void RoutineScheduler::Tick() {
    tickIds_.clear();
    for (const auto& [id, entry] : entries_) tickIds_.push_back(id);
    for (std::uint64_t id : tickIds_) {
        auto it = entries_.find(id);
        if (it == entries_.end()) continue;
        Entry& entry = *it->second;
        if (Due(entry)) Resume(entry);
        if (entry.cancelled || entry.stack.empty()) Remove(id);
    }
}

void RoutineScheduler::Stop(RoutineHandle handle, const Component* owner) {
    auto it = entries_.find(handle.id);
    if (it == entries_.end()) return;
    Entry& entry = *it->second;
    if (owner && entry.owner != owner) return;
    if (entry.running)
        entry.cancelled = true;
    else
        Remove(handle.id);
}

void RoutineScheduler::StopAllOf(const Component* owner) {
    auto count = perOwner_.find(owner);
    if (count == perOwner_.end()) return;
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
    return it != entries_.end() && !it->second->cancelled;
}

void RoutineScheduler::Remove(std::uint64_t id) {
    auto it = entries_.find(id);
    if (it == entries_.end()) return;
    std::unique_ptr<Entry> entry = std::move(it->second);
    entries_.erase(it);
    auto count = perOwner_.find(entry->owner);
    if (count != perOwner_.end() && --count->second <= 0) perOwner_.erase(count);
    // Destroying the frame runs the destructors of the routine's locals, which may stop other
    // routines; the map is already consistent.
    entry.reset();
}

}  // namespace engine
