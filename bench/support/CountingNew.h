#pragma once

#include <cstdint>

namespace bench {

// Calls of the program's operator new so far, array, no-throw and over-aligned forms included.
// Linking this support library into a benchmark program replaces the global allocation functions.
std::int64_t NewCalls();

}  // namespace bench
