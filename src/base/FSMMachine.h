#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "base/Callback.h"
#include "base/FSMEvent.h"
#include "base/FSMState.h"

// The transitions of one kind of state machine and the functions its states run, in dense tables
// indexed by state (and event). Besides the start, update and end functions of FSMMachine, a state
// may have a per-tick function, which only FSMMachine_TM runs.
//
// A function is either shared, called with the owner its machine was given, or bound to its own
// target. Tables of shared functions (FSMTableOf) are made once per owner class and used by every
// machine of that class.
class FSMTable {
public:
    using StateFunc = Callback<void()>;
    using StateFunc_TM = Callback<void(std::int64_t tick)>;

    struct Action {
        void (*shared)(void* owner) = nullptr;
        StateFunc bound;
        bool Empty() const { return shared == nullptr && !bound; }
    };
    struct TickAction {
        void (*shared)(void* owner, std::int64_t tick) = nullptr;
        StateFunc_TM bound;
        bool Empty() const { return shared == nullptr && !bound; }
    };
    enum class Kind : std::uint8_t { Start, Update, End };

    // A state with a row, even an empty one, takes events (ignoring those it has no transition for).
    void AddRow(FSMState state);
    struct Transition {
        FSMState from;
        FSMEvent event;
        FSMState to;
    };
    // Adds from's row too; the target needs its own row to take events in turn.
    void AddTransition(FSMState from, FSMEvent event, FSMState to);
    void AddTransitions(std::initializer_list<Transition> transitions)
    {
        for (const Transition& t : transitions) AddTransition(t.from, t.event, t.to);
    }
    void SetAction(Kind kind, FSMState state, Action action);
    void SetTickAction(FSMState state, TickAction action);
    // Every per-tick function goes.
    void ClearTickActions();

    // The lookups of every event and frame; a value outside its enumeration finds nothing.
    bool HasRow(FSMState state) const { return InRange(state) && mHasRow[Index(state)]; }
    std::optional<FSMState> Target(FSMState state, FSMEvent event) const
    {
        const auto eventIndex = static_cast<std::size_t>(event);
        if (!InRange(state) || eventIndex >= kFSMEventCount) return std::nullopt;
        const std::int8_t target = mTargets[Index(state)][eventIndex];
        if (target == kNoTarget) return std::nullopt;
        return static_cast<FSMState>(target);
    }
    const Action* Find(Kind kind, FSMState state) const
    {
        return InRange(state) ? &mActions[static_cast<std::size_t>(kind)][Index(state)] : nullptr;
    }
    const TickAction* FindTick(FSMState state) const { return InRange(state) ? &mTickActions[Index(state)] : nullptr; }

private:
    static constexpr std::int8_t kNoTarget = -1;
    static_assert(kFSMStateCount < 127, "targets are stored as int8");
    // Negative values wrap far past the count.
    static std::size_t Index(FSMState state) { return static_cast<std::size_t>(state); }
    static bool InRange(FSMState state) { return Index(state) < kFSMStateCount; }
    static std::optional<std::size_t> StateIndex(FSMState state, std::string_view operation);

    std::array<std::array<std::int8_t, kFSMEventCount>, kFSMStateCount> mTargets = MakeEmptyTargets();
    std::array<bool, kFSMStateCount> mHasRow{};
    std::array<std::array<Action, kFSMStateCount>, 3> mActions{};
    std::array<TickAction, kFSMStateCount> mTickActions{};

    static constexpr std::array<std::array<std::int8_t, kFSMEventCount>, kFSMStateCount> MakeEmptyTargets()
    {
        std::array<std::array<std::int8_t, kFSMEventCount>, kFSMStateCount> targets{};
        for (auto& row : targets) row.fill(kNoTarget);
        return targets;
    }
};

// A table whose functions are methods of Owner, bound at compile time: one table serves every
// owner, each machine calls the methods on its own.
//
//     static const FSMTableOf<Door>& Table()
//     {
//         static const FSMTableOf<Door> table = [] {
//             FSMTableOf<Door> t;
//             t.AddTransitions({{FSMState::UI_WND_READY, FSMEvent::UI_WND_SHOW, FSMState::UI_WND_DISPLAY}, ...});
//             t.SetFunctions<&Door::OnStart, &Door::OnUpdate, &Door::OnEnd>(FSMState::UI_WND_READY);
//             ...
//             return t;
//         }();
//         return table;
//     }
template <class Owner>
class FSMTableOf : public FSMTable {
public:
    template <auto Start, auto Update, auto End>
    void SetFunctions(FSMState state)
    {
        SetAction(Kind::Start, state, {&Call<Start>, {}});
        SetAction(Kind::Update, state, {&Call<Update>, {}});
        SetAction(Kind::End, state, {&Call<End>, {}});
    }
    template <auto Tick>
    void SetTickFunction(FSMState state)
    {
        SetTickAction(state, {&CallTick<Tick>, {}});
    }

private:
    template <auto Method>
    static void Call(void* owner)
    {
        (static_cast<Owner*>(owner)->*Method)();
    }
    template <auto Method>
    static void CallTick(void* owner, std::int64_t tick)
    {
        (static_cast<Owner*>(owner)->*Method)(tick);
    }
};

// A table-driven state machine. Its table is either shared (FSMTableOf, with an owner) or its own,
// made from the maps the owner builds and hands over at construction; neither changes afterwards.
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
    using StateFunc = FSMTable::StateFunc;
    using EventRow = std::unordered_map<FSMEvent, FSMState>;
    using StateEventTable = std::unordered_map<FSMState, EventRow>;
    using StateFuncTable = std::unordered_map<FSMState, StateFunc>;

    // Runs the start function of initState before returning. The table outlives the machine.
    template <class Owner>
    FSMMachine(const FSMTableOf<Owner>& table, Owner& owner, FSMState initState)
        : FSMMachine(table, static_cast<void*>(&owner), initState)
    {
        OnStartCurState();
    }
    // A table of its own, made from the maps. Runs the start function of initState before returning.
    FSMMachine(StateEventTable stateEventDict, StateFuncTable stateStartFuncDict, StateFuncTable stateUpdateFuncDict,
               StateFuncTable stateEndFuncDict, FSMState initState);
    FSMMachine(const FSMMachine&) = delete;
    FSMMachine& operator=(const FSMMachine&) = delete;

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
    // The owner runs the initial start function itself (OnStartCurState), once the machine is in place.
    struct DeferStart {};
    FSMMachine(DeferStart, StateEventTable stateEventDict, StateFuncTable stateStartFuncDict,
               StateFuncTable stateUpdateFuncDict, StateFuncTable stateEndFuncDict, FSMState initState);
    FSMMachine(const FSMTable& table, void* owner, FSMState initState);

    // The machine's own table, copied from the shared one on first use, for a change of its functions.
    FSMTable& OwnTable();
    const FSMTable& Table() const { return *mTable; }
    void* Owner() const { return mOwner; }

    FSMState curState = FSMState::NORMAL;
    FSMState nextState = FSMState::NORMAL;

private:
    static std::unique_ptr<FSMTable> MakeTable(StateEventTable stateEventDict, StateFuncTable stateStartFuncDict,
                                               StateFuncTable stateUpdateFuncDict, StateFuncTable stateEndFuncDict);
    void Run(FSMTable::Kind kind);

    std::unique_ptr<FSMTable> mOwnTable;
    const FSMTable* mTable = nullptr;
    void* mOwner = nullptr;
};
