#pragma once

#include <cstdint>

// Counts the heap allocations (new, malloc, SDL's) made while an instance lives, through the
// sanitizer's allocator hooks; without a sanitizer runtime available() is false and the count stays 0.
class HeapCount {
public:
    HeapCount();
    ~HeapCount();
    HeapCount(const HeapCount&) = delete;
    HeapCount& operator=(const HeapCount&) = delete;

    static bool available();
    std::int64_t count() const;
};
