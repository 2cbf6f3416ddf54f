/*
 * Checks the event bus: callbacks run newest first, carry an optional argument, and may register,
 * unregister or fire again from inside a dispatch. Listeners write their names into one shared
 * journal, so its order is the order of calls. Fire empties the journal, dispatches kEvent and
 * returns what was written. A parameterised suite runs two dispatches per case: the first while a
 * listener changes the bus, the second to show which callbacks are left.
 */
#include "base/ClientEventManager.h"

#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Journal = std::vector<std::string>;
// The tests need two different ids, one that carries the listeners and one that stays apart from
// it.
constexpr ClientEvent kEvent = ClientEvent::CE_CONTROLLED_COHORTS_CHANGED;
constexpr ClientEvent kOther = ClientEvent::CE_QUICK_TIPS_WND_CLOSED;

// A listener that notes its calls and, optionally, does something to the bus from inside them.
class Listener {
public:
    Listener(std::string name, Journal& journal) : mName(std::move(name)), mJournal(journal) {}

    void OnEvent(const std::any& /*arg*/)
    {
        // The name is noted before the action runs, so calls made by a nested dispatch appear
        // after the listener that started it.
        mJournal.push_back(mName);
        if (action) action();
    }
    // Made anew each time, as owners do when they unregister.
    ClientEventCallback Callback() { return ClientEventCallback(this, &Listener::OnEvent); }

    std::function<void()> action;

private:
    std::string mName;
    // Shared by the fixture's listeners, which is what makes the order between them visible.
    Journal& mJournal;
};

// Members are public so the dispatch table below can reach them.
class ClientEventManagerTest : public ::testing::Test {
public:
    // The bus is one shared instance, so a registration would otherwise carry over into the next
    // test. Dropping it in TearDown also removes the callbacks bound to the fixture's listeners
    // while those listeners still exist.
    void SetUp() override { ClientEventManager::ResetForTest(); }
    void TearDown() override { ClientEventManager::ResetForTest(); }

    ClientEventManager& Bus() { return ClientEventManager::Instance(); }
    void RegisterAll()
    {
        for (Listener* listener : {&a, &b, &c}) Bus().Register(kEvent, listener->Callback());
    }
    Journal Fire()
    {
        // Cleared first, so the result holds this dispatch alone. It is returned by value because
        // the next call clears the member again.
        journal.clear();
        Bus().FireEvent(kEvent);
        return journal;
    }

    // Declared before the listeners, which keep references to it, so it is destroyed after them.
    Journal journal;
    Listener a{"A", journal};
    Listener b{"B", journal};
    Listener c{"C", journal};
    // Left out of RegisterAll. Cases use it as the newcomer registered later or as the listener of
    // another id.
    Listener d{"D", journal};
};

TEST_F(ClientEventManagerTest, InstanceIsCreatedOnceAndResetForTestDropsIt)
{
    ClientEventManager& first = ClientEventManager::Instance();
    EXPECT_EQ(&first, &ClientEventManager::Instance());
    // This registration tells the two instances apart: after the reset the count for the same id
    // is 0.
    first.Register(kEvent, a.Callback());
    ClientEventManager::ResetForTest();
    EXPECT_EQ(ClientEventManager::Instance().CallbackCount(kEvent), 0);
}

TEST_F(ClientEventManagerTest, CallsNewestFirst)
{
    RegisterAll();
    EXPECT_EQ(Fire(), (Journal{"C", "B", "A"}));
    // The second dispatch shows that the first neither used up nor reordered the callbacks.
    EXPECT_EQ(Fire(), (Journal{"C", "B", "A"}));
}

TEST_F(ClientEventManagerTest, IdsWithoutCallbacksDoNothing)
{
    Bus().FireEvent(kOther);  // never registered
    Bus().Register(kEvent, a.Callback());
    Bus().Unregister(kEvent, a.Callback());
    EXPECT_TRUE(Fire().empty());
    Bus().Register(kEvent, ClientEventCallback());  // null is ignored
    EXPECT_EQ(Bus().CallbackCount(kEvent), 0);
}

TEST_F(ClientEventManagerTest, CarriesTheArgument)
{
    struct CountInfo {
        int type;
        int count;
    };
    std::vector<int> counts;
    bool nullSeen = false;
    // any_cast on a pointer gives null on a type mismatch instead of throwing, so one callback can
    // take both events: the first adds 7 to counts, the second arrives as an empty any and sets
    // nullSeen.
    Bus().Register(ClientEvent::CE_MAGIC_ITEMS_COUNT_UPDATE, ClientEventCallback::FromLambda([&](const std::any& arg) {
                       if (const auto* info = std::any_cast<CountInfo>(&arg))
                           counts.push_back(info->count);
                       else
                           nullSeen = !arg.has_value();
                   }));
    Bus().FireEvent(ClientEvent::CE_MAGIC_ITEMS_COUNT_UPDATE, CountInfo{2, 7});
    Bus().FireEvent(ClientEvent::CE_MAGIC_ITEMS_COUNT_UPDATE);
    EXPECT_EQ(counts, (std::vector<int>{7}));
    EXPECT_TRUE(nullSeen);
}

TEST_F(ClientEventManagerTest, DuplicateRegistrationIsCalledTwiceAndUnregisteredOnce)
{
    // Equal callbacks are stored as separate entries. One Unregister takes out one of them, so the
    // journal goes from A, A to A.
    Bus().Register(kEvent, a.Callback());
    Bus().Register(kEvent, a.Callback());
    EXPECT_EQ(Fire(), (Journal{"A", "A"}));
    Bus().Unregister(kEvent, a.Callback());  // a callback made anew, equal to the registered ones
    EXPECT_EQ(Fire(), (Journal{"A"}));
    Bus().Unregister(kEvent, b.Callback());  // not registered: nothing changes
    Bus().Unregister(kOther, a.Callback());  // id without a list
    EXPECT_EQ(Fire(), (Journal{"A"}));
}

