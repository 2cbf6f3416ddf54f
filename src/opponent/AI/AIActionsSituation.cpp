// AIActions: the battlefield's two coarse views: situation rectangles with their balance score
// (positive where the player side leads) and the occupied areas with their owner and troop counts.
// A rectangle or area that is not on the battlefield is a script error (logged, FAILED).
#include "base/Format.h"
#include "opponent/AI/AIActions.h"
#include "opponent/AI/AIParamsRecords.h"

// The situation test is strict (s > Score) where the area test is not (n >= TroopsCount).
std::optional<bool> AIActions::SituationScoreHolds(AIActionType action, BehaviourRecord* params) const
{
    // None stands for "could not be tested" and is kept apart from a plain false; both callers
    // turn it into FAILED.
    auto* p = RecordFor<Params_Situation_Rect_Score>(action, params);
    if (p == nullptr) return std::nullopt;
    // The score is optional because zero and negative balances are ordinary values, so no number
    // could stand for a missing rectangle.
    const std::optional<std::int32_t> score = world.SituationScore(p->SituationRow, p->SituationCol);
    if (!score) {
        Fail(action,
             Format("situation rectangle ({0}, {1}) is not on the battlefield", p->SituationRow, p->SituationCol));
        return std::nullopt;
    }
    // The two branches are exact opposites. With Score 10, a balance of 10 gives false when
    // IsGreaterThan is set and true when it is not; 11 gives the reverse.
    return p->IsGreaterThan ? *score > p->Score : *score <= p->Score;
}

BehaviourStatus AIActions::CHECK_SPECIAL_SITUATION_RECT_SCORE(BehaviourRecord*, BehaviourRecord* params)
{
    const std::optional<bool> holds = SituationScoreHolds(AIActionType::CHECK_SPECIAL_SITUATION_RECT_SCORE, params);
    if (!holds) return BehaviourStatus::FAILED;
    return SuccessIf(*holds);
}

BehaviourStatus AIActions::WAITING_SPECIAL_SITUATION_RECT_SCORE(BehaviourRecord*, BehaviourRecord* params)
{
    const std::optional<bool> holds = SituationScoreHolds(AIActionType::WAITING_SPECIAL_SITUATION_RECT_SCORE, params);
    if (!holds) return BehaviourStatus::FAILED;
    // While the comparison does not hold the action stays RUNNING, and the score is read afresh on
    // the next call.
    return RunningUnless(*holds);
}

// Whether the enemy commander stands in the situation rectangle; none when there is no enemy
// commander or the rectangle is not on the battlefield (logged).
std::optional<bool> AIActions::FirstPlayerInSituation(AIActionType action, BehaviourRecord* params,
                                                      bool& noFirstPlayer) const
{
    // Cleared first, so that true on return means just one thing: the commander is missing. A bad
    // record or rectangle also returns none but leaves the flag false.
    noFirstPlayer = false;
    auto* p = RecordFor<Params_Map_Pos>(action, params);
    if (p == nullptr) return std::nullopt;
    // The score itself is not used; asking for it tells whether the rectangle exists. The test
    // precedes the commander lookup, so a wrong rectangle is reported even when there is no
    // commander.
    if (!world.SituationScore(p->Row, p->Col)) {
        Fail(action, Format("situation rectangle ({0}, {1}) is not on the battlefield", p->Row, p->Col));
        return std::nullopt;
    }
    const std::shared_ptr<IWarBase> first = FirstPlayer();
    if (!first) {
        noFirstPlayer = true;
        return std::nullopt;
    }
    // The commander's cell is first converted to its rectangle, so Row and Col in this record are
    // rectangle coordinates, not cells.
    return world.SituationOfCell(first->CurPos()) == WarPos(p->Row, p->Col);
}

BehaviourStatus AIActions::WAITING_FIRST_PLAYER_ENTER_SPECIAL_SITUATION_RECT(BehaviourRecord*, BehaviourRecord* params)
{
    bool noFirstPlayer = false;
    const std::optional<bool> inside =
        FirstPlayerInSituation(AIActionType::WAITING_FIRST_PLAYER_ENTER_SPECIAL_SITUATION_RECT, params, noFirstPlayer);
    // The flag is not consulted here: without an enemy commander nobody can enter, so that case
    // fails just like a bad record or rectangle.
    if (!inside) return BehaviourStatus::FAILED;
    return RunningUnless(*inside);
}

