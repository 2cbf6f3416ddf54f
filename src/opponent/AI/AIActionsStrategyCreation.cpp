// AIActions: formations raised one by one or as a group (the deploy cost paid only on request),
// one member of a group replaced, the waits while formations gather their troops, readiness,
// standing and weakness tests, and a group ordered by distance to the enemy commander.
#include <limits>
#include <utility>
#include <vector>

#include "base/EnumNames.h"
#include "base/Format.h"
#include "battle/WarScene/WarScene.h"
#include "opponent/AI/AIActions.h"
#include "opponent/AI/AIContextRecords.h"
#include "opponent/AI/AIParamsRecords.h"

namespace {

// A ready formation has gathered its troops.
bool IsReady(const std::optional<World::StrategyStatus>& status)
{
    // An id without a status is not ready, and neither is a formation that has ended, even though
    // it no longer gathers.
    return status && !status->isEnd && !status->isMassing;
}

}  // namespace

// What filling a formation of the type from nothing would cost in troops the side lacks, each
// missing type bought in whole groups of TroopsUnits (none when TroopsUnits is 0).
BehaviourStatus AIActions::WAITING_UNTIL_STRATEGY_CAN_BE_CREATED(BehaviourRecord*, BehaviourRecord* params)
{
    // This only tests and pays nothing. The sum covers missing troops; the DeployCost that
    // CreateOne may charge is not part of it.
    constexpr AIActionType action = AIActionType::WAITING_UNTIL_STRATEGY_CAN_BE_CREATED;
    auto* p = RecordFor<Params_Strategy_Massing>(action, params);
    if (p == nullptr) return BehaviourStatus::FAILED;
    const StrategyData* data = world.StrategyDataByType(p->TargetStrategyType);
    if (data == nullptr) {
        return Fail(action,
                    Format("formation type {0} has no formation data in this battle", EnumName(p->TargetStrategyType)));
    }
    // Summed in 64 bits, so that large troop costs cannot overflow before the range test at the
    // end.
    std::int64_t cost = 0;
    for (int i = 0; i < data->InfluenceTroopTypeList.size; ++i) {
        const TroopType type = data->InfluenceTroopTypeList[i];
        // Looked up with find because a listed type may have no entry in the dictionary; it then
        // needs no troops and adds no cost.
        const auto slots = data->TroopTypeRefsPosIndexDict.find(type);
        const std::int64_t wanted = slots == data->TroopTypeRefsPosIndexDict.end() ? 0 : slots->second.size;
        // Free troops of the side are set against the need on each call, so the cost falls as
        // troops become free. A surplus gives a negative number and is skipped below.
        const std::int64_t missing = wanted - world.FreeTroopsCountByType(type, isPlayer);
        // This skip also protects the division below from a TroopsUnits of 0; a negative value is
        // treated the same way.
        if (missing <= 0 || p->TroopsUnits <= 0) continue;
        // Rounds up to whole groups: 25 missing with TroopsUnits 10 gives (25 + 9) / 10 * 10 = 30,
        // while exactly 30 missing stays 30.
        const std::int64_t rounded = (missing + p->TroopsUnits - 1) / p->TroopsUnits * p->TroopsUnits;
        const std::optional<std::int64_t> typeCost = TroopsCost(action, type, rounded);
        // A type whose cost cannot be told ends the wait with FAILED instead of keeping it
        // RUNNING.
        if (!typeCost) return BehaviourStatus::FAILED;
        cost += *typeCost;
    }
    // The range test must come first: it keeps a cost too big for int from reaching the cast,
    // where it would turn into another number and might pass as affordable. Such a cost simply
    // keeps the action RUNNING.
    return RunningUnless(cost <= std::numeric_limits<int>::max() &&
                         world.CheckCommandPoint(isPlayer, static_cast<int>(cost)));
}

// Pays, creates, and writes the id only when the battle made the formation (a refusal is paid back).
BehaviourStatus AIActions::CreateOne(AIActionType action, StrategyType type, bool consumeCMD, int row, int col,
                                     std::int32_t& strategyId)
{
    // Looked up before paying, so an unknown type fails without any points having been taken.
    const StrategyData* data = world.StrategyDataByType(type);
    if (data == nullptr) {
        return Fail(action, Format("formation type {0} has no formation data in this battle", EnumName(type)));
    }
    // Without consumeCMD the cost is 0, and the same path through Pay and Refund is still taken.
    const std::int64_t cost = consumeCMD ? data->DeployCost : 0;
    // Not being able to pay is no error: the action stays RUNNING with strategyId untouched, and
    // the next call starts again from the top.
    if (!Pay(cost)) return BehaviourStatus::RUNNING;
    // A local receives the new id, so a refused creation cannot overwrite the id the caller still
    // holds.
    std::int32_t made = -1;
    const int answer = world.CreateStrategy(playerId, isPlayer, type, row, col, initStrategyOrientation, made);
    // Any answer other than 0 is a refusal, and its number goes into the log. The refund has to be
    // made here because the payment came first.
    if (answer != 0) {
        Refund(cost);
        return Fail(action, Format("the battle refused formation {0} ({1})", EnumName(type), answer));
    }
    strategyId = made;
    return BehaviourStatus::SUCCESS;
}

