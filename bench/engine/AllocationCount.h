#pragma once

#include <cstdint>

#include <benchmark/benchmark.h>

namespace bench {

// Heap allocations made so far by the program's operator new and by SDL's own allocator (SDL_malloc,
// SDL_calloc and SDL_realloc; libraries SDL loads allocate outside this count).
std::int64_t Allocations();

// Reports the allocations made since `since` as allocs/frame over the benchmark's iterations.
inline void ReportAllocationsPerFrame(benchmark::State& state, std::int64_t since)
{
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(Allocations() - since), benchmark::Counter::kAvgIterations);
}

}  // namespace bench
