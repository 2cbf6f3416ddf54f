/*
 * Checks how a component drives a state machine from its own life cycle. Door fills the transition
 * and function tables and writes each call into a list, and the tests compare that list with the
 * expected order. On an active object AddComponent runs Awake at once, which builds the machine
 * and starts its initial state. Later calls come from OnEvent and from the frames that StepFrames
 * runs.
 */
#include "services/FSMBehaviour.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/object/GameObject.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"

namespace {

// A window-like machine: READY -(SHOW)-> DISPLAY -(HIDE)-> HIDE -(SHOW)-> DISPLAY.
class Door : public FSMBehaviour {
public:
    // The record of calls in the order they happened. Tests clear it after set-up when only later
    // calls matter.
    std::vector<std::string> calls;

protected:
    void InitFiniteStateMachine(FSMMachine::StateEventTable& table) override
    {
        calls.push_back("table");
        table[FSMState::UI_WND_READY][FSMEvent::UI_WND_SHOW] = FSMState::UI_WND_DISPLAY;
        table[FSMState::UI_WND_DISPLAY][FSMEvent::UI_WND_HIDE] = FSMState::UI_WND_HIDE;
        table[FSMState::UI_WND_HIDE][FSMEvent::UI_WND_SHOW] = FSMState::UI_WND_DISPLAY;
    }
    void InitStateFunc(FSMMachine::StateFuncTable& start, FSMMachine::StateFuncTable& update,
                       FSMMachine::StateFuncTable& end) override
    {
        calls.push_back("functions");
        for (FSMState state : {FSMState::UI_WND_READY, FSMState::UI_WND_DISPLAY, FSMState::UI_WND_HIDE}) {
            // A member pointer to a virtual method still dispatches virtually. LoudDoor can
            // therefore override OnUpdate without filling the tables again.
            start[state] = {this, &Door::OnStart};
            update[state] = {this, &Door::OnUpdate};
            end[state] = {this, &Door::OnEnd};
        }
    }
    FSMState GetInitFSMState() override
    {
        calls.push_back("initial");
        return FSMState::UI_WND_READY;
    }

    // The state is read while the call runs. End functions therefore show the state being left and
    // start functions the state being entered.
    virtual void OnStart() { calls.push_back("start " + ToString(State())); }
    virtual void OnUpdate() { calls.push_back("update " + ToString(State())); }
    virtual void OnEnd() { calls.push_back("end " + ToString(State())); }
};

// Overrides a state function and does its own set-up in Awake before the machine is built.
class LoudDoor : public Door {
protected:
    void Awake() override
    {
        calls.push_back("own set-up");
        Door::Awake();
    }
    void OnUpdate() override { calls.push_back("loud update"); }
};

// Leaves its initial state from that state's start function.
class AutoDoor : public Door {
protected:
    void OnStart() override
    {
        Door::OnStart();
        // This function also runs on entering DISPLAY, so the check limits the event to the first
        // state. It only works if the machine is already stored when the initial start function
        // runs.
        if (State() == FSMState::UI_WND_READY) OnEvent(FSMEvent::UI_WND_SHOW);
    }
};

using FSMBehaviourTest = EngineFixture;

using Calls = std::vector<std::string>;

TEST_F(FSMBehaviourTest, AwakeBuildsTheMachineAndRunsTheInitialStartAtOnce)
{
    Door* door = engine::GameObject::Create("door")->AddComponent<Door>();

    ASSERT_NE(door->fsmMachine(), nullptr);
    EXPECT_EQ(door->State(), FSMState::UI_WND_READY);
    EXPECT_EQ(door->calls, (Calls{"table", "functions", "initial", "start UI_WND_READY"}));
}

TEST_F(FSMBehaviourTest, TheInitialStartFindsTheMachineInPlace)
{
    AutoDoor* door = engine::GameObject::Create("door")->AddComponent<AutoDoor>();

    EXPECT_EQ(door->State(), FSMState::UI_WND_DISPLAY);
    EXPECT_EQ(door->calls, (Calls{"table", "functions", "initial", "start UI_WND_READY", "end UI_WND_READY",
                                  "start UI_WND_DISPLAY"}));
}

TEST_F(FSMBehaviourTest, EachFrameRunsTheCurrentStatesUpdateOnce)
{
    Door* door = engine::GameObject::Create("door")->AddComponent<Door>();
    door->calls.clear();

    StepFrames(2);
    EXPECT_EQ(door->calls, (Calls{"update UI_WND_READY", "update UI_WND_READY"}));

    door->calls.clear();
    door->OnEvent(FSMEvent::UI_WND_SHOW);
    StepFrames(1);
    // The event runs end and start at once, before the frame. The frame then updates the new state
    // and no longer READY.
    EXPECT_EQ(door->calls, (Calls{"end UI_WND_READY", "start UI_WND_DISPLAY", "update UI_WND_DISPLAY"}));

    door->calls.clear();
    // A disabled component gets no frame updates, so the machine stands still.
    door->SetEnabled(false);
    StepFrames(2);
    EXPECT_TRUE(door->calls.empty());
}

TEST_F(FSMBehaviourTest, EventsAndChecksForwardToTheMachine)
{
    Door* door = engine::GameObject::Create("door")->AddComponent<Door>();
    door->calls.clear();

    // READY's row holds SHOW and nothing else, so HIDE has no target here.
    EXPECT_FALSE(door->CheckEvent(FSMEvent::UI_WND_HIDE));
    door->OnEvent(FSMEvent::UI_WND_HIDE);  // not in READY's row: ignored
    EXPECT_EQ(door->State(), FSMState::UI_WND_READY);
    EXPECT_TRUE(door->calls.empty());

    EXPECT_TRUE(door->CheckEvent(FSMEvent::UI_WND_SHOW));
    door->OnEvent(FSMEvent::UI_WND_SHOW);
    EXPECT_EQ(door->State(), FSMState::UI_WND_DISPLAY);
    EXPECT_EQ(door->fsmMachine()->NextState(), FSMState::UI_WND_DISPLAY);
}

TEST_F(FSMBehaviourTest, SubclassesSetUpFirstAndTheirOverridesRun)
{
    LoudDoor* door = engine::GameObject::Create("door")->AddComponent<LoudDoor>();
    EXPECT_EQ(door->calls, (Calls{"own set-up", "table", "functions", "initial", "start UI_WND_READY"}));

    door->calls.clear();
    StepFrames(1);
    EXPECT_EQ(door->calls, (Calls{"loud update"}));
}

TEST_F(FSMBehaviourTest, BeforeAwakeThereIsNoMachineAndEventsAreDropped)
{
    engine::GameObject* object = engine::GameObject::Create("door");
    // An inactive object holds Awake back, which gives the test a component whose machine is not
    // built yet.
    object->SetActive(false);
    Door* door = object->AddComponent<Door>();

    LogCapture log;
    EXPECT_EQ(door->fsmMachine(), nullptr);
    // Without a machine the state reads as NORMAL, which Door's table does not use.
    EXPECT_EQ(door->State(), FSMState::NORMAL);
    EXPECT_FALSE(door->CheckEvent(FSMEvent::UI_WND_SHOW));
    door->OnEvent(FSMEvent::UI_WND_SHOW);
    // The reads and the dropped event above log one error between them.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(door->calls.empty());

    // Activating the object runs the delayed Awake, and the machine starts in its initial state as
    // usual.
    object->SetActive(true);
    EXPECT_EQ(door->State(), FSMState::UI_WND_READY);
}

}  // namespace
