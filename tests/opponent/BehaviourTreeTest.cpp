/*
 * Pins down the tick-by-tick behaviour of the behaviour tree nodes. Nodes are built from small
 * JSON scripts, with a provider that plays back scripted answers and records which handlers were
 * called. A table covers each node kind by ticking one node and comparing its status, the calls of
 * that tick and its final counter; separate tests cover random draws, the contexts handed down,
 * the order in which providers are asked, and a disabled root. MyRandom keeps state shared by the
 * whole program, so tests that depend on it set it first.
 */
#include "opponent/BehaviourTree/BehaviourTree.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/MFList.h"
#include "base/MyRandom.h"
#include "opponent/BehaviourTree/CompositeBehaviourNode.h"
#include "opponent/BehaviourTree/LoopBehaviourNode.h"
#include "opponent/support/ScriptedActions.h"

namespace {

using Json = nlohmann::ordered_json;

// One node ticked several times: the statuses it answers and the handler calls of each tick.
struct NodeCase {
    // Used as the gtest name suffix, so it must be unique in the table and hold letters, digits
    // and underscores only.
    const char* name;
    const char* script;
    // Per action, one letter per call; the last letter then answers all further calls. "RS" gives
    // R, S, S, so a single "S" means the action succeeds each time.
    std::map<std::string, std::string> answers;
    // Per tick: the node's answer (S, R, F), a colon, the calls of that tick.
    std::vector<std::string> ticks;
    // Expected count of the ticked node itself after the last tick. Running and failed ticks do
    // not add to it: "RFS" on a leaf ends at 1.
    int counter;
};

char Letter(BehaviourStatus status)
{
    switch (status) {
        case BehaviourStatus::SUCCESS:
            return 'S';
        case BehaviourStatus::RUNNING:
            return 'R';
        case BehaviourStatus::FAILED:
            return 'F';
    }
    // Reached only by a value outside the three enumerators; '?' matches no expected tick, so such
    // a status fails the comparison.
    return '?';
}

class BehaviourNodeKindsTest : public testing::TestWithParam<NodeCase> {
protected:
    // Runs before each case, so the draws do not depend on which tests ran earlier or how often
    // they drew.
    void SetUp() override
    {
        // The first draw reads index 1: a selection of three starts at 7 mod 3 = 1, the next at 2.
        const std::vector<long long> table{0, 7, 5, 9, 4};
        // The second draw reads 5, and 5 mod 3 = 2. That is why the selection that succeeds with b
        // on its second tick goes on with c on the third.
        MyRandom::UpdateRandomSeeds(std::span<const long long>(table));
    }
};

TEST_P(BehaviourNodeKindsTest, AnswersAndCallsPerTick)
{
    const NodeCase& c = GetParam();
    ScriptedActions actions(c.answers);
    NamedContexts contexts;
    NamedParams params;
    const auto node = BehaviourNode::GetNodeByOptions(actions, contexts, params, Json::parse(c.script));
    for (std::size_t tick = 0; tick < c.ticks.size(); ++tick) {
        SCOPED_TRACE("tick " + std::to_string(tick + 1));
        // Ticking is a statement of its own because the operands of + have no fixed evaluation
        // order; in one expression, Take() could run before the node has made its calls.
        const char status = Letter(node->DoAction(nullptr));
        // Take() hands over the calls made since the last Take(), so each entry lists the calls of
        // its own tick.
        EXPECT_EQ(std::string(1, status) + ":" + actions.Take(), c.ticks[tick]);
    }
    EXPECT_EQ(node->Counter(), c.counter);
}

// A child without "node" is built as a leaf. A child's "counter" is the number of successes after
// which it is dropped: with 2, a runs in ticks one and two, and tick three calls b alone. When a
// parallel drops a, b moves to a's place and must still run in that same tick. A loop with maxLoop
// 3 answers R, R, S and then starts over with R. Its condition is asked at the start of a round,
// not while the child is still running.
const NodeCase kNodeCases[] = {
    // Leaves.
    {"LeafWithoutActionSucceedsUncounted", R"({"node":"NORMAL"})", {}, {"S:", "S:"}, 0},
    {"LeafCountsOnlySuccesses", R"({"node":"NORMAL","action":"a"})", {{"a", "RFS"}}, {"R:a", "F:a", "S:a"}, 1},
    {"UnknownKindBuildsALeaf", R"({"node":"TREE","action":"a"})", {{"a", "S"}}, {"S:a"}, 1},
    // Sequences.
    {"EmptySequenceSucceedsUncounted", R"({"node":"SEQUENCE","children":[]})", {}, {"S:", "S:"}, 0},
    {"SequenceRestartsAfterSuccessAndDropsSpentChild",
     R"({"node":"SEQUENCE","children":[{"action":"a","counter":1},{"action":"b"}]})",
     {{"a", "S"}, {"b", "S"}},
     {"S:a b", "S:b"},
     2},
    {"SequenceResumesAtRunningChild",
     R"({"node":"SEQUENCE","children":[{"action":"a"},{"action":"b"}]})",
     {{"a", "S"}, {"b", "RS"}},
     {"R:a b", "S:b", "S:a b"},
     2},
    {"SequenceFailureRestartsAtFirstChild",
     R"({"node":"SEQUENCE","children":[{"action":"a"},{"action":"b"}]})",
     {{"a", "S"}, {"b", "FS"}},
     {"F:a b", "S:a b"},
     1},
    {"SequenceDropsEmptyCompositeAndLeafWithoutAction",
     R"({"node":"SEQUENCE","children":[{"node":"PARALLEL","children":[]},{"node":"NORMAL"},{"action":"a"}]})",
     {{"a", "S"}},
     {"S:a", "S:a"},
     2},
    {"ChildWithCounterTwoRunsInTwoPasses",
     R"({"node":"SEQUENCE","children":[{"action":"a","counter":2},{"action":"b"}]})",
     {{"a", "S"}, {"b", "S"}},
     {"S:a b", "S:a b", "S:b"},
     3},
    {"NegativeCounterDropsAfterFirstSuccess",
     R"({"node":"SEQUENCE","children":[{"action":"a","counter":-1},{"action":"b"}]})",
     {{"a", "S"}, {"b", "S"}},
     {"S:a b", "S:b"},
     2},
    // Selections: the start is drawn (child 1 here), failures move on one child per tick.
    {"SelectionOfFailuresCyclesFromRandomStart",
     R"({"node":"SELECTION","children":[{"action":"a"},{"action":"b"},{"action":"c"}]})",
     {{"a", "F"}, {"b", "F"}, {"c", "F"}},
     {"R:b", "R:c", "R:a", "R:b"},
     0},
    {"SelectionSuccessCountsAndDrawsANewStart",
     R"({"node":"SELECTION","children":[{"action":"a"},{"action":"b"},{"action":"c"}]})",
     {{"a", "S"}, {"b", "RS"}, {"c", "S"}},
     {"R:b", "S:b", "S:c"},
     2},
    {"EmptySelectionSucceedsUncounted", R"({"node":"SELECTION","children":[]})", {}, {"S:"}, 0},
    {"PrioritySelectionStartsAtFirstAndGoesBackAfterSuccess",
     R"({"node":"PRIORITY_SELECTION","children":[{"action":"a"},{"action":"b"}]})",
     {{"a", "F"}, {"b", "S"}},
     {"R:a", "S:b", "R:a", "S:b"},
     2},
    // Parallels: never FAILED, finished children run again while another runs.
    {"ParallelOfFailuresSucceedsAndKeepsThem",
     R"({"node":"PARALLEL","children":[{"action":"a"},{"action":"b"}]})",
     {{"a", "F"}, {"b", "F"}},
     {"S:a b", "S:a b"},
     2},
    {"ParallelRerunsFinishedChildrenWhileOneRuns",
     R"({"node":"PARALLEL","children":[{"action":"a"},{"action":"b"}]})",
     {{"a", "RRS"}, {"b", "S"}},
     {"R:a b", "R:a b", "S:a b"},
     1},
    {"ParallelRunsTheChildThatMovesIntoADroppedPlace",
     R"({"node":"PARALLEL","children":[{"action":"a","counter":1},{"action":"b"}]})",
     {{"a", "S"}, {"b", "R"}},
     {"R:a b", "R:b"},
     0},
    {"ParallelSelectionOfFailuresFails",
     R"({"node":"PARALLEL_SELECTION","children":[{"action":"a"},{"action":"b"}]})",
     {{"a", "F"}, {"b", "F"}},
     {"F:a b"},
     0},
    {"ParallelSelectionStopsAtFirstSuccess",
     R"({"node":"PARALLEL_SELECTION","children":[{"action":"a"},{"action":"b"},{"action":"c"}]})",
     {{"a", "F"}, {"b", "RS"}, {"c", "S"}},
     {"S:a b c", "S:a b"},
     2},
    {"ParallelSelectionRunsWithoutSuccess",
     R"({"node":"PARALLEL_SELECTION","children":[{"action":"a"},{"action":"b"}]})",
     {{"a", "R"}, {"b", "F"}},
     {"R:a b"},
     0},
    // Loops: never FAILED.
    {"LoopWithMaxLoopThree",
     R"({"node":"LOOP","maxLoop":3,"child":{"action":"a"}})",
     {{"a", "S"}},
     {"R:a", "R:a", "S:a", "R:a"},
     1},
    {"EndlessLoopEndsOnlyWhenChildFails",
     R"({"node":"LOOP","child":{"action":"a"}})",
     {{"a", "SSSF"}},
     {"R:a", "R:a", "R:a", "S:a"},
     1},
    {"LoopConditionFailureSucceeds",
     R"({"node":"LOOP","condition":"c","child":{"action":"a"}})",
     {{"a", "S"}, {"c", "SF"}},
     {"R:c a", "S:c"},
     1},
    {"LoopConditionWaitsWhileChildRuns",
     R"({"node":"LOOP","condition":"c","child":{"action":"a"}})",
     {{"a", "RRS"}, {"c", "S"}},
     {"R:c a", "R:a", "R:a", "R:c a"},
     0},
    {"LoopWithoutChildSucceedsUncounted", R"({"node":"LOOP"})", {}, {"S:"}, 0},
};

INSTANTIATE_TEST_SUITE_P(Kinds, BehaviourNodeKindsTest, testing::ValuesIn(kNodeCases),
                         [](const testing::TestParamInfo<NodeCase>& info) { return std::string(info.param.name); });

TEST(BehaviourNodeTest, SelectionOfOneChildDrawsNothing)
{
    ScriptedActions actions(ScriptedActions::Answers{{"a", "S"}});
    NamedContexts contexts;
    NamedParams params;
    // Sets the index back to its start before the node exists, so a draw at construction would be
    // noticed as well as one during the ticks.
    MyRandom::ResetRandomSeedsStatus();
    const auto node = BehaviourNode::GetNodeByOptions(
        actions, contexts, params, Json::parse(R"({"node":"SELECTION","children":[{"action":"a"}]})"));
    for (int tick = 0; tick < 3; ++tick) EXPECT_EQ(node->DoAction(nullptr), BehaviourStatus::SUCCESS);
    // A first draw would have moved the index to 1. Each success makes a selection choose a new
    // start, so three ticks give it several chances to draw.
    EXPECT_EQ(MyRandom::RandomSeedsIndex(), 0);
}

// Which context each node kind hands down: a sequence its own (none without "context"), or the
// received one with "useParentContext"; every other kind the one it received; a loop's condition its
// own "conditionContext" when set.
TEST(BehaviourNodeTest, ContextsFollowTheEnclosingSequences)
{
    ScriptedActions actions(
        ScriptedActions::Answers{{"a", "S"}, {"b", "S"}, {"c", "S"}, {"d", "S"}, {"e", "S"}, {"f", "S"}, {"g", "S"}});
    NamedContexts contexts;
    NamedParams params;
    // maxLoop 1 lets each loop finish within the tick. An endless loop would answer R after its
    // first round and stop the outer sequence there, so g would never be called.
    const Json script = Json::parse(R"({"node":"SEQUENCE","context":"outer","children":[
        {"action":"a","context":"leaf"},
        {"node":"SEQUENCE","children":[{"action":"b"}]},
        {"node":"SEQUENCE","useParentContext":1,"children":[{"action":"c"}]},
        {"node":"SEQUENCE","context":"inner","children":[{"node":"PARALLEL","context":"ignored","children":[{"action":"d"}]}]},
        {"node":"LOOP","maxLoop":1,"condition":"e","child":{"action":"f"}},
        {"node":"LOOP","maxLoop":1,"condition":"e","conditionContext":"cond","child":{"action":"g"}}]})");
    BehaviourTree tree(actions, contexts, params, script);
    tree.Update();
    // The part after @ is the context the handler received. b has none, because its sequence names
    // none and does not ask for the parent's. The names "leaf" and "ignored" do not appear, since
    // a leaf and a parallel pass on what they received; "cond" reaches the condition e but not the
    // child g.
    EXPECT_EQ(actions.Take(), "a@outer b c@outer d@inner e@outer f@outer e@cond g@outer");
}