BehaviourStatus AIActions::CREATE_STRATEGY(BehaviourRecord* context, BehaviourRecord* params)
{
    constexpr AIActionType action = AIActionType::CREATE_STRATEGY;
    auto* p = RecordFor<Params_Create_Strategy>(action, params);
    if (p == nullptr) return BehaviourStatus::FAILED;
    // The context has to be of this type because it is where the new id is kept for later actions.
    auto* record = RecordAs<AIContext_StrategyId>(context);
    if (record == nullptr) return Fail(action, "needs a STRATEGY_ID context");
    // StrategyId goes in by reference and keeps its old value while payment is pending or after a
    // refusal. Whether it already names a living formation is not asked here: success raises
    // another one and replaces the id.
    return CreateOne(action, p->CreateStrategyType, p->IsConsumeCMD, p->InitRow, p->InitCol, record->StrategyId);
}

BehaviourStatus AIActions::CREATE_STRATEGY_IF_NOT(BehaviourRecord* context, BehaviourRecord* params)
{
    constexpr AIActionType action = AIActionType::CREATE_STRATEGY_IF_NOT;
    auto* p = RecordFor<Params_Create_Strategy>(action, params);
    if (p == nullptr) return BehaviourStatus::FAILED;
    auto* record = RecordAs<AIContext_StrategyId>(context);
    if (record == nullptr) return Fail(action, "needs a STRATEGY_ID context");
    // A living formation is enough, even if its type or place differs from the record's. Only when
    // none lives does the call go on to pay and create.
    if (LivingStrategy(record->StrategyId)) return BehaviourStatus::SUCCESS;
    return CreateOne(action, p->CreateStrategyType, p->IsConsumeCMD, p->InitRow, p->InitCol, record->StrategyId);
}

// Every call starts a new array of zeros, so a group that cannot pay yet holds zeros. Every type's
// data is checked before paying; when the battle refuses one, it and the later ones are paid back
// and left at -1.
BehaviourStatus AIActions::CREATE_STRATEGIES_GROUP(BehaviourRecord* context, BehaviourRecord* params)
{
    // Works in two passes around a single payment: the first checks the types and adds up the
    // costs, the second creates. Slot i of the group belongs to entry i of the record throughout.
    constexpr AIActionType action = AIActionType::CREATE_STRATEGIES_GROUP;
    auto* p = RecordFor<Params_Create_Strategy_Group>(action, params);
    if (p == nullptr) return BehaviourStatus::FAILED;
    AIContext_StrategyIdsGroup* group = GroupFor(action, context);
    if (group == nullptr) return BehaviourStatus::FAILED;

    // The ids held before are dropped from the group here, but their formations are not dismissed.
    group->StrategyIds = std::vector<std::int32_t>(p->CreateStrategyInfos.size(), 0);
    std::vector<std::int32_t>& ids = *group->StrategyIds;
    // Costs are kept per entry, since a refusal halfway has to pay back just the entries that were
    // not made.
    std::vector<std::int64_t> costs(p->CreateStrategyInfos.size(), 0);
    std::int64_t total = 0;
    for (std::size_t i = 0; i < p->CreateStrategyInfos.size(); ++i) {
        const StrategyType type = p->CreateStrategyInfos[i].CreateStrategyType;
        // An entry of type NONE keeps its place, so the indexes of later entries do not shift. It
        // costs nothing and ends as -1 in the second pass.
        if (type == StrategyType::NONE) continue;
        const StrategyData* data = world.StrategyDataByType(type);
        if (data == nullptr) {
            return Fail(action, Format("formation type {0} has no formation data in this battle", EnumName(type)));
        }
        if (p->IsConsumeCMD) costs[i] = data->DeployCost;
        total += costs[i];
    }
    // The whole sum is asked for at once, so no formation is raised until the entire group can be
    // paid for. Until then each call repeats the first pass.
    if (!Pay(total)) return BehaviourStatus::RUNNING;

    for (std::size_t i = 0; i < p->CreateStrategyInfos.size(); ++i) {
        const CreateStrategyInfosStruct& info = p->CreateStrategyInfos[i];
        ids[i] = -1;
        if (info.CreateStrategyType == StrategyType::NONE) continue;
        std::int32_t made = -1;
        const int answer = world.CreateStrategy(playerId, isPlayer, info.CreateStrategyType, info.InitRow, info.InitCol,
                                                initStrategyOrientation, made);
        if (answer != 0) {
            std::int64_t unpaid = 0;
            // Starts at the refused entry itself. With costs 100, 50, 0 and 70 and a refusal at
            // index 1, 50 + 0 + 70 = 120 is paid back. The first formation stays on the
            // battlefield with its id in slot 0, and its 100 stays spent.
            for (std::size_t rest = i; rest < ids.size(); ++rest) {
                ids[rest] = -1;
                unpaid += costs[rest];
            }
            Refund(unpaid);
            return Fail(action,
                        Format("the battle refused formation {0} ({1})", EnumName(info.CreateStrategyType), answer));
        }
        ids[i] = made;
    }
    return BehaviourStatus::SUCCESS;
}

