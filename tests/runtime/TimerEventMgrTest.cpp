// The dormant timer events: repetitions, the completion callback, the cadence tolerance, the pool.
#include "runtime/TimerEventMgr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "support/EngineFixture.h"

namespace {

using runtime::TimerEvent;
using runtime::TimerEventMgr;
using runtime::TimeType;

// Time moves only when a test sets now or scaled, and events run only inside manager.Run(), so due
// times can be checked exactly.
class TimerEventMgrTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // One source serves both time bases, and the type asked for picks the variable.
        TimerEvent::SetTimeSource([this](TimeType type) { return type == TimeType::Scaled ? scaled : now; });
    }
    // The source is static and its function holds this fixture's address, so it must be removed
    // before the fixture goes.
    void TearDown() override { TimerEvent::SetTimeSource(nullptr); }

    // Passes at each of the given times.
    void RunAt(std::initializer_list<float> times)
    {
        for (const float t : times) {
            // The time is set before the pass, because the pass compares due times with it.
            now = t;
            manager.Run();
        }
    }

    float now = 0.0f;
    float scaled = 0.0f;
    TimerEventMgr manager;
    std::vector<std::string> calls;
};

// Passes between due times do nothing: of the six, those at 1, 2 and 3 run the callback. The
// completion call comes once, after the last run.
TEST_F(TimerEventMgrTest, RepeatsThenCompletesAndReturnsToThePool)
{
    // The arguments after the callbacks are the run count and the interval. A negative interval
    // takes the first delay, here 1, as the check of Interval() shows.
    const auto event = manager.Add(
        1.0f, [this] { calls.push_back("run@" + std::to_string(static_cast<int>(now))); },
        [this] { calls.push_back("done"); }, 3, -1.0f);
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->Interval(), 1.0f);
    RunAt({0.5f, 1.0f, 1.5f, 2.0f, 3.0f, 4.0f});
    EXPECT_EQ(calls, (std::vector<std::string>{"run@1", "run@2", "run@3", "done"}));
    EXPECT_TRUE(manager.ActiveList().empty());
    ASSERT_EQ(manager.PoolList().size(), 1u);
    EXPECT_FALSE(event->IsActive());
    // The pooled event is used again.
    EXPECT_EQ(manager.Add(1.0f, [] {}), event);
    // The same object comes back with a new id, so a handle kept from the first use now points at
    // a different event. The id tells the two uses apart.
    EXPECT_EQ(event->Id(), 2);
}

// Zero and negative counts both mean no end. Two events over 50 passes one second apart make 100
// runs, and neither leaves the active list.
TEST_F(TimerEventMgrTest, ZeroOrNegativeIterationsRepeatWithoutEnd)
{
    int runs = 0;
    manager.Add(
        1.0f, [&] { ++runs; }, 0);
    manager.Add(
        1.0f, [&] { ++runs; }, -3);
    for (int t = 1; t <= 50; ++t) RunAt({static_cast<float>(t)});
    EXPECT_EQ(runs, 100);
    EXPECT_EQ(manager.ActiveList().size(), 2u);
}

