// AIActions: formations sent to clear a rectangle (given, around another formation, around the
// enemy commander, or a situation rectangle), and whether enemies crowd around a formation.
// A mop-up draws a start cell in the rectangle, searches a small window from there for the first
// cell with an enemy and marches there, else to the start cell; repeated while the formation stands,
// it sweeps the rectangle.
#include <algorithm>
#include <limits>

#include "base/MyRandom.h"
#include "opponent/AI/AIActions.h"
#include "opponent/AI/AIContextRecords.h"
#include "opponent/AI/AIParamsRecords.h"

namespace {

int ClampedSum(int a, int b)
{
    return static_cast<int>(std::clamp<std::int64_t>(static_cast<std::int64_t>(a) + b, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

}  // namespace

// The window reaches MOP_UP_SEARCH_LENGTH cells past the start in rows and in columns. The start
// cell, the target when the window is empty, is clamped into the war area (the draws stay the same).
void AIActions::StartStrategyMopUpRect(std::int32_t strategyId, int minRow, int minCol, int maxRow, int maxCol)
{
    const int startRow = MyRandom::Range(minRow, maxRow);
    const int startCol = MyRandom::Range(minCol, maxCol);
    const auto windowEnd = [](int start, int max) {
        return static_cast<std::int64_t>(max) - start <= MOP_UP_SEARCH_LENGTH ? max : start + MOP_UP_SEARCH_LENGTH;
    };
    const int endRow = windowEnd(startRow, maxRow);
    const int endCol = windowEnd(startCol, maxCol);
    for (std::int64_t row = startRow; row <= endRow; ++row) {
        for (std::int64_t col = startCol; col <= endCol; ++col) {
            const int r = static_cast<int>(row);
            const int c = static_cast<int>(col);
            if (world.CheckWarPosIsValid(r, c) && world.HasAnyEnemyInPos(isPlayer, r, c)) {
                world.MoveStrategy(strategyId, r, c);
                return;
            }
        }
    }
    const WarPos start = AdjustFollowedTargetPos(WarPos(startRow, startCol), 0, 0);
    world.MoveStrategy(strategyId, start.Row, start.Col);
}

void AIActions::StartStrategyMopUpSituationRect(std::int32_t strategyId, WarPos situation)
{
    const World::Rect rect = world.SituationBoundary(situation.Row, situation.Col);
    StartStrategyMopUpRect(strategyId, rect.MinRow, rect.MinCol, rect.MaxRow, rect.MaxCol);
}

BehaviourStatus AIActions::STRATEGY_MOP_UP_RECT(BehaviourRecord* context, BehaviourRecord* params)
{
    constexpr AIActionType action = AIActionType::STRATEGY_MOP_UP_RECT;
    auto* p = RecordFor<Params_Strategy_Mop_up_Rect>(action, params);
    if (p == nullptr) return BehaviourStatus::FAILED;
    std::optional<Target> formation;
    if (!FindTarget(action, context, p->Index, formation)) return BehaviourStatus::FAILED;
    if (!formation) return BehaviourStatus::SUCCESS;
    if (formation->status.isStanding) StartStrategyMopUpRect(formation->id, p->MinRow, p->MinCol, p->MaxRow, p->MaxCol);
    return BehaviourStatus::RUNNING;
}

// The rectangle where the enemy side leads most; while the own side leads everywhere, the enemy
// commander's rectangle instead.
BehaviourStatus AIActions::STRATEGY_MOP_UP_THE_MOST_DANGEROUS_SITUATION_RECT(BehaviourRecord* context,
                                                                             BehaviourRecord* params)
{
    constexpr AIActionType action = AIActionType::STRATEGY_MOP_UP_THE_MOST_DANGEROUS_SITUATION_RECT;
    std::optional<Target> formation;
    if (!FindIndexedTarget(action, context, params, formation)) return BehaviourStatus::FAILED;
    const std::optional<World::Situation> worst =
        isPlayer ? world.LowestScoreSituation() : world.HighestScoreSituation();
    if (!worst || (isPlayer ? worst->Score >= 0 : worst->Score <= 0)) {
        return STRATEGY_MOP_UP_THE_FIRST_PLAYER_SITUATION_RECT(context, params);
    }
    if (!formation) return BehaviourStatus::SUCCESS;
    if (formation->status.isStanding) StartStrategyMopUpSituationRect(formation->id, worst->SituationPos);
    return BehaviourStatus::RUNNING;
}

BehaviourStatus AIActions::STRATEGY_MOP_UP_THE_FIRST_PLAYER_SITUATION_RECT(BehaviourRecord* context,
                                                                           BehaviourRecord* params)
{
    std::optional<Target> formation;
    if (!FindIndexedTarget(AIActionType::STRATEGY_MOP_UP_THE_FIRST_PLAYER_SITUATION_RECT, context, params, formation)) {
        return BehaviourStatus::FAILED;
    }
    if (!formation) return BehaviourStatus::SUCCESS;
    if (!formation->status.isStanding) return BehaviourStatus::RUNNING;
    const std::shared_ptr<IWarBase> first = FirstPlayer();
    if (!first) return BehaviourStatus::SUCCESS;
    StartStrategyMopUpSituationRect(formation->id, world.SituationOfCell(first->CurPos()));
    return BehaviourStatus::RUNNING;
}

// A square of MOP_UP_FIRST_PLAYER_RECT_RADIUS around the middle of the enemy commander's march.
BehaviourStatus AIActions::STRATEGY_MOP_UP_THE_FIRST_PLAYER_RECT(BehaviourRecord* context, BehaviourRecord* params)
{
    std::optional<Target> formation;
    if (!FindIndexedTarget(AIActionType::STRATEGY_MOP_UP_THE_FIRST_PLAYER_RECT, context, params, formation)) {
        return BehaviourStatus::FAILED;
    }
    if (!formation) return BehaviourStatus::SUCCESS;
    if (!formation->status.isStanding) return BehaviourStatus::RUNNING;
    const std::shared_ptr<IWarBase> first = FirstPlayer();
    if (!first) return BehaviourStatus::SUCCESS;
    const WarPos centre(HalfWayDown(first->CurPos().Row, first->TargetPos().Row),
                        HalfWayDown(first->CurPos().Col, first->TargetPos().Col));
    constexpr int r = MOP_UP_FIRST_PLAYER_RECT_RADIUS;
    StartStrategyMopUpRect(formation->id, centre.Row - r, centre.Col - r, centre.Row + r, centre.Col + r);
    return BehaviourStatus::RUNNING;
}

// Around the other formation's cell, cut at the war area; ordered on every tick (a formation that
// cannot take the order ignores it).
BehaviourStatus AIActions::STRATEGY_MOP_UP_ANOTHER_STRATEGY_RECT(BehaviourRecord* context, BehaviourRecord* params)
{
    constexpr AIActionType action = AIActionType::STRATEGY_MOP_UP_ANOTHER_STRATEGY_RECT;
    auto* p = RecordFor<Params_Strategy_Mop_up_Another_Strategy_Rect>(action, params);
    if (p == nullptr) return BehaviourStatus::FAILED;
    const AIContext_StrategyIdsGroup* group = GroupFor(action, context);
    if (group == nullptr) return BehaviourStatus::FAILED;
    const std::optional<Target> mopping = StrategyInSlot(*group, p->StrategyIndex);
    const std::optional<Target> other = StrategyInSlot(*group, p->TargetStrategyIndex);
    if (!mopping || !other) return BehaviourStatus::SUCCESS;
    const World::Rect war = world.WarRect();
    const WarPos at = other->status.cell;
    StartStrategyMopUpRect(mopping->id, std::max(ClampedSum(at.Row, p->MinRow), war.MinRow),
                           std::max(ClampedSum(at.Col, p->MinCol), war.MinCol),
                           std::min(ClampedSum(at.Row, p->MaxRow), war.MaxRow),
                           std::min(ClampedSum(at.Col, p->MaxCol), war.MaxCol));
    return BehaviourStatus::RUNNING;
}

// Holds for no formation; else once the enemy units around it (the rectangle cut at the war area,
// read row by row) reach the count.
std::optional<bool> AIActions::DangerTestHolds(AIActionType action, BehaviourRecord* context,
                                               BehaviourRecord* params) const
{
    auto* p = RecordFor<Params_Strategy_Rect_Is_Dangerous>(action, params);
    if (p == nullptr) return std::nullopt;
    std::optional<Target> formation;
    if (!FindTarget(action, context, p->StrategyIndex, formation)) return std::nullopt;
    if (!formation) return true;
    const World::Rect war = world.WarRect();
    const WarPos at = formation->status.cell;
    const int minRow = std::max(ClampedSum(at.Row, p->MinRow), war.MinRow);
    const int maxRow = std::min(ClampedSum(at.Row, p->MaxRow), war.MaxRow);
    const int minCol = std::max(ClampedSum(at.Col, p->MinCol), war.MinCol);
    const int maxCol = std::min(ClampedSum(at.Col, p->MaxCol), war.MaxCol);
    std::int64_t sum = 0;
    for (int row = minRow; row <= maxRow; ++row) {
        for (int col = minCol; col <= maxCol; ++col) {
            sum += world.EnemyCountInPos(isPlayer, row, col);
            if (sum >= p->DangerousCount) return true;
        }
    }
    return false;
}

BehaviourStatus AIActions::CHECK_STRATEGY_RECT_IS_DANGEROUS(BehaviourRecord* context, BehaviourRecord* params)
{
    const std::optional<bool> holds = DangerTestHolds(AIActionType::CHECK_STRATEGY_RECT_IS_DANGEROUS, context, params);
    if (!holds) return BehaviourStatus::FAILED;
    return SuccessIf(*holds);
}

BehaviourStatus AIActions::WAITING_UNTIL_STRATEGY_RECT_IS_DANGEROUS(BehaviourRecord* context, BehaviourRecord* params)
{
    const std::optional<bool> holds =
        DangerTestHolds(AIActionType::WAITING_UNTIL_STRATEGY_RECT_IS_DANGEROUS, context, params);
    if (!holds) return BehaviourStatus::FAILED;
    return RunningUnless(*holds);
}