// The slot is checked before anything is paid or made; the formation that held it is left alone.
BehaviourStatus AIActions::REFORM_STRATEGY(BehaviourRecord* context, BehaviourRecord* params)
{
    constexpr AIActionType action = AIActionType::REFORM_STRATEGY;
    auto* p = RecordFor<Params_Reform_Strategy>(action, params);
    if (p == nullptr) return BehaviourStatus::FAILED;
    AIContext_StrategyIdsGroup* group = GroupFor(action, context);
    if (group == nullptr) return BehaviourStatus::FAILED;
    std::int32_t* slot = WritableSlot(action, *group, p->Index);
    if (slot == nullptr) return BehaviourStatus::FAILED;
    // The slot is handed over by reference and written only on success, so the group keeps the old
    // id while the payment is pending and after a refusal.
    return CreateOne(action, p->ReformStrategyType, p->IsConsumeCMD, p->InitRow, p->InitCol, *slot);
}

BehaviourStatus AIActions::WAITING_UNTIL_ALL_STRATEGIES_FINISH_MASSING(BehaviourRecord* context, BehaviourRecord*)
{
    const AIContext_StrategyIdsGroup* group =
        GroupFor(AIActionType::WAITING_UNTIL_ALL_STRATEGIES_FINISH_MASSING, context);
    if (group == nullptr) return BehaviourStatus::FAILED;
    // A group whose array was never made has nothing to wait for. The other tests over the whole
    // group treat it the same way.
    if (!group->StrategyIds) return BehaviourStatus::SUCCESS;
    for (const std::int32_t id : *group->StrategyIds) {
        const std::optional<Target> formation = LivingStrategy(id);
        // One gathering formation is enough to keep waiting. Slots without a living formation are
        // passed over, so losses cannot hold up the wait.
        if (formation && formation->status.isMassing) return BehaviourStatus::RUNNING;
    }
    return BehaviourStatus::SUCCESS;
}

BehaviourStatus AIActions::WAITING_UNTIL_STRATEGY_FINISH_MASSING(BehaviourRecord* context, BehaviourRecord* params)
{
    constexpr AIActionType action = AIActionType::WAITING_UNTIL_STRATEGY_FINISH_MASSING;
    std::optional<Target> formation;
    // A false return means the lookup itself failed; a true return with an empty formation means
    // that none is living. The two cases end differently in the actions built on this call.
    if (!FindIndexedTarget(action, context, params, formation)) return BehaviourStatus::FAILED;
    // A formation that no longer lives ends the wait, just as one that has finished gathering
    // does.
    return RunningUnless(!formation || !formation->status.isMassing);
}

BehaviourStatus AIActions::WAITING_UNTIL_STRATEGY_BE_DETECTED_CAN_NOT_FINISH_MASSING_ACCORDING_FREE_TROOPS_COUNT(
    BehaviourRecord* context, BehaviourRecord* params)
{
    constexpr AIActionType action =
        AIActionType::WAITING_UNTIL_STRATEGY_BE_DETECTED_CAN_NOT_FINISH_MASSING_ACCORDING_FREE_TROOPS_COUNT;
    std::optional<Target> formation;
    if (!FindIndexedTarget(action, context, params, formation)) return BehaviourStatus::FAILED;
    // The order of the tests matters: formation is dereferenced only when present, and the battle
    // is asked only about one that is still gathering.
    const bool gathering =
        formation && formation->status.isMassing && world.CanFinishMassingByFreeTroops(formation->id);
    // The wait ends as soon as any part of the test turns false, so its end can also mean that the
    // formation is gone or has finished gathering, not just that troops ran short.
    return RunningUnless(!gathering);
}

