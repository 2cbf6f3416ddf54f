// AIActions: the own commander steered by its move target (the commanders manager walks it there),
// and where the enemy commander stands. The steering actions keep the target up to date on every
// tick and never finish by themselves; they run under a parallel node or a loop.
#include "base/MyRandom.h"
#include "opponent/AI/AIActions.h"
#include "opponent/AI/AIContextRecords.h"
#include "opponent/AI/AIParamsRecords.h"

// The common start of the commander's formation following: the record, the formation, the own
// commander; a status when the action is decided already.
std::optional<BehaviourStatus> AIActions::StartWarBaseFollow(AIActionType action, BehaviourRecord* context,
                                                             BehaviourRecord* params, WarBaseFollow& follow)
{
    follow.p = RecordFor<Params_WB_Follow_Target>(action, params);
    if (follow.p == nullptr) return BehaviourStatus::FAILED;
    std::optional<Target> formation;
    if (!FindTarget(action, context, follow.p->StrategyIndex, formation)) return BehaviourStatus::FAILED;
    follow.own = OwnWarBase();
    if (follow.own == nullptr || !formation) return BehaviourStatus::SUCCESS;
    follow.formation = *formation;
    return std::nullopt;
}

BehaviourStatus AIActions::RESET_WB_TARGET_POS(BehaviourRecord*, BehaviourRecord* params)
{
    auto* p = RecordFor<Params_Map_Pos>(AIActionType::RESET_WB_TARGET_POS, params);
    if (p == nullptr) return BehaviourStatus::FAILED;
    if (IWarBase* own = OwnWarBase()) own->SetupMoveTarget(WarPos(p->Row, p->Col));
    return BehaviourStatus::SUCCESS;
}

BehaviourStatus AIActions::WAITING_UNTIL_WB_STAND_ON_POS(BehaviourRecord*, BehaviourRecord* params)
{
    auto* p = RecordFor<Params_Map_Pos>(AIActionType::WAITING_UNTIL_WB_STAND_ON_POS, params);
    if (p == nullptr) return BehaviourStatus::FAILED;
    const IWarBase* own = OwnWarBase();
    return RunningUnless(own == nullptr || own->CurPos() == WarPos(p->Row, p->Col));
}

// Follows the enemy commander's target, once the own target has stood long enough.
BehaviourStatus AIActions::WB_SUPPRESS_FIRST_PLAYER(BehaviourRecord*, BehaviourRecord* params)
{
    auto* p = RecordFor<Params_WB_Follow_Target>(AIActionType::WB_SUPPRESS_FIRST_PLAYER, params);
    if (p == nullptr) return BehaviourStatus::FAILED;
    IWarBase* own = OwnWarBase();
    if (own == nullptr) return BehaviourStatus::SUCCESS;
    const std::shared_ptr<IWarBase> first = FirstPlayer();
    if (!first) return BehaviourStatus::SUCCESS;
    if (!own->IsLongTimeSinceLastResetTargetPos()) return BehaviourStatus::RUNNING;
    const WarPos target = AdjustFollowedTargetPos(first->TargetPos(), p->RowOffset, p->ColOffset);
    if (target != own->TargetPos()) own->SetupMoveTarget(target);
    return BehaviourStatus::RUNNING;
}

// Keeps one step behind the formation's current cell, every tick.
BehaviourStatus AIActions::WB_FOLLOW_STRATEGY_STEP_BY_STEP(BehaviourRecord* context, BehaviourRecord* params)
{
    WarBaseFollow f;
    if (const auto decided = StartWarBaseFollow(AIActionType::WB_FOLLOW_STRATEGY_STEP_BY_STEP, context, params, f))
        return *decided;
    const WarPos target = AdjustFollowedTargetPos(f.formation.status.cell, f.p->RowOffset, f.p->ColOffset);
    if (target != f.own->TargetPos()) f.own->SetupMoveTarget(target);
    return BehaviourStatus::RUNNING;
}

// Heads for where the formation marches, once the own target has stood long enough.
BehaviourStatus AIActions::WB_FOLLOW_STRATEGY(BehaviourRecord* context, BehaviourRecord* params)
{
    WarBaseFollow f;
    if (const auto decided = StartWarBaseFollow(AIActionType::WB_FOLLOW_STRATEGY, context, params, f)) return *decided;
    if (f.own->IsLongTimeSinceLastResetTargetPos()) {
        const WarPos target = AdjustFollowedTargetPos(f.formation.status.moveTarget, f.p->RowOffset, f.p->ColOffset);
        if (target != f.own->TargetPos()) f.own->SetupMoveTarget(target);
    }
    return BehaviourStatus::RUNNING;
}

// Goes to the formation's cell (plus the offsets) and is done once it stands there.
BehaviourStatus AIActions::WB_PURSUE_STRATEGY(BehaviourRecord* context, BehaviourRecord* params)
{
    WarBaseFollow f;
    if (const auto decided = StartWarBaseFollow(AIActionType::WB_PURSUE_STRATEGY, context, params, f)) return *decided;
    const WarPos target = AdjustFollowedTargetPos(f.formation.status.cell, f.p->RowOffset, f.p->ColOffset);
    if (f.own->CurPos() == target) return BehaviourStatus::SUCCESS;
    f.own->SetupMoveTarget(target);
    return BehaviourStatus::RUNNING;
}

// A random cell of the own area with most own troops, else of the situation rectangle that favours
// the own side most; drawn again only once the last target has stood long enough.
BehaviourStatus AIActions::WB_MOVE_TO_THE_MOST_SAFE_ZONE(BehaviourRecord*, BehaviourRecord*)
{
    IWarBase* own = OwnWarBase();
    if (own == nullptr) return BehaviourStatus::SUCCESS;
    if (!own->IsLongTimeSinceLastResetTargetPos()) return BehaviourStatus::RUNNING;
    World::Rect zone;
    if (const std::optional<World::Area> area = world.SafestArea(isPlayer)) {
        zone = {area->MinRow, area->MinCol, area->MaxRow, area->MaxCol};
    } else {
        const std::optional<World::Situation> best =
            isPlayer ? world.HighestScoreSituation() : world.LowestScoreSituation();
        if (!best) return BehaviourStatus::RUNNING;
        zone = world.SituationBoundary(best->SituationPos.Row, best->SituationPos.Col);
    }
    const int row = MyRandom::Range(zone.MinRow, zone.MaxRow);
    const int col = MyRandom::Range(zone.MinCol, zone.MaxCol);
    own->SetupMoveTarget(WarPos(row, col));
    return BehaviourStatus::RUNNING;
}

BehaviourStatus AIActions::CHECK_FIRST_PLAYER_POS_IN_RECT(BehaviourRecord*, BehaviourRecord* params)
{
    auto* p = RecordFor<Params_Map_Rect>(AIActionType::CHECK_FIRST_PLAYER_POS_IN_RECT, params);
    if (p == nullptr) return BehaviourStatus::FAILED;
    const std::shared_ptr<IWarBase> first = FirstPlayer();
    if (!first) return BehaviourStatus::SUCCESS;
    const WarPos cell = first->CurPos();
    return SuccessIf(cell.Row >= p->MinRow && cell.Row <= p->MaxRow && cell.Col >= p->MinCol && cell.Col <= p->MaxCol);
}
