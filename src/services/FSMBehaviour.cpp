/*
 * Drives a component from a state machine it owns. Awake asks the virtual fillers for the
 * transition table, the three function tables and the first state, then builds the machine from
 * them. After that, Update and OnEvent hand their calls on to it, and CheckEvent and State answer
 * from it. These four test the optional first, so a call that comes before Awake finds no machine
 * and changes no state.
 */
#include "services/FSMBehaviour.h"

#include <utility>

#include "engine/core/Log.h"

void FSMBehaviour::InitFSMMachine()
{
    FSMMachine::StateEventTable stateEventDict;
    InitFiniteStateMachine(stateEventDict);
    FSMMachine::StateFuncTable start;
    FSMMachine::StateFuncTable update;
    FSMMachine::StateFuncTable end;
    InitStateFunc(start, update, end);
    const FSMState initState = GetInitFSMState();
    // On a rebuild the old machine stays in place while the fillers run, so State still answers
    // from it there; it is destroyed only here.
    mMachine.reset();
    mMachine.emplace(std::move(stateEventDict), std::move(start), std::move(update), std::move(end), initState);
    mMachine->OnStartCurState();
}

FSMBehaviour::Machine::Machine(StateEventTable stateEventDict, StateFuncTable stateStartFuncDict,
                               StateFuncTable stateUpdateFuncDict, StateFuncTable stateEndFuncDict, FSMState initState)
    : FSMMachine(DeferStart{}, std::move(stateEventDict), std::move(stateStartFuncDict), std::move(stateUpdateFuncDict),
                 std::move(stateEndFuncDict), initState)
{
}

void FSMBehaviour::OnEvent(FSMEvent event)
{
    if (!mMachine) {
        engine::Log::Error("FSMBehaviour " + name() + ": event " + ToString(event) +
                           " before the state machine exists");
        return;
    }
    mMachine->OnEvent(event);
}

bool FSMBehaviour::CheckEvent(FSMEvent event) const
{
    return mMachine && mMachine->CheckEvent(event);
}

FSMState FSMBehaviour::State() const
{
    return mMachine ? mMachine->State() : FSMState::NORMAL;
}

void FSMBehaviour::Awake()
{
    InitFSMMachine();
}

void FSMBehaviour::Update()
{
    if (mMachine) mMachine->Update();
}

// The default adds no entries, so a subclass overrides only the fillers it needs.
void FSMBehaviour::InitFiniteStateMachine(FSMMachine::StateEventTable& /*stateEventDict*/) {}

void FSMBehaviour::InitStateFunc(FSMMachine::StateFuncTable& /*stateStartFuncDict*/,
                                 FSMMachine::StateFuncTable& /*stateUpdateFuncDict*/,
                                 FSMMachine::StateFuncTable& /*stateEndFuncDict*/)
{
}

FSMState FSMBehaviour::GetInitFSMState()
{
    return FSMState::NORMAL;
}
