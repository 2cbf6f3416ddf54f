// Troop movement: planning a step toward the commander's target, evacuating crowded cells, and
// changing cell at the half of the step.
#include "battle/WarScene/WarScene.h"
#include "battle/WarSystem/Interfaces/IStrategyManager.h"
#include "battle/WarSystem/Interfaces/IWarBase.h"
#include "battle/WarSystem/Troops/Troop.h"
#include "battle/WarSystem/Troops/TroopsManager.h"
#include "engine/core/object/Transform.h"

// Replaces the plan and keeps the manager's per-tick counts of expected cell changes in step with
// it. A scene tick of 0 stands for a plan without a cell change and is not counted.
void Troop::MoveTarget::Reset(WarUtils::WarPos targetPos, std::int64_t pfTick, std::int64_t sceneTick)
{
    if (troopsManager != nullptr) {
        if (TargetSceneTick != 0 && TargetSceneTick != sceneTick)
            troopsManager->DecrUpdatingPosTroopsAtTick(TargetSceneTick);
        if (sceneTick != 0) troopsManager->IncrUpdatingPosTroopsAtTick(sceneTick);
    }
    TargetPos = targetPos;
    TargetPFTick = pfTick;
    TargetSceneTick = sceneTick;
}

void Troop::AdjustPos(std::int64_t tick)
{
    // Acts on the one tick where the step reaches its half, and only while the target cell is
    // booked.
    if (tick != nextMoveTarget.TargetSceneTick || !HasBookingPos()) return;
    // The glide runs from curPos to the target, so it must start before UpdatePos makes the two
    // equal.
    Move(1);
    const WarUtils::WarPos target = nextMoveTarget.TargetPos;
    UpdatePos(target.Row, target.Col);
    // The booking is given up only after the troop stands in the cell, so the cell is held without
    // a gap.
    if (WarScene* scene = Scene()) scene->CancelBookPosForTroop(target.Row, target.Col, this);
    troopsManager.IncrCurUpdatedPosTroopsCountOnCurTick();
}

void Troop::PlanStep(WarUtils::WarPos c, std::int64_t tick, std::int64_t a)
{
    // With tick 100 and a = 10 the next planning falls on tick 110, while the cell itself changes
    // at the half of the step.
    nextMoveTarget.Reset(c, tick + a, tick + WarUtils::CalHalfTick(a));
    if (WarScene* scene = Scene()) scene->BookPosForTroop(c.Row, c.Col, this);
}

void Troop::UpdateMoveTarget(std::int64_t tick)
{
    // The test is for equality, so a plan whose tick has passed would not come up again. The paths
    // below that stay in this method therefore set a new TargetPFTick, even when the troop cannot
    // move.
    if (tick != nextMoveTarget.TargetPFTick) return;
    if (tick < nextHealthTick) {
        StopMove(nextHealthTick);
        return;
    }
    if (troopsManager.Context().Strategies().RequestJoinStrategy(*this)) return;
    WarScene* scene = Scene();
    const std::int64_t a = TicksPerGrid();
    if (scene == nullptr) {
        StopMove(tick + a);
        return;
    }

    const int n = scene->GetExpectedTroopCountInPosByCamp(curPos.Row, curPos.Col, isPlayer);
    // A crowded cell is relieved before the troop thinks of its target. The bookable neighbour
    // with the fewest troops wins and ties go to the earlier one: with n = 3 and neighbours
    // holding 2, 1 and 1, the second is chosen.
    if (n >= 2) {
        int best = n;
        bool found = false;
        WarUtils::WarPos chosen;
        for (const WarUtils::WarPos s : troopsManager.EvacuationCheckPointList()) {
            const WarUtils::WarPos c(curPos.Row + s.Row, curPos.Col + s.Col);
            if (!scene->CheckWarPosIsValid(c.Row, c.Col)) continue;
            const int m = scene->GetExpectedTroopCountInPosByCamp(c.Row, c.Col, isPlayer);
            if (m >= best) continue;
            if (!scene->CheckPosCanBeBooked(c.Row, c.Col, isPlayer, true, curPos.Row, curPos.Col, s.Row, s.Col))
                continue;
            chosen = c;
            best = m;
            found = true;
        }
        if (found) {
            PlanStep(chosen, tick, a);
            // An evacuation is no step toward the target, so the next walk may use the cell just
            // left.
            isLastPosSelfDetect = false;
        } else {
            StopMove(tick + a);
        }
        return;
    }

    // Without a commander there is no target to walk to: the troop holds its cell.
    if (!myWB) {
        StopMove(tick + a);
        return;
    }
    const std::int32_t key = TroopsManager::GetOrientationKey(curPos, myWB->TargetPos());
    // The list runs from the most direct step to the sidelong ones, and the first cell that can be
    // booked is taken.
    for (const WarUtils::WarPos s : troopsManager.GetMovementCheckPointList(key)) {
        const WarUtils::WarPos c(curPos.Row + s.Row, curPos.Col + s.Col);
        // Skipping the cell it came from keeps a troop from pacing between two cells.
        if (isLastPosSelfDetect && c == lastSelfDetectPos) continue;
        if (!scene->CheckWarPosIsValid(c.Row, c.Col)) continue;
        if (!scene->CheckPosCanBeBooked(c.Row, c.Col, isPlayer, false, curPos.Row, curPos.Col, s.Row, s.Col)) continue;
        PlanStep(c, tick, a);
        lastSelfDetectPos = curPos;
        isLastPosSelfDetect = true;
        return;
    }
    // The blocked troop now remembers its own cell, which no step leads to, so its next attempt
    // may also go back the way it came.
    lastSelfDetectPos = curPos;
    isLastPosSelfDetect = true;
    StopMove(tick + a);
}

