// AIActions: troops put on the battlefield (deployed, sent into an area, cell or block, sent to
// reinforce massing formations), loose troops driven at the enemy commander, and troop and building
// counts.
#include <algorithm>
#include <limits>

#include "base/EnumNames.h"
#include "base/Format.h"
#include "base/MyRandom.h"
#include "battle/WarScene/WarScene.h"
#include "opponent/AI/AIActions.h"
#include "opponent/AI/AIContextRecords.h"
#include "opponent/AI/AIParamsRecords.h"

namespace {

// The answers of World::CreateTroop that SendTroops tells apart. A plain send succeeds on the
// first, is tried again on the other two, and fails on any further number.
constexpr int CREATED = 0;
constexpr int AREA_NOT_OWN = 1;
constexpr int NO_SPACE = 2;

}  // namespace

// One unit per set flag, rows first, each row left to right; cells off the war area are skipped.
BehaviourStatus AIActions::DEPLOY_TROOPS(BehaviourRecord*, BehaviourRecord* params)
{
    constexpr AIActionType action = AIActionType::DEPLOY_TROOPS;
    auto* p = RecordFor<Params_Deploy_Troops>(action, params);
    if (p == nullptr) return BehaviourStatus::FAILED;
    // Tested once before the loop, so a type without data fails with a message before a single
    // unit has been placed.
    if (world.TroopDataByType(p->DeployTroopType) == nullptr) {
        return Fail(action, Format("troop type {0} has no troop data in this battle", EnumName(p->DeployTroopType)));
    }
    // The grid may be ragged, because the inner loop takes its bound from the row it walks. With
    // StartRow 3 and StartCol 5, a flag at DeployMap[2][1] puts a unit on cell (5, 6). No points
    // are paid in this action.
    for (std::size_t i = 0; i < p->DeployMap.size(); ++i) {
        for (std::size_t j = 0; j < p->DeployMap[i].size(); ++j) {
            if (!p->DeployMap[i][j]) continue;
            // Added in 64 bits, since a start near the top of the int range plus an index would
            // overflow int. The index is not negative, so the sum can leave the int range only
            // upwards and the lower limit needs no test before the casts.
            const std::int64_t row = static_cast<std::int64_t>(p->StartRow) + static_cast<std::int64_t>(i);
            const std::int64_t col = static_cast<std::int64_t>(p->StartCol) + static_cast<std::int64_t>(j);
            if (row > std::numeric_limits<int>::max() || col > std::numeric_limits<int>::max() ||
                !world.CheckWarPosIsValid(static_cast<int>(row), static_cast<int>(col))) {
                continue;
            }
            world.CreateAndDeployTroops(playerId, isPlayer, p->DeployTroopType, static_cast<int>(row),
                                        static_cast<int>(col));
        }
    }
    return BehaviourStatus::SUCCESS;
}

// Works on the record exactly as the script gave it; the request-driven action below may fill in
// OccupiedAreaInfo first and then shares the same SendTroops.
BehaviourStatus AIActions::SEND_TROOPS_INTO_WAR(BehaviourRecord*, BehaviourRecord* params)
{
    auto* p = RecordFor<Params_Send_Troops_Into_War>(AIActionType::SEND_TROOPS_INTO_WAR, params);
    if (p == nullptr) return BehaviourStatus::FAILED;
    return SendTroops(AIActionType::SEND_TROOPS_INTO_WAR, *p);
}

