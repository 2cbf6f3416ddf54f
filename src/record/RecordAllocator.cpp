#include "record/RecordAllocator.h"

#include <array>
#include <cstdint>
#include <mutex>

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif

constexpr std::size_t kGrain = 16;
constexpr std::size_t kClasses = 24;  // blocks up to 384 bytes
constexpr std::size_t kBlocksPerChunk = 128;

struct FreeBlock {
    FreeBlock* next;
};

std::size_t ClassOf(std::size_t bytes)
{
    return (bytes + kGrain - 1) / kGrain - 1;
}

// Lists handed over by threads that ended; other threads refill from them.
struct SharedLists {
    std::mutex mutex;
    std::array<FreeBlock*, kClasses> heads{};
};

SharedLists& Shared()
{
    static SharedLists* lists = new SharedLists();  // never destroyed: blocks outlive static teardown
    return *lists;
}

// Trivially destructible, so it stays usable for frees that come after the flusher below ran.
struct ThreadLists {
    std::array<FreeBlock*, kClasses> heads{};
    bool flushed = false;
};

thread_local ThreadLists tLists;

// Hands the thread's free blocks to the shared lists when the thread ends.
struct Flusher {
    bool armed = false;
    ~Flusher()
    {
        tLists.flushed = true;
        SharedLists& shared = Shared();
        std::lock_guard lock(shared.mutex);
        for (std::size_t c = 0; c < kClasses; ++c) {
            while (tLists.heads[c] != nullptr) {
                FreeBlock* block = tLists.heads[c];
                tLists.heads[c] = block->next;
                block->next = shared.heads[c];
                shared.heads[c] = block;
            }
        }
    }
};

thread_local Flusher tFlusher;

FreeBlock* Refill(std::size_t sizeClass)
{
    {
        SharedLists& shared = Shared();
        std::lock_guard lock(shared.mutex);
        if (shared.heads[sizeClass] != nullptr) {
            FreeBlock* list = shared.heads[sizeClass];
            shared.heads[sizeClass] = nullptr;
            return list;
        }
    }
    // Chunks are never returned: their blocks circulate between the threads' lists.
    const std::size_t blockBytes = (sizeClass + 1) * kGrain;
    auto* chunk = static_cast<unsigned char*>(::operator new(blockBytes* kBlocksPerChunk));
    FreeBlock* list = nullptr;
    for (std::size_t i = kBlocksPerChunk; i-- > 0;) {
        auto* block = reinterpret_cast<FreeBlock*>(chunk + i * blockBytes);
        block->next = list;
        list = block;
    }
    return list;
}

}  // namespace

namespace RecordPool {

void* Allocate(std::size_t bytes)
{
    if (!kPooled || bytes == 0 || bytes > kGrain * kClasses) return ::operator new(bytes);
    const std::size_t sizeClass = ClassOf(bytes);
    // After the thread's flush a block may still be freed into the shared lists, so it gets the
    // full size of its class.
    if (tLists.flushed) return ::operator new((sizeClass + 1) * kGrain);
    FreeBlock*& head = tLists.heads[sizeClass];
    if (head == nullptr) {
        tFlusher.armed = true;
        head = Refill(sizeClass);
    }
    FreeBlock* block = head;
    head = block->next;
    // The next block of this class is the next allocation's: start loading it now.
    if (head != nullptr) __builtin_prefetch(head, 1);
    return block;
}

void Free(void* block, std::size_t bytes) noexcept
{
    if (block == nullptr) return;
    if (!kPooled || bytes == 0 || bytes > kGrain * kClasses) {
        ::operator delete(block);
        return;
    }
    auto* freed = static_cast<FreeBlock*>(block);
    const std::size_t sizeClass = ClassOf(bytes);
    if (tLists.flushed) {
        SharedLists& shared = Shared();
        std::lock_guard lock(shared.mutex);
        freed->next = shared.heads[sizeClass];
        shared.heads[sizeClass] = freed;
        return;
    }
    freed->next = tLists.heads[sizeClass];
    tLists.heads[sizeClass] = freed;
}

}  // namespace RecordPool