// The event is due at 1. At 2.5 it is 1.5 late and keeps its cadence: the next due time is 1 + 1 =
// 2, although that has passed. At 3.5 it is 2.5 late and restarts from the current time: 3.5 + 1 =
// 4.5.
TEST_F(TimerEventMgrTest, LatePassesKeepOrRestartTheCadence)
{
    struct Case {
        const char* name;
        float late;
        float nextDue;
    };
    const Case cases[] = {{"within tolerance", 1.5f, 2.0f}, {"beyond tolerance", 2.5f, 4.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TimerEventMgr local;
        // Reset before adding, since the due time is counted from the time at the add.
        now = 0.0f;
        const auto event = local.Add(
            1.0f, [] {}, 0);
        now = 1.0f + c.late;
        local.Run();
        EXPECT_EQ(event->DueTime(), c.nextDue);
    }
}

// The missing callback is found before an id is taken, so a refused add leaves the manager as it
// was.
TEST_F(TimerEventMgrTest, WithoutCallbackNothingIsAddedAndNoIdUsed)
{
    EXPECT_EQ(manager.AddTimerEvent(1.0f, nullptr, nullptr, AnyValue(), nullptr, 1, -1.0f, TimeType::Unscaled),
              nullptr);
    EXPECT_EQ(manager.LastId(), 0);
    EXPECT_TRUE(manager.ActiveList().empty());
}

// The two events differ in time base: one waits for scaled time 2, the other would be due at once
// but is cancelled before the first pass.
TEST_F(TimerEventMgrTest, ArgumentCallbacksTimeBasesAndCancel)
{
    AnyValue seen;
    manager.Add(
        2.0f, [&](const AnyValue& value) { seen = value; }, AnyValue(7), TimeType::Scaled);
    const auto cancelled = manager.Add(0.0f, [this] { calls.push_back("cancelled ran"); });
    cancelled->Cancel();
    now = 5.0f;  // unscaled time does not move a scaled event
    manager.Run();
    EXPECT_TRUE(seen.IsNone());
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(manager.PoolList().size(), 1u);  // the cancelled one, recycled by the pass
    // Exactly the due time, which is enough for the event to run and hand over its argument.
    scaled = 2.0f;
    manager.Run();
    EXPECT_EQ(seen, AnyValue(7));
}

TEST_F(TimerEventMgrTest, NewEventsAndDurations)
{
    const TimerEvent fresh;
    EXPECT_EQ(fresh.Iterations(), 1);
    EXPECT_EQ(fresh.Interval(), -1.0f);
    EXPECT_EQ(fresh.TimeUntilNextIteration(), 0.0f);
    // First run after 2, then an interval of 1, three runs in all: due at 2, 3 and 4. At 0.5 that
    // leaves 1.5 to the next run and 3.5 to the last.
    const auto event = manager.Add(
        2.0f, [] {}, 3, 1.0f);
    now = 0.5f;
    EXPECT_EQ(event->TimeUntilNextIteration(), 1.5f);
    EXPECT_EQ(event->DurationLeft(), 3.5f);
    EXPECT_EQ(event->Elapsed(), 0.5f);
}

// On a running engine: the manager is a component whose pass runs once a frame.
class TimerEventMgrEngineTest : public EngineFixture {};

TEST_F(TimerEventMgrEngineTest, EventsRunOnTheEnginesTimeBases)
{
    TimerEventMgr* manager = TimerEventMgr::Instance();
    ASSERT_NE(manager, nullptr);
    std::vector<float> unscaled;
    int scaledRuns = 0;
    bool done = false;
    manager->Add(
        1.0f, [&] { unscaled.push_back(engine::Time::unscaledTime()); }, [&] { done = true; }, 3, -1.0f);
    manager->Add(
        1.0f, [&] { ++scaledRuns; }, 0, TimeType::Scaled);
    engine::Time::SetTimeScale(0.0f);  // scaled time stands still
    // At 60 frames a second this is 4 seconds, enough for all three unscaled runs. Passes fall on
    // frames, so the run times are checked with a margin.
    StepFrames(4 * 60);
    // An assertion, because the lines below index the list.
    ASSERT_EQ(unscaled.size(), 3u);
    EXPECT_NEAR(unscaled[0], 1.0f, 0.05f);
    EXPECT_NEAR(unscaled[2], 3.0f, 0.05f);
    EXPECT_TRUE(done);
    EXPECT_EQ(scaledRuns, 0);
    engine::Time::SetTimeScale(1.0f);
    // A little over one second of scaled time: long enough for one run, too short for a second.
    // The 4 seconds at scale 0 are not made up for.
    StepFrames(70);
    EXPECT_EQ(scaledRuns, 1);
}

}  // namespace