// Everything that can be known before paying is checked first: the type's data, the own commander
// of a "random" send, the entry area or cell. Then pay, draw the entry cell of an area (row first),
// create; a refusal gives the points back.
BehaviourStatus AIActions::SendTroops(AIActionType action, Params_Send_Troops_Into_War& p)
{
    // The price of one unit is asked for even when the send is free, so a type that has no cost
    // ends the action here in both cases.
    const std::optional<std::int64_t> unitCost = TroopsCost(action, p.SendTroopType, 1);
    if (!unitCost) return BehaviourStatus::FAILED;

    std::optional<World::Area> area;
    // The entry forms are tried in a fixed order: an area index put into OccupiedAreaInfo, the own
    // commander's area, the cell or block when AreaIndex is -1, then AreaIndex. The first that
    // applies hides the others, which is how a computed area overrides a cell from the script.
    if (p.OccupiedAreaInfo >= 0) {
        area = world.AreaByIndex(p.OccupiedAreaInfo);
        if (!area) return Fail(action, Format("area {0} is not on the battlefield", p.OccupiedAreaInfo));
    } else if (p.IsSendingIntoWarbaseArea) {
        const IWarBase* own = OwnWarBase();
        // With no own commander there is nowhere to send to; the action counts as done and nothing
        // has been paid.
        if (own == nullptr) return BehaviourStatus::SUCCESS;
        // Looked up from the commander's present cell on each call, so a send that is retried
        // follows the commander into another area.
        area = world.AreaByPos(own->CurPos().Row, own->CurPos().Col);
        if (!area) return Fail(action, Format("the own commander's cell {0} is in no area", own->CurPos().ToString()));
    } else if (p.AreaIndex == -1) {
        // One missing end is enough to make the entry a single cell: StartRow 3, EndRow 6 and
        // EndCol -1 still means row 3 alone.
        const bool single = p.EndRow == -1 || p.EndCol == -1;
        if (single && !world.CheckWarPosIsValid(p.StartRow, p.StartCol)) {
            return Fail(action, Format("entry cell ({0}, {1}) is off the battlefield", p.StartRow, p.StartCol));
        }
    } else {
        area = world.AreaByIndex(p.AreaIndex);
        if (!area) return Fail(action, Format("area {0} is not on the battlefield", p.AreaIndex));
    }

    // With a unit cost of 30 and 4 units the price is 120, and a record that does not consume
    // points pays 0. The product is 64 bits wide because unitCost is.
    const std::int64_t cost = p.IsConsumeCMD ? *unitCost * p.Units : 0;
    // Too few points is a wait, not a failure. Returning before the random draws below means that
    // waiting ticks use up no random numbers.
    if (!Pay(cost)) return BehaviourStatus::RUNNING;

    int answer = CREATED;
    if (area) {
        // Row before column is part of the behaviour: swapping the draws gives other cells for the
        // same random sequence. A refused send draws a new cell on its next try.
        const int row = MyRandom::Range(area->MinRow, area->MaxRow);
        const int col = MyRandom::Range(area->MinCol, area->MaxCol);
        answer = world.CreateTroop(playerId, isPlayer, p.SendTroopType, row, col, p.Units, p.IgnoreSpace);
    } else if (p.EndRow == -1 || p.EndCol == -1) {
        answer = world.CreateTroop(playerId, isPlayer, p.SendTroopType, p.StartRow, p.StartCol, p.Units, p.IgnoreSpace);
    } else {
        // The block form takes both rows and then both columns, unlike the start-then-end order of
        // the record's names. All four are plain integers, so a mix-up would still compile.
        answer = world.CreateTroop(playerId, isPlayer, p.SendTroopType, p.StartRow, p.EndRow, p.StartCol, p.EndCol,
                                   p.Units, p.IgnoreSpace);
    }
    if (answer == CREATED) return BehaviourStatus::SUCCESS;
    // Comes before the branches below so that no refusal keeps the points. Without it, a send
    // retried after a refusal would pay again on every try.
    Refund(cost);
    // Ownership of an area and free space can change during the battle, so these two refusals keep
    // the action running.
    if (answer == AREA_NOT_OWN || answer == NO_SPACE) return BehaviourStatus::RUNNING;
    return Fail(action, Format("the battle refused the troops ({0})", answer));
}

// Loose troops march on their commander's target: it is moved half way along the enemy
// commander's march whenever it has stood long enough and the two targets are apart.
BehaviourStatus AIActions::TROOPS_ATTACK_FIRST_PLAYER(BehaviourRecord*, BehaviourRecord*)
{
    IWarBase* own = OwnWarBase();
    if (own == nullptr) return BehaviourStatus::SUCCESS;
    const std::shared_ptr<IWarBase> first = FirstPlayer();
    if (!first) return BehaviourStatus::SUCCESS;
    const WarPos ownTarget = own->TargetPos();
    const WarPos firstTarget = first->TargetPos();
    // The distance is taken between the two targets, not between the commanders' cells. The
    // standing-time test keeps the target from being reset on every tick, and the distance test
    // leaves it alone when the two targets already nearly agree.
    if (own->IsLongTimeSinceLastResetTargetPos() &&
        WarScene::CalSceneDistance(ownTarget.Row, ownTarget.Col, firstTarget.Row, firstTarget.Col) >= 2) {
        const WarPos firstCell = first->CurPos();
        // Each coordinate is halved on its own, between the enemy's march target and the cell the
        // enemy stands on now.
        own->SetupMoveTarget(
            WarPos(HalfWayDown(firstTarget.Row, firstCell.Row), HalfWayDown(firstTarget.Col, firstCell.Col)));
    }
    // Ends only when one of the commanders is gone; until then each tick looks again.
    return BehaviourStatus::RUNNING;
}

