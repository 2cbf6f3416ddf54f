#include "base/MyCoroutine.h"

#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "DebugerLines.h"
#include "base/MyCoroutineManager.h"
#include "base/Routine.h"
#include "base/SafeWaitForSeconds.h"

namespace {

using Steps = std::shared_ptr<int>;
using Holder = std::shared_ptr<std::shared_ptr<MyCoroutine>>;

// Counts one step per update, forever or for the given number of steps.
Routine Counting(Steps steps, int count = std::numeric_limits<int>::max())
{
    for (int i = 0; i < count; ++i) {
        ++*steps;
        co_yield nullptr;
    }
}

// Starts a child, waits for it, then counts one step more.
Routine Parent(Steps steps, Holder child, Routine childRoutine)
{
    *child = MyCoroutineManager::StartCoroutine(std::move(childRoutine));
    co_yield *child;
    ++*steps;
}

class MyCoroutineTest : public ::testing::Test {
protected:
    void SetUp() override { MyCoroutineManager::ReleaseAllCoroutine(); }
    void TearDown() override { MyCoroutineManager::ReleaseAllCoroutine(); }

    static void UpdateTimes(int times, float deltaTime = 0.1f)
    {
        for (int i = 0; i < times; ++i) MyCoroutineManager::Update(deltaTime);
    }
    static int Running() { return MyCoroutineManager::Coroutines().size; }
};

TEST_F(MyCoroutineTest, StartingNoRoutineAddsNothing)
{
    EXPECT_EQ(MyCoroutineManager::StartCoroutine(Routine()), nullptr);
    EXPECT_EQ(MyCoroutineManager::SalvageCoroutines().size, 0);
    EXPECT_EQ(Running(), 0);

    MyCoroutine empty{Routine()};
    EXPECT_TRUE(empty.IsFinish());
    EXPECT_TRUE(empty.Update(0.1f));
}

TEST_F(MyCoroutineTest, FirstStepComesAtTheSecondUpdateAfterStart)
{
    auto steps = std::make_shared<int>(0);
    MyCoroutineManager::Update(0.1f);  // update A
    const auto routine = MyCoroutineManager::StartCoroutine(Counting(steps));
    ASSERT_NE(routine, nullptr);
    EXPECT_TRUE(routine->IsRunning());
    MyCoroutineManager::Update(0.1f);  // update B moves it to the running list
    EXPECT_EQ(*steps, 0);
    EXPECT_EQ(Running(), 1);
    MyCoroutineManager::Update(0.1f);
    EXPECT_EQ(*steps, 1);
    UpdateTimes(5);
    EXPECT_EQ(*steps, 6);  // one step per update
}

TEST_F(MyCoroutineTest, RoutineStartedDuringAnUpdateJoinsAtTheEndOfIt)
{
    auto inner = std::make_shared<int>(0);
    auto outer = [](Steps innerSteps) -> Routine {
        MyCoroutineManager::StartCoroutine(Counting(innerSteps));
        co_yield nullptr;
    };
    MyCoroutineManager::StartCoroutine(outer(inner));
    UpdateTimes(2);  // the second update runs outer's first step, which starts inner
    EXPECT_EQ(*inner, 0);
    EXPECT_EQ(Running(), 2);  // inner joined the running list at the end of that update
    UpdateTimes(1);
    EXPECT_EQ(*inner, 1);
}

TEST_F(MyCoroutineTest, FinishedRoutinesLeaveTheListAtTheirLastUpdate)
{
    auto steps = std::make_shared<int>(0);
    const auto routine = MyCoroutineManager::StartCoroutine(Counting(steps, 2));
    UpdateTimes(3);  // moved in, then two steps
    EXPECT_EQ(*steps, 2);
    EXPECT_EQ(Running(), 1);
    UpdateTimes(1);  // the routine ends
    EXPECT_TRUE(routine->IsFinish());
    EXPECT_FALSE(routine->HasResult());
    EXPECT_EQ(Running(), 0);
}

TEST_F(MyCoroutineTest, ManagerUpdatesFromTheLastToTheFirst)
{
    auto order = std::make_shared<std::vector<int>>();
    auto tagged = [](std::shared_ptr<std::vector<int>> seen, int tag) -> Routine {
        seen->push_back(tag);
        co_yield nullptr;
    };
    for (int tag = 1; tag <= 3; ++tag) MyCoroutineManager::StartCoroutine(tagged(order, tag));
    UpdateTimes(2);
    EXPECT_EQ(*order, (std::vector<int>{3, 2, 1}));
}

TEST(SafeWaitForSecondsTest, EndsAtTheFirstUpdateThatFindsTheTimeBelowZero)
{
    struct WaitCase {
        const char* name;
        float delay;
        float deltaTime;
        int endingUpdate;
    };
    const WaitCase cases[] = {
        {"no delay ends at the second update", 0.0f, 0.1f, 2},
        {"1 s in steps of 0.4 s ends at the fourth", 1.0f, 0.4f, 4},
        {"exact steps", 1.0f, 0.5f, 4},  // 0.5, 0, -0.5, then over
        {"negative delay ends at once", -1.0f, 0.1f, 1},
        {"NaN delay counts as none", std::nanf(""), 0.1f, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SafeWaitForSeconds wait(c.delay);
        int update = 1;
        while (!wait.Update(c.deltaTime) && update < 100) ++update;
        EXPECT_EQ(update, c.endingUpdate);
    }
}

TEST_F(MyCoroutineTest, WaitConditionHoldsTheRoutineUntilItAnswersTrue)
{
    auto steps = std::make_shared<int>(0);
    auto waiting = [](Steps counted) -> Routine {
        co_yield std::make_shared<SafeWaitForSeconds>(1.0f);
        ++*counted;
    };
    const auto routine = MyCoroutineManager::StartCoroutine(waiting(steps));
    UpdateTimes(2, 0.4f);  // moved in, first step yields the wait
    UpdateTimes(3, 0.4f);  // the wait's updates 1 to 3
    EXPECT_EQ(*steps, 0);
    UpdateTimes(1, 0.4f);  // the fourth: over, and the routine steps on and ends
    EXPECT_EQ(*steps, 1);
    EXPECT_TRUE(routine->IsFinish());
}

TEST_F(MyCoroutineTest, PausingAParentFreezesItsChildWithoutChangingIt)
{
    auto childSteps = std::make_shared<int>(0);
    auto parentSteps = std::make_shared<int>(0);
    auto child = std::make_shared<std::shared_ptr<MyCoroutine>>();
    const auto parent = MyCoroutineManager::StartCoroutine(Parent(parentSteps, child, Counting(childSteps, 3)));
    UpdateTimes(2);  // parent starts the child and yields it; the child joins at the end
    ASSERT_NE(*child, nullptr);
    UpdateTimes(1);  // the child steps (last to first), then the parent records it
    EXPECT_EQ(*childSteps, 1);

    parent->Pause();
    UpdateTimes(3);
    EXPECT_EQ(*childSteps, 1);
    EXPECT_TRUE((*child)->IsRunning());
    EXPECT_TRUE((*child)->IsParentPaused());
    EXPECT_TRUE((*child)->IsPause());
    EXPECT_FALSE((*child)->IsSelfPaused());

    parent->Resume();
    UpdateTimes(2);
    EXPECT_EQ(*childSteps, 3);
    EXPECT_TRUE((*child)->IsRunning());
    UpdateTimes(1);  // the child ends; the parent, updated after it, sees it stopped and ends too
    EXPECT_TRUE((*child)->IsFinish());
    EXPECT_EQ(*parentSteps, 1);
    EXPECT_TRUE(parent->IsFinish());
    EXPECT_EQ(Running(), 0);
}

TEST_F(MyCoroutineTest, PauseAndResumeOnlyToggleBetweenRunningAndPaused)
{
    auto steps = std::make_shared<int>(0);
    MyCoroutine routine(Counting(steps));
    routine.Resume();
    EXPECT_TRUE(routine.IsRunning());
    routine.Pause();
    EXPECT_TRUE(routine.IsSelfPaused());
    EXPECT_FALSE(routine.Update(0.1f));
    EXPECT_EQ(*steps, 0);
    routine.Stop();
    routine.Pause();
    routine.Resume();
    EXPECT_EQ(routine.State(), MyCoroutine::EState::Stopped);
    EXPECT_TRUE(routine.Update(0.1f));
}

TEST_F(MyCoroutineTest, StoppingAParentStopsItsChild)
{
    auto childSteps = std::make_shared<int>(0);
    auto parentSteps = std::make_shared<int>(0);
    auto child = std::make_shared<std::shared_ptr<MyCoroutine>>();
    const auto parent = MyCoroutineManager::StartCoroutine(Parent(parentSteps, child, Counting(childSteps)));
    UpdateTimes(4);
    ASSERT_TRUE((*child)->IsRunning());

    parent->Stop();
    EXPECT_TRUE(parent->IsFinish());
    EXPECT_TRUE((*child)->IsFinish());
    UpdateTimes(1);
    EXPECT_EQ(Running(), 0);
    EXPECT_EQ(*parentSteps, 0);
}

TEST_F(MyCoroutineTest, StoppedChildHandsItsResultToTheParent)
{
    auto parentSteps = std::make_shared<int>(0);
    auto child = std::make_shared<std::shared_ptr<MyCoroutine>>();
    auto answering = []() -> Routine { co_yield 42; };
    const auto parent = MyCoroutineManager::StartCoroutine(Parent(parentSteps, child, answering()));
    UpdateTimes(6);
    ASSERT_TRUE((*child)->IsFinish());
    ASSERT_TRUE(parent->IsFinish());
    EXPECT_EQ(*parentSteps, 1);
    ASSERT_TRUE(parent->HasResult());
    EXPECT_EQ(std::any_cast<int>(parent->Result()), 42);
}

TEST_F(MyCoroutineTest, StoppingAChildDetachesItAndTheParentGoesOn)
{
    auto childSteps = std::make_shared<int>(0);
    auto parentSteps = std::make_shared<int>(0);
    auto child = std::make_shared<std::shared_ptr<MyCoroutine>>();
    const auto parent = MyCoroutineManager::StartCoroutine(Parent(parentSteps, child, Counting(childSteps)));
    UpdateTimes(4);
    parent->Pause();
    ASSERT_TRUE((*child)->IsParentPaused());
    (*child)->Stop();
    EXPECT_FALSE((*child)->IsParentPaused());  // detached
    parent->Resume();
    UpdateTimes(1);
    EXPECT_EQ(*parentSteps, 1);
    EXPECT_TRUE(parent->IsFinish());
}

TEST_F(MyCoroutineTest, ResultIsThePlainValueYieldedLast)
{
    struct ResultCase {
        const char* name;
        Routine (*make)();
        bool hasResult;
    };
    const ResultCase cases[] = {
        {"value as the last step", []() -> Routine { co_yield std::string("done"); }, true},
        {"value then nothing",
         []() -> Routine {
             co_yield std::string("early");
             co_yield nullptr;
         },
         false},
        {"nothing at all", []() -> Routine { co_return; }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto routine = std::make_shared<MyCoroutine>(c.make());
        int updates = 0;
        while (!routine->Update(0.1f) && updates < 10) ++updates;
        EXPECT_TRUE(routine->IsFinish());
        EXPECT_EQ(routine->HasResult(), c.hasResult);
        if (c.hasResult) {
            EXPECT_EQ(std::any_cast<std::string>(routine->Result()), "done");
        }
    }
}

TEST_F(MyCoroutineTest, EndedRoutineReleasesWhatItsFrameHolds)
{
    auto token = std::make_shared<int>(0);
    auto holding = [](std::shared_ptr<int> held) -> Routine {
        ++*held;
        co_yield nullptr;
    };
    const auto routine = MyCoroutineManager::StartCoroutine(holding(token));
    EXPECT_EQ(token.use_count(), 2);
    UpdateTimes(3);
    ASSERT_TRUE(routine->IsFinish());
    EXPECT_EQ(token.use_count(), 1);  // though the finished routine itself is still referenced
}

TEST_F(MyCoroutineTest, ExceptionInAStepIsLoggedAndEndsTheRoutine)
{
    auto throwing = []() -> Routine {
        co_yield nullptr;
        throw std::runtime_error("boom in step two");
    };
    DebugerLines log;
    const auto routine = MyCoroutineManager::StartCoroutine(throwing());
    UpdateTimes(4);
    EXPECT_TRUE(log.ErrorContains("boom in step two")) << log.Dump();
    EXPECT_EQ(log.Errors(), 1);
    EXPECT_TRUE(routine->IsFinish());
    EXPECT_EQ(Running(), 0);
}

TEST_F(MyCoroutineTest, WaitingForItselfIsRefused)
{
    auto self = std::make_shared<std::shared_ptr<MyCoroutine>>();
    auto selfWaiting = [](Holder me) -> Routine { co_yield *me; };
    DebugerLines log;
    *self = MyCoroutineManager::StartCoroutine(selfWaiting(self));
    UpdateTimes(4);
    EXPECT_EQ(log.Errors(), 1);
    EXPECT_TRUE((*self)->IsFinish());
    EXPECT_EQ(Running(), 0);
}

TEST_F(MyCoroutineTest, RoutineMayStopItselfOrResetTheManagerDuringItsStep)
{
    auto self = std::make_shared<std::shared_ptr<MyCoroutine>>();
    auto stopping = [](Holder me) -> Routine {
        (*me)->Stop();
        co_yield nullptr;
        ADD_FAILURE() << "a stopped routine stepped again";
    };
    *self = MyCoroutineManager::StartCoroutine(stopping(self));
    UpdateTimes(3);
    EXPECT_TRUE((*self)->IsFinish());
    EXPECT_EQ(Running(), 0);

    auto steps = std::make_shared<int>(0);
    auto resetting = []() -> Routine {
        MyCoroutineManager::ReleaseAllCoroutine();
        co_yield nullptr;
    };
    MyCoroutineManager::StartCoroutine(Counting(steps));
    MyCoroutineManager::StartCoroutine(resetting());
    UpdateTimes(3);
    EXPECT_EQ(Running(), 0);
    EXPECT_EQ(*steps, 0);  // the reset ran before the counter's first step (last to first)
}

}  // namespace
