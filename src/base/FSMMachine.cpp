#include "base/FSMMachine.h"

#include <utility>

#include "base/Debuger.h"

FSMMachine::FSMMachine(StateEventTable stateEventDict, StateFuncTable stateStartFuncDict,
                       StateFuncTable stateUpdateFuncDict, StateFuncTable stateEndFuncDict, FSMState initState)
    : curState(initState),
      stateEventDict(std::move(stateEventDict)),
      mStateStartFuncDict(std::move(stateStartFuncDict)),
      mStateUpdateFuncDict(std::move(stateUpdateFuncDict)),
      mStateEndFuncDict(std::move(stateEndFuncDict))
{
    OnStartCurState();
}

void FSMMachine::OnEvent(FSMEvent event)
{
    const auto row = stateEventDict.find(curState);
    if (row == stateEventDict.end()) {
        Debuger::LogErrorFormat("FSMMachine: state {0} has no transition row, event {1} dropped", ToString(curState),
                                ToString(event));
        return;
    }
    const auto entry = row->second.find(event);
    if (entry == row->second.end()) return;

    nextState = entry->second;
    OnEndCurState();
    curState = nextState;
    OnStartCurState();
}

bool FSMMachine::CheckEvent(FSMEvent event) const
{
    const auto row = stateEventDict.find(curState);
    return row != stateEventDict.end() && row->second.contains(event);
}

void FSMMachine::Update()
{
    OnUpdateCurState();
}

void FSMMachine::OnStartCurState()
{
    Run(mStateStartFuncDict, "start");
}

void FSMMachine::OnUpdateCurState()
{
    Run(mStateUpdateFuncDict, "update");
}

void FSMMachine::OnEndCurState()
{
    Run(mStateEndFuncDict, "end");
}

void FSMMachine::Run(const StateFuncTable& table, std::string_view kind)
{
    const auto entry = table.find(curState);
    if (entry == table.end() || !entry->second) {
        Debuger::LogErrorFormat("FSMMachine: state {0} has no {1} function", ToString(curState), kind);
        return;
    }
    // A copy, so the callable outlives anything the function does to its owner's tables.
    const StateFunc function = entry->second;
    function();
}
