#include "engine/core/Coroutine.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/core/object/GameObject.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"
#include "support/RecordingComponent.h"

namespace {

using engine::Coroutine;
using engine::GameObject;
using engine::Object;
using ::testing::ElementsAre;

// Counts how many routine frames were released, to see that a stopped routine's frame goes.
struct FrameGuard {
    explicit FrameGuard(int* released) : mReleased(released) {}
    FrameGuard(const FrameGuard&) = delete;
    FrameGuard& operator=(const FrameGuard&) = delete;
    ~FrameGuard() { ++*mReleased; }
    int* mReleased;
};

Routine Steps(std::shared_ptr<HookJournal> journal, std::string label, int steps)
{
    for (int i = 0; i < steps; ++i) {
        journal->Add(label + ":step" + std::to_string(i));
        co_yield nullptr;
    }
    journal->Add(label + ":end");
}

Routine Forever(int* steps, int* released)
{
    FrameGuard guard(released);
    while (true) {
        ++*steps;
        co_yield nullptr;
    }
}

class CoroutineTest : public EngineFixture {
protected:
    RecordingComponent* Host(const std::string& label = "H")
    {
        return GameObject::Create(label)->AddComponent<RecordingComponent>(journal, label);
    }

    std::shared_ptr<HookJournal> journal = std::make_shared<HookJournal>();
};

TEST_F(CoroutineTest, FirstStepRunsAtOnceThenOneStepPerFrameBetweenUpdateAndLateUpdate)
{
    RecordingComponent* host = Host();
    StepFrames(1);
    journal->Clear();

    auto routine = host->StartCoroutine(Steps(journal, "R", 2));
    ASSERT_NE(routine, nullptr);
    EXPECT_THAT(journal->Take(), ElementsAre("R:step0"));
    StepFrames(1);
    EXPECT_THAT(journal->Take(), ElementsAre("H:Update", "R:step1", "H:LateUpdate"));
    EXPECT_TRUE(routine->IsRunning());
    StepFrames(1);
    EXPECT_THAT(journal->Take(), ElementsAre("H:Update", "R:end", "H:LateUpdate"));
    EXPECT_FALSE(routine->IsRunning());
    EXPECT_EQ(engine().routines().runningCount(), 0);
}

TEST_F(CoroutineTest, WaitsCountScaledOrRealTime)
{
    struct Case {
        const char* name;
        float timeScale;
        std::function<std::shared_ptr<IYieldInstruction>()> wait;
        int framesBefore;  // the routine is still waiting after this many frames, and done one frame later
    };
    const std::vector<Case> cases = {
        {"game time", 1.0f, [] { return std::make_shared<engine::WaitForSeconds>(0.1f); }, 5},
        {"game time at half speed", 0.5f, [] { return std::make_shared<engine::WaitForSeconds>(0.1f); }, 11},
        {"zero waits a frame", 1.0f, [] { return std::make_shared<engine::WaitForSeconds>(0.0f); }, 0},
        {"real time ignores the scale", 0.0f, [] { return std::make_shared<engine::WaitForSecondsRealtime>(0.05f); },
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Time::SetTimeScale(c.timeScale);
        bool done = false;
        auto wait = c.wait();
        auto routine = Host()->StartCoroutine([](std::shared_ptr<IYieldInstruction> w, bool* flag) -> Routine {
            co_yield w;
            *flag = true;
        }(wait, &done));
        StepFrames(c.framesBefore);
        EXPECT_FALSE(done);
        StepFrames(1);
        EXPECT_TRUE(done);
    }
}

TEST_F(CoroutineTest, WaitUntilAndWaitWhileCheckOncePerFrame)
{
    bool open = false;
    int checks = 0;
    std::vector<std::string> seen;
    Host()->StartCoroutine([](bool* gate, int* count, std::vector<std::string>* log) -> Routine {
        co_yield std::make_shared<engine::WaitUntil>([gate, count] {
            ++*count;
            return *gate;
        });
        log->push_back("opened");
        co_yield std::make_shared<engine::WaitWhile>([gate] { return *gate; });
        log->push_back("closed");
    }(&open, &checks, &seen));

    StepFrames(3);
    EXPECT_EQ(checks, 3);
    EXPECT_TRUE(seen.empty());
    open = true;
    StepFrames(1);
    EXPECT_THAT(seen, ElementsAre("opened"));
    StepFrames(2);
    EXPECT_THAT(seen, ElementsAre("opened"));
    open = false;
    StepFrames(1);
    EXPECT_THAT(seen, ElementsAre("opened", "closed"));
}

TEST_F(CoroutineTest, NestedRoutineIsWaitedForUntilItEnds)
{
    RecordingComponent* host = Host();
    host->StartCoroutine([](RecordingComponent* self, std::shared_ptr<HookJournal> log) -> Routine {
        log->Add("parent:begin");
        co_yield self->StartCoroutine(Steps(log, "child", 2));
        log->Add("parent:after child");
    }(host, journal));
    EXPECT_THAT(journal->Take(), ElementsAre("H:Awake", "H:OnEnable", "parent:begin", "child:step0"));
    StepFrames(1);
    EXPECT_THAT(journal->Take(), ElementsAre("H:Start", "H:Update", "child:step1", "H:LateUpdate"));
    StepFrames(1);
    EXPECT_THAT(journal->Take(), ElementsAre("H:Update", "child:end", "H:LateUpdate"));
    StepFrames(1);
    EXPECT_THAT(journal->Take(), ElementsAre("H:Update", "parent:after child", "H:LateUpdate"));
}

TEST_F(CoroutineTest, RoutinesStopWithTheirComponentOrObjectButNotWhenDisabled)
{
    struct Case {
        const char* name;
        std::function<void(RecordingComponent*)> act;
        bool keepsRunning;
    };
    const std::vector<Case> cases = {
        {"disabled component", [](RecordingComponent* c) { c->SetEnabled(false); }, true},
        {"deactivated object", [](RecordingComponent* c) { c->gameObject()->SetActive(false); }, false},
        {"deactivated parent",
         [](RecordingComponent* c) {
             GameObject* parent = GameObject::Create("Parent");
             c->transform()->SetParent(parent->transform());
             parent->SetActive(false);
         },
         false},
        {"destroyed component", [](RecordingComponent* c) { Object::DestroyImmediate(c); }, false},
        {"destroyed object", [](RecordingComponent* c) { Object::Destroy(c->gameObject()); }, false},
        {"StopAllCoroutines", [](RecordingComponent* c) { c->StopAllCoroutines(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int steps = 0;
        int released = 0;
        RecordingComponent* host = Host();
        auto routine = host->StartCoroutine(Forever(&steps, &released));
        c.act(host);
        StepFrames(1);
        const int after = steps;
        StepFrames(2);
        EXPECT_EQ(routine->IsRunning(), c.keepsRunning);
        EXPECT_EQ(steps > after, c.keepsRunning);
        EXPECT_EQ(released, c.keepsRunning ? 0 : 1);
        engine().routines().StopAll();
    }
}

TEST_F(CoroutineTest, RoutineCanStopItselfFromInsideItsStep)
{
    RecordingComponent* host = Host();
    int released = 0;
    auto routine = host->StartCoroutine([](RecordingComponent* self, int* count) -> Routine {
        FrameGuard guard(count);
        co_yield nullptr;
        self->StopAllCoroutines();
        co_yield nullptr;
        ADD_FAILURE() << "resumed after stopping itself";
    }(host, &released));
    StepFrames(3);
    EXPECT_FALSE(routine->IsRunning());
    EXPECT_EQ(released, 1);
}

TEST_F(CoroutineTest, StopCoroutineStopsOnlyThatRoutineOfThatComponent)
{
    RecordingComponent* host = Host("A");
    RecordingComponent* other = Host("B");
    int stepsA = 0, stepsB = 0, released = 0;
    auto first = host->StartCoroutine(Forever(&stepsA, &released));
    auto second = host->StartCoroutine(Forever(&stepsB, &released));
    other->StopCoroutine(first);
    EXPECT_TRUE(first->IsRunning()) << "not B's routine";
    host->StopCoroutine(first);
    StepFrames(2);
    EXPECT_FALSE(first->IsRunning());
    EXPECT_TRUE(second->IsRunning());
    EXPECT_EQ(stepsA, 1);
    EXPECT_EQ(stepsB, 3);
    engine().routines().StopAll();  // before the counters go
}

TEST_F(CoroutineTest, ExceptionEndsOnlyThatRoutineAndIsLogged)
{
    LogCapture log;
    RecordingComponent* host = Host("Thrower");
    int steps = 0, released = 0;
    auto healthy = host->StartCoroutine(Forever(&steps, &released));
    auto failing = host->StartCoroutine([]() -> Routine {
        co_yield nullptr;
        throw std::runtime_error("broken step");
    }());
    StepFrames(2);
    EXPECT_FALSE(failing->IsRunning());
    EXPECT_TRUE(healthy->IsRunning());
    EXPECT_EQ(steps, 3);
    EXPECT_TRUE(log.ContainsAt(LogLevel::Error, "broken step")) << log.Dump();
    EXPECT_TRUE(log.Contains("'Thrower'")) << log.Dump();
    engine().routines().StopAll();  // before the counters go
}

TEST_F(CoroutineTest, StartIsRefusedOnAnInactiveObjectOrWithoutARoutine)
{
    LogCapture log;
    RecordingComponent* host = Host();
    EXPECT_EQ(host->StartCoroutine(Routine{}), nullptr);
    host->gameObject()->SetActive(false);
    EXPECT_EQ(host->StartCoroutine(Steps(journal, "R", 1)), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Warning), 2) << log.Dump();
}

}  // namespace