BehaviourStatus AIActions::WAITING_UNTIL_STRATEGY_BE_DETECTED_CAN_NOT_FINISH_MASSING_ACCORDING_CMD_POINTS(
    BehaviourRecord* context, BehaviourRecord* params)
{
    constexpr AIActionType action =
        AIActionType::WAITING_UNTIL_STRATEGY_BE_DETECTED_CAN_NOT_FINISH_MASSING_ACCORDING_CMD_POINTS;
    // The record is read here, and FindTarget used in place of FindIndexedTarget, because
    // TroopsUnits is needed as well as the index.
    auto* p = RecordFor<Params_Strategy_Massing>(action, params);
    if (p == nullptr) return BehaviourStatus::FAILED;
    std::optional<Target> formation;
    if (!FindTarget(action, context, p->Index, formation)) return BehaviourStatus::FAILED;
    // Same shape as the free troops variant, but the question also depends on the group size in
    // which troops would be bought.
    const bool gathering = formation && formation->status.isMassing &&
                           world.CanFinishMassingByCommandPoints(formation->id, p->TroopsUnits);
    return RunningUnless(!gathering);
}

BehaviourStatus AIActions::CHECK_ALL_STRATEGIES_IS_READY(BehaviourRecord* context, BehaviourRecord*)
{
    const AIContext_StrategyIdsGroup* group = GroupFor(AIActionType::CHECK_ALL_STRATEGIES_IS_READY, context);
    if (group == nullptr) return BehaviourStatus::FAILED;
    if (!group->StrategyIds) return BehaviourStatus::SUCCESS;
    for (const std::int32_t id : *group->StrategyIds) {
        // Stricter than the FINISH_MASSING wait: a member that has ended fails the check here,
        // where the wait passes over it. A group that lost a formation therefore fails until that
        // slot is filled again or the array is replaced.
        if (!IsReady(world.GetStrategyStatus(id))) return BehaviourStatus::FAILED;
    }
    return BehaviourStatus::SUCCESS;
}

// A listed slot outside the group holds no formation, so it is not ready.
BehaviourStatus AIActions::CHECK_SPECIAL_STRATEGIES_IN_ARRAY_IS_ALL_READY(BehaviourRecord* context,
                                                                          BehaviourRecord* params)
{
    constexpr AIActionType action = AIActionType::CHECK_SPECIAL_STRATEGIES_IN_ARRAY_IS_ALL_READY;
    auto* p = RecordFor<Params_Int_Array>(action, params);
    if (p == nullptr) return BehaviourStatus::FAILED;
    const AIContext_StrategyIdsGroup* group = GroupFor(action, context);
    if (group == nullptr) return BehaviourStatus::FAILED;
    // The list holds slot indexes, not formation ids. An empty list passes, since there is nothing
    // to refuse.
    for (const std::int32_t index : p->IntArray) {
        const std::optional<Target> formation = StrategyInSlot(*group, index);
        if (!formation || formation->status.isMassing) return BehaviourStatus::FAILED;
    }
    return BehaviourStatus::SUCCESS;
}

BehaviourStatus AIActions::CHECK_STRATEGY_IS_READY(BehaviourRecord* context, BehaviourRecord* params)
{
    constexpr AIActionType action = AIActionType::CHECK_STRATEGY_IS_READY;
    std::optional<Target> formation;
    if (!FindIndexedTarget(action, context, params, formation)) return BehaviourStatus::FAILED;
    // A missing formation is not ready, the opposite of the waits, which treat it as finished.
    return SuccessIf(formation && !formation->status.isMassing);
}

BehaviourStatus AIActions::WAITING_UNTIL_ALL_STRATEGIES_STANDING(BehaviourRecord* context, BehaviourRecord*)
{
    const AIContext_StrategyIdsGroup* group = GroupFor(AIActionType::WAITING_UNTIL_ALL_STRATEGIES_STANDING, context);
    if (group == nullptr) return BehaviourStatus::FAILED;
    if (!group->StrategyIds) return BehaviourStatus::SUCCESS;
    for (const std::int32_t id : *group->StrategyIds) {
        const std::optional<Target> formation = LivingStrategy(id);
        // Only living formations can hold up the wait, so a member lost on the march does not
        // block it.
        if (formation && !formation->status.isStanding) return BehaviourStatus::RUNNING;
    }
    return BehaviourStatus::SUCCESS;
}

