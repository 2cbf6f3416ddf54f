/*
 * Checks what holds for the opponent's actions as a whole: the lookup of a handler by name, the
 * side and commander they are built with, and their answer to missing or unsuitable inputs. Two
 * tests walk through tables instead of a fixed list, so an action added to them is covered without
 * a change here.
 */
#include <string>

#include <gtest/gtest.h>

#include "base/EnumNames.h"
#include "opponent/support/ActionsFixture.h"
#include "support/LogCapture.h"

namespace {

class AIActionsTest : public ActionsFixture {};

TEST_F(AIActionsTest, EveryTableNameHasAHandlerAndNoOtherNameHasOne)
{
    for (const auto& entry : EnumNameTable<AIActionType>::entries) {
        SCOPED_TRACE(std::string(entry.name));
        EXPECT_TRUE(static_cast<bool>(actions->GetActionHandler(entry.name)));
    }
    // Names are matched exactly. Regular spellings of table names that are spelt differently,
    // lower case, an empty name, a number and a trailing space all find nothing.
    for (const char* name : {"WAITING_UNTIL_STRATEGY_DISMISS", "STRATEGY_FOLLOW_ANOTHER_STRATEGY", "wait_ticks", "",
                             "82", "WAIT_TICKS "}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(static_cast<bool>(actions->GetActionHandler(name)));
    }
}

TEST_F(AIActionsTest, AHandlerCallsTheActionOfItsName)
{
    Params_Int_Num three;
    three.IntNum = 3;
    const BehaviourActionHandler handler = actions->GetActionHandler("SET_AI_GLOBAL_PROGRESS");
    EXPECT_EQ(handler(nullptr, &three), BehaviourStatus::SUCCESS);
    EXPECT_EQ(actions->GlobalProgress(), 3);
}

TEST_F(AIActionsTest, FormationsFaceTheEnemySideAndTheCommanderIsTakenOnce)
{
    EXPECT_EQ(actions->InitStrategyOrientation(), StrategyOrientation::RIGHT);
    EXPECT_FALSE(actions->HasOwnWarBase());
    world.AddCommander(FakeWorld::OPPONENT_ID, false, {5, 2});
    // Made before the commander was placed (the preview): none for its whole life.
    EXPECT_FALSE(actions->HasOwnWarBase());
    Rebuild();
    EXPECT_TRUE(actions->HasOwnWarBase());
    // Built for the other side, the actions face left, and the commander placed above does not
    // count as their own.
    Rebuild(true);
    EXPECT_EQ(actions->InitStrategyOrientation(), StrategyOrientation::LEFT);
    EXPECT_FALSE(actions->HasOwnWarBase());
}

// Every action that reads a record or a context fails (with a line) when handed another kind or
// none; none of them reaches into what it was not given.
TEST_F(AIActionsTest, InputsOfAnotherKindFailEveryActionThatReadsThem)
{
    world.AddCommander(FakeWorld::OPPONENT_ID, false, {5, 2});
    world.AddCommander(FakeWorld::PLAYER_ID, true, {6, 17});
    Rebuild();
    LogCapture log;
    for (const AIActionInputs& inputs : kAIActionInputs) {
        SCOPED_TRACE(std::string(EnumName(inputs.action)));
        Params_Camp wrongRecord;
        AIContext_CounterRecord wrongContext;
        // The counter record that is wrong for the other actions would suit these two, so they get
        // a tick record instead.
        if (inputs.action == AIActionType::START_COUNTER ||
            inputs.action == AIActionType::WAITING_AND_SHOW_NEXT_WAVE_IN_DAYS_COUNTER) {
            AIContext_TickRecord tick;
            EXPECT_EQ(Run(inputs.action, &tick, &wrongRecord), BehaviourStatus::FAILED);
            continue;
        }
        const BehaviourStatus status = Run(inputs.action, &wrongContext, &wrongRecord);
        // An action that declares neither a record nor a context ignores both, so its status is
        // left open.
        if (inputs.record || inputs.context != AIActionContext::NONE) {
            EXPECT_EQ(status, BehaviourStatus::FAILED);
        }
        // Null inputs have to be survived. The status is not checked, but the fake's records below
        // must stay empty.
        Run(inputs.action, nullptr, nullptr);
    }
    EXPECT_TRUE(world.troopCalls.empty());
    EXPECT_TRUE(world.creations.empty());
    EXPECT_TRUE(world.moves.empty());
}

TEST_F(AIActionsTest, OutsideABattleThereAreNoBattleActions)
{
    LogCapture log;
    // No battle at all and a battle without player 1 both give a null pointer, which callers have
    // to test for.
    EXPECT_EQ(AIActions::ForRunningBattle(1, nullptr), nullptr);
    EXPECT_EQ(AIActions::ForRunningBattle(1, std::make_shared<const WarContext>()), nullptr);
    EXPECT_TRUE(log.Contains("Opponent actions: player 1 is not in the battle"));
}

}  // namespace
