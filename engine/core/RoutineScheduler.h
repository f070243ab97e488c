// Runs the routines that components start, resuming each one once what it waits for happened.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/Time.h"

namespace engine {

class Component;

class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time);
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine at once up to its first wait. The handle stays valid (and stopping it
    // harmless) after the routine ended.
    RoutineHandle Start(Component* owner, Routine routine);
    // Ends the routine: its coroutine frame (and any nested one) is destroyed. A routine that
    // stops itself or its owner while running ends when it next suspends. With an owner, only
    // a routine of that owner is stopped.
    void Stop(RoutineHandle handle, const Component* owner = nullptr);
    void StopAllOf(const Component* owner);
    void Clear();

    // The routine phase of a frame: resumes, in start order, every routine started before this
    // phase whose wait is over. A routine never resumes in the frame it suspended in.
    void Tick();

    bool IsRunning(RoutineHandle handle) const;
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry;
    void Resume(Entry& entry);
    bool Due(Entry& entry);
    void Remove(std::uint64_t id);
    void LogFailure(const Entry& entry) const;

    const Time& time_;
    std::map<std::uint64_t, std::unique_ptr<Entry>> entries_;  // ids grow, so map order is start order
    std::unordered_map<const Component*, int> perOwner_;
    std::vector<std::uint64_t> tickIds_;
    std::uint64_t nextId_ = 1;
};

}  // namespace engine
