#pragma once

#include <cstdint>

namespace bench {

// Heap allocations made so far by the program's operator new and by SDL's own allocator (SDL_malloc,
// SDL_calloc and SDL_realloc; libraries SDL loads allocate outside this count).
std::int64_t Allocations();

}  // namespace bench
