// Callbacks posted from any thread, run on the main thread at the start of a frame.
#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {

class MainThreadQueue : public FrameHooks {
public:
    // Safe from any thread.
    void Post(std::function<void()> callback);
    // Runs every callback posted so far, in posting order, on the calling (main) thread.
    // Callbacks posted while draining run at the next drain. Answers how many ran.
    std::size_t Drain();
    std::size_t pending() const;

    void BeginFrame(Engine&) override { Drain(); }

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> queue_;
};

}  // namespace engine
