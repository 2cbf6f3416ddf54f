#include "AllocationCount.h"

#include <atomic>

#include <SDL.h>

#include "CountingNew.h"

namespace {

std::atomic<std::int64_t> gSdlAllocations{0};

void Count()
{
    gSdlAllocations.fetch_add(1, std::memory_order_relaxed);
}

// SDL's allocator as it was, which the counting functions forward to (so memory SDL took before they
// were installed is still freed by the right function).
SDL_malloc_func gSdlMalloc = nullptr;
SDL_calloc_func gSdlCalloc = nullptr;
SDL_realloc_func gSdlRealloc = nullptr;
SDL_free_func gSdlFree = nullptr;

void* SDLCALL CountingMalloc(size_t size)
{
    Count();
    return gSdlMalloc(size);
}

void* SDLCALL CountingCalloc(size_t count, size_t size)
{
    Count();
    return gSdlCalloc(count, size);
}

void* SDLCALL CountingRealloc(void* memory, size_t size)
{
    Count();
    return gSdlRealloc(memory, size);
}

void SDLCALL ForwardFree(void* memory)
{
    gSdlFree(memory);
}

// Before main, so every SDL allocation of the benchmarks goes through the count.
[[maybe_unused]] const bool gSdlCounted = [] {
    SDL_GetMemoryFunctions(&gSdlMalloc, &gSdlCalloc, &gSdlRealloc, &gSdlFree);
    return SDL_SetMemoryFunctions(&CountingMalloc, &CountingCalloc, &CountingRealloc, &ForwardFree) == 0;
}();

}  // namespace

namespace bench {

std::int64_t Allocations()
{
    return NewCalls() + gSdlAllocations.load(std::memory_order_relaxed);
}

}  // namespace bench
