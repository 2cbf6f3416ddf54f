/*
 * Exercises the opponent's actions that create, replace, judge and sort formations, against a fake
 * world instead of a real battle. A test puts points, troops and formations into `world`, passes
 * an action, a context record and parameters to `Run`, then checks the returned status together
 * with what the fake recorded. Formation ids travel through the context records: a creation writes
 * them, and the checks and the sort read them back. `SetUp` gives data to three types, which
 * leaves `WEDGE_KNIGHT` as the type without data. Points have to be set before a paying action
 * runs, because a shortage makes it wait rather than fail.
 */
#include <cstdint>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "base/EnumNames.h"
#include "opponent/support/ActionsFixture.h"
#include "support/LogCapture.h"

namespace {

using S = BehaviourStatus;
using ST = StrategyType;

class AIActionsStrategyCreationTest : public ActionsFixture {
protected:
    // The costs given to these types in `SetUp` are 100, 40 and 7, so a sum shows which types were
    // charged: 140 is A and B, 47 is B and C.
    static constexpr ST A = ST::SQUARE_CLOSE_SWORDSMAN;
    static constexpr ST B = ST::SQUARE_CLOSE_ARCHER;
    static constexpr ST C = ST::BIG_SQUARE_CAVALRY;

    void SetUp() override
    {
        AddData(A, TroopType::SWORDSMAN, 7, 100);
        AddData(B, TroopType::ARCHER, 4, 40);
        AddData(C, TroopType::CAVALRY, 4, 7);
    }

    // The troops a type needs are given by the number of position indices listed for it, so
    // `slots` is the size of the formation: 7 for A, 4 for B and C.
    void AddData(ST type, TroopType troops, int slots, int deployCost)
    {
        StrategyData& data = world.strategyDatas[type];
        data.MType = type;
        data.DeployCost = deployCost;
        data.InfluenceTroopTypeList.Add(troops);
        for (int i = 0; i < slots; ++i) data.TroopTypeRefsPosIndexDict[troops].Add(i);
    }

    // The caller owns the result and must keep it alive during `Run`, which receives the bare
    // pointer. Row and column default to a cell that matters only to tests that read it back.
    static std::unique_ptr<Params_Create_Strategy> Create(ST type, bool consume, int row = 3, int col = 4)
    {
        auto p = std::make_unique<Params_Create_Strategy>();
        p->CreateStrategyType = type;
        p->IsConsumeCMD = consume;
        p->InitRow = row;
        p->InitCol = col;
        return p;
    }

