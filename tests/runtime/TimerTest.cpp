// The global timer on a fake game clock: scheduling arithmetic, repeats, call-later, sweeps.
#include "runtime/utils/Timer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../record/RecordLog.h"
#include "runtime/Runtime.h"
#include "runtime/TimeManager.h"
#include "runtime/events/EventDispatcher.h"

namespace {

using runtime::Runtime;
using runtime::TimeManager;
using runtime::utils::Callback;
using runtime::utils::Timer;

// A caller whose destroyed state the test can switch while the object still exists. The base class
// answers the same question by logging a line, as a later test shows.
class Owner : public Caller {
public:
    std::string ClassName() const override { return "Owner"; }
    bool destroyed() const override { return gone; }
    bool gone = false;
};

// Tests drive a global timer by hand: Restart builds it on a clock at 0, and Pass plays one frame.
class TimerTest : public ::testing::Test {
protected:
    void SetUp() override { Restart(); }
    // A new global timer on a clock that starts at 0.
    void Restart()
    {
        // Zeroed before the clock is first read, because that reading becomes the clock's start.
        // The timer is made last, so it begins on the restarted clock.
        mNow = 0.0;
        TimeManager::SetClockSource([this] { return mNow; });
        TimeManager::SystemTime();  // the first reading starts the clock at 0
        Runtime::InitTimer();
        timer = Runtime::timer();
    }
    // The clock source holds this fixture's address, so it is dropped once the global timer has
    // been reset.
    void TearDown() override
    {
        Runtime::Reset();
        TimeManager::SetClockSource(nullptr);
    }
    // One frame: the clock is read, then the timer's pass runs.
    void Pass(double atMs)
    {
        mNow = atMs;
        // Refresh must come before Update: the timer works with the time the clock took in, not
        // with mNow itself.
        TimeManager::Refresh();
        timer->Update();
    }
    // Builds a callback that counts its runs. The timer finds an entry by caller and callback, and
    // a second Count with the same name matches the first, which is how tests re-arm or clear an
    // entry without keeping the callback. The counter is held by address and must outlive the
    // entry.
    Callback Count(const std::string& name, int* counter, const void* target = nullptr)
    {
        return Callback(
            name, {},
            [this, counter, name](std::span<const AnyValue>) {
                ++*counter;
                fired.push_back(name + "@" + std::to_string(static_cast<long long>(mNow)));
                return AnyValue();
            },
            target);
    }

