#include "record/RecordAllocator.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cstdint>
#include <mutex>

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif

// Classes 8 bytes apart: a record's block is its size rounded to 8, not 16 (a member record of 120
// bytes with its count would waste 8 bytes of every 144 otherwise). The smallest block is 16, so
// it can hold a free block's links; a block whose size is a multiple of 16 is 16-aligned.
constexpr std::size_t kGrain = 8;
constexpr std::size_t kSmallest = 16;
constexpr std::size_t kClasses = 48;  // blocks up to 384 bytes
constexpr std::size_t kBlocksPerChunk = 128;
// Blocks move between a thread and the shared lists this many at a time, so a thread takes the
// lock once per batch at most, and keeps fewer than two batches of a class.
constexpr std::uint32_t kBatch = 256;

// A free block; the first block of a batch on the shared lists also links the next batch.
struct FreeBlock {
    FreeBlock* next;
    FreeBlock* nextBatch;
};
static_assert(sizeof(FreeBlock) <= kSmallest);

std::atomic<std::size_t> gChunks{0};

// Bigger blocks (a long list's body, a large object's members) are kept too, per thread, in
// classes a quarter of a power of two apart (at most a fifth of a block unused), so a warm thread
// parsing a big document asks the system for none. Past kBigMost bytes a block is the system's.
constexpr std::size_t kBigMost = std::size_t{1} << 20;
constexpr int kBigFirstPower = 9;  // the first classes end at 512 bytes
constexpr std::size_t kBigClasses = (20 - kBigFirstPower + 1) * 4;
// What a thread keeps of free big blocks, across their classes; past it they go back at once.
constexpr std::size_t kBigKeptBytes = std::size_t{16} << 20;

struct BigClass {
    std::size_t index;
    std::size_t bytes;
};

// For 2^(p-1) < bytes <= 2^p: four classes, 2^(p-1) + k * 2^(p-3) for k = 1..4.
BigClass BigClassOf(std::size_t bytes)
{
    const int power = std::bit_width(bytes - 1);
    const std::size_t step = std::size_t{1} << (power - 3);
    const std::size_t half = std::size_t{1} << (power - 1);
    const std::size_t k = (bytes - half + step - 1) / step;
    return BigClass{static_cast<std::size_t>(power - kBigFirstPower) * 4 + (k - 1), half + k * step};
}

std::size_t ClassOf(std::size_t bytes)
{
    return (std::max(bytes, kSmallest) + kGrain - 1) / kGrain - 1;
}

bool InClasses(std::size_t bytes)
{
    return bytes != 0 && bytes <= kGrain * kClasses;
}

// Blocks a thread has no room for, and those of threads that ended; every thread refills from them.
struct SharedLists {
    std::mutex mutex;
    std::array<FreeBlock*, kClasses> batches{};  // whole batches of kBatch blocks
    std::array<FreeBlock*, kClasses> loose{};    // single blocks
};

SharedLists& Shared()
{
    static SharedLists* lists = new SharedLists();  // never destroyed: blocks outlive static teardown
    return *lists;
}

// Trivially destructible, so it stays usable for frees that come after the flusher below ran.
struct ThreadLists {
    std::array<FreeBlock*, kClasses> heads{};
    std::array<std::uint32_t, kClasses> counts{};
    // A whole batch held back, so a thread that frees and makes around a batch's edge stays off
    // the lock.
    std::array<FreeBlock*, kClasses> spares{};
    std::array<FreeBlock*, kBigClasses> bigHeads{};
    std::size_t bigBytes = 0;  // of the free big blocks kept
    bool flushed = false;
};

thread_local ThreadLists tLists;

void PushLoose(SharedLists& shared, std::size_t sizeClass, FreeBlock* list)
{
    while (list != nullptr) {
        FreeBlock* block = list;
        list = block->next;
        block->next = shared.loose[sizeClass];
        shared.loose[sizeClass] = block;
    }
}

// Hands the thread's free blocks to the shared lists when the thread ends.
struct Flusher {
    bool armed = false;
    ~Flusher()
    {
        tLists.flushed = true;
        SharedLists& shared = Shared();
        std::lock_guard lock(shared.mutex);
        for (std::size_t c = 0; c < kClasses; ++c) {
            PushLoose(shared, c, tLists.heads[c]);
            PushLoose(shared, c, tLists.spares[c]);
            tLists.heads[c] = nullptr;
            tLists.spares[c] = nullptr;
            tLists.counts[c] = 0;
        }
        for (FreeBlock*& head : tLists.bigHeads) {
            while (FreeBlock* block = head) {
                head = block->next;
                ::operator delete(block);
            }
        }
        tLists.bigBytes = 0;
    }
};