BehaviourStatus AIActions::WAITING_FIRST_PLAYER_EXIT_SPECIAL_SITUATION_RECT(BehaviourRecord*, BehaviourRecord* params)
{
    bool noFirstPlayer = false;
    const std::optional<bool> inside =
        FirstPlayerInSituation(AIActionType::WAITING_FIRST_PLAYER_EXIT_SPECIAL_SITUATION_RECT, params, noFirstPlayer);
    // Must stay ahead of the next test, because the result is none in this case too. A commander
    // who is gone counts as having left, whereas the ENTER wait fails.
    if (noFirstPlayer) return BehaviourStatus::SUCCESS;
    if (!inside) return BehaviourStatus::FAILED;
    return RunningUnless(!*inside);
}

// The area by index; none (logged) when it is not on the battlefield.
std::optional<World::Area> AIActions::AreaFor(AIActionType action, std::int32_t areaIndex) const
{
    std::optional<World::Area> area = world.AreaByIndex(areaIndex);
    if (!area) Fail(action, Format("area {0} is not on the battlefield", areaIndex));
    return area;
}

BehaviourStatus AIActions::CHECK_AREA_IS_OCCUPIED(BehaviourRecord*, BehaviourRecord* params)
{
    constexpr AIActionType action = AIActionType::CHECK_AREA_IS_OCCUPIED;
    auto* p = RecordFor<Params_Index>(action, params);
    // AreaFor is called for its check and its log, and the area it returns is dropped. The order
    // matters: p is dereferenced only once it is known not to be null.
    if (p == nullptr || !AreaFor(action, p->Index)) return BehaviourStatus::FAILED;
    // The camp asked about is the acting side itself (isPlayer); the record cannot choose the
    // other one.
    return SuccessIf(world.IsAreaOccupiedByCamp(p->Index, isPlayer));
}

BehaviourStatus AIActions::WAITING_UNTIL_AREA_IS_OCCUPIED(BehaviourRecord*, BehaviourRecord* params)
{
    constexpr AIActionType action = AIActionType::WAITING_UNTIL_AREA_IS_OCCUPIED;
    auto* p = RecordFor<Params_Index>(action, params);
    if (p == nullptr || !AreaFor(action, p->Index)) return BehaviourStatus::FAILED;
    return RunningUnless(world.IsAreaOccupiedByCamp(p->Index, isPlayer));
}

std::optional<bool> AIActions::AreaTroopsHold(AIActionType action, BehaviourRecord* params) const
{
    auto* p = RecordFor<Params_Occupied_Area_Troops_Count>(action, params);
    if (p == nullptr) return std::nullopt;
    const std::optional<World::Area> area = AreaFor(action, p->AreaIndex);
    if (!area) return std::nullopt;
    // Here the record's own IsPlayer picks whose troops are counted, not the member isPlayer, so a
    // script can ask about either side.
    const std::int32_t n = p->IsPlayer ? area->PlayerTroopsCount : area->OpponentTroopsCount;
    // With TroopsCount 50, exactly 50 troops pass when IsGreaterThan is set and do not pass when
    // it is clear; 49 gives the reverse.
    return p->IsGreaterThan ? n >= p->TroopsCount : n < p->TroopsCount;
}

BehaviourStatus AIActions::CHECK_AREA_TROOPS_COUNT_FOR_CAMP(BehaviourRecord*, BehaviourRecord* params)
{
    const std::optional<bool> holds = AreaTroopsHold(AIActionType::CHECK_AREA_TROOPS_COUNT_FOR_CAMP, params);
    if (!holds) return BehaviourStatus::FAILED;
    return SuccessIf(*holds);
}

BehaviourStatus AIActions::WAITING_UNTIL_AREA_TROOPS_COUNT_FOR_CAMP(BehaviourRecord*, BehaviourRecord* params)
{
    const std::optional<bool> holds = AreaTroopsHold(AIActionType::WAITING_UNTIL_AREA_TROOPS_COUNT_FOR_CAMP, params);
    if (!holds) return BehaviourStatus::FAILED;
    return RunningUnless(*holds);
}
