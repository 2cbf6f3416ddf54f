/*
 * Runs one formation: it gathers troops into slots, then stands, moves and finally ends, as a
 * state machine over a shared transition table. The constructor fits the shape to the map and
 * starts the machine in massing; orders such as Move and Dismiss check the table and then raise
 * events. Each tick first drops troops that no longer belong to the formation, then runs the
 * current state. Held troops are plain pointers paired with the id they were taken under, and
 * releasing one undoes its attribute bonus, background and formation id. Destroy is final:
 * afterwards ticks and orders do nothing.
 */
#include "battle/WarSystem/Strategy/Strategy.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "base/Format.h"
#include "base/NumberCast.h"
#include "battle/WarScene/WarScene.h"
#include "battle/WarSystem/Interfaces/IPlayerItemManager.h"
#include "battle/WarSystem/Interfaces/IPlayerManager.h"
#include "battle/WarSystem/Interfaces/ITroopsManager.h"
#include "battle/WarSystem/ScoreManager.h"
#include "battle/WarSystem/Strategy/StrategyManager.h"
#include "battle/WarSystem/Troops/TroopData.h"
#include "engine/core/Log.h"

// The order of steps matters: the rectangle needs mapInfos, the clamping needs the rectangle, and
// moveTargetPos copies the clamped cell, so a new formation has itself as target. The machine
// comes last because its massing start already uses the rest of the object.
Strategy::Strategy(StrategyManager& manager, std::int32_t sid, std::int32_t playerId, bool isPlayer,
                   const StrategyData& data, int initRow, int initCol, StrategyOrientation initOrientation,
                   engine::Ref<engine::GameObject> strategyObj)
    : isPlayer(isPlayer),
      playerId(playerId),
      data(data),
      strategyId(sid),
      strategyOrientation(initOrientation),
      targetOrientation(initOrientation),
      movingOrientation(initOrientation),
      strategyManager(manager),
      services(manager.Services()),
      strategyObj(std::move(strategyObj))
{
    if (Context().players) {
        isControlled = Context().players->IsControlled(playerId);
        mMainColorId = Context().players->MainColorId(playerId);
        mSecondColorId = Context().players->SecondColorId(playerId);
    }
    mapInfos = data.GetMapInfos(initOrientation);
    InitCurTroopAttrAddDict();
    audioStereo = isPlayer ? 1.0f : -1.0f;
    ResetStrategyRect();
    curRow = initRow;
    curCol = initCol;
    AdjustStrategyPos();
    moveTargetPos = {curRow, curCol};

    // Held troops never outnumber the slots: the lists are sized once, so ticks do not grow them.
    const int slots = std::max(data.SlotCount(), 1);
    handledTroops.Allocate(slots);
    releaseIndexList.Allocate(slots);

    ResetStrategyObj();
    InitFSMMachine();
}

Strategy::~Strategy()
{
    Destroy();
}

const WarContext& Strategy::Context() const
{
    return strategyManager.Context();
}

void Strategy::InitCurTroopAttrAddDict()
{
    for (int i = 0; i < data.InfluenceTroopTypeList.size; ++i) curTroopAttrAddDict[data.InfluenceTroopTypeList[i]] = {};
}

// Halves round down, so an even size reaches further towards the lower numbers: 3 rows around row
// 5 cover 4 to 6, while 4 rows cover 3 to 6. Without map infos the rectangle is empty.
void Strategy::ResetStrategyRect()
{
    strategyRows = mapInfos != nullptr ? mapInfos->Rows : 0;
    strategyCols = mapInfos != nullptr ? mapInfos->Cols : 0;
    strategyHalfRows = strategyRows / 2;
    strategyHalfCols = strategyCols / 2;
}

// Shifts the centre so that the rectangle lies inside the map. With map rows 0 to 9 and 4 rows
// (half 2), centre 1 would begin at -1 and becomes 2; centre 9 would end at 10 and becomes 9 - 4 +
// 1 + 2 = 8, covering 6 to 9.
void Strategy::AdjustStrategyPos()
{
    if (Context().scene == nullptr) return;
    const WarScene& scene = *Context().scene;
    if (curRow - strategyHalfRows < scene.MinWarRow()) {
        curRow = scene.MinWarRow() + strategyHalfRows;
    } else if (curRow - strategyHalfRows + strategyRows - 1 > scene.MaxWarRow()) {
        curRow = scene.MaxWarRow() - strategyRows + 1 + strategyHalfRows;
    }
    if (curCol - strategyHalfCols < scene.MinWarCol()) {
        curCol = scene.MinWarCol() + strategyHalfCols;
    } else if (curCol - strategyHalfCols + strategyCols - 1 > scene.MaxWarCol()) {
        curCol = scene.MaxWarCol() - strategyCols + 1 + strategyHalfCols;
    }
}