    // Each entry is placed in row 2 at a column equal to its index, so a recorded creation can be
    // traced back to its slot even when an earlier entry was skipped.
    static std::unique_ptr<Params_Create_Strategy_Group> GroupOf(std::vector<ST> types, bool consume)
    {
        auto p = std::make_unique<Params_Create_Strategy_Group>();
        for (std::size_t i = 0; i < types.size(); ++i) {
            p->CreateStrategyInfos.push_back({types[i], 2, static_cast<std::int32_t>(i)});
        }
        p->IsConsumeCMD = consume;
        return p;
    }
};

TEST_F(AIActionsStrategyCreationTest, FillingCostBuysTheMissingTroopsInWholeGroups)
{
    // Seven swordsmen scoring 5, two free, groups of 3: five missing, six bought, 30 points.
    world.troopDatas[TroopType::SWORDSMAN].Score = 5;
    world.free[{TroopType::SWORDSMAN, false}] = 2;
    Params_Strategy_Massing p;
    p.TargetStrategyType = A;
    p.TroopsUnits = 3;
    // One point below the price of 30, which pins the boundary: 29 still waits and 30 is enough.
    world.opponentPoints = 29;
    EXPECT_EQ(Run(AIActionType::WAITING_UNTIL_STRATEGY_CAN_BE_CREATED, nullptr, &p), S::RUNNING);
    world.opponentPoints = 30;
    EXPECT_EQ(Run(AIActionType::WAITING_UNTIL_STRATEGY_CAN_BE_CREATED, nullptr, &p), S::SUCCESS);
    // The wait compares the points with the price and takes nothing, so the 30 points remain for
    // the creation that follows it.
    EXPECT_EQ(world.opponentPoints, 30);
    // Without a group size nothing is bought.
    world.opponentPoints = 0;
    p.TroopsUnits = 0;
    EXPECT_EQ(Run(AIActionType::WAITING_UNTIL_STRATEGY_CAN_BE_CREATED, nullptr, &p), S::SUCCESS);

    LogCapture log;
    // A type without data has no price to wait for, so the action fails with a log line instead of
    // running for ever.
    p.TargetStrategyType = ST::WEDGE_KNIGHT;
    EXPECT_EQ(Run(AIActionType::WAITING_UNTIL_STRATEGY_CAN_BE_CREATED, nullptr, &p), S::FAILED);
    EXPECT_TRUE(log.Contains("formation type WEDGE_KNIGHT has no formation data"));
}

TEST_F(AIActionsStrategyCreationTest, CreationPaysWhenAskedAndKeepsTheLastId)
{
    AIContext_StrategyId record;
    const auto paid = Create(A, true);
    world.opponentPoints = 150;
    EXPECT_EQ(Run(AIActionType::CREATE_STRATEGY, &record, paid.get()), S::SUCCESS);
    EXPECT_EQ(world.opponentPoints, 50);
    // The first creation left 150 - 100 = 50 points. That does not cover another 100, so the
    // action reports running and can be tried again on a later pass.
    EXPECT_EQ(Run(AIActionType::CREATE_STRATEGY, &record, paid.get()), S::RUNNING);
    // This request does not consume points, so the 50 that are left do not hold it back although
    // the type costs 100. The new cell, 6 and 7, tells it from the first creation.
    const auto free = Create(A, false, 6, 7);
    EXPECT_EQ(Run(AIActionType::CREATE_STRATEGY, &record, free.get()), S::SUCCESS);
    ASSERT_EQ(world.creations.size(), 2u);
    // One record serves both creations, and the later id overwrites the earlier one.
    EXPECT_EQ(record.StrategyId, world.creations[1].id);
    EXPECT_EQ(world.creations[1].row, 6);
    EXPECT_EQ(world.creations[1].col, 7);
    EXPECT_EQ(world.creations[1].orientation, StrategyOrientation::RIGHT);
    EXPECT_EQ(world.creations[1].playerId, FakeWorld::OPPONENT_ID);
    EXPECT_FALSE(world.creations[1].isPlayer);

    // If not: nothing while it lives; a new one, paid again, once it has ended.
    world.opponentPoints = 100;
    EXPECT_EQ(Run(AIActionType::CREATE_STRATEGY_IF_NOT, &record, paid.get()), S::SUCCESS);
    EXPECT_EQ(world.creations.size(), 2u);
    // The id in the record is not cleared when its formation ends. The end flag is what lets the
    // next call create again.
    world.At(record.StrategyId).status.isEnd = true;
    EXPECT_EQ(Run(AIActionType::CREATE_STRATEGY_IF_NOT, &record, paid.get()), S::SUCCESS);
    EXPECT_EQ(world.creations.size(), 3u);
    EXPECT_EQ(record.StrategyId, world.creations[2].id);
    // Exactly one charge of 100 was made over the two calls. Had the first call paid as well, the
    // second would have found 0 points and kept running.
    EXPECT_EQ(world.opponentPoints, 0);
}

TEST_F(AIActionsStrategyCreationTest, ARefusedCreationIsPaidBackAndLeavesTheIdAsItWas)
{
    LogCapture log;
    AIContext_StrategyId record;
    // An id that belongs to no formation in the world, so any write to the record by a refused
    // creation would show.
    record.StrategyId = 1234;
    world.opponentPoints = 100;
    // The scripted answers are used up in order, one for each attempted creation. Once the list is
    // empty, creations are accepted.
    world.strategyAnswers = {IStrategyManager::CREATE_NO_BATTLEFIELD};
    const auto paid = Create(A, true);
    EXPECT_EQ(Run(AIActionType::CREATE_STRATEGY, &record, paid.get()), S::FAILED);
    EXPECT_EQ(record.StrategyId, 1234);
    EXPECT_EQ(world.opponentPoints, 100);
    const auto unknown = Create(ST::WEDGE_KNIGHT, true);
    // The record still names no living formation, so this action does go on to create, and then
    // fails on the missing data without touching the points.
    EXPECT_EQ(Run(AIActionType::CREATE_STRATEGY_IF_NOT, &record, unknown.get()), S::FAILED);
    EXPECT_EQ(world.opponentPoints, 100);
    EXPECT_TRUE(world.creations.empty());
    EXPECT_TRUE(log.Contains("CREATE_STRATEGY: the battle refused formation SQUARE_CLOSE_SWORDSMAN (103)"));
}

TEST_F(AIActionsStrategyCreationTest, AGroupPaysOnceForItsTypesAndLeavesMinusOneForNone)
{
    AIContext_StrategyIdsGroup group;
    const auto p = GroupOf({ST::NONE, A, B}, true);
    // The group costs 0 + 100 + 40 = 140, since the NONE entry has no price. With 139 points
    // nothing is bought, not even the types that could be paid for alone.
    world.opponentPoints = 139;
    EXPECT_EQ(Run(AIActionType::CREATE_STRATEGIES_GROUP, &group, p.get()), S::RUNNING);
    // While the group waits for points, the id list already has one entry per slot, still 0. A
    // reader must not take its size as proof that the formations exist.
    EXPECT_EQ(*group.StrategyIds, (std::vector<std::int32_t>{0, 0, 0}));
    world.opponentPoints = 140;
    EXPECT_EQ(Run(AIActionType::CREATE_STRATEGIES_GROUP, &group, p.get()), S::SUCCESS);
    EXPECT_EQ(world.opponentPoints, 0);
    ASSERT_EQ(world.creations.size(), 2u);
    // The NONE slot keeps its place as -1, so slot numbers used by later actions still match the
    // entries of the creation parameters.
    EXPECT_EQ(*group.StrategyIds, (std::vector<std::int32_t>{-1, world.creations[0].id, world.creations[1].id}));
    EXPECT_EQ(world.creations[1].type, B);
    // B is the second creation but the third entry. Column 2 shows that it was placed with its own
    // entry's cell.
    EXPECT_EQ(world.creations[1].col, 2);

    // An empty group costs nothing, so it succeeds with 0 points, and its empty list replaces the
    // three ids of the previous run.
    const auto empty = GroupOf({}, true);
    EXPECT_EQ(Run(AIActionType::CREATE_STRATEGIES_GROUP, &group, empty.get()), S::SUCCESS);
    EXPECT_TRUE(group.StrategyIds->empty());
}

TEST_F(AIActionsStrategyCreationTest, AGroupChecksEveryTypeFirstAndPaysBackWhatTheBattleRefused)
{
    LogCapture log;
    AIContext_StrategyIdsGroup group;
    world.opponentPoints = 1000;
    // A has data and 1000 points would pay for it, yet the unknown second type stops the whole
    // group before a charge or a creation.
    const auto unknown = GroupOf({A, ST::WEDGE_KNIGHT}, true);
    EXPECT_EQ(Run(AIActionType::CREATE_STRATEGIES_GROUP, &group, unknown.get()), S::FAILED);
    EXPECT_EQ(world.opponentPoints, 1000);
    EXPECT_TRUE(world.creations.empty());

    // A made; B refused: B and C paid back and left at -1.
    const auto p = GroupOf({A, B, C}, true);
    // 0 accepts A and the next answer refuses B. No answer is left for C, so an attempt at C would
    // have been accepted. The single creation below therefore shows that the group stops at the
    // first refusal.
    world.strategyAnswers = {0, IStrategyManager::CREATE_OUT_OF_IDS};
    EXPECT_EQ(Run(AIActionType::CREATE_STRATEGIES_GROUP, &group, p.get()), S::FAILED);
    ASSERT_EQ(world.creations.size(), 1u);
    EXPECT_EQ(*group.StrategyIds, (std::vector<std::int32_t>{world.creations[0].id, -1, -1}));
    // Traced: 1000 - (100 + 40 + 7) = 853 is left after paying for the group, and the refund of 40
    // + 7 = 47 brings it to 900. A stays paid because it stands.
    EXPECT_EQ(world.opponentPoints, 1000 - 100);
    EXPECT_TRUE(log.Contains("CREATE_STRATEGIES_GROUP: the battle refused formation SQUARE_CLOSE_ARCHER (104)"));
}

TEST_F(AIActionsStrategyCreationTest, ReformChecksTheSlotBeforePayingAndReplacesOnlyTheId)
{
    LogCapture log;
    world.opponentPoints = 500;
    const std::int32_t old = world.AddFormation({1, 1});
    Params_Reform_Strategy p;
    p.ReformStrategyType = B;
    p.IsConsumeCMD = true;
    p.Index = 1;
    p.InitRow = 9;
    p.InitCol = 9;
    // This group never got an id list, which is a different failure from a slot outside an
    // existing list and has its own log line.
    AIContext_StrategyIdsGroup none;
    EXPECT_EQ(Run(AIActionType::REFORM_STRATEGY, &none, &p), S::FAILED);
    // Two entries make slots 0 and 1 valid, so 2 and -1 probe just past either end. The 7 is a
    // plain number with no formation behind it.
    auto group = Group({7, old});
    p.Index = 2;
    EXPECT_EQ(Run(AIActionType::REFORM_STRATEGY, group.get(), &p), S::FAILED);
    p.Index = -1;
    EXPECT_EQ(Run(AIActionType::REFORM_STRATEGY, group.get(), &p), S::FAILED);
    // None of the three failed calls may cost anything: the slot is checked before the 40 points
    // for B are taken.
    EXPECT_EQ(world.opponentPoints, 500);
    EXPECT_TRUE(world.creations.empty());
    EXPECT_TRUE(log.Contains("REFORM_STRATEGY: slot 2 is outside the group of 2"));
    EXPECT_TRUE(log.Contains("REFORM_STRATEGY: the group has no formations yet"));

    p.Index = 1;
    world.strategyAnswers = {IStrategyManager::CREATE_TYPE_NOT_REGISTERED};
    EXPECT_EQ(Run(AIActionType::REFORM_STRATEGY, group.get(), &p), S::FAILED);
    // A refusal must leave the old id in its slot, because overwriting it early would lose the
    // formation that is still there.
    EXPECT_EQ(*group->StrategyIds, (std::vector<std::int32_t>{7, old}));
    EXPECT_EQ(world.opponentPoints, 500);
    // The one scripted answer was used up by the call before, so the same request is now accepted
    // and costs 500 - 460 = 40 points.
    EXPECT_EQ(Run(AIActionType::REFORM_STRATEGY, group.get(), &p), S::SUCCESS);
    ASSERT_EQ(world.creations.size(), 1u);
    EXPECT_EQ(*group->StrategyIds, (std::vector<std::int32_t>{7, world.creations[0].id}));
    EXPECT_EQ(world.opponentPoints, 460);
    // Replacing the id does not end the old formation. It lives on, but this group no longer
    // refers to it.
    EXPECT_FALSE(world.At(old).status.isEnd);
}

TEST_F(AIActionsStrategyCreationTest, MassingReadinessAndStandingOfOneFormation)
{
    // The second argument says whether the formation is still massing and the third is its troop
    // count.
    const std::int32_t massing = world.AddFormation({2, 2}, true, 1);
    const std::int32_t standing = world.AddFormation({3, 3}, false, 4);
    const std::int32_t moving = world.AddFormation({4, 4}, false, 4);
    world.At(moving).status.isStanding = false;
    const std::int32_t ended = world.AddFormation({5, 5}, false, 4);
    world.At(ended).status.isEnd = true;
    struct Case {
        const char* name;
        std::int32_t id;
        AIActionType action;
        S expected;
    };
    // An ended formation is read in two ways: the waits treat it as finished, so that a script
    // cannot hang on it, while the readiness check fails it. Ready means alive and no longer
    // massing, whether standing or moving.
    const Case cases[] = {
        {"massing: still gathering", massing, AIActionType::WAITING_UNTIL_STRATEGY_FINISH_MASSING, S::RUNNING},
        {"standing: gathered", standing, AIActionType::WAITING_UNTIL_STRATEGY_FINISH_MASSING, S::SUCCESS},
        {"ended: nothing to wait for", ended, AIActionType::WAITING_UNTIL_STRATEGY_FINISH_MASSING, S::SUCCESS},
        {"massing is not ready", massing, AIActionType::CHECK_STRATEGY_IS_READY, S::FAILED},
        {"moving is ready", moving, AIActionType::CHECK_STRATEGY_IS_READY, S::SUCCESS},
        {"ended is not ready", ended, AIActionType::CHECK_STRATEGY_IS_READY, S::FAILED},
        {"unknown is not ready", 42, AIActionType::CHECK_STRATEGY_IS_READY, S::FAILED},
        {"moving: wait to stand", moving, AIActionType::WAITING_UNTIL_STRATEGY_STANDING, S::RUNNING},
        {"massing: wait to stand", massing, AIActionType::WAITING_UNTIL_STRATEGY_STANDING, S::RUNNING},
        {"standing", standing, AIActionType::WAITING_UNTIL_STRATEGY_STANDING, S::SUCCESS},
        {"ended stands for good", ended, AIActionType::WAITING_UNTIL_STRATEGY_STANDING, S::SUCCESS},
        {"massing with free troops: wait", massing,
         AIActionType::WAITING_UNTIL_STRATEGY_BE_DETECTED_CAN_NOT_FINISH_MASSING_ACCORDING_FREE_TROOPS_COUNT,
         S::RUNNING},
        {"not massing: done", standing,
         AIActionType::WAITING_UNTIL_STRATEGY_BE_DETECTED_CAN_NOT_FINISH_MASSING_ACCORDING_FREE_TROOPS_COUNT,
         S::SUCCESS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Params_Index p;
        // The record made by `One` is a temporary that lives until the whole expression has been
        // evaluated, so its pointer is valid during `Run`. Comparing names makes a failure
        // readable.
        EXPECT_EQ(EnumName(Run(c.action, One(c.id).get(), &p)), EnumName(c.expected));
    }
    // Success of this wait means that the bad case was detected: the formation can no longer fill
    // up from free troops.
    world.At(massing).canFinishByFreeTroops = false;
    Params_Index index;
    EXPECT_EQ(Run(AIActionType::WAITING_UNTIL_STRATEGY_BE_DETECTED_CAN_NOT_FINISH_MASSING_ACCORDING_FREE_TROOPS_COUNT,
                  One(massing).get(), &index),
              S::SUCCESS);
    // The command-point detection gets the record's group size.
    Params_Strategy_Massing units;
    units.TroopsUnits = 3;
    auto group = Group({standing, massing});
    // Slot 1 is the massing formation. Reading slot 0 by mistake would find the standing one and
    // succeed at once instead of running.
    units.Index = 1;
    EXPECT_EQ(Run(AIActionType::WAITING_UNTIL_STRATEGY_BE_DETECTED_CAN_NOT_FINISH_MASSING_ACCORDING_CMD_POINTS,
                  group.get(), &units),
              S::RUNNING);
    EXPECT_EQ(world.unitsAsked, (std::vector<int>{3}));
    world.At(massing).canFinishByCommandPoints = false;
    EXPECT_EQ(Run(AIActionType::WAITING_UNTIL_STRATEGY_BE_DETECTED_CAN_NOT_FINISH_MASSING_ACCORDING_CMD_POINTS,
                  group.get(), &units),
              S::SUCCESS);
}

TEST_F(AIActionsStrategyCreationTest, GroupReadinessMassingAndStanding)
{
    const std::int32_t ready = world.AddFormation({2, 2}, false, 4);
    const std::int32_t massing = world.AddFormation({3, 3}, true, 1);
    const std::int32_t ended = world.AddFormation({5, 5}, false, 4);
    world.At(ended).status.isEnd = true;
    auto group = Group({ready, massing, ended});
    // Both the massing and the ended formation break this check, while the two waits below are
    // held up by the massing one alone.
    EXPECT_EQ(Run(AIActionType::CHECK_ALL_STRATEGIES_IS_READY, group.get()), S::FAILED);
    EXPECT_EQ(Run(AIActionType::WAITING_UNTIL_ALL_STRATEGIES_FINISH_MASSING, group.get()), S::RUNNING);
    EXPECT_EQ(Run(AIActionType::WAITING_UNTIL_ALL_STRATEGIES_STANDING, group.get()), S::RUNNING);
    Params_Int_Array slots;
    slots.IntArray = {0};
    EXPECT_EQ(Run(AIActionType::CHECK_SPECIAL_STRATEGIES_IN_ARRAY_IS_ALL_READY, group.get(), &slots), S::SUCCESS);
    slots.IntArray = {0, 2};
    EXPECT_EQ(Run(AIActionType::CHECK_SPECIAL_STRATEGIES_IN_ARRAY_IS_ALL_READY, group.get(), &slots), S::FAILED);
    // Slot 3 is outside the group of three. It fails the check just as the ended formation in slot
    // 2 does.
    slots.IntArray = {0, 3};
    EXPECT_EQ(Run(AIActionType::CHECK_SPECIAL_STRATEGIES_IN_ARRAY_IS_ALL_READY, group.get(), &slots), S::FAILED);

    // The two flags are separate in the fake status, so both are set by hand to turn massing into
    // standing. The ended formation stays in the group and must not block the waits.
    world.At(massing).status.isMassing = false;
    world.At(massing).status.isStanding = true;
    EXPECT_EQ(Run(AIActionType::WAITING_UNTIL_ALL_STRATEGIES_FINISH_MASSING, group.get()), S::SUCCESS);
    EXPECT_EQ(Run(AIActionType::WAITING_UNTIL_ALL_STRATEGIES_STANDING, group.get()), S::SUCCESS);
    auto living = Group({ready, massing});
    EXPECT_EQ(Run(AIActionType::CHECK_ALL_STRATEGIES_IS_READY, living.get()), S::SUCCESS);
    // A group without ids is an empty group.
    AIContext_StrategyIdsGroup empty;
    EXPECT_EQ(Run(AIActionType::CHECK_ALL_STRATEGIES_IS_READY, &empty), S::SUCCESS);
    EXPECT_EQ(Run(AIActionType::WAITING_UNTIL_ALL_STRATEGIES_STANDING, &empty), S::SUCCESS);
}

TEST_F(AIActionsStrategyCreationTest, AFormationIsHealthyWhileItHoldsMoreThanTheLimitOrStillGathers)
{
    // No troops at all, yet not dangerous, because a formation that is still gathering is exempt
    // from the limit.
    const std::int32_t gathering = world.AddFormation({2, 2}, true, 0);
    const std::int32_t weak = world.AddFormation({3, 3}, false, 3);
    const std::int32_t strong = world.AddFormation({4, 4}, false, 4);
    const std::int32_t ended = world.AddFormation({5, 5}, false, 9);
    world.At(ended).status.isEnd = true;
    Params_Strategy_Dangrous p;
    // The limit itself counts as dangerous: 3 troops are, 4 are not. An ended formation is
    // dangerous even with 9 troops.
    p.DangrousCount = 3;
    EXPECT_EQ(Run(AIActionType::CHECK_STRATEGY_DANGEROUS, One(gathering).get(), &p), S::FAILED);
    EXPECT_EQ(Run(AIActionType::CHECK_STRATEGY_DANGEROUS, One(weak).get(), &p), S::SUCCESS);
    EXPECT_EQ(Run(AIActionType::CHECK_STRATEGY_DANGEROUS, One(strong).get(), &p), S::FAILED);
    EXPECT_EQ(Run(AIActionType::CHECK_STRATEGY_DANGEROUS, One(ended).get(), &p), S::SUCCESS);
    // For a healthy formation the check answers failed, whereas the wait keeps running until the
    // danger comes.
    EXPECT_EQ(Run(AIActionType::WAITING_UNTIL_STRATEGY_DANGEROUS, One(strong).get(), &p), S::RUNNING);
    EXPECT_EQ(Run(AIActionType::WAITING_UNTIL_STRATEGY_DANGEROUS, One(weak).get(), &p), S::SUCCESS);
}

TEST_F(AIActionsStrategyCreationTest, SortIsTheExchangeSortAndEqualDistancesMayChangePlaces)
{
    world.AddCommander(FakeWorld::PLAYER_ID, true, {5, 10});
    struct Case {
        const char* name;
        std::vector<int> distances;
        std::vector<int> order;
    };
    // A distance of -1 is an ended formation (999).
    const Case cases[] = {
        {"3, 3, 1: c, b, a (a stable sort would give c, a, b)", {3, 3, 1}, {2, 1, 0}},
        {"4, ended, 2, 4: c, a, d, b", {4, -1, 2, 4}, {2, 0, 3, 1}},
        {"already in order", {1, 2, 5}, {0, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::int32_t> ids;
        for (const int distance : c.distances) {
            // The formations share row 5 with the commander at column 10, so the distance is just
            // the column difference. An ended one is put on the commander's own cell, where it
            // would come first if its end were ignored.
            const std::int32_t id = world.AddFormation({5, 10 + (distance < 0 ? 0 : distance)});
            if (distance < 0) world.At(id).status.isEnd = true;
            ids.push_back(id);
        }
        auto group = Group(ids);
        EXPECT_EQ(Run(AIActionType::SORT_STRATEGIES_BY_FIRST_PLAYER_DISTANCE, group.get()), S::SUCCESS);
        std::vector<std::int32_t> expected;
        // `order` lists, for each place after the sort, the slot the formation had before it.
        for (const int slot : c.order) expected.push_back(ids[static_cast<std::size_t>(slot)]);
        EXPECT_EQ(*group->StrategyIds, expected);
    }
    // Without an enemy commander the group stays as it is.
    world.commanders[0]->dying = true;
    auto group = Group({world.AddFormation({1, 19}), world.AddFormation({5, 10})});
    const std::vector<std::int32_t> before = *group->StrategyIds;
    EXPECT_EQ(Run(AIActionType::SORT_STRATEGIES_BY_FIRST_PLAYER_DISTANCE, group.get()), S::SUCCESS);
    EXPECT_EQ(*group->StrategyIds, before);
}

}  // namespace
