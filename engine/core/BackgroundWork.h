// A few worker threads for work the main thread will need soon (decoding the pictures of the frame
// being built) and can take over itself when it needs the result first.
#pragma once

#include <functional>

namespace engine {

// Runs `task` on one of the workers, in the order given. Tasks must not touch the element tree,
// the log or anything else the main thread owns; they hand their results over through state they
// share with it. Tasks still queued when the program ends are dropped.
void RunInBackground(std::function<void()> task);

// Runs `cleanup` on each worker as it ends (at the end of the program), after those registered
// before it: for libraries that keep state per thread, such as an error message.
void RunOnEachWorkerAtExit(void (*cleanup)());

}  // namespace engine