// The camp counted comes from the record, not from the side this opponent plays. The two
// comparisons are exact opposites: with Count 5, five troops satisfy the "greater" form and four
// the other, so equality belongs to "greater".
BehaviourStatus AIActions::WAITING_UNTIL_SPECIAL_TROOPS_COUNTS_FOR_CAMP(BehaviourRecord*, BehaviourRecord* params)
{
    auto* p =
        RecordFor<Params_Troops_Count_For_Camp>(AIActionType::WAITING_UNTIL_SPECIAL_TROOPS_COUNTS_FOR_CAMP, params);
    if (p == nullptr) return BehaviourStatus::FAILED;
    const std::int32_t n = world.ActiveTroopsCountByType(p->MTroopType, p->IsPlayer);
    return RunningUnless(p->IsGreaterThan ? n >= p->Count : n < p->Count);
}

// The same test as the wait above, but answered at once instead of holding the sequence; keep the
// two comparisons alike.
BehaviourStatus AIActions::CHECK_SPECIAL_TROOPS_COUNTS_FOR_CAMP(BehaviourRecord*, BehaviourRecord* params)
{
    auto* p = RecordFor<Params_Troops_Count_For_Camp>(AIActionType::CHECK_SPECIAL_TROOPS_COUNTS_FOR_CAMP, params);
    if (p == nullptr) return BehaviourStatus::FAILED;
    const std::int32_t n = world.ActiveTroopsCountByType(p->MTroopType, p->IsPlayer);
    return SuccessIf(p->IsGreaterThan ? n >= p->Count : n < p->Count);
}

// Waits for the own side's active troops of all types to fall to IntNum or below; 0 waits until
// none is left.
BehaviourStatus AIActions::WAITING_FOR_CONSUMING_TROOPS(BehaviourRecord*, BehaviourRecord* params)
{
    auto* p = RecordFor<Params_Int_Num>(AIActionType::WAITING_FOR_CONSUMING_TROOPS, params);
    if (p == nullptr) return BehaviourStatus::FAILED;
    return RunningUnless(world.ActiveTroopsCount(isPlayer) <= p->IntNum);
}

// Uses just the camp and Count of the record. The troop type and the comparison flag have no
// effect here, and the bound is inclusive.
BehaviourStatus AIActions::WAITING_FOR_CONSUMING_TROOPS_FOR_CAMP(BehaviourRecord*, BehaviourRecord* params)
{
    auto* p = RecordFor<Params_Troops_Count_For_Camp>(AIActionType::WAITING_FOR_CONSUMING_TROOPS_FOR_CAMP, params);
    if (p == nullptr) return BehaviourStatus::FAILED;
    return RunningUnless(world.ActiveTroopsCount(p->IsPlayer) <= p->Count);
}

BehaviourStatus AIActions::WAITING_FOR_CONSUMING_SPECIAL_TROOPS(BehaviourRecord*, BehaviourRecord* params)
{
    auto* p = RecordFor<Params_Troops_Count>(AIActionType::WAITING_FOR_CONSUMING_SPECIAL_TROOPS, params);
    if (p == nullptr) return BehaviourStatus::FAILED;
    return RunningUnless(world.ActiveTroopsCountByType(p->MTroopType, isPlayer) <= p->Count);
}

// Counts through FreeTroopsCount rather than ActiveTroopsCount, so it can end at another moment
// than the wait for active troops with the same number.
BehaviourStatus AIActions::WAITING_FOR_CONSUMING_FREE_TROOPS(BehaviourRecord*, BehaviourRecord* params)
{
    auto* p = RecordFor<Params_Int_Num>(AIActionType::WAITING_FOR_CONSUMING_FREE_TROOPS, params);
    if (p == nullptr) return BehaviourStatus::FAILED;
    return RunningUnless(world.FreeTroopsCount(isPlayer) <= p->IntNum);
}

