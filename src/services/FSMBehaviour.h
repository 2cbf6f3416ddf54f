#pragma once

#include <optional>

#include "base/FSMEvent.h"
#include "base/FSMMachine.h"
#include "base/FSMState.h"
#include "engine/core/object/Component.h"

// A component driven by one state machine. Awake builds the machine from the three fillers below
// (so the initial state's start function runs before the component's first frame); each frame
// runs the current state's update function. Subclasses that override Awake do their own set-up
// first and then call FSMBehaviour::Awake.
//
// State functions should be bound to virtual methods, so that overrides in subclasses run:
//     start[FSMState::UI_WND_READY] = {this, &UIBehaviour::OnReadyStart};
class FSMBehaviour : public engine::Component {
public:
    // Builds (or rebuilds) the machine: transition table, then the start, update and end functions,
    // then the initial state, whose start function runs here. Not from inside a state function.
    void InitFSMMachine();

    // Forwarded to the machine. Before the machine is built, events are dropped with an error and
    // State answers NORMAL.
    void OnEvent(FSMEvent event);
    bool CheckEvent(FSMEvent event) const;
    FSMState State() const;

    // Null until Awake has run.
    const FSMMachine* fsmMachine() const { return mMachine ? &*mMachine : nullptr; }

protected:
    void Awake() override;
    void Update() override;

    virtual void InitFiniteStateMachine(FSMMachine::StateEventTable& stateEventDict);
    virtual void InitStateFunc(FSMMachine::StateFuncTable& stateStartFuncDict,
                               FSMMachine::StateFuncTable& stateUpdateFuncDict,
                               FSMMachine::StateFuncTable& stateEndFuncDict);
    virtual FSMState GetInitFSMState();

private:
    // A machine whose constructor leaves the initial start function to the owner, so that
    // function finds the machine in place (State, OnEvent) when it runs.
    class Machine : public FSMMachine {
    public:
        Machine(StateEventTable stateEventDict, StateFuncTable stateStartFuncDict, StateFuncTable stateUpdateFuncDict,
                StateFuncTable stateEndFuncDict, FSMState initState);
    };

    std::optional<Machine> mMachine;
};