const FSMTableOf<Strategy>& Strategy::MachineTable()
{
    // Built on the first call and shared by all formations, so it must hold nothing that belongs
    // to one of them.
    static const FSMTableOf<Strategy> table = [] {
        using S = FSMState;
        using E = FSMEvent;
        FSMTableOf<Strategy> t;
        // Massing has no STRATEGY_MOVE entry, so a formation cannot be sent off before it has
        // reached defence. Moving accepts STRATEGY_MOVE again, which lets a change of direction
        // restart the step.
        t.AddTransitions({
            {S::STRATEGY_MASSING, E::STRATEGY_DEFENCE, S::STRATEGY_DEFENCE},
            {S::STRATEGY_MASSING, E::STRATEGY_DISMISS, S::STRATEGY_END},
            {S::STRATEGY_DEFENCE, E::STRATEGY_MOVE, S::STRATEGY_MOVING},
            {S::STRATEGY_DEFENCE, E::STRATEGY_DISMISS, S::STRATEGY_END},
            {S::STRATEGY_MOVING, E::STRATEGY_DEFENCE, S::STRATEGY_DEFENCE},
            {S::STRATEGY_MOVING, E::STRATEGY_MOVE, S::STRATEGY_MOVING},
            {S::STRATEGY_MOVING, E::STRATEGY_DISMISS, S::STRATEGY_END},
        });
        // No transition starts from the end state, so its row is added by hand to carry its
        // functions; no event leads out of it.
        t.AddRow(S::STRATEGY_END);
        t.SetFunctions<&Strategy::OnMassing_Start, &Strategy::OnMassing_Update, &Strategy::OnMassing_End>(
            S::STRATEGY_MASSING);
        t.SetFunctions<&Strategy::OnDefence_Start, &Strategy::OnDefence_Update, &Strategy::OnDefence_End>(
            S::STRATEGY_DEFENCE);
        t.SetFunctions<&Strategy::OnMoving_Start, &Strategy::OnMoving_Update, &Strategy::OnMoving_End>(
            S::STRATEGY_MOVING);
        t.SetFunctions<&Strategy::OnEnd_Start, &Strategy::OnEnd_Update, &Strategy::OnEnd_End>(S::STRATEGY_END);
        t.SetTickFunction<&Strategy::OnMassing_Update_PerTick>(S::STRATEGY_MASSING);
        t.SetTickFunction<&Strategy::OnDefence_Update_PerTick>(S::STRATEGY_DEFENCE);
        t.SetTickFunction<&Strategy::OnMoving_Update_PerTick>(S::STRATEGY_MOVING);
        t.SetTickFunction<&Strategy::OnEnd_Update_PerTick>(S::STRATEGY_END);
        return t;
    }();
    return table;
}

void Strategy::InitFSMMachine()
{
    // The massing start runs inside this constructor call, while fsmMachine is still empty.
    fsmMachine = std::make_unique<FSMMachine_TM>(MachineTable(), *this, FSMState::STRATEGY_MASSING);
}

// --- properties ---

TroopType Strategy::MainTroopType() const
{
    return data.InfluenceTroopTypeList.size > 0 ? data.InfluenceTroopTypeList[0] : TroopType::DEFAULT;
}

int Strategy::CurMassingStandByTroopsCount() const
{
    return IsMassing() ? standByCount : 0;
}

// While massing only troops standing in their slots count, afterwards all held ones: 12 held with
// a finished count of 16 give 0.75. Without a positive finished count the result is 1, which also
// avoids dividing by zero.
float Strategy::NormalizedLive() const
{
    if (data.MassingFinishedCount <= 0) return 1.0f;
    const int count = IsMassing() ? standByCount : handledTroops.size;
    return std::clamp(static_cast<float>(count) / static_cast<float>(data.MassingFinishedCount), 0.0f, 1.0f);
}

FSMState Strategy::State() const
{
    // Must be tested first: Destroy empties fsmMachine, and an empty machine would otherwise read
    // as massing.
    if (destroyed) return FSMState::STRATEGY_END;
    // While the machine is being built its massing start runs: no machine yet counts as massing.
    return fsmMachine ? fsmMachine->State() : FSMState::STRATEGY_MASSING;
}

