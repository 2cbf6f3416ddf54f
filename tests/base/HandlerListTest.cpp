#include "base/HandlerList.h"

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "base/Callback.h"

namespace {

using Handler = Callback<bool()>;
using Calls = std::vector<std::string>;

// A handler that can dispatch the list again from inside its own call (a back action that presses
// back once more) and remove itself or others meanwhile.
struct Node {
    Node(std::string name, HandlerList<Handler>& list, Calls& calls) : name(std::move(name)), list(&list), calls(&calls)
    {
    }

    std::string name;
    HandlerList<Handler>* list;
    Calls* calls;
    bool redispatch = false;
    std::vector<Node*> removes;

    bool Call()
    {
        calls->push_back(name);
        for (Node* node : removes) list->Unregister(node->AsHandler());
        if (redispatch) {
            redispatch = false;
            list->Dispatch();
            calls->push_back("/" + name);
        }
        return false;
    }
    Handler AsHandler() { return {this, &Node::Call}; }
};

TEST(HandlerListTest, ANestedDispatchLeavesRemovalsToTheOutermostEnd)
{
    HandlerList<Handler> list;
    Calls calls;
    Node a{"a", list, calls};
    Node b{"b", list, calls};
    Node c{"c", list, calls};
    for (Node* node : {&a, &b, &c}) list.Register(node->AsHandler());
    c.redispatch = true;
    c.removes = {&c, &b};

    list.Dispatch();
    // The inner walk skips what left; the outer one goes on safely below its starting count.
    EXPECT_EQ(calls, (Calls{"c", "a", "/c", "a"}));
    EXPECT_FALSE(list.IsDispatching());
    EXPECT_EQ(list.Count(), 1);
    EXPECT_TRUE(list.Contains(a.AsHandler()));
}

TEST(HandlerListTest, ClearDuringADispatchEndsTheWalkAndEmptiesTheListAfterIt)
{
    HandlerList<Handler> list;
    Calls calls;
    Node a{"a", list, calls};
    struct Clearing {
        HandlerList<Handler>* list;
        bool Call()
        {
            list->Clear();
            return false;
        }
    } clearing{&list};
    list.Register(a.AsHandler());
    list.Register({&clearing, &Clearing::Call});
    EXPECT_FALSE(list.Dispatch());
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(list.Count(), 0);
    list.Register(a.AsHandler());
    list.Dispatch();
    EXPECT_EQ(calls, (Calls{"a"}));
}

}  // namespace
