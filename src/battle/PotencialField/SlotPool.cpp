/*
 * Hands out memory blocks from one reserve and reuses returned ones by size. An allocation first
 * pops a block from the free list of its rounded size, then carves from the unused end of the
 * reserve, and otherwise goes to the heap. Deallocation tells the two sources apart by address
 * alone.
 */
#include "battle/PotencialField/SlotPool.h"

#include <cstring>
#include <functional>

namespace {

constexpr std::size_t kAlignment = alignof(std::max_align_t);

std::size_t RoundUp(std::size_t bytes)
{
    // With an alignment of 16, 20 bytes become 32 and 32 stay 32.
    return (bytes + kAlignment - 1) / kAlignment * kAlignment;
}

}  // namespace

SlotPool::SlotPool(std::size_t reserveBytes)
    : mReserve(std::make_unique_for_overwrite<std::byte[]>(RoundUp(reserveBytes))), mSize(RoundUp(reserveBytes))
{
    // A handful of sizes: the reserved one and its doublings.
    mFree.reserve(16);
}

bool SlotPool::InReserve(const void* block) const
{
    const auto* at = static_cast<const std::byte*>(block);
    const std::less<const std::byte*> before;
    // std::less orders pointers into unrelated blocks, which a plain < leaves unspecified.
    return !before(at, mReserve.get()) && before(at, mReserve.get() + mSize);
}

SlotPool::FreeBlocks& SlotPool::FreeOfSize(std::size_t bytes)
{
    for (FreeBlocks& blocks : mFree) {
        if (blocks.bytes == bytes) return blocks;
    }
    return mFree.emplace_back(FreeBlocks{bytes, nullptr});
}

void* SlotPool::do_allocate(std::size_t bytes, std::size_t alignment)
{
    if (alignment <= kAlignment) {
        const std::size_t size = RoundUp(bytes == 0 ? 1 : bytes);
        FreeBlocks& blocks = FreeOfSize(size);
        if (void* block = blocks.head) {
            // The block's first bytes hold the next free block, which becomes the new head.
            std::memcpy(&blocks.head, block, sizeof(void*));
            return block;
        }
        if (size <= mSize - mUsed) {
            void* block = mReserve.get() + mUsed;
            mUsed += size;
            return block;
        }
    }
    // Passes the unrounded size, matching what do_deallocate gives back.
    return std::pmr::new_delete_resource()->allocate(bytes, alignment);
}

void SlotPool::do_deallocate(void* block, std::size_t bytes, std::size_t alignment)
{
    if (!InReserve(block)) {
        std::pmr::new_delete_resource()->deallocate(block, bytes, alignment);
        return;
    }
    FreeBlocks& blocks = FreeOfSize(RoundUp(bytes == 0 ? 1 : bytes));
    std::memcpy(block, &blocks.head, sizeof(void*));
    blocks.head = block;
}