// Providers are asked in document order, a loop's condition before its child, the condition's own
// context and record only with a condition.
TEST(BehaviourNodeTest, ProvidersAreAskedInDocumentOrder)
{
    ScriptedActions actions;
    NamedContexts contexts;
    NamedParams params;
    // The last loop has no condition, so its conditionContext and conditionParams must not be
    // asked for, and its empty child is a leaf that asks for nothing. The number 7 stands for a
    // record without a name.
    const Json script = Json::parse(R"({"node":"SEQUENCE","action":"s","context":"c1","params":{"name":"p1"},
        "children":[{"action":"a","params":{"name":"p2"}},
                    {"node":"LOOP","condition":"cond","conditionContext":"c2","conditionParams":{"name":"p3"},
                     "child":{"action":"b","context":"c3","params":7}},
                    {"node":"LOOP","conditionContext":"unused","conditionParams":{"name":"unused"},"child":{}}]})");
    BehaviourTree tree(actions, contexts, params, script);
    // No tick has happened: handlers, contexts and records are requested while the tree is being
    // constructed. Even a sequence's own action "s" is requested.
    EXPECT_EQ(actions.asked, (std::vector<std::string>{"s", "a", "cond", "b"}));
    EXPECT_EQ(contexts.asked, (std::vector<std::string>{"c1", "c2", "c3"}));
    EXPECT_EQ(params.asked, (std::vector<std::string>{"p1", "p2", "p3", "none"}));
}

// A counter of 1 disables the leaf after its first success. Inside a sequence it would then be
// dropped, but the root has no parent to drop it, so the second update calls it again.
TEST(BehaviourNodeTest, DisabledRootIsStillTicked)
{
    ScriptedActions actions(ScriptedActions::Answers{{"a", "S"}});
    NamedContexts contexts;
    NamedParams params;
    BehaviourTree tree(actions, contexts, params, Json::parse(R"({"action":"a","counter":1})"));
    tree.Update();
    tree.Update();
    EXPECT_EQ(actions.Take(), "a a");
    EXPECT_TRUE(tree.Root().IsDisabled());
}

}  // namespace
