#pragma once

#include <cstdint>
#include <unordered_map>

#include "base/Callback.h"
#include "base/FSMMachine.h"

// A state machine that also lives on the battle clock: besides the per-frame functions of
// FSMMachine, each state may have a function that runs once per battle tick with the tick number.
// Formations, projectiles and command items keep their animation in the per-frame functions and
// their game logic in the per-tick ones, which their managers call from the tick pipeline.
//
// Unlike the per-frame table, the per-tick table may leave states out: a tick in such a state does
// nothing. A per-tick function changes state only through OnEvent, synchronously; the new state's
// per-tick function runs at the next tick, not in the same call.
class FSMMachine_TM : public FSMMachine {
public:
    using StateFunc_TM = FSMTable::StateFunc_TM;
    using StateFuncTable_TM = std::unordered_map<FSMState, StateFunc_TM>;

    // A shared table with its per-tick column (FSMTableOf::SetTickFunction). Runs the start function of
    // initState before returning.
    template <class Owner>
    FSMMachine_TM(const FSMTableOf<Owner>& table, Owner& owner, FSMState initState)
        : FSMMachine(table, static_cast<void*>(&owner), initState)
    {
        OnStartCurState();
    }
    // The base constructor runs the initial state's start function; the per-tick table is stored
    // only after that.
    FSMMachine_TM(StateEventTable stateEventDict, StateFuncTable stateStartFuncDict, StateFuncTable stateUpdateFuncDict,
                  StateFuncTable_TM stateUpdateFuncDict_TM, StateFuncTable stateEndFuncDict, FSMState initState);
    // Without a per-tick table; the owner sets it afterwards with SetStateUpdateFuncDict_TM.
    FSMMachine_TM(StateEventTable stateEventDict, StateFuncTable stateStartFuncDict, StateFuncTable stateUpdateFuncDict,
                  StateFuncTable stateEndFuncDict, FSMState initState);

    // Replaces every per-tick function.
    void SetStateUpdateFuncDict_TM(StateFuncTable_TM stateUpdateFuncDict_TM);

    void Update_PerTick(std::int64_t tick) { OnUpdateCurState_TM(tick); }
    // The current state's per-tick function, when it has one.
    void OnUpdateCurState_TM(std::int64_t tick);
};
