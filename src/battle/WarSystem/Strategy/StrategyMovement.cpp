// Strategy: standing (with its standing movement) and moving in formation.

#include "battle/WarSystem/Strategy/Strategy.h"

#include <algorithm>
#include <cstdlib>

#include "base/NumberCast.h"
#include "battle/WarScene/WarScene.h"
#include "battle/WarSystem/Strategy/StrategyPosId.h"

namespace {

using NumberCast::Sign;

}  // namespace

// --- standing ---

void Strategy::OnDefence_Start()
{
    moveOffset = {0, 0};
    const std::int64_t now = Context().CurTick();
    // A formation with a standing movement starts its first round on this very tick; the others
    // are simply told to hold.
    if (data.HasDefenceTacticalOperation) {
        StartDefenceTacticalOperation(now);
        return;
    }
    if (handledTroops.size == 0) return;
    // Troops of a formation take no decisions of their own: they now stay until ordered.
    const std::int64_t wait = handledTroops[0].troop->TicksPerGrid();
    for (int i = 0; i < handledTroops.size; ++i) handledTroops[i].troop->StopMoveUntilTargetTick(now + wait);
}

void Strategy::StartDefenceTacticalOperation(std::int64_t tick)
{
    TryToProcessDefenceTacticalOperation(tick);
}

// Runs on two clocks set by TryToProcessDefenceTacticalOperation: one brings positions up to date
// in mid-step, the other begins the next round. Both are compared for equality, so this must be
// called for every tick; a skipped one would lose its update.
void Strategy::OnDefence_Update_PerTick(std::int64_t tick)
{
    if (CheckTooFewTroops()) {
        fsmMachine->OnEvent(FSMEvent::STRATEGY_DISMISS);
        return;
    }
    if (!data.HasDefenceTacticalOperation) return;
    if (tick == nextUpdatePosTick) UpdateTroopsPos(tick);
    if (tick == nextUpdateMovementTick) {
        TryToProcessDefenceTacticalOperation(tick);
        // Checked a second time, because the round just processed may have released troops.
        if (CheckTooFewTroops()) fsmMachine->OnEvent(FSMEvent::STRATEGY_DISMISS);
    }
}

void Strategy::TryToProcessDefenceTacticalOperation(std::int64_t tick)
{
    // The pace must be worked out first, since the movement orders and both clocks use it.
    CalCurTicksPerGrid();
    UpdateTroopsMovementTarget_Defence(tick);
    nextUpdatePosTick = tick + halfUsedTicks;
    // With a pace of 12 and a round at tick 100, positions are updated at 107 and the next round
    // begins at 112 plus the interval.
    nextUpdateMovementTick = tick + curTicksPerGrid + data.DefenceTacticalOperationInterval;
}

// Each slot may carry a step (MTRow, MTCol) for whoever stands on it. The slot is found from the
// troop's present cell relative to the centre, not from posIndex, which is cleared when massing
// ends. A troop at (12, 9) around centre (10, 10) looks up offset (2, -1).
void Strategy::UpdateTroopsMovementTarget_Defence(std::int64_t tick)
{
    const WarScene* scene = Context().scene;
    // Goes backwards because ReleaseHandleTroop may be called on the current entry; the entries
    // still to be visited keep their indices.
    for (int i = handledTroops.size - 1; i >= 0; --i) {
        ITroop& troop = *handledTroops[i].troop;
        const WarPos pos = troop.CurPos();
        const std::int32_t dRow = pos.Row - curRow;
        const std::int32_t dCol = pos.Col - curCol;
        const StrategyData::ImportantStrategyPos* slot = mapInfos != nullptr && StrategyPosId::CanEncode(dRow, dCol)
                                                             ? mapInfos->GetPos(StrategyPosId::Encode(dRow, dCol))
                                                             : nullptr;
        if (slot == nullptr) {
            // Off the slots (pushed there while massing): it stands still for one step of its own.
            troop.StopMoveUntilTargetTick(tick + troop.TicksPerGrid());
            continue;
        }
        // A slot without a step holds its troop for the length of the round's step.
        if (slot->MTRow == 0 && slot->MTCol == 0) {
            troop.StopMoveUntilTargetTick(tick + curTicksPerGrid);
            continue;
        }
        const WarPos target{pos.Row + slot->MTRow, pos.Col + slot->MTCol};
        if (scene != nullptr && scene->CheckWarPosIsValid(target.Row, target.Col) &&
            scene->CheckPosCanBeBooked(target.Row, target.Col, isPlayer, true, pos.Row, pos.Col, slot->MTRow,
                                       slot->MTCol)) {
            troop.SetMoveTarget(target, curTicksPerGrid, halfUsedTicks);
        } else {
            // A troop that cannot make its step leaves the formation instead of waiting.
            ReleaseHandleTroop(i);
        }
    }
}

