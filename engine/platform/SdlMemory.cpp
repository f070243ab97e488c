// SDL adapter for allocation.
#include "engine/platform/SdlMemory.h"

#include <SDL.h>

#include <cstdlib>

#include "engine/core/BackgroundWork.h"
#include "engine/core/Memory.h"

namespace engine {
namespace {

void* Allocate(size_t bytes) {
    // Release hands every block to std::free, so a prepared block has to come from the C allocator
    // as well.
    if (void* ready = TakePreparedBlock(bytes)) return ready;
    void* p = std::malloc(bytes);
    PrepareForWriting(p, bytes);
    return p;
}

void* AllocateZeroed(size_t count, size_t size) {
    void* p = std::calloc(count, size);
    // The division guards the product against wrapping, and size is tested first so that it never
    // divides by zero.
    if (p && size != 0 && count <= static_cast<size_t>(-1) / size) PrepareForWriting(p, count * size);
    return p;
}

void* Reallocate(void* old, size_t bytes) {
    void* p = std::realloc(old, bytes);
    PrepareForWriting(p, bytes);
    return p;
}

void Release(void* p) { std::free(p); }

}  // namespace

void InstallSdlAllocator() {
    // The static's initialiser runs once, even under concurrent first calls, so later calls change
    // nothing.
    static const bool installed = SDL_SetMemoryFunctions(Allocate, AllocateZeroed, Reallocate, Release) == 0;
    (void)installed;
}

void CleanUpSdlOnWorkers() {
    static const bool registered = (RunOnEachWorkerAtExit(&SDL_TLSCleanup), true);
    (void)registered;
}

}  // namespace engine
