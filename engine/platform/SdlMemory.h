// How SDL allocates: the offscreen frame and every texture are buffers of megabytes.
#pragma once

namespace engine {

// Routes SDL's allocations through the C allocator, with large buffers' pages asked for at once
// (PrepareForWriting) rather than faulted in one by one as SDL clears them. Call once, before
// anything else uses SDL.
void InstallSdlAllocator();

}  // namespace engine
