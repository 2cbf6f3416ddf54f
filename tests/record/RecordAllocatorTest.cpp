#include "record/RecordAllocator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <random>
#include <set>
#include <thread>
#include <vector>

#include "record/DProperty.h"
#include "record/DValue.h"
#include "record/IntData.h"
#include "record/LogicData.h"
#include "record/SArray.h"
#include "record/StringData.h"

namespace {

// A worker that makes blocks on request, as a parse worker builds a tree the main thread drops.
class BlockMaker {
public:
    explicit BlockMaker(std::size_t bytes) : mBytes(bytes), mThread([this] { Run(); }) {}
    ~BlockMaker()
    {
        {
            std::lock_guard lock(mMutex);
            mStop = true;
        }
        mWake.notify_all();
        mThread.join();
    }

    std::vector<void*> Make(std::size_t count)
    {
        std::unique_lock lock(mMutex);
        mWanted = count;
        mWake.notify_all();
        mWake.wait(lock, [this] { return mWanted == 0; });
        return std::move(mMade);
    }

private:
    void Run()
    {
        std::unique_lock lock(mMutex);
        for (;;) {
            mWake.wait(lock, [this] { return mStop || mWanted != 0; });
            if (mStop) return;
            mMade.clear();
            for (std::size_t i = 0; i < mWanted; ++i) mMade.push_back(RecordPool::AllocatePooled(mBytes));
            mWanted = 0;
            mWake.notify_all();
        }
    }

