/*
 * Adds the per-tick column to the state machine and runs the current state's entry in it. An entry
 * holds either a shared function, which is handed the owner, or a bound callable, which already
 * carries its target.
 */
#include "battle/WarSystem/FSMMachine_TM.h"

#include <utility>

FSMMachine_TM::FSMMachine_TM(StateEventTable stateEventDict, StateFuncTable stateStartFuncDict,
                             StateFuncTable stateUpdateFuncDict, StateFuncTable_TM stateUpdateFuncDict_TM,
                             StateFuncTable stateEndFuncDict, FSMState initState)
    : FSMMachine(std::move(stateEventDict), std::move(stateStartFuncDict), std::move(stateUpdateFuncDict),
                 std::move(stateEndFuncDict), initState)
{
    SetStateUpdateFuncDict_TM(std::move(stateUpdateFuncDict_TM));
}

FSMMachine_TM::FSMMachine_TM(StateEventTable stateEventDict, StateFuncTable stateStartFuncDict,
                             StateFuncTable stateUpdateFuncDict, StateFuncTable stateEndFuncDict, FSMState initState)
    : FSMMachine(std::move(stateEventDict), std::move(stateStartFuncDict), std::move(stateUpdateFuncDict),
                 std::move(stateEndFuncDict), initState)
{
}

void FSMMachine_TM::SetStateUpdateFuncDict_TM(StateFuncTable_TM stateUpdateFuncDict_TM)
{
    FSMTable& table = OwnTable();
    // Cleared first, so a state left out of the new map loses its old function instead of keeping
    // it.
    table.ClearTickActions();
    // The null first part marks the entry as bound, which sends OnUpdateCurState_TM past its
    // shared branch.
    for (auto& [state, function] : stateUpdateFuncDict_TM) table.SetTickAction(state, {nullptr, std::move(function)});
}

void FSMMachine_TM::OnUpdateCurState_TM(std::int64_t tick)
{
    const FSMTable::TickAction* action = Table().FindTick(curState);
    if (action == nullptr || action->Empty()) return;
    if (action->shared != nullptr) {
        action->shared(Owner(), tick);
    } else if (action->bound.OwnsCallable()) {
        // A copy, so the lambda survives a state change that replaces the per-tick functions.
        const StateFunc_TM function = action->bound;
        function(tick);
    } else {
        // Called in place without a copy, as this callable owns no lambda that a table change
        // could destroy during the call.
        action->bound(tick);
    }
}