    double mNow = 0.0;
    std::shared_ptr<Timer> timer;
    std::shared_ptr<Owner> owner = std::make_shared<Owner>();
    std::vector<std::string> fired;
};

// A new entry is due at 0 + 100 + 1 = 101. Arming the fired entry again at 300 adds no extra 1, so
// it is due at 400.
TEST_F(TimerTest, OnceFiresAtDelayPlusOneAndReArmsAtDelay)
{
    int runs = 0;
    timer->once(100, owner, Count("a", &runs));
    Pass(100);
    EXPECT_EQ(runs, 0);  // due at 101
    Pass(101);
    EXPECT_EQ(runs, 1);
    Pass(300);
    EXPECT_EQ(runs, 1);
    // Re-arming the (dead, unswept) entry: due at base + delay.
    timer->once(100, owner, Count("a", &runs));
    Pass(400);
    EXPECT_EQ(runs, 2);
}

// A zero delay runs the callback inside the call and does not touch the entry waiting under the
// same key, which still fires at 50 + 1 = 51.
TEST_F(TimerTest, ZeroDelayCallsNowAndLeavesThePendingEntry)
{
    int runs = 0;
    timer->once(50, owner, Count("a", &runs));
    timer->once(0, owner, Count("a", &runs));
    EXPECT_EQ(runs, 1);
    Pass(51);
    EXPECT_EQ(runs, 2);
}

// With the flag, the second call at 50 moves the one entry past the pass at 101, so only the pass
// at 200 runs it. Without it there are two entries, and both passes run one.
TEST_F(TimerTest, CoverBeforeDecidesBetweenOneAndTwoRuns)
{
    for (const bool cover : {true, false}) {
        SCOPED_TRACE(cover);
        // A new timer for each round, so no entry is left pointing at the counter of the round
        // before.
        Restart();
        int runs = 0;
        const Callback cb = Count(cover ? "cover" : "apart", &runs);
        timer->once(100, owner, cb, std::nullopt, cover);
        Pass(50);
        timer->once(100, owner, cb, std::nullopt, cover);
        Pass(101);
        Pass(200);
        EXPECT_EQ(runs, cover ? 1 : 2);
    }
}

// Delays here are counted in passes and the milliseconds don't matter. A delay of 1 set after pass
// N first runs in pass N + 2; the loop then runs in each pass that follows.
TEST_F(TimerTest, FrameModeCountsPasses)
{
    int once = 0;
    int loops = 0;
    Pass(0);  // pass N
    timer->frameOnce(1, owner, Count("once", &once));
    timer->frameLoop(1, owner, Count("loop", &loops));
    Pass(16);  // N + 1
    EXPECT_EQ(once + loops, 0);
    Pass(32);  // N + 2
    EXPECT_EQ(once, 1);
    EXPECT_EQ(loops, 1);
    Pass(48);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(loops, 2);
}

TEST_F(TimerTest, RepeatsAfterAStall)
{
    // Without the jump flag: one run, the next due point skips the missed periods.
    int runs = 0;
    // First due at 101, then at 201, 301 and so on.
    timer->loop(100, owner, Count("plain", &runs));
    Pass(101);
    EXPECT_EQ(runs, 1);
    Pass(101 + 350);
    EXPECT_EQ(runs, 2);
    Pass(500);
    EXPECT_EQ(runs, 2);  // next due at 501: the first of 301, 401, 501 after 451
    Pass(501);
    EXPECT_EQ(runs, 3);
}

// With the jump flag the missed periods are run in one pass. A stall to 451 covers 101, 201, 301
// and 401, so 4 runs; a stall to 351 covers only three. The dispatcher is sent the repeat event
// with the number of runs for 4, but not for 3.
TEST_F(TimerTest, JumpFrameCatchesUpAndTellsADispatcherCaller)
{
    struct Case {
        double stallTo;
        int runs;
        bool repeatEvent;
    };
    for (const Case c : {Case{101 + 350, 4, true}, Case{101 + 250, 3, false}}) {
        SCOPED_TRACE(c.runs);
        Restart();
        auto dispatcher = std::make_shared<runtime::events::EventDispatcher>();
        int runs = 0;
        int repeats = 0;
        dispatcher->on("repeat", nullptr,
                       Callback(
                           "onRepeat", {{}},
                           [&](std::span<const AnyValue> values) {
                               EXPECT_EQ(values[0].AsInt32(), c.runs);
                               ++repeats;
                               return AnyValue();
                           },
                           nullptr));
        timer->loop(100, dispatcher, Count("jump", &runs), std::nullopt, true, true);
        Pass(1);  // base 0: first due at 101
        Pass(c.stallTo);
        EXPECT_EQ(runs, c.runs);
        EXPECT_EQ(repeats, c.repeatEvent ? 1 : 0);
    }
}

// The timer keeps its own time, which stands still at scale 0. The 5000 ms add nothing, so the
// pass at 5050 is time 50 for the timer and the one at 5101 is time 101, when the entry is due.
TEST_F(TimerTest, ScaleZeroPausesWithoutCatchingUp)
{
    int runs = 0;
    timer->once(100, owner, Count("a", &runs));
    timer->scale(0);
    Pass(5000);
    EXPECT_EQ(runs, 0);
    timer->scale(1);
    Pass(5050);
    EXPECT_EQ(runs, 0);
    Pass(5101);
    EXPECT_EQ(runs, 1);
}

// A call-later is kept once per caller and callback, so registering it twice leaves one entry and
// one run.
TEST_F(TimerTest, CallLaterRunsOnceAtThePassEnd)
{
    int runs = 0;
    const Callback cb = Count("later", &runs);
    timer->callLater(owner, cb);
    timer->callLater(owner, cb);
    EXPECT_EQ(timer->LaterCount(), 1u);
    Pass(1);
    EXPECT_EQ(runs, 1);

    // A pending call-later can be cancelled, or run at once and not again.
    timer->callLater(owner, cb);
    EXPECT_TRUE(timer->clear(owner, cb));
    Pass(2);
    EXPECT_EQ(runs, 1);
    timer->callLater(owner, cb);
    // Runs the entry and also removes it, so the next pass finds nothing to do.
    timer->runCallLater(owner, cb);
    EXPECT_EQ(runs, 2);
    Pass(3);
    EXPECT_EQ(runs, 2);

    // A fired, unswept one-shot timer does not block a call-later (only live entries do).
    int fires = 0;
    const Callback shot = Count("shot", &fires);
    // Due at 2, so the pass at 10 fires it and leaves a dead entry with the same key.
    timer->once(1, owner, shot);
    Pass(10);
    timer->callLater(owner, shot);
    Pass(11);
    EXPECT_EQ(fires, 2);
}

// The step also takes up entries added while it runs. The callback registers itself twice more, so
// one pass gives three runs, and its own count ends the chain.
TEST_F(TimerTest, CallLaterRegisteredDuringTheStepRunsInTheSameStep)
{
    int runs = 0;
    // Declared before it is assigned because the function inside refers to it by reference to
    // register itself.
    Callback again;
    again = Callback(
        "again", {},
        [&](std::span<const AnyValue>) {
            if (++runs < 3) timer->callLater(owner, again);
            return AnyValue();
        },
        nullptr);
    timer->callLater(owner, again);
    Pass(1);
    EXPECT_EQ(runs, 3);
}

// Clearing only marks an entry as dead; a pass removes dead ones once there are more than 30. So
// 30 stay in the list after a pass, and 31 are swept to none.
TEST_F(TimerTest, DeadEntriesAreSweptPastThirtyOrEvery200Frames)
{
    int runs = 0;
    const auto schedule = [&](int count) {
        // The delay lies far beyond the passes, so nothing fires before it is cleared.
        for (int i = 0; i < count; ++i) timer->once(1000, owner, Count("n" + std::to_string(i), &runs));
        for (int i = 0; i < count; ++i) timer->clear(owner, Count("n" + std::to_string(i), &runs));
    };
    schedule(30);
    Pass(1);
    EXPECT_EQ(timer->HandlerCount(), 30u);
    schedule(31);  // the 30 dead ones are re-armed in place, one more is new
    for (int i = 0; i < 31; ++i) timer->clear(owner, Count("n" + std::to_string(i), &runs));
    Pass(2);
    EXPECT_EQ(timer->HandlerCount(), 0u);
}

// Two ways for a caller to go: it still exists but says it is destroyed, or its last owner has let
// go of it. The timer does not keep a caller alive, so the second is seen as gone.
TEST_F(TimerTest, DestroyedOrVanishedCallersAreNeverCalled)
{
    int runs = 0;
    owner->gone = true;
    timer->once(10, owner, Count("a", &runs));
    auto transient = std::make_shared<Owner>();
    timer->once(10, transient, Count("b", &runs));
    transient.reset();
    Pass(20);
    EXPECT_EQ(runs, 0);

    // A plain caller answers destroyed with the not-implemented line each time.
    RecordLog log;
    // The base class logs its line and still counts as alive, so the callback runs. The clock is
    // at 20 here, so the entry is due at 31, and the one pass asks once.
    auto plain = std::make_shared<Caller>();
    timer->once(10, plain, Count("c", &runs));
    Pass(40);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"没重写:Caller"}));
}

// A timer that isn't the global one hooks itself into the global timer, so Pass drives both. The
// inner block ends the child's life while the global timer goes on.
TEST_F(TimerTest, ASecondTimerRunsOnTheGlobalOneUntilItGoes)
{
    int runs = 0;
    {
        Timer child;
        child.frameOnce(1, owner, Count("child", &runs));
        Pass(1);
        Pass(2);
        Pass(3);
        EXPECT_EQ(runs, 1);
    }
    Pass(4);  // the global timer's entry for the child was cleared with it
    EXPECT_EQ(runs, 1);
}

}  // namespace
