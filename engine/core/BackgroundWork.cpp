/*
 * Runs queued functions on one to four threads that share a queue guarded by a mutex. The first
 * call to either public function starts the threads; each takes tasks from the front until the
 * static pool is destroyed, then runs the registered cleanups and is joined.
 */
#include "engine/core/BackgroundWork.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/Memory.h"

namespace engine {
namespace {

class Workers {
public:
    Workers() {
        // hardware_concurrency may return 0 when unknown; that counts as one core and still yields
        // one worker, while 8 cores yield 4.
        const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
        // Leave a core to the main thread; a handful is plenty for a frame's pictures.
        const unsigned count = std::clamp(cores - 1, 1u, 4u);
        for (unsigned i = 0; i < count; ++i) threads_.emplace_back([this] { Work(); });
    }
    ~Workers() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
            queue_.clear();
        }
        wake_.notify_all();
        for (std::thread& t : threads_) t.join();
    }

    void Add(std::function<void()> task) {
        {
            std::lock_guard lock(mutex_);
            queue_.push_back(std::move(task));
        }
        wake_.notify_one();
    }

    void AddCleanup(void (*cleanup)()) {
        std::lock_guard lock(mutex_);
        cleanups_.push_back(cleanup);
    }

private:
    void Work() {
        PrepareForWritingPageByPageOnThisThread();
        for (;;) {
            std::function<void()> task;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
                if (stopping_) {
                    // Copied under the lock and run without it, so a cleanup can take its time or
                    // register another without blocking on this mutex.
                    const std::vector<void (*)()> cleanups = cleanups_;
                    lock.unlock();
                    for (void (*cleanup)() : cleanups) cleanup();
                    return;
                }
                task = std::move(queue_.front());
                queue_.pop_front();
            }
            // Runs unlocked, so other workers can fetch tasks and this one may queue more.
            task();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> queue_;
    bool stopping_ = false;
    std::vector<void (*)()> cleanups_;
    std::vector<std::thread> threads_;
};

Workers& TheWorkers() {
    static Workers workers;
    return workers;
}

}  // namespace

void RunInBackground(std::function<void()> task) { TheWorkers().Add(std::move(task)); }

void RunOnEachWorkerAtExit(void (*cleanup)()) { TheWorkers().AddCleanup(cleanup); }

}  // namespace engine
