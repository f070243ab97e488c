// How SDL allocates (the offscreen frame and every texture are buffers of megabytes), and what it
// keeps for each thread.
#pragma once

namespace engine {

// Routes SDL's allocations through the C allocator, with large buffers' pages asked for at once
// (PrepareForWriting) rather than faulted in one by one as SDL clears them. Call once, before
// anything else uses SDL.
void InstallSdlAllocator();

// SDL keeps an error message for each thread, made on its first error there, and frees it only for
// threads it started: the worker threads that call SDL free theirs as they end. Called before SDL
// work is handed to the workers; the first call registers it.
void CleanUpSdlOnWorkers();

}  // namespace engine
