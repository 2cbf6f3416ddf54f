#include "battle/WarSystem/FSMMachine_TM.h"

#include <utility>

FSMMachine_TM::FSMMachine_TM(StateEventTable stateEventDict, StateFuncTable stateStartFuncDict,
                             StateFuncTable stateUpdateFuncDict, StateFuncTable_TM stateUpdateFuncDict_TM,
                             StateFuncTable stateEndFuncDict, FSMState initState)
    : FSMMachine(std::move(stateEventDict), std::move(stateStartFuncDict), std::move(stateUpdateFuncDict),
                 std::move(stateEndFuncDict), initState),
      mStateUpdateFuncDict_TM(std::move(stateUpdateFuncDict_TM))
{
}

FSMMachine_TM::FSMMachine_TM(StateEventTable stateEventDict, StateFuncTable stateStartFuncDict,
                             StateFuncTable stateUpdateFuncDict, StateFuncTable stateEndFuncDict, FSMState initState)
    : FSMMachine(std::move(stateEventDict), std::move(stateStartFuncDict), std::move(stateUpdateFuncDict),
                 std::move(stateEndFuncDict), initState)
{
}

void FSMMachine_TM::SetStateUpdateFuncDict_TM(StateFuncTable_TM stateUpdateFuncDict_TM)
{
    mStateUpdateFuncDict_TM = std::move(stateUpdateFuncDict_TM);
}

void FSMMachine_TM::OnUpdateCurState_TM(std::int64_t tick)
{
    const auto entry = mStateUpdateFuncDict_TM.find(curState);
    if (entry == mStateUpdateFuncDict_TM.end() || !entry->second) return;
    // A copy, so the callable survives a state change that replaces the owner's tables.
    const StateFunc_TM function = entry->second;
    function(tick);
}