void Strategy::UpdateTroopsPos(std::int64_t tick)
{
    for (int i = 0; i < handledTroops.size; ++i) handledTroops[i].troop->AdjustPos(tick);
}

// The formation moves at the average pace of its troops, rounded down: 10, 12 and 15 give 37 / 3 =
// 12, and half of it plus one is 7. Without troops the pace is 0 and the half step 1, so the
// position clock still lies ahead of the current tick.
void Strategy::CalCurTicksPerGrid()
{
    std::int64_t sum = 0;
    for (int i = 0; i < handledTroops.size; ++i) sum += handledTroops[i].troop->TicksPerGrid();
    curTicksPerGrid = handledTroops.size > 0 ? sum / handledTroops.size : 0;
    halfUsedTicks = curTicksPerGrid / 2 + 1;
}

// --- moving ---

void Strategy::OnMoving_Start()
{
    movingOrientation = targetOrientation;
    const std::int64_t now = Context().CurTick();
    startMoveTick = now;
    StartMove(now);
    services.PlaySound(data.MovingSound, AUDIO_LEVEL, audioStereo);
    // StartMove may find the target already reached and raise the defence event, so the state is
    // asked again before the line is drawn.
    if (isControlled && IsMoving()) ShowTargetLineObj();
}

void Strategy::StartMove(std::int64_t tick)
{
    TryToProcessMove(tick);
}

void Strategy::ShowTargetLineObj()
{
    // Any earlier line is ended first, so that at most one exists for this formation.
    DestroyTargetLineObj();
    targetLineCtrl = std::make_unique<TargetLineController>(
        CellWorldPos(moveTargetPos.Row, moveTargetPos.Col, WarUtils::TARGET_LINE_WORLD_POS_Z), strategyTrans.Get(),
        TARGET_LINE_COLOR_ID, Context().objs);
}

// Only the visible side advances here, by scaled frame time; cells and orders change in
// OnMoving_Update_PerTick.
void Strategy::OnMoving_Update()
{
    if (moveCtrl) moveCtrl->UpdateMovement(Context().ScaledDeltaTime());
    UpdateTargetLineObj();
}

void Strategy::UpdateTargetLineObj()
{
    if (targetLineCtrl) targetLineCtrl->Update();
}

void Strategy::OnMoving_Update_PerTick(std::int64_t tick)
{
    if (CheckTooFewTroops()) {
        fsmMachine->OnEvent(FSMEvent::STRATEGY_DISMISS);
        return;
    }
    if (tick == nextUpdatePosTick) {
        // Must come before the centre is shifted, as MoveObj takes curRow and curCol as the
        // starting cell.
        MoveObj();
        curRow += moveOffset.Row;
        curCol += moveOffset.Col;
        UpdateTroopsPos(tick);
    }
    // Handled after the position update, so if both fall on one tick the next offset is worked out
    // from the new centre.
    if (tick == nextUpdateMovementTick) {
        TryToProcessMove(tick);
        if (CheckTooFewTroops() && TryToDismiss()) fsmMachine->OnEvent(FSMEvent::STRATEGY_DISMISS);
    }
}

void Strategy::MoveObj()
{
    if (!moveCtrl) return;
    moveCtrl->Move(1, {curRow, curCol}, {curRow + moveOffset.Row, curCol + moveOffset.Col},
                   WarUtils::STRATEGY_WORLD_POS_Z);
}

