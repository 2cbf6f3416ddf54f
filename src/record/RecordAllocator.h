#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <utility>

// Small-block storage for records. A record and its shared count live in one block taken from a
// per-thread free list of its size class, so building a parsed tree costs no general allocation
// per value. Blocks freed on another thread (trees are built on reply workers and dropped on the
// main thread) join that thread's lists; a list past its bound hands whole batches to shared lists
// (behind a lock, taken once per batch), from which the making thread refills. A batch that comes
// back scattered is put in address order, so the next tree built lies in the order it is walked.
// Bigger blocks, up to a megabyte, are kept by the thread that frees them, in classes a quarter of
// a power of two apart, so a warm parse of a big document asks the system for nothing.
// Builds with AddressSanitizer use plain allocation, so the sanitizer still sees every block.
namespace RecordPool {

void* Allocate(std::size_t bytes);
void Free(void* block, std::size_t bytes) noexcept;

// The pooled path itself, which Allocate and Free take unless built with AddressSanitizer; tests
// of the pool call it directly.
void* AllocatePooled(std::size_t bytes);
void FreePooled(void* block, std::size_t bytes) noexcept;
// Chunks taken from general allocation so far; each holds 128 blocks of one size class.
std::size_t ChunkCount() noexcept;
// Bytes of the free blocks on this thread's lists and the shared lists: taken from general
// allocation but holding no record, so a count of what a tree holds can leave them out.
std::size_t FreeBytes();

}  // namespace RecordPool

template <class T>
class RecordAllocator {
public:
    using value_type = T;

    RecordAllocator() noexcept = default;
    template <class U>
    RecordAllocator(const RecordAllocator<U>&) noexcept
    {
    }

    T* allocate(std::size_t count)
    {
        static_assert(alignof(T) <= 8, "pooled blocks are 8-aligned");
        return static_cast<T*>(RecordPool::Allocate(count * sizeof(T)));
    }
    void deallocate(T* block, std::size_t count) noexcept { RecordPool::Free(block, count * sizeof(T)); }

    template <class U>
    bool operator==(const RecordAllocator<U>&) const noexcept
    {
        return true;
    }
};

// The way to make a record: a shared record in pooled storage.
template <class T, class... A>
std::shared_ptr<T> MakeRecord(A&&... args)
{
    return std::allocate_shared<T>(RecordAllocator<T>(), std::forward<A>(args)...);
}
