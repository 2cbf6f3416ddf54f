#pragma once

#include <cstdint>

// Heap allocations made through operator new since the program started (the battle benchmarks link
// the counting allocation functions of bench/support).
std::int64_t AllocationCount();
