#include "base/BlockRecycler.h"

#include <array>

#if defined(__SANITIZE_ADDRESS__) && __has_include(<sanitizer/asan_interface.h>)
#include <sanitizer/asan_interface.h>
#define VELDORAN_POISON(address, size) ASAN_POISON_MEMORY_REGION(address, size)
#define VELDORAN_UNPOISON(address, size) ASAN_UNPOISON_MEMORY_REGION(address, size)
#else
#define VELDORAN_POISON(address, size) ((void)(address), (void)(size))
#define VELDORAN_UNPOISON(address, size) ((void)(address), (void)(size))
#endif

namespace {

constexpr std::size_t kGranule = alignof(std::max_align_t);
constexpr std::size_t kClasses = BlockRecycler::kMaxRecycledSize / kGranule;

// A free block holds the link to the next free block of its class.
struct FreeBlock {
    FreeBlock* next;
};

// Reachable from here, so a leak checker does not count idle blocks as lost.
std::array<FreeBlock*, kClasses>& Heads()
{
    static std::array<FreeBlock*, kClasses> heads{};
    return heads;
}

std::size_t ClassOf(std::size_t size)
{
    return size == 0 ? 0 : (size - 1) / kGranule;
}

}  // namespace

void* BlockRecycler::Take(std::size_t size)
{
    if (size > kMaxRecycledSize) return ::operator new(size);
    const std::size_t kind = ClassOf(size);
    FreeBlock*& head = Heads()[kind];
    if (head == nullptr) return ::operator new((kind + 1) * kGranule);
    FreeBlock* block = head;
    VELDORAN_UNPOISON(block, (kind + 1) * kGranule);
    head = block->next;
    return block;
}

void BlockRecycler::Give(void* block, std::size_t size) noexcept
{
    if (block == nullptr) return;
    if (size > kMaxRecycledSize) {
        ::operator delete(block);
        return;
    }
    const std::size_t kind = ClassOf(size);
    FreeBlock*& head = Heads()[kind];
    auto* free = static_cast<FreeBlock*>(block);
    free->next = head;
    head = free;
    // An idle block is off limits but for its link, so a stale use is still caught.
    VELDORAN_POISON(reinterpret_cast<char*>(block) + sizeof(FreeBlock), (kind + 1) * kGranule - sizeof(FreeBlock));
}