bool Strategy::IsMovingLongTime() const
{
    // True once more than two grid steps' time has passed: started at tick 100 with 4 ticks per
    // grid, it turns true at tick 109.
    return IsMoving() && startMoveTick + 2 * curTicksPerGrid < Context().CurTick();
}

TroopAttribute Strategy::CurTroopAttrAdd(TroopType troopType) const
{
    const auto it = curTroopAttrAddDict.find(troopType);
    return it == curTroopAttrAddDict.end() ? TroopAttribute{} : it->second;
}

std::optional<WarUtils::WarPos> Strategy::BookedPosOf(std::int32_t troopId) const
{
    const int index = IndexOfTroop(troopId);
    // A negative posIndex marks a held troop without a slot, so its bookPos means nothing.
    if (index < 0 || handledTroops[index].posIndex < 0) return std::nullopt;
    return handledTroops[index].bookPos;
}

bool Strategy::IsStandingInSlot(std::int32_t troopId) const
{
    const int index = IndexOfTroop(troopId);
    return index >= 0 && handledTroops[index].standing;
}

const Strategy::MassingTroopsInfos* Strategy::GetMassingTroopsInfos(TroopType troopType) const
{
    const auto it = massingTroopsInfosDict.find(troopType);
    return it == massingTroopsInfosDict.end() ? nullptr : &it->second;
}

// The index holds only until a troop is removed from the list, so look it up again after a
// release.
int Strategy::IndexOfTroop(std::int32_t troopId) const
{
    for (int i = 0; i < handledTroops.size; ++i) {
        if (handledTroops[i].troopId == troopId) return i;
    }
    return -1;
}

Strategy::TroopBgType Strategy::HeldBg() const
{
    if (isBeingControlledByPlayer) return TroopBgType::BEING_CONTROLLED_BY_PLAYER;
    return IsMassingOrUnbuilt() ? TroopBgType::HANDLED_BY_STRATEGY : TroopBgType::HANDLED_BY_STRATEGY_2;
}

// --- orders ---

StrategyOrientation Strategy::CalTargetOrientation(WarPos offset)
{
    // The longer axis decides and a tie goes to the columns: offset (3, -2) gives DOWN, (2, 2)
    // gives RIGHT. A zero offset would give LEFT, so Move handles its own cell before asking.
    if (std::abs(offset.Row) > std::abs(offset.Col))
        return offset.Row > 0 ? StrategyOrientation::DOWN : StrategyOrientation::UP;
    return offset.Col > 0 ? StrategyOrientation::RIGHT : StrategyOrientation::LEFT;
}

// Both axes step at once, so the way may be diagonal: from (5, 5) to (7, 2) the step is (1, -1).
WarUtils::WarPos Strategy::CalStepOffset(WarPos curPos, WarPos targetPos)
{
    return {NumberCast::Sign(targetPos.Row - curPos.Row), NumberCast::Sign(targetPos.Col - curPos.Col)};
}

void Strategy::Move(int targetRow, int targetCol)
{
    if (handledTroops.size == 0 || !fsmMachine || !fsmMachine->CheckEvent(FSMEvent::STRATEGY_MOVE)) return;
    // Stored before the branches below, because the same-direction case returns without an event
    // and the running move finds its new target here.
    moveTargetPos = {targetRow, targetCol};
    // Ordering a moving formation to its current cell is how it is told to stop.
    if (targetRow == curRow && targetCol == curCol) {
        fsmMachine->OnEvent(FSMEvent::STRATEGY_DEFENCE);
        return;
    }
    targetOrientation = CalTargetOrientation({targetRow - curRow, targetCol - curCol});
    if (IsMoving() && targetOrientation == movingOrientation) {
        // Same direction: keep the step in progress and head for the new target from the next decision.
        if (targetLineCtrl)
            targetLineCtrl->ResetTargetPos(CellWorldPos(targetRow, targetCol, WarUtils::TARGET_LINE_WORLD_POS_Z));
        return;
    }
    fsmMachine->OnEvent(FSMEvent::STRATEGY_MOVE);
}

// Asks without changing anything. The current cell is refused only for a standing formation; for a
// moving one it is a valid stop order.
bool Strategy::TryToMove(int targetRow, int targetCol) const
{
    if (!fsmMachine || destroyed || !fsmMachine->CheckEvent(FSMEvent::STRATEGY_MOVE)) return false;
    return !(IsStanding() && targetRow == curRow && targetCol == curCol);
}