BehaviourStatus AIActions::WAITING_UNTIL_STRATEGY_STANDING(BehaviourRecord* context, BehaviourRecord* params)
{
    constexpr AIActionType action = AIActionType::WAITING_UNTIL_STRATEGY_STANDING;
    std::optional<Target> formation;
    if (!FindIndexedTarget(action, context, params, formation)) return BehaviourStatus::FAILED;
    // A lost formation counts as done; otherwise the wait could go on after there was nothing left
    // to stand.
    return RunningUnless(!formation || formation->status.isStanding);
}

// Healthy: living and either holding more troops than the limit or still gathering.
std::optional<bool> AIActions::IsHealthy(AIActionType action, BehaviourRecord* context, BehaviourRecord* params) const
{
    auto* p = RecordFor<Params_Strategy_Dangrous>(action, params);
    if (p == nullptr) return std::nullopt;
    std::optional<Target> formation;
    if (!FindTarget(action, context, p->StrategyIndex, formation)) return std::nullopt;
    // With DangrousCount 20, a formation of 20 troops is not healthy and one of 21 is. One still
    // gathering is healthy with any number, so a new formation is not taken for a beaten one. A
    // lost formation gives false, not none.
    return formation && (formation->status.handlingTroopsCount > p->DangrousCount || formation->status.isMassing);
}

BehaviourStatus AIActions::WAITING_UNTIL_STRATEGY_DANGEROUS(BehaviourRecord* context, BehaviourRecord* params)
{
    const std::optional<bool> healthy = IsHealthy(AIActionType::WAITING_UNTIL_STRATEGY_DANGEROUS, context, params);
    // The star matters in these callers: without it the test asks whether there is an answer at
    // all, with it what the answer is.
    if (!healthy) return BehaviourStatus::FAILED;
    // A lost formation is not healthy, so it ends the wait as well.
    return RunningUnless(!*healthy);
}

BehaviourStatus AIActions::CHECK_STRATEGY_DANGEROUS(BehaviourRecord* context, BehaviourRecord* params)
{
    const std::optional<bool> healthy = IsHealthy(AIActionType::CHECK_STRATEGY_DANGEROUS, context, params);
    if (!healthy) return BehaviourStatus::FAILED;
    return SuccessIf(!*healthy);
}

// Slot 0 ends up with the formation nearest the enemy commander. An exchange sort over the slots:
// each position takes any later one strictly nearer, so equal distances may change places (it is
// not stable, and must not become a library sort: the order is part of the battle's outcome).
BehaviourStatus AIActions::SORT_STRATEGIES_BY_FIRST_PLAYER_DISTANCE(BehaviourRecord* context, BehaviourRecord*)
{
    AIContext_StrategyIdsGroup* group = GroupFor(AIActionType::SORT_STRATEGIES_BY_FIRST_PLAYER_DISTANCE, context);
    if (group == nullptr) return BehaviourStatus::FAILED;
    const std::shared_ptr<IWarBase> first = FirstPlayer();
    // Without an enemy commander there is nothing to measure from, so the present order is kept
    // and the action still succeeds.
    if (!first || !group->StrategyIds) return BehaviourStatus::SUCCESS;
    std::vector<std::int32_t>& ids = *group->StrategyIds;
    const WarPos enemy = first->CurPos();
    // The member is reused as a work buffer. The assign below overwrites all of it, so nothing
    // carries over from an earlier sort.
    std::vector<int>& distances = sortDistances;
    // Slots without a living formation keep this value and take part in the sort with it.
    distances.assign(ids.size(), NO_FORMATION_DISTANCE);
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (const std::optional<Target> formation = LivingStrategy(ids[i])) {
            distances[i] = WarScene::CalSceneDistance(formation->status.cell.Row, formation->status.cell.Col, enemy.Row,
                                                      enemy.Col);
        }
    }
    // Written as j + 1 < size because size() - 1 would wrap to a huge number for an empty group.
    for (std::size_t j = 0; j + 1 < ids.size(); ++j) {
        for (std::size_t m = j + 1; m < ids.size(); ++m) {
            // With distances 5, 5, 3 for ids A, B, C, the first pass leaves the pair 5 and 5
            // alone, then swaps A with C. The result is C, B, A, so the two equal ones have
            // changed places.
            if (distances[j] > distances[m]) {
                // Both arrays are swapped in step; otherwise a distance would no longer belong to
                // the id in the same slot.
                std::swap(distances[j], distances[m]);
                std::swap(ids[j], ids[m]);
            }
        }
    }
    return BehaviourStatus::SUCCESS;
}