BehaviourStatus AIActions::WAITING_FOR_CONSUMING_SPECIAL_FREE_TROOPS(BehaviourRecord*, BehaviourRecord* params)
{
    auto* p = RecordFor<Params_Troops_Count>(AIActionType::WAITING_FOR_CONSUMING_SPECIAL_FREE_TROOPS, params);
    if (p == nullptr) return BehaviourStatus::FAILED;
    return RunningUnless(world.FreeTroopsCountByType(p->MTroopType, isPlayer) <= p->Count);
}

// The opposite direction of the wait above, with the bound inclusive in both: at exactly Count
// free troops either one ends.
BehaviourStatus AIActions::WAITING_UNTIL_SPECIAL_FREE_TROOPS_ENOUGH(BehaviourRecord*, BehaviourRecord* params)
{
    auto* p = RecordFor<Params_Troops_Count>(AIActionType::WAITING_UNTIL_SPECIAL_FREE_TROOPS_ENOUGH, params);
    if (p == nullptr) return BehaviourStatus::FAILED;
    return RunningUnless(world.FreeTroopsCountByType(p->MTroopType, isPlayer) >= p->Count);
}

BehaviourStatus AIActions::WAITING_UNTIL_SPECIAL_TROOPS_COUNTS_ENOUGH(BehaviourRecord*, BehaviourRecord* params)
{
    auto* p = RecordFor<Params_Troops_Count>(AIActionType::WAITING_UNTIL_SPECIAL_TROOPS_COUNTS_ENOUGH, params);
    if (p == nullptr) return BehaviourStatus::FAILED;
    return RunningUnless(world.ActiveTroopsCountByType(p->MTroopType, isPlayer) >= p->Count);
}

// The rectangle clipped to the war area; its building count against Count.
bool AIActions::BuildingTestHolds(const Params_Troops_Count_In_Rect_For_Camp& p) const
{
    const World::Rect war = world.WarRect();
    std::int64_t sum = 0;
    // Clipping keeps the loop short and on the map whatever the script wrote: rows -2 to 3 on a
    // map that starts at row 0 become 0 to 3. A rectangle outside the map, or one with its minimum
    // above its maximum, runs no loop and counts 0.
    for (int row = std::max(p.MinRow, war.MinRow); row <= std::min(p.MaxRow, war.MaxRow); ++row) {
        for (int col = std::max(p.MinCol, war.MinCol); col <= std::min(p.MaxCol, war.MaxCol); ++col) {
            sum += world.BuildingCountInPos(row, col);
        }
    }
    return p.IsGreaterThan ? sum >= p.Count : sum < p.Count;
}

BehaviourStatus AIActions::CHECK_BUILDING_COUNT_IN_RECT(BehaviourRecord*, BehaviourRecord* params)
{
    auto* p = RecordFor<Params_Troops_Count_In_Rect_For_Camp>(AIActionType::CHECK_BUILDING_COUNT_IN_RECT, params);
    if (p == nullptr) return BehaviourStatus::FAILED;
    return SuccessIf(BuildingTestHolds(*p));
}

BehaviourStatus AIActions::WAITING_UNTIL_BUILDING_COUNT_IN_RECT(BehaviourRecord*, BehaviourRecord* params)
{
    auto* p =
        RecordFor<Params_Troops_Count_In_Rect_For_Camp>(AIActionType::WAITING_UNTIL_BUILDING_COUNT_IN_RECT, params);
    if (p == nullptr) return BehaviourStatus::FAILED;
    return RunningUnless(BuildingTestHolds(*p));
}

