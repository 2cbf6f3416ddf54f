#pragma once

#include <string_view>
#include <unordered_map>

#include "base/Callback.h"
#include "base/FSMEvent.h"
#include "base/FSMState.h"

// A table-driven state machine. The owner builds the transition table and the start, update and
// end function of every state, hands them over at construction and never changes them.
//
// An event the current state's row does not hold is ignored. An accepted event runs the old
// state's end function (State is still the old state, NextState already the new one), switches,
// then runs the new state's start function. Events fired from inside those functions are handled
// at once, nested in the call.
//
// Every state that can become current needs a row and all three functions; a missing row or an
// absent (or empty) function is logged as an error and that step does nothing.
class FSMMachine {
public:
    using StateFunc = Callback<void()>;
    using EventRow = std::unordered_map<FSMEvent, FSMState>;
    using StateEventTable = std::unordered_map<FSMState, EventRow>;
    using StateFuncTable = std::unordered_map<FSMState, StateFunc>;

    // Runs the start function of initState before returning.
    FSMMachine(StateEventTable stateEventDict, StateFuncTable stateStartFuncDict, StateFuncTable stateUpdateFuncDict,
               StateFuncTable stateEndFuncDict, FSMState initState);

    void OnEvent(FSMEvent event);
    // True exactly when OnEvent(event) would change state now.
    bool CheckEvent(FSMEvent event) const;
    // Runs the current state's update function once.
    void Update();

    FSMState State() const { return curState; }
    // The target of the transition in progress, afterwards of the last one; NORMAL before any.
    FSMState NextState() const { return nextState; }

    void OnStartCurState();
    void OnUpdateCurState();
    void OnEndCurState();

protected:
    FSMState curState = FSMState::NORMAL;
    FSMState nextState = FSMState::NORMAL;
    StateEventTable stateEventDict;
    StateFuncTable mStateStartFuncDict;
    StateFuncTable mStateUpdateFuncDict;
    StateFuncTable mStateEndFuncDict;

private:
    void Run(const StateFuncTable& table, std::string_view kind);
};