thread_local Flusher tFlusher;

// Addresses in ascending order: a radix sort of their offsets from the lowest (three passes of
// eight bits, so blocks within 256 MiB of one another), a few thousand steps for a batch; wider
// apart, a comparison sort.
void SortAddresses(std::uintptr_t* keys, std::uint32_t count)
{
    const auto [low, high] = std::minmax_element(keys, keys + count);
    const std::uintptr_t base = *low;
    if ((*high - base) / kGrain >= (std::uintptr_t{1} << 24)) {
        std::sort(keys, keys + count);
        return;
    }
    std::uintptr_t spare[kBatch];
    std::uintptr_t* from = keys;
    std::uintptr_t* to = spare;
    for (int shift = 0; shift < 24; shift += 8) {
        const auto digit = [&](std::uintptr_t key) { return ((key - base) / kGrain) >> shift & 0xFF; };
        std::uint32_t starts[257] = {};
        for (std::uint32_t i = 0; i < count; ++i) ++starts[digit(from[i]) + 1];
        for (int d = 0; d < 256; ++d) starts[d + 1] += starts[d];
        for (std::uint32_t i = 0; i < count; ++i) to[starts[digit(from[i])]++] = from[i];
        std::swap(from, to);
    }
    if (from != keys) std::copy(from, from + count, keys);
}

// A batch relinked in address order, unless it is in runs of neighbouring blocks already. Blocks
// come back in the order a tree is torn down, not the order it was built; handed out in runs of
// neighbours, the blocks of the next tree built lie in the order a walk of it reads them, which
// the processor's prefetch follows (either way along a run).
FreeBlock* SortBatch(FreeBlock* list)
{
    constexpr std::uintptr_t kNear = 1024;
    constexpr std::uint32_t kFewJumps = 4;
    std::uintptr_t keys[kBatch];
    std::uint32_t count = 0;
    std::uint32_t jumps = 0;
    for (FreeBlock* block = list; block != nullptr && count < kBatch; block = block->next) {
        const auto key = reinterpret_cast<std::uintptr_t>(block);
        if (count > 0) {
            const std::uintptr_t last = keys[count - 1];
            jumps += (key > last ? key - last : last - key) > kNear;
        }
        keys[count++] = key;
    }
    if (jumps <= kFewJumps) return list;
    SortAddresses(keys, count);
    for (std::uint32_t i = 0; i + 1 < count; ++i)
        reinterpret_cast<FreeBlock*>(keys[i])->next = reinterpret_cast<FreeBlock*>(keys[i + 1]);
    reinterpret_cast<FreeBlock*>(keys[count - 1])->next = nullptr;
    return reinterpret_cast<FreeBlock*>(keys[0]);
}

// A list of free blocks for an empty thread list, with its length.
FreeBlock* Refill(std::size_t sizeClass, std::uint32_t& count)
{
    {
        SharedLists& shared = Shared();
        std::lock_guard lock(shared.mutex);
        if (FreeBlock* batch = shared.batches[sizeClass]) {
            shared.batches[sizeClass] = batch->nextBatch;
            count = kBatch;
            return batch;
        }
        if (FreeBlock* list = shared.loose[sizeClass]) {
            FreeBlock* last = list;
            count = 1;
            while (count < kBatch && last->next != nullptr) {
                last = last->next;
                ++count;
            }
            shared.loose[sizeClass] = last->next;
            last->next = nullptr;
            return list;
        }
    }
    // Chunks are never returned: their blocks circulate between the threads' lists.
    const std::size_t blockBytes = (sizeClass + 1) * kGrain;
    auto* chunk = static_cast<unsigned char*>(::operator new(blockBytes* kBlocksPerChunk));
    gChunks.fetch_add(1, std::memory_order_relaxed);
    FreeBlock* list = nullptr;
    for (std::size_t i = kBlocksPerChunk; i-- > 0;) {
        auto* block = reinterpret_cast<FreeBlock*>(chunk + i * blockBytes);
        block->next = list;
        list = block;
    }
    count = kBlocksPerChunk;
    return list;
}

void* AllocateBig(std::size_t bytes)
{
    if (bytes > kBigMost || tLists.flushed) return ::operator new(bytes);
    const BigClass big = BigClassOf(bytes);
    FreeBlock*& head = tLists.bigHeads[big.index];
    if (head == nullptr) {
        tFlusher.armed = true;
        return ::operator new(big.bytes);
    }
    FreeBlock* block = head;
    head = block->next;
    tLists.bigBytes -= big.bytes;
    return block;
}