void Troop::SetMoveTarget(WarUtils::WarPos target, std::int64_t usedTick, std::int64_t halfUsedTick)
{
    isLastPosSelfDetect = false;
    const std::int64_t t = CurTick();
    // The booking belongs to the old target and has to go before Reset replaces TargetPos.
    CancelBooking();
    // Staying in place needs no booking, but the time is still spent before the next planning.
    if (target == curPos) {
        StopMove(t + usedTick);
        return;
    }
    nextMoveTarget.Reset(target, t + usedTick, t + halfUsedTick);
    if (WarScene* scene = Scene()) scene->BookPosForTroop(target.Row, target.Col, this);
}

void Troop::SetMoveTarget(WarUtils::WarPos target)
{
    const std::int64_t u = TicksPerGrid();
    SetMoveTarget(target, u, WarUtils::CalHalfTick(u));
}

void Troop::StopMove(std::int64_t targetTick)
{
    // This does not release a booking; StopMoveUntilTargetTick cancels it first for a troop halted
    // in the middle of a step.
    nextMoveTarget.Reset(curPos, targetTick, 0);
}

void Troop::StopMoveUntilTargetTick(std::int64_t targetTick)
{
    isLastPosSelfDetect = false;
    CancelBooking();
    StopMove(targetTick);
}

bool Troop::CheckIsNeedToUpdateMovementTarget(std::int64_t tick) const
{
    return tick == nextMoveTarget.TargetPFTick;
}

void Troop::UpdatePos(int row, int col)
{
    const WarUtils::WarPos from = curPos;
    curPos = WarUtils::WarPos(row, col);
    WarScene* scene = Scene();
    // A dying troop still gets its new curPos, but the scene's cells are left untouched.
    if (scene == nullptr || isDying) return;
    if (deployed) {
        scene->MoveTroopToScenePos(this, from.Row, from.Col, row, col);
    } else {
        scene->AddTroopToScenePos(this, row, col);
    }
}

void Troop::InitObjPos(int row, int col)
{
    const engine::Vector3 pos = CellWorldPos(WarUtils::WarPos(row, col));
    glide.ResetPos(pos);
    PlaceBody(pos);
}

void Troop::Move(std::int64_t useTick)
{
    glide.Slide(useTick, CellWorldPos(curPos), CellWorldPos(nextMoveTarget.TargetPos));
    // When Slide leaves no glide running, nothing would carry the body there later, so it is put
    // at the end point now.
    if (!glide.IsMoving()) PlaceBody(glide.TargetPos());
}
