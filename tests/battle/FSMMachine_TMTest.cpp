/*
 * Checks the state machine that adds functions called with a tick number to the usual start,
 * per-frame and end functions. A small owner records each call as text, so the tests compare the
 * exact order of calls and not only the final state. Its tick function fires an event back into
 * the machine that is calling it, which covers a switch of state in the middle of a tick. The last
 * test goes further and replaces the tick functions while one of them is running.
 */
#include "battle/WarSystem/FSMMachine_TM.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "support/LogCapture.h"

namespace {

using Calls = std::vector<std::string>;

// A projectile-like owner: FLYING -(BULLET_HIT)-> END; only FLYING has a per-tick function, which
// lands the projectile at tick 3.
class Flight {
public:
    explicit Flight(bool tickTableLater = false)
    {
        using S = FSMState;
        FSMMachine::StateEventTable events;
        events[S::BULLET_FLYING][FSMEvent::BULLET_HIT] = S::BULLET_END;
        // An empty entry makes this a known state that no event leaves.
        events[S::BULLET_END] = {};
        FSMMachine::StateFuncTable start, update, end;
        for (S state : {S::BULLET_FLYING, S::BULLET_END}) {
            // The state is captured by value because the loop variable is gone by the time the
            // function runs. Capturing this ties the functions to the address of the owner, which
            // therefore must not be copied or moved.
            start[state] =
                FSMMachine::StateFunc::FromLambda([this, state] { calls.push_back("start " + ToString(state)); });
            update[state] =
                FSMMachine::StateFunc::FromLambda([this, state] { calls.push_back("frame " + ToString(state)); });
            end[state] =
                FSMMachine::StateFunc::FromLambda([this, state] { calls.push_back("end " + ToString(state)); });
        }
        FSMMachine_TM::StateFuncTable_TM perTick;
        // Binds an object and its member function, the other way to fill a table besides
        // FromLambda. BULLET_END is left out on purpose, as a state without a tick function.
        perTick[S::BULLET_FLYING] = {this, &Flight::OnFlyingTick};
        if (tickTableLater) {
            // The constructor runs the initial start function before the pointer is assigned, so a
            // start function must not use the machine here; the ones above only record their call.
            machine = std::make_unique<FSMMachine_TM>(events, start, update, end, S::BULLET_FLYING);
            machine->SetStateUpdateFuncDict_TM(perTick);
        } else {
            machine = std::make_unique<FSMMachine_TM>(events, start, update, perTick, end, S::BULLET_FLYING);
        }
    }

    void OnFlyingTick(std::int64_t tick)
    {
        calls.push_back("tick " + std::to_string(tick));
        // Called from inside the machine's own tick update, so the event is handled while that
        // update is still running.
        if (tick == 3) machine->OnEvent(FSMEvent::BULLET_HIT);
    }

    // Declared before the machine and so destroyed after it, which keeps the list alive for as
    // long as the machine's functions can write to it.
    Calls calls;
    std::unique_ptr<FSMMachine_TM> machine;
};

TEST(FSMMachine_TMTest, ConstructionRunsTheInitialStartOnceBeforeReturning)
{
    for (bool later : {false, true}) {
        SCOPED_TRACE(later ? "per-tick table set afterwards" : "per-tick table in the constructor");
        Flight flight(later);
        EXPECT_EQ(flight.calls, (Calls{"start BULLET_FLYING"}));
        EXPECT_EQ(flight.machine->State(), FSMState::BULLET_FLYING);
    }
}

TEST(FSMMachine_TMTest, PerTickCallsRunTheCurrentStatesTickFunctionWithTheTick)
{
    for (bool later : {false, true}) {
        SCOPED_TRACE(later ? "per-tick table set afterwards" : "per-tick table in the constructor");
        Flight flight(later);
        flight.calls.clear();
        flight.machine->Update_PerTick(1);
        // This name does the same as Update_PerTick, and both pass the tick on unchanged.
        flight.machine->OnUpdateCurState_TM(2);
        EXPECT_EQ(flight.calls, (Calls{"tick 1", "tick 2"}));
    }
}

TEST(FSMMachine_TMTest, AnEventFiredFromATickFunctionSwitchesBeforeTheCallReturns)
{
    Flight flight;
    flight.calls.clear();
    flight.machine->Update_PerTick(3);
    // The tick function records its call before it fires the event, so the end of the old state
    // and the start of the new one follow it within the same update.
    EXPECT_EQ(flight.calls, (Calls{"tick 3", "end BULLET_FLYING", "start BULLET_END"}));
    EXPECT_EQ(flight.machine->State(), FSMState::BULLET_END);
}

TEST(FSMMachine_TMTest, AStateWithoutATickFunctionDoesNothingAndLogsNothing)
{
    Flight flight;
    // Tick 3 moves the machine to BULLET_END. The calls are cleared and the log capture begins
    // only after that, so just the later ticks are judged.
    flight.machine->Update_PerTick(3);
    flight.calls.clear();
    LogCapture log;
    flight.machine->Update_PerTick(4);
    flight.machine->Update_PerTick(5);
    EXPECT_TRUE(flight.calls.empty());
    EXPECT_EQ(log.Count(), 0) << log.Dump();
}

TEST(FSMMachine_TMTest, PerFrameUpdatesStayWithTheBaseMachine)
{
    Flight flight;
    flight.calls.clear();
    flight.machine->Update();
    // The per-frame update leaves the tick function alone, so the two kinds of update can run at
    // different rates.
    EXPECT_EQ(flight.calls, (Calls{"frame BULLET_FLYING"}));
}

// A per-tick function that replaces the per-tick functions while it runs, its own included: it
// finishes on its own copy.
TEST(FSMMachine_TMTest, ATickFunctionMayReplaceThePerTickFunctionsFromInside)
{
    Calls calls;
    FSMMachine::StateEventTable events;
    events[FSMState::BULLET_FLYING] = {};
    const auto nothing = FSMMachine::StateFunc::FromLambda([] {});
    FSMMachine_TM machine(events, {{FSMState::BULLET_FLYING, nothing}}, {{FSMState::BULLET_FLYING, nothing}},
                          {{FSMState::BULLET_FLYING, nothing}}, FSMState::BULLET_FLYING);
    const std::string label(64, 'x');  // a capture too big to sit inside the callable itself
    machine.SetStateUpdateFuncDict_TM(
        {{FSMState::BULLET_FLYING, FSMMachine_TM::StateFunc_TM::FromLambda([&, label](std::int64_t tick) {
              // This replaces the stored function that is running at this moment. The inner
              // function uses only the list of calls, which belongs to the test and outlives both
              // functions.
              machine.SetStateUpdateFuncDict_TM(
                  {{FSMState::BULLET_FLYING, FSMMachine_TM::StateFunc_TM::FromLambda([&](std::int64_t later) {
                        calls.push_back("second " + std::to_string(later));
                    })}});
              // The label is read after the replacement, so it is intact only if the running
              // function was copied before the call.
              calls.push_back("first " + std::to_string(tick) + " " + label.substr(0, 1));
          })}});
    machine.Update_PerTick(1);
    machine.Update_PerTick(2);
    // The new function does not run within tick 1; it takes over from tick 2.
    EXPECT_EQ(calls, (Calls{"first 1 x", "second 2"}));
}

}  // namespace