bool Strategy::Dismiss()
{
    if (!TryToDismiss()) return false;
    // Leads to STRATEGY_END, whose start function releases the troops. The object itself stays
    // until Destroy.
    fsmMachine->OnEvent(FSMEvent::STRATEGY_DISMISS);
    return true;
}

bool Strategy::TryToDismiss() const
{
    return fsmMachine && !destroyed && fsmMachine->CheckEvent(FSMEvent::STRATEGY_DISMISS);
}

void Strategy::ReleaseTroop(ITroop& troop)
{
    const int index = IndexOfTroop(troop.Id());
    // Both the id and the object must match, so a different troop object carrying the same id
    // releases nothing.
    if (index >= 0 && handledTroops[index].troop == &troop) ReleaseHandleTroop(index);
}

void Strategy::StartBeControlledByPlayer()
{
    for (int i = 0; i < handledTroops.size; ++i)
        handledTroops[i].troop->ResetBg(TroopBgType::BEING_CONTROLLED_BY_PLAYER);
    isBeingControlledByPlayer = true;
}

void Strategy::EndBeControlledByPlayer()
{
    // Worked out here instead of through HeldBg(), which would still answer with the controlled
    // background while the flag is set.
    const TroopBgType bg = IsMassingOrUnbuilt() ? TroopBgType::HANDLED_BY_STRATEGY : TroopBgType::HANDLED_BY_STRATEGY_2;
    for (int i = 0; i < handledTroops.size; ++i) handledTroops[i].troop->ResetBg(bg);
    isBeingControlledByPlayer = false;
}

// --- queries ---

bool Strategy::DetectStrategyCanFinishMassingAccordingFreeTroopsCount() const
{
    return DetectMissingFreeTroopsType() == TroopType::DEFAULT;
}

// Returns the first type in list order that still has open slots but no free troop, or DEFAULT
// when nothing blocks massing. One free troop is enough to pass, even if more are demanded.
// Without a troops manager the free count is 0.
TroopType Strategy::DetectMissingFreeTroopsType() const
{
    if (!IsMassing()) return TroopType::DEFAULT;
    for (int i = 0; i < data.InfluenceTroopTypeList.size; ++i) {
        const TroopType type = data.InfluenceTroopTypeList[i];
        const MassingTroopsInfos* info = GetMassingTroopsInfos(type);
        if (info == nullptr || info->IsFull()) continue;
        const int free = Context().troops ? Context().troops->GetFreeTroopsCountByTroopType(type, isPlayer) : 0;
        if (free <= 0) return type;
    }
    return TroopType::DEFAULT;
}

// Adds up what the troops still lacking would cost and compares that with the side's points. The
// sum is 64-bit because count times score could leave the int range. A group size of 0 or less
// skips the loop, which also keeps the division below from dividing by zero.
bool Strategy::DetectStrategyCanFinishMassingAccordingCMDPoints(int troopsUnitsPerGroup) const
{
    if (!IsMassing()) return true;
    std::int64_t cost = 0;
    for (int i = 0; troopsUnitsPerGroup > 0 && i < data.InfluenceTroopTypeList.size; ++i) {
        const TroopType type = data.InfluenceTroopTypeList[i];
        const MassingTroopsInfos* info = GetMassingTroopsInfos(type);
        if (info == nullptr) continue;
        const int free = Context().troops ? Context().troops->GetFreeTroopsCountByTroopType(type, isPlayer) : 0;
        std::int64_t missing = static_cast<std::int64_t>(info->DemandTroopsCount()) - free;
        if (missing < 1) continue;
        // Rounds up to whole groups: demand 12 with 5 free lacks 7, and in groups of 5 that
        // becomes (7 + 4) / 5 * 5 = 10 troops to pay for.
        missing = (missing + troopsUnitsPerGroup - 1) / troopsUnitsPerGroup * troopsUnitsPerGroup;
        const TroopData* troopData = Context().troops ? Context().troops->GetTroopDataByType(type) : nullptr;
        cost += missing * (troopData != nullptr ? troopData->Score : 0);
    }
    const std::int64_t points = Context().score != nullptr ? Context().score->GetCommandPoint(isPlayer) : 0;
    return points >= cost;
}

int Strategy::GetDemandTroopsCountByTroopType(TroopType troopType) const
{
    if (!IsMassing()) return 0;
    const MassingTroopsInfos* info = GetMassingTroopsInfos(troopType);
    return info != nullptr ? info->DemandTroopsCount() : 0;
}

