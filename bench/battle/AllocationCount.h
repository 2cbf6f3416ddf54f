#pragma once

#include <cstdint>

// Heap allocations made through operator new since the program started (the battle benchmarks
// replace the global allocation functions to count them).
std::int64_t AllocationCount();
