/*
 * Checks the state machine: which events it accepts, the order of end and start functions, nested
 * events, and missing table entries. Owner builds a machine from separate tables bound to itself,
 * while Lamp shares one static table among several owners. In both, the functions write to a
 * journal, which the tests compare with the expected calls. A last test runs random machines
 * beside a small interpreter of the same maps and compares calls, states and error counts.
 */
#include "base/FSMMachine.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "DebugerLines.h"

namespace {

using S = FSMState;
using E = FSMEvent;

// An owner with three states A (UI_WND_READY), B (UI_WND_DISPLAY), C (UI_WND_HIDE) whose functions
// write to a journal. Transitions: A -show-> B, B -hide-> C, C -show-> B, B -show-> B.
class Owner {
public:
    virtual ~Owner() = default;

    virtual void StartA() { journal.push_back("start A"); }
    void UpdateA() { journal.push_back("update A"); }
    void EndA()
    {
        journal.push_back("end A");
        // Records what the machine reports while the end function is still running, as a pair of
        // current and next state.
        seenInEnd.push_back({machine->State(), machine->NextState()});
    }
    void StartB()
    {
        journal.push_back("start B");
        // Fires an event from inside a start function. The machine pointer is not set until Build
        // returns from the constructor, so chainFromB needs an initial state other than
        // UI_WND_DISPLAY.
        if (chainFromB) machine->OnEvent(E::UI_WND_HIDE);
        // Written after the nested event has returned, so its place in the journal shows how far
        // the nesting went.
        journal.push_back("start B done");
    }
    void UpdateB() { journal.push_back("update B"); }
    void EndB() { journal.push_back("end B"); }
    void StartC() { journal.push_back("start C"); }
    void UpdateC() { journal.push_back("update C"); }
    void EndC() { journal.push_back("end C"); }

    // Fills the tables and creates the machine. withRowForC set to false leaves out the row for
    // UI_WND_HIDE, so that state can be entered but has no transitions of its own.
    void Build(S initial, bool withRowForC = true)
    {
        FSMMachine::StateEventTable table;
        table[S::UI_WND_READY] = {{E::UI_WND_SHOW, S::UI_WND_DISPLAY}};
        table[S::UI_WND_DISPLAY] = {{E::UI_WND_HIDE, S::UI_WND_HIDE}, {E::UI_WND_SHOW, S::UI_WND_DISPLAY}};
        if (withRowForC) table[S::UI_WND_HIDE] = {{E::UI_WND_SHOW, S::UI_WND_DISPLAY}};
        using F = FSMMachine::StateFunc;
        FSMMachine::StateFuncTable start = {
            {S::UI_WND_READY, F(this, &Owner::StartA)},
            {S::UI_WND_DISPLAY, F(this, &Owner::StartB)},
            {S::UI_WND_HIDE, F(this, &Owner::StartC)},
        };
        FSMMachine::StateFuncTable update = {
            {S::UI_WND_READY, F(this, &Owner::UpdateA)},
            {S::UI_WND_DISPLAY, F(this, &Owner::UpdateB)},
            {S::UI_WND_HIDE, F(this, &Owner::UpdateC)},
        };
        FSMMachine::StateFuncTable end = {
            {S::UI_WND_READY, F(this, &Owner::EndA)},
            {S::UI_WND_DISPLAY, F(this, &Owner::EndB)},
            {S::UI_WND_HIDE, F(this, &Owner::EndC)},
        };
        // Takes the start, update and end functions of these states out together. The list must be
        // filled before Build is called.
        for (S removed : missingFunctions) {
            start.erase(removed);
            update.erase(removed);
            end.erase(removed);
        }
        // The constructor already runs the start function of the initial state, so the journal has
        // its first line before the machine pointer is set.
        machine = std::make_unique<FSMMachine>(std::move(table), std::move(start), std::move(update), std::move(end),
                                               initial);
    }