void FreeBig(void* block, std::size_t bytes) noexcept
{
    if (bytes > kBigMost || tLists.flushed) {
        ::operator delete(block);
        return;
    }
    const BigClass big = BigClassOf(bytes);
    if (tLists.bigBytes + big.bytes > kBigKeptBytes) {
        ::operator delete(block);
        return;
    }
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = tLists.bigHeads[big.index];
    tLists.bigHeads[big.index] = freed;
    tLists.bigBytes += big.bytes;
}

}  // namespace

namespace RecordPool {

void* Allocate(std::size_t bytes)
{
    if (!kPooled) return ::operator new(bytes);
    return AllocatePooled(bytes);
}

void Free(void* block, std::size_t bytes) noexcept
{
    if (!kPooled) {
        ::operator delete(block);
        return;
    }
    FreePooled(block, bytes);
}

void* AllocatePooled(std::size_t bytes)
{
    if (bytes == 0) return ::operator new(bytes);
    if (!InClasses(bytes)) return AllocateBig(bytes);
    const std::size_t sizeClass = ClassOf(bytes);
    // After the thread's flush a block may still be freed into the shared lists, so it gets the
    // full size of its class.
    if (tLists.flushed) return ::operator new((sizeClass + 1) * kGrain);
    FreeBlock*& head = tLists.heads[sizeClass];
    std::uint32_t& count = tLists.counts[sizeClass];
    if (head == nullptr) {
        tFlusher.armed = true;
        if (FreeBlock*& spare = tLists.spares[sizeClass]) {
            head = spare;
            spare = nullptr;
            count = kBatch;
        } else {
            head = Refill(sizeClass, count);
        }
    }
    FreeBlock* block = head;
    head = block->next;
    --count;
    // The next block of this class is the next allocation's: start loading it now.
    if (head != nullptr) __builtin_prefetch(head, 1);
    return block;
}

void FreePooled(void* block, std::size_t bytes) noexcept
{
    if (block == nullptr) return;
    if (bytes == 0) {
        ::operator delete(block);
        return;
    }
    if (!InClasses(bytes)) {
        FreeBig(block, bytes);
        return;
    }
    auto* freed = static_cast<FreeBlock*>(block);
    const std::size_t sizeClass = ClassOf(bytes);
    if (tLists.flushed) {
        SharedLists& shared = Shared();
        std::lock_guard lock(shared.mutex);
        freed->next = shared.loose[sizeClass];
        shared.loose[sizeClass] = freed;
        return;
    }
    FreeBlock*& head = tLists.heads[sizeClass];
    freed->next = head;
    head = freed;
    if (++tLists.counts[sizeClass] < kBatch) return;
    // A whole batch: it becomes the spare, and the spare before it goes to the shared lists, where
    // a thread that makes more than it frees (a parse worker) takes it.
    FreeBlock*& spare = tLists.spares[sizeClass];
    head = SortBatch(head);
    if (spare != nullptr) {
        SharedLists& shared = Shared();
        std::lock_guard lock(shared.mutex);
        spare->nextBatch = shared.batches[sizeClass];
        shared.batches[sizeClass] = spare;
    }
    spare = head;
    head = nullptr;
    tLists.counts[sizeClass] = 0;
}

std::size_t ChunkCount() noexcept
{
    return gChunks.load(std::memory_order_relaxed);
}

std::size_t FreeBytes()
{
    auto length = [](const FreeBlock* list) {
        std::size_t count = 0;
        for (; list != nullptr; list = list->next) ++count;
        return count;
    };
    std::size_t blocks[kClasses] = {};
    for (std::size_t c = 0; c < kClasses; ++c) blocks[c] = length(tLists.heads[c]) + length(tLists.spares[c]);
    {
        SharedLists& shared = Shared();
        std::lock_guard lock(shared.mutex);
        for (std::size_t c = 0; c < kClasses; ++c) {
            blocks[c] += length(shared.loose[c]);
            for (const FreeBlock* batch = shared.batches[c]; batch != nullptr; batch = batch->nextBatch)
                blocks[c] += length(batch);
        }
    }
    std::size_t bytes = tLists.bigBytes;
    for (std::size_t c = 0; c < kClasses; ++c) bytes += blocks[c] * (c + 1) * kGrain;
    return bytes;
}

}  // namespace RecordPool
