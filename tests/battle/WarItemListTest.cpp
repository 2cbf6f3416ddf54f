/*
 * Tests the list that passes each battle phase hook on to the registered managers in the order
 * they joined. Registrations and removals go into two waiting lists: newcomers join at the start
 * of a broadcast, before its hook is called, and removed managers leave at its end. This lets a
 * hook change the list while it is being walked. Clear is the exception and takes effect at once,
 * even inside a hook.
 */
#include "battle/WarSystem/WarItemList.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Calls = std::vector<std::string>;

// Writes its playing-phase update into a shared list and runs an optional action inside it.
class Probe : public WarItem {
public:
    Probe(std::string name, Calls& calls) : mName(std::move(name)), mCalls(calls) {}
    void WarUpdate_Update() override
    {
        mCalls.push_back(mName);
        // The action runs after the name is written, so the call shows up even if the action
        // clears the list.
        if (onUpdate) onUpdate();
    }
    void WarPause_Enter() override { mCalls.push_back(mName + " pause"); }

    std::function<void()> onUpdate;

private:
    std::string mName;
    Calls& mCalls;
};

class WarItemListTest : public ::testing::Test {
protected:
    std::shared_ptr<Probe> Make(const std::string& name) { return std::make_shared<Probe>(name, calls); }

    // The probes keep a reference to this vector. It is declared before the list, so it is
    // destroyed after it.
    Calls calls;
    WarItemList list;
};

TEST_F(WarItemListTest, BroadcastCallsTheHookInRegistrationOrderAndOnlyThatHook)
{
    auto a = Make("a");
    auto b = Make("b");
    auto c = Make("c");
    list.RegistWarItem(a);
    list.RegistWarItem(b);
    list.RegistWarItem(c);

    list.Broadcast(&WarItem::WarUpdate_Update);
    // Probe doesn't override this hook, so a correct broadcast adds nothing to the calls.
    list.Broadcast(&WarItem::WarReady_Enter);

    EXPECT_EQ(calls, (Calls{"a", "b", "c"}));
    EXPECT_EQ(list.Items().size, 3);
}

TEST_F(WarItemListTest, RegistrationWaitsForTheNextBroadcastAndJoinsBeforeItsHook)
{
    auto a = Make("a");
    list.RegistWarItem(a);
    EXPECT_EQ(list.Items().size, 0);
    EXPECT_EQ(list.WillBeAdded().size, 1);

    auto late = Make("late");
    a->onUpdate = [&] {
        // The size is 1 in the first broadcast and 2 in the second, because the late manager has
        // joined by then. The condition therefore registers it once.
        if (list.Items().size == 1) list.RegistWarItem(late);
    };
    list.Broadcast(&WarItem::WarUpdate_Update);
    EXPECT_EQ(calls, (Calls{"a"}));

    list.Broadcast(&WarItem::WarUpdate_Update);
    EXPECT_EQ(calls, (Calls{"a", "a", "late"}));
}

TEST_F(WarItemListTest, AManagerRemovedDuringABroadcastStillCompletesIt)
{
    auto a = Make("a");
    auto b = Make("b");
    list.RegistWarItem(a);
    list.RegistWarItem(b);
    // The removal is requested before b has had its turn, yet b is still called in this broadcast
    // and is gone afterwards.
    a->onUpdate = [&] { list.UnregistWarItem(b); };

    list.Broadcast(&WarItem::WarUpdate_Update);
    EXPECT_EQ(calls, (Calls{"a", "b"}));
    EXPECT_EQ(list.Items().size, 1);

    a->onUpdate = nullptr;
    list.Broadcast(&WarItem::WarUpdate_Update);
    EXPECT_EQ(calls, (Calls{"a", "b", "a"}));
}

TEST_F(WarItemListTest, RemovalKeepsTheOrderOfTheOthers)
{
    auto a = Make("a");
    auto b = Make("b");
    auto c = Make("c");
    for (const auto& item : {a, b, c}) list.RegistWarItem(item);
    // A null hook calls nobody but still carries out the waiting registrations and removals.
    list.Broadcast(nullptr);
    list.UnregistWarItem(a);
    list.Broadcast(nullptr);

    list.Broadcast(&WarItem::WarUpdate_Update);
    EXPECT_EQ(calls, (Calls{"b", "c"}));
}

TEST_F(WarItemListTest, NullItemsAreIgnored)
{
    list.RegistWarItem(nullptr);
    list.UnregistWarItem(nullptr);
    EXPECT_EQ(list.WillBeAdded().size, 0);
    EXPECT_EQ(list.WillBeRemoved().size, 0);
    list.Broadcast(&WarItem::WarUpdate_Update);
    EXPECT_EQ(list.Items().size, 0);
}

TEST_F(WarItemListTest, ClearEmptiesEveryListAndReleasesTheManagers)
{
    auto a = Make("a");
    std::weak_ptr<Probe> watch = a;
    list.RegistWarItem(a);
    list.Broadcast(nullptr);
    // Together with the next line this puts an entry into all three lists before Clear: a is
    // active and waiting for removal, and the other probe is waiting to join.
    list.RegistWarItem(Make("pending"));
    list.UnregistWarItem(a);
    // With the test's own pointer gone, any reference left after Clear must come from the list.
    a.reset();

    list.Clear();
    EXPECT_EQ(list.Items().size, 0);
    EXPECT_EQ(list.WillBeAdded().size, 0);
    EXPECT_EQ(list.WillBeRemoved().size, 0);
    EXPECT_TRUE(watch.expired()) << "a stale slot still holds the manager";

    list.Broadcast(&WarItem::WarUpdate_Update);
    EXPECT_TRUE(calls.empty());
}

TEST_F(WarItemListTest, AHookThatClearsTheListEndsTheBroadcastSafely)
{
    auto a = Make("a");
    auto b = Make("b");
    list.RegistWarItem(a);
    list.RegistWarItem(b);
    // The test keeps its own pointers to both probes, so a stays alive while its hook empties the
    // list. The walk must notice that the list is empty and not go on to b.
    a->onUpdate = [&] { list.Clear(); };

    list.Broadcast(&WarItem::WarUpdate_Update);
    EXPECT_EQ(calls, (Calls{"a"}));
}

}  // namespace
