/*
 * Runs the timed frames and averages their allocations. The counter is read just before and after
 * the loop, which keeps the caller's set-up out of the figure.
 */
#include "FrameLoop.h"

#include <cstdint>

#include "AllocationCount.h"

namespace bench {

void RunMeasuredFrames(benchmark::State& state, engine::Engine& engine)
{
    const std::int64_t allocations = Allocations();
    for (auto _ : state) MeasuredFrame(engine);
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(Allocations() - allocations), benchmark::Counter::kAvgIterations);
}

[[gnu::noinline]] void MeasuredFrame(engine::Engine& engine)
{
    engine.RunFrame();
}

}  // namespace bench
