// A battle tick in steady state asks nothing of the heap, deployments included: every pool, list and
// table a tick uses is made at set-up or during the warm-up. This program replaces the global
// allocation functions to count the calls made on the counting thread; the sanitizer build allows
// the replacement, and its own allocator still serves them through malloc and free.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include <execinfo.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "base/Format.h"
#include "battle/Headless/HeadlessBattle.h"
#include "battle/WarSystem/Troops/TroopsManager.h"
#include "support/TestBattles.h"

namespace {

thread_local bool tCounting = false;
thread_local std::int64_t tAllocations = 0;

// With ALLOC_TRACE set, each counted allocation writes its stack to stderr (addr2line names the
// frames), to find what a failing tick allocated.
void TraceAllocation()
{
    static const bool trace = std::getenv("ALLOC_TRACE") != nullptr;
    if (!trace) return;
    tCounting = false;
    void* frames[24];
    const int n = backtrace(frames, 24);
    static constexpr char kHeader[] = "=== alloc\n";
    if (write(2, kHeader, sizeof(kHeader) - 1) >= 0) backtrace_symbols_fd(frames, n, 2);
    tCounting = true;
}

void* Allocate(std::size_t size, std::size_t alignment)
{
    if (tCounting) {
        ++tAllocations;
        TraceAllocation();
    }
    if (size == 0) size = 1;
    void* block = nullptr;
    if (alignment <= alignof(std::max_align_t)) {
        block = std::malloc(size);
    } else if (posix_memalign(&block, alignment, size) != 0) {
        block = nullptr;
    }
    return block;
}

void* AllocateOrThrow(std::size_t size, std::size_t alignment)
{
    void* block = Allocate(size, alignment);
    if (block == nullptr) throw std::bad_alloc();
    return block;
}

// The allocations of this thread while it lives.
class AllocationCount {
public:
    AllocationCount()
    {
        tAllocations = 0;
        tCounting = true;
    }
    ~AllocationCount() { tCounting = false; }
    AllocationCount(const AllocationCount&) = delete;
    AllocationCount& operator=(const AllocationCount&) = delete;

    std::int64_t Count() const { return tAllocations; }
};

}  // namespace

void* operator new(std::size_t size)
{
    return AllocateOrThrow(size, 0);
}
void* operator new[](std::size_t size)
{
    return AllocateOrThrow(size, 0);
}
void* operator new(std::size_t size, std::align_val_t alignment)
{
    return AllocateOrThrow(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment)
{
    return AllocateOrThrow(size, static_cast<std::size_t>(alignment));
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return Allocate(size, 0);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return Allocate(size, 0);
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return Allocate(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return Allocate(size, static_cast<std::size_t>(alignment));
}
void operator delete(void* block) noexcept
{
    std::free(block);
}
void operator delete[](void* block) noexcept
{
    std::free(block);
}
void operator delete(void* block, std::size_t) noexcept
{
    std::free(block);
}
void operator delete[](void* block, std::size_t) noexcept
{
    std::free(block);
}
void operator delete(void* block, std::align_val_t) noexcept
{
    std::free(block);
}
void operator delete[](void* block, std::align_val_t) noexcept
{
    std::free(block);
}
void operator delete(void* block, std::size_t, std::align_val_t) noexcept
{
    std::free(block);
}
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept
{
    std::free(block);
}
void operator delete(void* block, const std::nothrow_t&) noexcept
{
    std::free(block);
}
void operator delete[](void* block, const std::nothrow_t&) noexcept
{
    std::free(block);
}

namespace {

constexpr int kWarmUpTicks = 60;
constexpr int kMinMeasuredTicks = 100;

std::filesystem::path TestBattles()
{
    return TestBattlesAssets();
}

// Troops the opponent has deployed so far in this battle, its starting ones included.
int OpponentDeployments()
{
    const std::shared_ptr<TroopsManager> troops = TroopsManager::Installed();
    if (!troops) return 0;
    int used = 0;
    for (const TroopType type : troops->OpponentTroopTypeList()) {
        if (const TroopsManager::TroopsUsageInfos* usage = troops->GetUsageInfos(type)) used += usage->OpponentUse;
    }
    return used;
}

TEST(TickAllocationTest, TheCounterSeesAllocationsInItsScopeOnly)
{
    std::int64_t inside = 0;
    {
        const AllocationCount count;
        const std::vector<int> numbers(100, 7);
        const std::string text(64, 'x');
        volatile int sink = numbers[50] + text[10];
        (void)sink;
        inside = count.Count();
    }
    EXPECT_EQ(inside, 2);
    const AllocationCount count;
    EXPECT_EQ(count.Count(), 0);
}

// The campaign battles without commands: the stand-in opponent deploys every 40 ticks, the fronts
// meet, projectiles fly and units die. Every tick after the warm-up is counted until the one that
// leaves play.
TEST(TickAllocationTest, SteadyTicksAllocateNothingDeploymentsIncluded)
{
    struct Case {
        int battleIndex;
        std::uint32_t seed;
    };
    const Case cases[] = {{0, 1}, {1, 2}, {2, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(Format("Campaign {0}, seed {1}", c.battleIndex + 1, c.seed));
        HeadlessBattle::Options options;
        options.assetsFolder = TestBattles();
        options.battleIndex = c.battleIndex;
        options.randomSeed = c.seed;
        HeadlessBattle battle(options);
        ASSERT_TRUE(battle.Open()) << battle.CurrentResult().error;
        for (int i = 0; i < kWarmUpTicks; ++i) ASSERT_TRUE(battle.AdvanceTick()) << "the battle ended in the warm-up";

        const int deployedBefore = OpponentDeployments();
        int deployedDuring = 0;
        int measured = 0;
        std::string offenders;
        while (true) {
            std::int64_t allocations = 0;
            bool playing = false;
            {
                const AllocationCount count;
                playing = battle.AdvanceTick();
                allocations = count.Count();
            }
            if (!playing) break;
            ++measured;
            deployedDuring = OpponentDeployments() - deployedBefore;
            if (allocations > 0) offenders += Format(" tick {0}: {1};", battle.CurTick(), allocations);
        }
        battle.Close();
        EXPECT_GE(measured, kMinMeasuredTicks);
        EXPECT_GT(deployedDuring, 0) << "no deployment among the counted ticks";
        EXPECT_EQ(offenders, "") << "allocations in steady ticks";
    }
}

}  // namespace
