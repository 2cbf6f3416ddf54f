#pragma once

#include <cstddef>
#include <memory>
#include <memory_resource>
#include <vector>

// The memory of one map's cell slots during a battle. Blocks are carved from one reserve made at
// set-up, and a block a cell outgrows serves the next cell that grows to that size, so cells that
// grow while the battle runs take nothing from the heap until the reserve is used up (then the heap
// serves). The reserve's pages are touched only as blocks are handed out.
class SlotPool final : public std::pmr::memory_resource {
public:
    explicit SlotPool(std::size_t reserveBytes);

    // Bytes of the reserve never handed out yet.
    std::size_t ReserveLeft() const { return mSize - mUsed; }

private:
    // Blocks of one size given back, linked through their first bytes.
    struct FreeBlocks {
        std::size_t bytes = 0;
        void* head = nullptr;
    };

    void* do_allocate(std::size_t bytes, std::size_t alignment) override;
    void do_deallocate(void* block, std::size_t bytes, std::size_t alignment) override;
    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override { return this == &other; }
    bool InReserve(const void* block) const;
    FreeBlocks& FreeOfSize(std::size_t bytes);

    std::unique_ptr<std::byte[]> mReserve;
    std::size_t mSize = 0;
    std::size_t mUsed = 0;
    std::vector<FreeBlocks> mFree;
};