// Chooses and orders the next step of the whole formation. A zero offset means the centre is on
// the target cell, and the formation goes over to standing.
void Strategy::TryToProcessMove(std::int64_t tick)
{
    UpdateMoveOffset();
    if (moveOffset.Row == 0 && moveOffset.Col == 0) {
        fsmMachine->OnEvent(FSMEvent::STRATEGY_DEFENCE);
        return;
    }
    CalCurTicksPerGrid();
    if (UpdateTroopsMovementTarget_Move(tick)) {
        nextUpdateMovementTick = tick + curTicksPerGrid;
        nextUpdatePosTick = tick + halfUsedTicks;
        return;
    }
    // Blocked: wait one step and decide again (a formation blocked for good keeps deciding).
    nextUpdateMovementTick = tick + curTicksPerGrid;
    nextUpdatePosTick = tick;
    // With no offset, a position update or an OnMoving_End that still falls on this tick leaves
    // the centre where it is.
    moveOffset = {0, 0};
}

// Moves along the longer axis until both distances are equal, then diagonally. A target 5 rows
// down and 2 columns left takes three steps of (1, 0), then two of (1, -1).
void Strategy::UpdateMoveOffset()
{
    const std::int32_t dRow = moveTargetPos.Row - curRow;
    const std::int32_t dCol = moveTargetPos.Col - curCol;
    if (std::abs(dRow) > std::abs(dCol)) {
        moveOffset = {Sign(dRow), 0};
    } else if (std::abs(dRow) < std::abs(dCol)) {
        moveOffset = {0, Sign(dCol)};
    } else {
        moveOffset = {Sign(dRow), Sign(dCol)};
    }
}

bool Strategy::UpdateTroopsMovementTarget_Move(std::int64_t tick)
{
    const WarScene* scene = Context().scene;
    // Half the longer side, rounded down: a formation of 3 by 5 tolerates 2 blocked troops, and
    // the third stops everyone.
    const int limit = std::max(strategyRows, strategyCols) / 2;
    int blocked = 0;
    releaseIndexList.Clear();
    for (int i = handledTroops.size - 1; i >= 0; --i) {
        ITroop& troop = *handledTroops[i].troop;
        const WarPos pos = troop.CurPos();
        const WarPos target{pos.Row + moveOffset.Row, pos.Col + moveOffset.Col};
        if (scene == nullptr || !scene->CheckWarPosIsValid(target.Row, target.Col)) {
            // A troop whose next cell lies outside the scene is set down for release without
            // counting as blocked.
            releaseIndexList.Add(i);
            continue;
        }
        if (scene->CheckPosEnvBanned(target.Row, target.Col, isPlayer, pos.Row, pos.Col, moveOffset.Row,
                                     moveOffset.Col)) {
            troop.SetMoveTarget(target, curTicksPerGrid, halfUsedTicks);
            continue;
        }
        ++blocked;
        if (blocked > limit) {
            // The stop goes to the whole formation, including troops given a target earlier in
            // this loop, so that it does not tear apart.
            for (int k = 0; k < handledTroops.size; ++k)
                handledTroops[k].troop->StopMoveUntilTargetTick(tick + curTicksPerGrid);
            // The step is called off, so the troops noted for release stay in the formation.
            releaseIndexList.Clear();
            return false;
        }
        releaseIndexList.Add(i);
    }
    // Descending positions, so each release leaves the later ones in place.
    for (int k = 0; k < releaseIndexList.size; ++k) ReleaseHandleTroop(releaseIndexList[k]);
    releaseIndexList.Clear();
    for (int i = 0; i < handledTroops.size; ++i) {
        ITroop& troop = *handledTroops[i].troop;
        const WarPos pos = troop.CurPos();
        troop.SetMoveTarget({pos.Row + moveOffset.Row, pos.Col + moveOffset.Col}, curTicksPerGrid, halfUsedTicks);
    }
    return true;
}

void Strategy::OnMoving_End()
{
    const std::int64_t now = Context().CurTick();
    // Leaving on the tick of a position update may mean that it never ran: OnMoving_Update_PerTick
    // returns before it when too few troops remain. The centre and the troops are brought forward
    // here instead.
    if (now == nextUpdatePosTick) {
        curRow += moveOffset.Row;
        curCol += moveOffset.Col;
        UpdateTroopsPos(now);
    }
    DestroyTargetLineObj();
}

void Strategy::DestroyTargetLineObj()
{
    if (!targetLineCtrl) return;
    targetLineCtrl->End();
    targetLineCtrl.reset();
}