    std::size_t mBytes;
    std::mutex mMutex;
    std::condition_variable mWake;
    std::size_t mWanted = 0;
    bool mStop = false;
    std::vector<void*> mMade;
    std::thread mThread;
};

TEST(RecordAllocatorTest, BlocksMadeOnOneThreadAndFreedOnAnotherAreMadeAgain)
{
    // A size class no other record of this test program uses.
    constexpr std::size_t kBytes = 376;
    constexpr std::size_t kBlocks = 10000;
    constexpr int kRounds = 200;
    const std::size_t before = RecordPool::ChunkCount();
    std::vector<std::size_t> chunks;
    {
        BlockMaker maker(kBytes);
        for (int round = 0; round < kRounds; ++round) {
            for (void* block : maker.Make(kBlocks)) RecordPool::FreePooled(block, kBytes);
            chunks.push_back(RecordPool::ChunkCount() - before);
        }
    }
    // Kept on the freeing thread, every round would take a round's worth of new chunks (79).
    constexpr std::size_t kChunksPerRound = (kBlocks + 127) / 128;
    EXPECT_LT(chunks.back(), 2 * kChunksPerRound);
    EXPECT_EQ(chunks.back(), chunks[kRounds / 4]) << "still growing after " << kRounds / 4 << " rounds";
}

TEST(RecordAllocatorTest, FreeBytesCountEachFreeBlockOnceOnTheThreadListsSparesAndSharedBatches)
{
    // A size class no other record of this test program uses; more blocks than two batches, so
    // freeing them fills a spare and hands a batch to the shared lists.
    constexpr std::size_t kBytes = 364;
    constexpr std::size_t kClassBytes = 368;
    constexpr std::size_t kBlocks = 1000;
    const std::size_t chunksBefore = RecordPool::ChunkCount();
    const std::size_t freeBefore = RecordPool::FreeBytes();
    std::vector<void*> blocks;
    for (std::size_t i = 0; i < kBlocks; ++i) blocks.push_back(RecordPool::AllocatePooled(kBytes));
    const std::size_t taken = (RecordPool::ChunkCount() - chunksBefore) * 128 * kClassBytes;
    EXPECT_EQ(RecordPool::FreeBytes(), freeBefore + taken - kBlocks * kClassBytes);
    for (void* block : blocks) RecordPool::FreePooled(block, kBytes);
    EXPECT_EQ(RecordPool::FreeBytes(), freeBefore + taken);
}

// Blocks past the small classes (a long list's body, a big object's members) are kept per thread
// in coarser classes, so a warm parse asks the system for none; past a megabyte they are not kept.
TEST(RecordAllocatorTest, BigBlocksAreKeptInTheirClassAndMadeAgain)
{
    struct Case {
        std::size_t bytes;
        bool kept;
    };
    const Case cases[] = {{385, true},
                          {448, true},
                          {513, true},
                          {4000, true},
                          {19208, true},
                          {std::size_t{1} << 20, true},
                          {(std::size_t{1} << 20) + 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        void* block = RecordPool::AllocatePooled(c.bytes);
        std::memset(block, 0x5A, c.bytes);
        const std::size_t before = RecordPool::FreeBytes();
        RecordPool::FreePooled(block, c.bytes);
        const std::size_t kept = RecordPool::FreeBytes() - before;
        if (!c.kept) {
            EXPECT_EQ(kept, 0u);
            continue;
        }
        // Its class: at least the block, at most a quarter more.
        EXPECT_GE(kept, c.bytes);
        EXPECT_LE(kept, c.bytes + c.bytes / 4);
        void* again = RecordPool::AllocatePooled(c.bytes);
        EXPECT_EQ(again, block);
        EXPECT_EQ(RecordPool::FreeBytes(), before);
        RecordPool::FreePooled(again, c.bytes);
    }
}

TEST(RecordAllocatorTest, ParsedKindsFitTheirPoolClasses)
{
    // A block holds the record and its 16-byte shared count; the pool's classes step by 8 bytes.
    // The flags of the record and of a member sit in padding, the rarely used state in the side
    // table: a new field in the common base moves every kind below up a class, which the memory
    // of a parsed document shows at once.
    struct Kind {
        const char* name;
        std::size_t bytes;
        std::size_t classBytes;
    };
    const Kind kinds[] = {{"DValue", sizeof(DValue), 96},          {"IntData", sizeof(IntData), 96},
                          {"StringData", sizeof(StringData), 136}, {"DProperty", sizeof(DProperty), 120},
                          {"SArray", sizeof(SArray), 128},         {"LogicData", sizeof(LogicData), 200}};
    for (const Kind& kind : kinds) EXPECT_LE(kind.bytes + 16, kind.classBytes) << kind.name;
}

TEST(RecordAllocatorTest, ABatchFreedInAnyOrderIsMadeAgainInAddressOrder)
{
    // A size class no other test here uses; a batch is 256 blocks.
    constexpr std::size_t kBytes = 340;
    constexpr std::size_t kBatch = 256;
    std::vector<void*> blocks;
    for (std::size_t i = 0; i < 3 * kBatch; ++i) blocks.push_back(RecordPool::AllocatePooled(kBytes));
    std::mt19937 random(7);
    std::shuffle(blocks.begin(), blocks.end(), random);
    // One batch freed in a scattered order becomes the thread's spare batch, sorted.
    std::vector<void*> freed(blocks.begin(), blocks.begin() + kBatch);
    for (void* block : freed) RecordPool::FreePooled(block, kBytes);
    std::vector<void*> made;
    for (std::size_t i = 0; i < kBatch; ++i) made.push_back(RecordPool::AllocatePooled(kBytes));
    std::sort(freed.begin(), freed.end());
    EXPECT_EQ(made, freed);
    for (void* block : made) RecordPool::FreePooled(block, kBytes);
    for (std::size_t i = kBatch; i < blocks.size(); ++i) RecordPool::FreePooled(blocks[i], kBytes);
}

TEST(RecordAllocatorTest, RandomMakesAndFreesNeverHandOutALiveBlock)
{
    // Against a model of the live blocks: every block made is new to it and aligned; frees in
    // random order cross many batch edges, so sorted and unsorted batches both come back.
    constexpr std::size_t kBytes = 330;
    std::mt19937 random(11);
    std::set<void*> live;
    std::vector<void*> order;
    for (int step = 0; step < 20000; ++step) {
        const bool make = order.empty() || random() % 5 < (step < 10000 ? 3u : 2u);
        if (make) {
            void* block = RecordPool::AllocatePooled(kBytes);
            ASSERT_EQ(reinterpret_cast<std::uintptr_t>(block) % 16, 0u);
            ASSERT_TRUE(live.insert(block).second) << "made twice at step " << step;
            std::memset(block, 0xAB, kBytes);
            order.push_back(block);
        } else {
            const std::size_t at = random() % order.size();
            std::swap(order[at], order.back());
            live.erase(order.back());
            RecordPool::FreePooled(order.back(), kBytes);
            order.pop_back();
        }
    }
    for (void* block : order) RecordPool::FreePooled(block, kBytes);
}

}  // namespace
