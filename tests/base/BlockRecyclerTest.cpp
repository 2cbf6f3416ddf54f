#include "base/BlockRecycler.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <set>
#include <vector>

#include "base/MyCoroutineManager.h"
#include "base/Routine.h"

namespace {

// Random takes and gives of every size class (and past the largest) against a list of the live
// blocks, each filled with its own byte: no live block overlaps another, every block is aligned,
// and a block given back is the next one lent for its size.
TEST(BlockRecyclerTest, LiveBlocksNeverOverlapAndGivenBlocksComeBackFirst)
{
    struct Live {
        unsigned char* block;
        std::size_t size;
        unsigned char fill;
    };
    std::mt19937 random(777);
    std::uniform_int_distribution<std::size_t> size(0, BlockRecycler::kMaxRecycledSize + 600);
    std::vector<Live> live;
    unsigned char nextFill = 1;
    const auto intact = [](const Live& entry) {
        for (std::size_t i = 0; i < entry.size; ++i) {
            if (entry.block[i] != entry.fill) return false;
        }
        return true;
    };
    for (int step = 0; step < 3000; ++step) {
        if (live.empty() || random() % 3 != 0) {
            const std::size_t bytes = size(random);
            auto* block = static_cast<unsigned char*>(BlockRecycler::Take(bytes));
            ASSERT_EQ(reinterpret_cast<std::uintptr_t>(block) % alignof(std::max_align_t), 0u);
            std::memset(block, nextFill, bytes);
            live.push_back({block, bytes, nextFill});
            nextFill = static_cast<unsigned char>(nextFill % 250 + 1);
        } else {
            const std::size_t index = random() % live.size();
            const Live given = live[index];
            ASSERT_TRUE(intact(given)) << "step " << step;
            live.erase(live.begin() + static_cast<std::ptrdiff_t>(index));
            BlockRecycler::Give(given.block, given.size);
            if (given.size <= BlockRecycler::kMaxRecycledSize) {
                void* again = BlockRecycler::Take(given.size);
                EXPECT_EQ(again, given.block) << "step " << step;
                BlockRecycler::Give(again, given.size);
            }
        }
    }
    for (const Live& entry : live) {
        EXPECT_TRUE(intact(entry));
        BlockRecycler::Give(entry.block, entry.size);
    }
}

Routine Count(int* steps)
{
    for (;;) {
        ++*steps;
        co_yield nullptr;
    }
}

// Routines started one after another live in the same few blocks: the frame and the routine of
// the last one (when both are of one size class they may trade places).
TEST(BlockRecyclerTest, RoutinesStartedOneAfterAnotherReuseTheirMemory)
{
    MyCoroutineManager::Reset();
    int steps = 0;
    std::set<const MyCoroutine*> addresses;
    for (int i = 0; i < 10; ++i) {
        const std::weak_ptr<MyCoroutine> routine = MyCoroutineManager::StartCoroutine(Count(&steps));
        addresses.insert(routine.lock().get());
        MyCoroutineManager::Update(0.0f);
        MyCoroutineManager::Update(0.0f);
        MyCoroutineManager::Reset();
        ASSERT_TRUE(routine.expired());
    }
    EXPECT_EQ(steps, 10);
    EXPECT_LE(addresses.size(), 2u);
}

}  // namespace