    std::unique_ptr<FSMMachine> machine;
    std::vector<std::string> journal;
    std::vector<std::pair<S, S>> seenInEnd;
    std::vector<S> missingFunctions;
    bool chainFromB = false;
};

class DerivedOwner : public Owner {
public:
    // Build binds &Owner::StartA, and a call through that member pointer is still virtual, so this
    // override runs.
    void StartA() override { journal.push_back("derived start A"); }
};

using Journal = std::vector<std::string>;

TEST(FSMMachineTest, ConstructionRunsOnlyTheInitialStartFunction)
{
    Owner owner;
    owner.Build(S::UI_WND_READY);
    EXPECT_EQ(owner.journal, (Journal{"start A"}));
    EXPECT_EQ(owner.machine->State(), S::UI_WND_READY);
    // No transition has happened yet, so the next state still has its start value NORMAL.
    EXPECT_EQ(owner.machine->NextState(), S::NORMAL);
}

TEST(FSMMachineTest, StartFunctionsDispatchVirtually)
{
    DerivedOwner owner;
    owner.Build(S::UI_WND_READY);
    EXPECT_EQ(owner.journal, (Journal{"derived start A"}));
}

TEST(FSMMachineTest, TransitionsRunEndThenStart)
{
    struct Case {
        const char* name;
        S from;
        E event;
        S to;
        Journal journal;
    };
    const std::vector<Case> cases = {
        {"ready to display", S::UI_WND_READY, E::UI_WND_SHOW, S::UI_WND_DISPLAY, {"end A", "start B", "start B done"}},
        {"display to hide", S::UI_WND_DISPLAY, E::UI_WND_HIDE, S::UI_WND_HIDE, {"end B", "start C"}},
        {"self transition runs both",
         S::UI_WND_DISPLAY,
         E::UI_WND_SHOW,
         S::UI_WND_DISPLAY,
         {"end B", "start B", "start B done"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Owner owner;
        owner.Build(c.from);
        // Drops the line written by the initial start function, leaving the transition's own
        // calls.
        owner.journal.clear();
        owner.machine->OnEvent(c.event);
        EXPECT_EQ(owner.journal, c.journal);
        EXPECT_EQ(owner.machine->State(), c.to);
        // The next state is not reset after a transition; it stays equal to the state just
        // entered.
        EXPECT_EQ(owner.machine->NextState(), c.to);
    }
}

TEST(FSMMachineTest, IgnoredEventsChangeNothingAndRunNothing)
{
    Owner owner;
    owner.Build(S::UI_WND_READY);
    owner.machine->OnEvent(E::UI_WND_SHOW);  // to display, so NextState is set
    owner.journal.clear();
    DebugerLines log;
    // The current state has a row, but none of these events is in it. That is ignored without an
    // error, unlike a state with no row at all.
    for (E event : {E::UI_MSG_SHOW, E::WAR_LOAD, E::TROOP_ANIMS_RESET}) owner.machine->OnEvent(event);
    EXPECT_TRUE(owner.journal.empty());
    EXPECT_EQ(owner.machine->State(), S::UI_WND_DISPLAY);
    EXPECT_EQ(owner.machine->NextState(), S::UI_WND_DISPLAY);
    EXPECT_EQ(log.Errors(), 0) << log.Dump();
}

TEST(FSMMachineTest, CheckEventAgreesWithOnEvent)
{
    for (S state : {S::UI_WND_READY, S::UI_WND_DISPLAY, S::UI_WND_HIDE}) {
        for (E event : {E::UI_WND_SHOW, E::UI_WND_HIDE, E::UI_MSG_SHOW}) {
            SCOPED_TRACE(ToString(state) + " / " + ToString(event));
            // Each of the nine pairs gets a fresh owner, because an accepted event would change
            // the state for the next pair.
            Owner owner;
            owner.Build(state);
            owner.journal.clear();
            const bool predicted = owner.machine->CheckEvent(event);
            owner.machine->OnEvent(event);
            // An accepted event runs an end and a start function here, so a journal with lines in
            // it means that the transition took place.
            EXPECT_EQ(predicted, !owner.journal.empty());
        }
    }
}

TEST(FSMMachineTest, EndFunctionSeesOldStateAndNewNextState)
{
    Owner owner;
    owner.Build(S::UI_WND_READY);
    owner.machine->OnEvent(E::UI_WND_SHOW);
    ASSERT_EQ(owner.seenInEnd.size(), 1u);
    EXPECT_EQ(owner.seenInEnd[0].first, S::UI_WND_READY);
    EXPECT_EQ(owner.seenInEnd[0].second, S::UI_WND_DISPLAY);
}

TEST(FSMMachineTest, EventFiredFromStartFunctionIsHandledNested)
{
    Owner owner;
    owner.chainFromB = true;
    owner.Build(S::UI_WND_READY);
    owner.journal.clear();
    owner.machine->OnEvent(E::UI_WND_SHOW);
    // While start B runs, the hide event is handled at once with end B and start C, and only then
    // does start B finish. The final state is UI_WND_HIDE, so the outer transition must not write
    // its own target over it afterwards.
    EXPECT_EQ(owner.journal, (Journal{"end A", "start B", "end B", "start C", "start B done"}));
    EXPECT_EQ(owner.machine->State(), S::UI_WND_HIDE);
    EXPECT_EQ(owner.machine->NextState(), S::UI_WND_HIDE);
}

TEST(FSMMachineTest, UpdateRunsTheCurrentStateOnly)
{
    Owner owner;
    owner.Build(S::UI_WND_READY);
    owner.machine->Update();
    owner.machine->OnEvent(E::UI_WND_SHOW);
    owner.machine->Update();
    owner.machine->Update();
    EXPECT_EQ(owner.journal,
              (Journal{"start A", "update A", "end A", "start B", "start B done", "update B", "update B"}));
}

TEST(FSMMachineTest, MissingTableEntriesAreLoggedAndSkipped)
{
    {
        SCOPED_TRACE("no row for the current state");
        Owner owner;
        owner.Build(S::UI_WND_DISPLAY, false);
        // The move is made before the log is opened, so the errors seen below come from the state
        // without a row.
        owner.machine->OnEvent(E::UI_WND_HIDE);  // to C, which has no row
        DebugerLines log;
        owner.journal.clear();
        EXPECT_FALSE(owner.machine->CheckEvent(E::UI_WND_SHOW));
        owner.machine->OnEvent(E::UI_WND_SHOW);
        EXPECT_TRUE(owner.journal.empty());
        EXPECT_EQ(owner.machine->State(), S::UI_WND_HIDE);
        EXPECT_TRUE(log.ErrorContains("UI_WND_HIDE")) << log.Dump();
    }
    {
        SCOPED_TRACE("no functions for the entered state");
        Owner owner;
        owner.missingFunctions = {S::UI_WND_HIDE};
        owner.Build(S::UI_WND_DISPLAY);
        DebugerLines log;
        owner.journal.clear();
        owner.machine->OnEvent(E::UI_WND_HIDE);
        owner.machine->Update();
        owner.machine->OnEvent(E::UI_WND_SHOW);
        EXPECT_EQ(owner.journal, (Journal{"end B", "start B", "start B done"}));
        // One error each for the missing start on entry, the missing update, and the missing end
        // on leaving. The transitions themselves still happen, which is why start B runs again.
        EXPECT_EQ(log.Errors(), 3) << log.Dump();
        EXPECT_TRUE(log.ErrorContains("start")) << log.Dump();
        EXPECT_TRUE(log.ErrorContains("update")) << log.Dump();
        EXPECT_TRUE(log.ErrorContains("end")) << log.Dump();
    }
    {
        SCOPED_TRACE("empty callback counts as missing");
        DebugerLines log;
        // The log has to exist first, since the constructor reports the empty start callback. The
        // second error comes from Update, whose table has no entry for NORMAL.
        FSMMachine machine({}, {{S::NORMAL, FSMMachine::StateFunc()}}, {}, {}, S::NORMAL);
        machine.Update();
        EXPECT_EQ(log.Errors(), 2) << log.Dump();
        EXPECT_EQ(machine.State(), S::NORMAL);
    }
}

// --- shared tables ---

// An owner whose functions are bound into one table for all its machines; each function writes
// the owner's name and the state its machine is in.
class Lamp {
public:
    explicit Lamp(std::string name) : name(std::move(name)) {}
    virtual ~Lamp() = default;

    // Built once, on first use, and shared by all lamps. It holds no owner; each machine is given
    // its own in Build.
    static const FSMTableOf<Lamp>& Table()
    {
        static const FSMTableOf<Lamp> table = [] {
            FSMTableOf<Lamp> t;
            t.AddTransitions({{S::UI_WND_READY, E::UI_WND_SHOW, S::UI_WND_DISPLAY},
                              {S::UI_WND_DISPLAY, E::UI_WND_HIDE, S::UI_WND_READY}});
            // Both states use the same three functions. Start is virtual, so a DimLamp runs its
            // own version through the table made for Lamp.
            for (S state : {S::UI_WND_READY, S::UI_WND_DISPLAY})
                t.SetFunctions<&Lamp::Start, &Lamp::Tick, &Lamp::End>(state);
            return t;
        }();
        return table;
    }

    // The machine is handed this object as its owner, so a lamp should stay where it is once it
    // has been built.
    void Build() { machine.emplace(Table(), *this, S::UI_WND_READY); }

    virtual void Start() { Write("start"); }
    void Tick() { Write("update"); }
    void End() { Write("end"); }
    void Write(const std::string& what)
    {
        // During emplace the optional is still empty although the start function already runs, so
        // the initial state from Build is written instead.
        journal.push_back(name + " " + what + " " + ToString(machine ? machine->State() : S::UI_WND_READY));
    }

    std::string name;
    std::optional<FSMMachine> machine;
    Journal journal;
};

class DimLamp : public Lamp {
public:
    using Lamp::Lamp;
    void Start() override { Write("dim start"); }
};

TEST(FSMMachineTest, ASharedTableRunsEachMachineOnItsOwnOwner)
{
    Lamp first("first");
    DimLamp second("second");
    first.Build();
    second.Build();
    // Moves the first lamp alone. The second must stay in UI_WND_READY, which shows that the state
    // belongs to the machine and not to the table.
    first.machine->OnEvent(E::UI_WND_SHOW);
    second.machine->Update();
    first.machine->Update();
    // The end line still names UI_WND_READY, because the state changes after the end function has
    // run and before the start function.
    EXPECT_EQ(first.journal, (Journal{"first start UI_WND_READY", "first end UI_WND_READY",
                                      "first start UI_WND_DISPLAY", "first update UI_WND_DISPLAY"}));
    EXPECT_EQ(second.journal, (Journal{"second dim start UI_WND_READY", "second update UI_WND_READY"}));
    EXPECT_EQ(second.machine->State(), S::UI_WND_READY);
    EXPECT_TRUE(second.machine->CheckEvent(E::UI_WND_SHOW));
    EXPECT_FALSE(second.machine->CheckEvent(E::UI_WND_HIDE));
}

// Random machines over a few states and events, some rows and functions left out, against a plain
// interpreter of the same maps: the same calls in the same order, the same states and errors.
TEST(FSMMachineTest, TablesMatchAPlainInterpreterOnRandomMachines)
{
    const std::vector<S> states = {S::UI_WND_READY, S::UI_WND_DISPLAY, S::UI_WND_HIDE,
                                   S::UI_MSG_SHOW,  S::WAR_PLAY,       S::TROOP_ANIMS_ATTACK};
    const std::vector<E> events = {E::UI_WND_SHOW, E::UI_WND_HIDE, E::WAR_START, E::BULLET_HIT, E::TROOP_ANIMS_RESET};
    // The fixed seed repeats the same sequence on each run, so a failing round can be reproduced.
    std::mt19937 random(20240611);
    const auto pick = [&random](std::size_t count) {
        // The distribution includes both ends, hence count - 1; count must be at least 1.
        return std::uniform_int_distribution<std::size_t>(0, count - 1)(random);
    };
    // Draws 0 to 99, so chance(15) is true for the 15 values from 0 to 14.
    const auto chance = [&random](int percent) { return std::uniform_int_distribution<int>(0, 99)(random) < percent; };

    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::map<S, std::map<E, S>> rows;
        for (S state : states) {
            if (chance(15)) continue;
            // Creates the row even if no event is added to it below. An empty row ignores events
            // silently, while a missing row counts as an error.
            auto& row = rows[state];
            for (E event : events) {
                if (chance(50)) row[event] = states[pick(states.size())];
            }
        }
        // Each state's start, update and end function, or none.
        std::set<std::pair<S, int>> present;
        for (S state : states) {
            for (int kind = 0; kind < 3; ++kind) {
                if (chance(90)) present.insert({state, kind});
            }
        }
        // Indexed by kind: 0 is start, 1 is update and 2 is end, the same order as the functions
        // array and the calls to run.
        const char* kKindNames[] = {"start", "update", "end"};

        Journal journal;
        FSMMachine::StateEventTable table;
        for (const auto& [state, row] : rows) {
            // Also creates an entry for an empty row, so the machine sees the same difference
            // between empty and missing as the model.
            auto& target = table[state];
            for (const auto& [event, to] : row) target[event] = to;
        }
        FSMMachine::StateFuncTable functions[3];
        for (const auto& [state, kind] : present) {
            const std::string line = std::string(kKindNames[kind]) + " " + ToString(state);
            // The text is captured by value because line ends with this loop pass; the journal
            // outlives the machine and is captured by reference.
            functions[kind][state] = FSMMachine::StateFunc::FromLambda([&journal, line] { journal.push_back(line); });
        }
        const S initial = states[pick(states.size())];

        Journal expected;
        int expectedErrors = 0;
        S modelState = initial;
        // Models one function call of the machine: a journal line if the function is present,
        // otherwise one more expected error.
        const auto run = [&](S state, int kind) {
            if (present.contains({state, kind}))
                expected.push_back(std::string(kKindNames[kind]) + " " + ToString(state));
            else
                ++expectedErrors;
        };

        // Opened before the machine is created, because a missing initial start function is
        // already reported by the constructor.
        DebugerLines log;
        // The model's counterpart to the start function that the constructor runs on the next
        // line.
        run(modelState, 0);
        FSMMachine machine(table, functions[0], functions[1], functions[2], initial);
        for (int step = 0; step < 60; ++step) {
            if (chance(25)) {
                run(modelState, 1);
                machine.Update();
            } else {
                const E event = events[pick(events.size())];
                const auto row = rows.find(modelState);
                const bool accepted = row != rows.end() && row->second.contains(event);
                // One error is expected per step although both CheckEvent and OnEvent are called
                // below, so just one of the two may report the missing row.
                if (row == rows.end()) ++expectedErrors;
                EXPECT_EQ(machine.CheckEvent(event), accepted);
                if (accepted) {
                    // The order matters: end runs for the old state, then the state changes, then
                    // start runs for the new one. A self transition runs both for the same state.
                    run(modelState, 2);
                    modelState = row->second.at(event);
                    run(modelState, 0);
                }
                machine.OnEvent(event);
            }
            // Stops at the first difference, since later steps would compare machines that are
            // already in different states.
            ASSERT_EQ(machine.State(), modelState) << "step " << step;
        }
        // Compared after all 60 steps, so a wrong order of calls shows even where the states
        // agreed.
        EXPECT_EQ(journal, expected);
        EXPECT_EQ(log.Errors(), expectedErrors) << log.Dump();
    }
}

}  // namespace
