#pragma once

#include <cstddef>
#include <limits>
#include <new>

// Memory blocks kept for reuse by size class: a block given back is lent again to the next request
// of its class and never returned to the system. For what is made and dropped at a steady rate
// (routine frames, routines), so a running battle does not go to the heap for it once warm.
// Main thread only.
namespace BlockRecycler {

// The largest request served from the recycled blocks; larger ones go to the heap each time.
inline constexpr std::size_t kMaxRecycledSize = 4096;

// At least size bytes, aligned for any standard type.
void* Take(std::size_t size);
// A block from Take, with the size it was taken for.
void Give(void* block, std::size_t size) noexcept;

}  // namespace BlockRecycler

// An allocator over BlockRecycler (for std::allocate_shared and containers of one element size).
template <class T>
struct RecyclingAllocator {
    static_assert(alignof(T) <= alignof(std::max_align_t), "recycled blocks carry the standard alignment only");
    using value_type = T;

    RecyclingAllocator() = default;
    template <class U>
    RecyclingAllocator(const RecyclingAllocator<U>&) noexcept
    {
    }

    T* allocate(std::size_t n)
    {
        if (n > std::numeric_limits<std::size_t>::max() / sizeof(T)) throw std::bad_array_new_length();
        return static_cast<T*>(BlockRecycler::Take(n * sizeof(T)));
    }
    void deallocate(T* block, std::size_t n) noexcept { BlockRecycler::Give(block, n * sizeof(T)); }

    template <class U>
    friend bool operator==(const RecyclingAllocator&, const RecyclingAllocator<U>&) noexcept
    {
        return true;
    }
};
