#pragma once

#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"

namespace bench {

// The benchmark's timed loop of frames, reporting the allocations they make as allocs/frame.
void RunMeasuredFrames(benchmark::State& state, engine::Engine& engine);

// One frame of that loop, out of line so that callgrind can count the frames apart from the set-up:
// valgrind --tool=callgrind --toggle-collect='bench::MeasuredFrame*' build/rel/bench/engine_bench ...
void MeasuredFrame(engine::Engine& engine);

}  // namespace bench