// One formation's troops, or the summed troops of the listed group slots (bad slots, missing and
// ended formations count nothing).
BehaviourStatus AIActions::CHECK_ENOUGH_TROOPS_IN_STRATEGIES(BehaviourRecord* context, BehaviourRecord* params)
{
    constexpr AIActionType action = AIActionType::CHECK_ENOUGH_TROOPS_IN_STRATEGIES;
    auto* p = RecordFor<Params_Enough_Troops_In_Strategies>(action, params);
    if (p == nullptr) return BehaviourStatus::FAILED;
    // A single formation in the context decides alone and IndexArray is not looked at. A formation
    // that is no longer living fails the test even for a TroopsCount of 0.
    if (const auto* one = RecordAs<AIContext_StrategyId>(context)) {
        const std::optional<Target> target = LivingStrategy(one->StrategyId);
        return SuccessIf(target && target->status.handlingTroopsCount >= p->TroopsCount);
    }
    const AIContext_StrategyIdsGroup* group = GroupFor(action, context);
    if (group == nullptr) return BehaviourStatus::FAILED;
    std::int64_t sum = 0;
    // Slots with 4 and 3 troops meet a TroopsCount of 7. A slot listed twice is added twice, and
    // an empty list sums to 0.
    for (const std::int32_t index : p->IndexArray) {
        if (const std::optional<Target> target = StrategyInSlot(*group, index))
            sum += target->status.handlingTroopsCount;
    }
    return SuccessIf(sum >= p->TroopsCount);
}

// Sends when the massing formations want more troops of the type than the side has free: into the
// own area nearest the formation missing most (the first on ties), unless the record names its
// own entry.
BehaviourStatus AIActions::SEND_TROOPS_INTO_WAR_WHILE_STRATEGIES_REQUEST(BehaviourRecord* context,
                                                                         BehaviourRecord* params)
{
    constexpr AIActionType action = AIActionType::SEND_TROOPS_INTO_WAR_WHILE_STRATEGIES_REQUEST;
    auto* p = RecordFor<Params_Send_Troops_Into_War>(action, params);
    if (p == nullptr) return BehaviourStatus::FAILED;
    // No context yet is treated as no request yet, so the action waits; it has to come before the
    // group lookup, whose null answer means failure.
    if (context == nullptr) return BehaviourStatus::RUNNING;

    std::int64_t demand = 0;
    std::optional<Target> target;
    if (const auto* one = RecordAs<AIContext_StrategyId>(context)) {
        target = LivingStrategy(one->StrategyId);
        // A formation that has ended or is not massing asks for nothing, but the action keeps
        // running in case that changes.
        if (!target || !target->status.isMassing) return BehaviourStatus::RUNNING;
        demand = world.GetStrategyDemandTroopsCount(target->id, p->SendTroopType);
    } else {
        const AIContext_StrategyIdsGroup* group = GroupFor(action, context);
        if (group == nullptr) return BehaviourStatus::FAILED;
        // The array is absent until a group is created, so this is a wait as well.
        if (!group->StrategyIds) return BehaviourStatus::RUNNING;
        // Starts below zero so that the first massing formation becomes the target even when it
        // misses 0 troops.
        std::int64_t most = -1;
        for (const std::int32_t id : *group->StrategyIds) {
            const std::optional<Target> slot = LivingStrategy(id);
            if (!slot || !slot->status.isMassing) continue;
            const std::int32_t missing = world.GetStrategyDemandTroopsCount(id, p->SendTroopType);
            demand += missing;
            // Strictly greater keeps the earlier formation on ties. Missing counts of 2, 5 and 5
            // give a demand of 12 and the second formation as target.
            if (missing > most) {
                most = missing;
                target = slot;
            }
        }
    }
    // With a demand of 12, 11 free troops lead to a send and 12 do not. The size of the send is
    // the record's Units, not the gap of 1.
    if (!target || world.FreeTroopsCountByType(p->SendTroopType, isPlayer) >= demand) return BehaviourStatus::RUNNING;
    // Start and end cells in the record do not count as an entry of its own here: they come with
    // AreaIndex -1, and the nearest area then takes their place.
    if (p->AreaIndex == -1) {
        const std::optional<World::Area> nearest =
            world.NearestOwnArea(target->status.cell.Row, target->status.cell.Col, isPlayer);
        if (!nearest) return BehaviourStatus::RUNNING;
        // Written into the record because SendTroops looks at OccupiedAreaInfo first. The value
        // stays there after the call, and each later pass through this branch replaces it before
        // sending, so the entry follows the formation in need.
        p->OccupiedAreaInfo = nearest->Index;
    }
    return SendTroops(action, *p);
}
