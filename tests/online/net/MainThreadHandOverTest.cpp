/*
 * Tests the two ways work gets back to the main thread: the static MainThreadActionQueue, run by
 * Process, and ThreadManager, whose jobs run on other threads and queue their results for a later
 * frame. Both keep the order of posting, leave actions posted during a run for the next one, and
 * log an exception without dropping the actions behind it. The result vectors need no lock because
 * the actions that write them run on the test's own thread.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <stdexcept>
#include <thread>
#include <vector>

#include "online/net/MainThreadActionQueue.h"
#include "online/net/ThreadManager.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"

namespace {

using GameUpdate::ThreadManager;

class MainThreadActionQueueTest : public ::testing::Test {
protected:
    // The queue is static, so actions left by another test would otherwise run here, with
    // references to locals that no longer exist.
    void SetUp() override { MainThreadActionQueue::Clear(); }
    void TearDown() override { MainThreadActionQueue::Clear(); }
};

TEST_F(MainThreadActionQueueTest, ActionsFromPoolThreadsKeepEachThreadsOrder)
{
    std::vector<std::pair<int, int>> ran;
    std::vector<std::thread> posters;
    for (int t = 0; t < 3; ++t) {
        posters.emplace_back([t, &ran] {
            for (int i = 0; i < 100; ++i) MainThreadActionQueue::Add([&ran, t, i] { ran.emplace_back(t, i); });
        });
    }
    for (std::thread& poster : posters) poster.join();
    MainThreadActionQueue::Process();
    ASSERT_EQ(ran.size(), 300U);
    std::vector<int> next(3, 0);
    // Only the order within one thread is fixed; the threads may interleave freely. (0,0), (1,0),
    // (0,1) passes, while (0,1) before (0,0) fails because next[0] is still 0.
    for (const auto& [t, i] : ran) EXPECT_EQ(i, next[static_cast<std::size_t>(t)]++);
}

TEST_F(MainThreadActionQueueTest, ActionsPostedDuringARunWaitForTheNextFrame)
{
    std::vector<std::string> ran;
    MainThreadActionQueue::Add([&ran] {
        ran.push_back("first");
        // From the main thread itself, and from a pool thread that the action waits for: neither
        // may wait for this frame's run to end.
        MainThreadActionQueue::Add([&ran] { ran.push_back("queued by an action"); });
        std::thread poster([&ran] { MainThreadActionQueue::Add([&ran] { ran.push_back("posted meanwhile"); }); });
        // Joining inside the action means that Process must not hold the queue's lock while it
        // runs actions: Add would wait for Process and Process for this join, and the test would
        // hang.
        poster.join();
    });
    MainThreadActionQueue::Process();
    EXPECT_EQ(ran, std::vector<std::string>{"first"});
    MainThreadActionQueue::Process();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "queued by an action", "posted meanwhile"}));
}

TEST_F(MainThreadActionQueueTest, AFailingActionIsLoggedAndTheRestRuns)
{
    LogCapture log;
    int ran = 0;
    MainThreadActionQueue::Add([&ran] { ++ran; });
    MainThreadActionQueue::Add([] { throw std::runtime_error("handler broke"); });
    MainThreadActionQueue::Add([&ran] { ++ran; });
    MainThreadActionQueue::Process();
    EXPECT_EQ(ran, 2);
    EXPECT_TRUE(log.ContainsAt(LogLevel::Error, "MainThreadActionQueue: an action failed: handler broke"))
        << log.Dump();
}

class ThreadManagerTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // The manager is reset before it is fetched, so the pointer kept here is the one made for
        // this test, with no jobs or actions from earlier ones.
        ThreadManager::ResetForTest();
        manager = ThreadManager::Instance();
        ASSERT_NE(manager, nullptr);
    }

    // Waits (up to 5 s) until no job runs.
    bool Idle() const
    {
        for (int i = 0; i < 5000 && manager->runningJobs() > 0; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Read again after the loop, so running out of time returns false.
        return manager->runningJobs() == 0;
    }

    ThreadManager* manager = nullptr;
};

TEST_F(ThreadManagerTest, SixteenJobsAtMostAndEveryEndFreesASlot)
{
    // Holds all jobs at one gate. Each job copies the shared_future, and a single set_value lets
    // them all go.
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<int> started = 0;
    for (int i = 0; i < ThreadManager::maxThreads; ++i) {
        manager->RunAsync([&started, released] {
            ++started;
            released.wait();
        });
    }
    // Asked without waiting for started, so a slot has to count as taken by the time RunAsync
    // returns, not once the job's body begins.
    EXPECT_TRUE(manager->isBusy());
    release.set_value();
    ASSERT_TRUE(Idle());
    EXPECT_FALSE(manager->isBusy());
    EXPECT_EQ(started.load(), ThreadManager::maxThreads);

    // Many more jobs than slots: the pool never runs more than sixteen at once.
    std::atomic<int> running = 0;
    std::atomic<int> peak = 0;
    for (int i = 0; i < 3 * ThreadManager::maxThreads; ++i) {
        manager->RunAsync([&running, &peak] {
            const int now = ++running;
            int seen = peak.load();
            // Raises peak to now unless another job has stored more. A failed exchange reloads
            // seen: with now 5 and seen 3, a rival's 6 makes the exchange fail, seen becomes 6 and
            // the loop ends.
            while (now > seen && !peak.compare_exchange_weak(seen, now)) {
            }
            // Keeps jobs alive long enough to overlap; without it the peak might never come near
            // the limit.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            --running;
        });
    }
    ASSERT_TRUE(Idle());
    EXPECT_LE(peak.load(), ThreadManager::maxThreads);

    LogCapture log;
    manager->RunAsync([] { throw std::runtime_error("reply was not JSON"); });
    ASSERT_TRUE(Idle());
    // The log is read as soon as Idle returns, so a failing job must write its error before it
    // gives back its slot.
    EXPECT_TRUE(log.ContainsAt(LogLevel::Error, "ThreadManager: a job failed: reply was not JSON")) << log.Dump();
}

TEST_F(ThreadManagerTest, JobResultsRunOnTheMainThreadInALaterFrame)
{
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<std::string> ran;
    manager->RunAsync([this, &ran, mainThread] {
        manager->QueueOnMainThread([&ran, mainThread] {
            ran.push_back(std::this_thread::get_id() == mainThread ? "result on main" : "result elsewhere");
        });
    });
    // Once the job has ended its result is queued, which puts it ahead of the two actions added
    // below.
    ASSERT_TRUE(Idle());
    manager->QueueOnMainThread([] { throw std::runtime_error("bad record"); });
    manager->QueueOnMainThread([this, &ran] {
        ran.push_back("after the failure");
        manager->QueueOnMainThread([&ran] { ran.push_back("next frame"); });
    });
    LogCapture log;
    StepFrames(1);
    EXPECT_EQ(ran, (std::vector<std::string>{"result on main", "after the failure"}));
    EXPECT_TRUE(log.ContainsAt(LogLevel::Error, "ThreadManager: an action failed: bad record")) << log.Dump();
    StepFrames(1);
    EXPECT_EQ(ran.back(), "next frame");
}

}  // namespace
