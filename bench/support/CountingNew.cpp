/*
 * Replaces the global new and delete so that a program can count its heap allocations. The
 * throwing forms of new go through one of two helpers, which raise a shared atomic counter and
 * then take memory from the C allocator; the no-throw forms wrap the same helpers or each other,
 * so a request is counted once. Every delete ends in free, which accepts memory from both helpers.
 * Callers read the counter before and after a stretch of code and subtract.
 */
#include "CountingNew.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Constant-initialised, so it is ready for allocations made by other files' static constructors
// before main.
std::atomic<std::int64_t> gNewCalls{0};

void* Allocate(std::size_t size)
{
    // Relaxed order is enough: the total must not lose increments, but no other data is published
    // through it. Counting comes before the attempt, so a failed allocation is counted too.
    gNewCalls.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like exhaustion here, while operator new must
    // return a usable pointer for size zero.
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}

// Rounds the size up to whole alignment units: 100 bytes at alignment 64 become (100 + 63) / 64 *
// 64 = 128, and zero bytes become one unit of 64.
void* AllocateAligned(std::size_t size, std::align_val_t alignment)
{
    gNewCalls.fetch_add(1, std::memory_order_relaxed);
    const auto align = static_cast<std::size_t>(alignment);
    // aligned_alloc wants a multiple of the alignment.
    const std::size_t rounded = (size == 0 ? align : (size + align - 1) / align * align);
    if (void* memory = std::aligned_alloc(align, rounded)) return memory;
    throw std::bad_alloc();
}

}  // namespace

namespace bench {

// The count covers all threads, so a difference between two reads includes what other threads
// allocated in between.
std::int64_t NewCalls()
{
    return gNewCalls.load(std::memory_order_relaxed);
}

}  // namespace bench

// Counting replacements of every global allocation function, the no-throw and over-aligned ones
// included: a sanitizer runtime supplies its own no-throw forms, whose memory our delete could not
// free. GCC cannot see that these new and delete belong together and warns about the free inside
// delete.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size)
{
    return Allocate(size);
}
void* operator new[](std::size_t size)
{
    return Allocate(size);
}
void* operator new(std::size_t size, std::align_val_t alignment)
{
    return AllocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment)
{
    return AllocateAligned(size, alignment);
}
// free suits both helpers, since it takes malloc and aligned_alloc memory alike. The size and
// alignment passed to the other forms are therefore not needed.
void operator delete(void* memory) noexcept
{
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}
void operator delete[](void* memory) noexcept
{
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept
{
    std::free(memory);
}
void operator delete(void* memory, std::align_val_t) noexcept
{
    std::free(memory);
}
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept
{
    std::free(memory);
}
void operator delete[](void* memory, std::align_val_t) noexcept
{
    std::free(memory);
}
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept
{
    std::free(memory);
}
// The exception has to be caught here: leaving a noexcept function it would end the program, and
// callers of this form expect null.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    try {
        return Allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    // Forwards to the single-object form, which does the counting, so adding a count here would
    // double it.
    return operator new(size, std::nothrow);
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    try {
        return AllocateAligned(size, alignment);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return operator new(size, alignment, std::nothrow);
}
// The language calls the no-throw deletes when a constructor throws inside a no-throw new
// expression.
void operator delete(void* memory, const std::nothrow_t&) noexcept
{
    std::free(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept
{
    std::free(memory);
}
void operator delete(void* memory, std::align_val_t, const std::nothrow_t&) noexcept
{
    std::free(memory);
}
void operator delete[](void* memory, std::align_val_t, const std::nothrow_t&) noexcept
{
    std::free(memory);
}
#pragma GCC diagnostic pop
