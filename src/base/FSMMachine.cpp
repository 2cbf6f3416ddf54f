/*
 * Builds transition tables and drives machines through them. Setup calls check their states and
 * log a bad one instead of storing it. A machine then looks up its current state for each event,
 * and Run picks the start, update or end function to call. The table in use is reached through
 * mTable, which points either at a shared table or at the machine's own copy.
 */
#include "base/FSMMachine.h"

#include <utility>

#include "base/Debuger.h"

namespace {

// Out of line, so the call of a state function stays short.
[[gnu::cold, gnu::noinline]] void ReportMissingFunction(FSMState state, FSMTable::Kind kind)
{
    // Indexed by FSMTable::Kind, so the order must stay Start, Update, End.
    static constexpr std::string_view kKindNames[] = {"start", "update", "end"};
    Debuger::LogErrorFormat("FSMMachine: state {0} has no {1} function", ToString(state),
                            kKindNames[static_cast<std::size_t>(kind)]);
}

}  // namespace

// --- FSMTable ---

std::optional<std::size_t> FSMTable::StateIndex(FSMState state, std::string_view operation)
{
    // The operation name only goes into the log text, so the message tells which setup call
    // received the bad state.
    if (InRange(state)) return Index(state);
    Debuger::LogErrorFormat("FSMTable.{0}: {1} is not a state", operation, ToString(state));
    return std::nullopt;
}

void FSMTable::AddRow(FSMState state)
{
    // Leaves transitions already stored for the state alone, so repeating the call is harmless.
    if (const auto index = StateIndex(state, "AddRow")) mHasRow[*index] = true;
}

void FSMTable::AddTransition(FSMState from, FSMEvent event, FSMState to)
{
    // Both states are looked up before the check, so a call with two bad ones logs both.
    const auto fromIndex = StateIndex(from, "AddTransition");
    const auto toIndex = StateIndex(to, "AddTransition");
    if (!fromIndex || !toIndex) return;
    // Comes before the event check, so a state whose event is rejected still gets its row.
    mHasRow[*fromIndex] = true;
    // A negative event wraps to a huge unsigned number, so the single comparison below catches
    // both ends.
    const auto eventIndex = static_cast<std::size_t>(event);
    if (eventIndex >= kFSMEventCount) {
        Debuger::LogErrorFormat("FSMTable.AddTransition: {0} is not an event", ToString(event));
        return;
    }
    // A second transition for the same state and event replaces the first.
    mTargets[*fromIndex][eventIndex] = static_cast<std::int8_t>(*toIndex);
}

void FSMTable::SetAction(Kind kind, FSMState state, Action action)
{
    if (const auto index = StateIndex(state, "SetAction"))
        mActions[static_cast<std::size_t>(kind)][*index] = std::move(action);
}

void FSMTable::SetTickAction(FSMState state, TickAction action)
{
    if (const auto index = StateIndex(state, "SetTickAction")) mTickActions[*index] = std::move(action);
}

void FSMTable::ClearTickActions()
{
    mTickActions.fill(TickAction{});
}

// --- FSMMachine ---

FSMMachine::FSMMachine(StateEventTable stateEventDict, StateFuncTable stateStartFuncDict,
                       StateFuncTable stateUpdateFuncDict, StateFuncTable stateEndFuncDict, FSMState initState)
    : FSMMachine(DeferStart{}, std::move(stateEventDict), std::move(stateStartFuncDict), std::move(stateUpdateFuncDict),
                 std::move(stateEndFuncDict), initState)
{
    // The delegated constructor has finished by now, so the start function finds curState and the
    // table in place and may fire events.
    OnStartCurState();
}

// Relies on mOwnTable being declared before mTable: members initialise in declaration order, and
// mTable takes its pointer from it. mOwner stays null, as functions from the maps are bound to
// their own targets.
FSMMachine::FSMMachine(DeferStart, StateEventTable stateEventDict, StateFuncTable stateStartFuncDict,
                       StateFuncTable stateUpdateFuncDict, StateFuncTable stateEndFuncDict, FSMState initState)
    : curState(initState),
      mOwnTable(MakeTable(std::move(stateEventDict), std::move(stateStartFuncDict), std::move(stateUpdateFuncDict),
                          std::move(stateEndFuncDict))),
      mTable(mOwnTable.get())
{
}