// Each row: what one listener does while it is called during the first dispatch, and the calls of
// that dispatch and of the next one.
struct DispatchCase {
    const char* name;
    // Runs once, after A, B and C are registered and before the first dispatch.
    std::function<void(ClientEventManagerTest&)> arrange;
    Journal first;
    Journal second;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name instead of
// the raw bytes of the struct.
void PrintTo(const DispatchCase& c, std::ostream* os)
{
    *os << c.name;
}

class ClientEventDispatchTest : public ClientEventManagerTest, public ::testing::WithParamInterface<DispatchCase> {};

TEST_P(ClientEventDispatchTest, ChangesDuringADispatchNeverSkipOrRepeatCallbacks)
{
    RegisterAll();
    GetParam().arrange(*this);
    EXPECT_EQ(Fire(), GetParam().first);
    // With the actions gone, the second dispatch shows just the list that the first one left
    // behind.
    a.action = b.action = c.action = d.action = nullptr;
    EXPECT_EQ(Fire(), GetParam().second);
}

// The function at the end makes each case name part of a test name, so the names must be unique
// and hold nothing but letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClientEventDispatchTest,
    ::testing::Values(
        DispatchCase{
            "SelfRemoval",
            [](ClientEventManagerTest& t) { t.b.action = [&t] { t.Bus().Unregister(kEvent, t.b.Callback()); }; },
            {"C", "B", "A"},
            {"C", "A"}},
        DispatchCase{
            "RemovalOfALaterCalledCallback",
            [](ClientEventManagerTest& t) { t.c.action = [&t] { t.Bus().Unregister(kEvent, t.a.Callback()); }; },
            {"C", "B"},
            {"C", "B"}},
        DispatchCase{"RemovalOfEarlierRegisteredCallbacks",
                     [](ClientEventManagerTest& t) {
                         // C is called first and removes all three, itself included, so the walk
                         // must pass over B and A, and the next dispatch finds nothing.
                         t.c.action = [&t] {
                             t.Bus().Unregister(kEvent, t.a.Callback());
                             t.Bus().Unregister(kEvent, t.b.Callback());
                             t.Bus().Unregister(kEvent, t.c.Callback());
                         };
                     },
                     {"C"},
                     {}},
        DispatchCase{
            "RemovalOfAnAlreadyCalledCallback",
            [](ClientEventManagerTest& t) { t.a.action = [&t] { t.Bus().Unregister(kEvent, t.c.Callback()); }; },
            {"C", "B", "A"},
            {"B", "A"}},
        DispatchCase{"RegistrationDuringDispatch",
                     [](ClientEventManagerTest& t) { t.b.action = [&t] { t.Bus().Register(kEvent, t.d.Callback()); }; },
                     {"C", "B", "A"},
                     {"D", "C", "B", "A"}},
        DispatchCase{"RegisterThenUnregisterDuringDispatch",
                     [](ClientEventManagerTest& t) {
                         // D comes and goes within one dispatch, so it may appear in neither
                         // journal.
                         t.b.action = [&t] {
                             t.Bus().Register(kEvent, t.d.Callback());
                             t.Bus().Unregister(kEvent, t.d.Callback());
                         };
                     },
                     {"C", "B", "A"},
                     {"C", "B", "A"}},
        DispatchCase{"NestedDispatchWithRemovals",
                     [](ClientEventManagerTest& t) {
                         // B fires the same event again once; in the nested walk C removes A and itself.
                         t.b.action = [&t] {
                             t.b.action = nullptr;
                             t.c.action = [&t] {
                                 t.Bus().Unregister(kEvent, t.a.Callback());
                                 t.Bus().Unregister(kEvent, t.c.Callback());
                             };
                             // The inner walk calls C, which removes A and itself, and then B.
                             // Back in the outer walk A is already gone, so the journal is C, B,
                             // C, B and B alone remains.
                             t.Bus().FireEvent(kEvent);
                         };
                     },
                     {"C", "B", "C", "B"},
                     {"B"}},
        DispatchCase{"NestedDispatchOfAnotherId",
                     [](ClientEventManagerTest& t) {
                         // D listens to the other id. Its call lands between B and the rest of the
                         // outer walk, where the end of the inner dispatch must not bring the
                         // removed A back.
                         t.Bus().Register(kOther, t.d.Callback());
                         t.b.action = [&t] {
                             t.Bus().Unregister(kEvent, t.a.Callback());
                             t.Bus().FireEvent(kOther);
                         };
                     },
                     {"C", "B", "D"},
                     {"C", "B"}}),
    [](const ::testing::TestParamInfo<DispatchCase>& info) { return std::string(info.param.name); });

TEST_F(ClientEventManagerTest, EmptiedSlotsAreCompactedAfterTheDispatch)
{
    RegisterAll();
    b.action = [this] { Bus().Unregister(kEvent, b.Callback()); };
    Fire();
    // Three were registered and B removed itself during the walk, so the emptied slot must no
    // longer count.
    EXPECT_EQ(Bus().CallbackCount(kEvent), 2);
    // Removal outside a dispatch takes the entry out at once.
    Bus().Unregister(kEvent, c.Callback());
    EXPECT_EQ(Bus().CallbackCount(kEvent), 1);
    b.action = nullptr;
    EXPECT_EQ(Fire(), (Journal{"A"}));
}

}  // namespace