// --- life ---

void Strategy::Update_PerTick(std::int64_t tick)
{
    if (!fsmMachine || destroyed) return;
    // Comes before the state's tick function so that it does not work on troops that have died or
    // changed hands.
    DropStaleTroops();
    fsmMachine->Update_PerTick(tick);
}

void Strategy::Update_PreFrame()
{
    if (fsmMachine && !destroyed) fsmMachine->Update();
}

void Strategy::Destroy()
{
    if (destroyed) return;
    DestroyTargetLineObj();
    // The battle dismisses its formations before clearing them; a troop still held here is only
    // forgotten (the troops may already be gone).
    handledTroops.Release();
    // The troop list has been released by now, so this clears the flag without touching a troop
    // that may be gone.
    if (isBeingControlledByPlayer) EndBeControlledByPlayer();
    ClearAllMassingDatas();
    ReturnObj();
    // Set before the machine goes, so State() answers STRATEGY_END and not massing. It also makes
    // a second call, such as the destructor's, return at once.
    destroyed = true;
    fsmMachine.reset();
}

// Stores the cell as given, without the map clamping of AdjustStrategyPos.
void Strategy::SetCurPos(int row, int col)
{
    curRow = row;
    curCol = col;
}

// --- release and end ---

void Strategy::ReleaseHandleTroop(int index)
{
    if (index < 0 || index >= handledTroops.size) return;
    // A copy, because the list entry is no longer valid after the removal below while the troop
    // still has to be reset.
    const HandledTroop handled = handledTroops[index];
    FreeMassingSlot(handled);
    handledTroops.FastRemoveAt(index);

    ITroop& troop = *handled.troop;
    // Takes back the bonus recorded for the type the troop was held under. The amount must equal
    // what was added, so curTroopAttrAddDict may not change while troops hold the old bonus.
    troop.SubtractBaseAttrValues(CurTroopAttrAdd(handled.type));
    troop.ResetBg(TroopBgType::NORMAL);
    troop.StopMoveUntilTargetTick(Context().CurTick() + 1);
    troop.SetHandledByStrategyId(-1);
}

void Strategy::ReleaseAllTroops()
{
    // Runs backwards so that removing an entry does not disturb those still to be visited.
    for (int i = handledTroops.size - 1; i >= 0; --i) ReleaseHandleTroop(i);
    handledTroops.Clear();
}

void Strategy::OnEnd_Start()
{
    services.PlaySound(data.DismissSound, AUDIO_LEVEL, audioStereo);
    ReleaseAllTroops();
    if (isControlled && isBeingControlledByPlayer) {
        if (Context().playerItems) Context().playerItems->OnUnselectedCurrentPlayerItem();
        // The released troops already have their normal background, so clearing the flag is enough
        // and EndBeControlledByPlayer is not needed.
        isBeingControlledByPlayer = false;
    }
}

void Strategy::DropStaleTroops()
{
    for (int i = handledTroops.size - 1; i >= 0; --i) {
        const HandledTroop handled = handledTroops[i];
        // The pointer alone proves nothing, so the id and the troop's own formation id must both
        // still agree: an entry taken as troop 7 whose object now answers 12 is dropped. Unlike a
        // release, dropping leaves the troop object alone, since it may already serve someone
        // else.
        if (handled.troop->Id() == handled.troopId && handled.troop->HandledByStrategyId() == strategyId) continue;
        engine::Log::Warning(
            Format("Strategy {0}: troop {1} left without being released; dropped", strategyId, handled.troopId));
        FreeMassingSlot(handled);
        handledTroops.FastRemoveAt(i);
    }
}

// Keeps the slot bookings, standByCount and the per-type counts in step when a troop leaves during
// massing. After massing these are not used for leaving troops, so nothing is done.
void Strategy::FreeMassingSlot(const HandledTroop& handled)
{
    if (!IsMassingOrUnbuilt() || handled.posIndex < 0) return;
    // The slot is freed only if this troop still holds the booking; one taken over by another
    // troop stays.
    if (handled.posIndex < posBookingTroopIds.size && posBookingTroopIds[handled.posIndex] == handled.troopId)
        posBookingTroopIds[handled.posIndex] = -1;
    if (handled.standing) --standByCount;
    if (MassingTroopsInfos* info = MassingInfos(handled.type)) info->DecrTroopsCount();
}