// Keeps only the addresses of table and owner and runs no start function; the caller has to do
// that.
FSMMachine::FSMMachine(const FSMTable& table, void* owner, FSMState initState)
    : curState(initState), mTable(&table), mOwner(owner)
{
}

std::unique_ptr<FSMTable> FSMMachine::MakeTable(StateEventTable stateEventDict, StateFuncTable stateStartFuncDict,
                                                StateFuncTable stateUpdateFuncDict, StateFuncTable stateEndFuncDict)
{
    auto table = std::make_unique<FSMTable>();
    for (const auto& [state, row] : stateEventDict) {
        // Needed for a state whose event map is empty, which the inner loop would never register.
        table->AddRow(state);
        for (const auto& [event, target] : row) table->AddTransition(state, event, target);
    }
    const std::pair<FSMTable::Kind, StateFuncTable*> columns[] = {{FSMTable::Kind::Start, &stateStartFuncDict},
                                                                  {FSMTable::Kind::Update, &stateUpdateFuncDict},
                                                                  {FSMTable::Kind::End, &stateEndFuncDict}};
    for (const auto& [kind, functions] : columns) {
        // The null first member marks the function as bound, so Run calls it without the owner.
        for (auto& [state, function] : *functions) table->SetAction(kind, state, {nullptr, std::move(function)});
    }
    return table;
}

FSMTable& FSMMachine::OwnTable()
{
    // The copy is made while mTable still points at the shared table, then mTable is redirected.
    // Other machines on the shared table are unaffected, and later calls return the same copy.
    if (!mOwnTable) {
        mOwnTable = std::make_unique<FSMTable>(*mTable);
        mTable = mOwnTable.get();
    }
    return *mOwnTable;
}

void FSMMachine::OnEvent(FSMEvent event)
{
    // A missing row is logged as a setup error, while an existing row without this event is
    // ignored silently below.
    if (!mTable->HasRow(curState)) {
        Debuger::LogErrorFormat("FSMMachine: state {0} has no transition row, event {1} dropped", ToString(curState),
                                ToString(event));
        return;
    }
    const std::optional<FSMState> target = mTable->Target(curState, event);
    if (!target) return;

    // Set before the end function runs, so that function can read where the machine is going. A
    // target equal to the current state counts as a transition too, running both end and start.
    nextState = *target;
    OnEndCurState();
    // Must precede the start function, so that an event fired there is looked up in the new
    // state's row.
    curState = nextState;
    OnStartCurState();
}

bool FSMMachine::CheckEvent(FSMEvent event) const
{
    // Unlike OnEvent, a missing row gives false here without a log entry.
    return mTable->HasRow(curState) && mTable->Target(curState, event).has_value();
}

void FSMMachine::Update()
{
    OnUpdateCurState();
}

void FSMMachine::OnStartCurState()
{
    Run(FSMTable::Kind::Start);
}

void FSMMachine::OnUpdateCurState()
{
    Run(FSMTable::Kind::Update);
}

void FSMMachine::OnEndCurState()
{
    Run(FSMTable::Kind::End);
}

void FSMMachine::Run(FSMTable::Kind kind)
{
    // Null means curState lies outside the enumeration; an empty action means nothing was set for
    // this kind. Both are reported and skipped.
    const FSMTable::Action* action = mTable->Find(kind, curState);
    if (action == nullptr || action->Empty()) {
        ReportMissingFunction(curState, kind);
        return;
    }
    if (action->shared != nullptr) {
        action->shared(mOwner);
    } else if (action->bound.OwnsCallable()) {
        // A copy, so the lambda outlives anything it does to its machine's table.
        const StateFunc function = action->bound;
        function();
    } else {
        action->bound();
    }
}
