// Strategy: gathering troops into the slots, taking in and replacing troops, and the completion bonus.

#include "battle/WarSystem/Strategy/Strategy.h"

#include "base/Debuger.h"
#include "base/NumberCast.h"
#include "battle/WarScene/WarScene.h"
#include "battle/WarSystem/Interfaces/ITroopsManager.h"
#include "battle/WarSystem/Strategy/StrategyManager.h"
#include "battle/WarSystem/Strategy/StrategyPosId.h"

namespace {

using NumberCast::Sign;

}  // namespace

void Strategy::OnMassing_Start()
{
    // The tables must be rebuilt before the scan, because AddHandledTroop writes into
    // posBookingTroopIds and counts through massingTroopsInfosDict.
    InitMassingTroopInfos();
    GetAllTroopsInStrategyPos();
    if (Context().IsSelectingCohorts()) SwithToNormalBg();
}

// Each influencing type gets a record holding the number of slots that list it, or 0 if it has
// none. posBookingTroopIds runs parallel to StrategyPosList, and -1 in it marks a slot nobody has
// booked.
void Strategy::InitMassingTroopInfos()
{
    massingTroopsInfosDict.clear();
    for (int i = 0; i < data.InfluenceTroopTypeList.size; ++i) {
        const TroopType type = data.InfluenceTroopTypeList[i];
        const auto positions = data.TroopTypeRefsPosIndexDict.find(type);
        const int expected = positions == data.TroopTypeRefsPosIndexDict.end() ? 0 : positions->second.size;
        massingTroopsInfosDict.insert_or_assign(type, MassingTroopsInfos(expected));
    }
    posBookingTroopIds.Clear();
    const int slots = mapInfos != nullptr ? mapInfos->StrategyPosList.size : 0;
    // At least one element is allocated even when there are no slots or no map infos.
    posBookingTroopIds.Allocate(std::max(slots, 1));
    for (int i = 0; i < slots; ++i) posBookingTroopIds.Add(-1);
    standByCount = 0;
}

// Takes in troops that already stand on a slot accepting their type. Bad slot indices, cells
// outside the scene and dying troops are passed over, so the slot stays open for RequestJoin.
void Strategy::GetAllTroopsInStrategyPos()
{
    if (mapInfos == nullptr || Context().scene == nullptr) return;
    const WarScene& scene = *Context().scene;
    const std::int64_t now = Context().CurTick();
    for (int t = 0; t < data.InfluenceTroopTypeList.size; ++t) {
        const TroopType type = data.InfluenceTroopTypeList[t];
        const auto positions = data.TroopTypeRefsPosIndexDict.find(type);
        if (positions == data.TroopTypeRefsPosIndexDict.end()) continue;
        const MFList<std::int32_t>& posList = positions->second;
        for (int k = 0; k < posList.size; ++k) {
            const int posIndex = posList[k];
            if (posIndex < 0 || posIndex >= mapInfos->StrategyPosList.size) continue;
            const WarPos cell =
                StrategyPosId::GetWarPosByStrategyPosId(mapInfos->StrategyPosList[posIndex], curRow, curCol);
            if (!scene.CheckScenePosIsValid(cell.Row, cell.Col)) continue;
            ITroop* troop = scene.GetFreeTroopInPosByType(cell.Row, cell.Col, isPlayer, type);
            if (troop == nullptr || troop->IsDying()) continue;
            AddHandledTroop(posIndex, cell, *troop);
            troop->StopMoveUntilTargetTick(now + 1);
            // AddHandledTroop appends, so the last entry is the troop just taken in. It is already
            // on its cell and counts as standing at once, without a walk.
            MarkStanding(handledTroops[handledTroops.size - 1]);
        }
    }
}

// Records the troop, marks it as held by this formation and books its slot. Outside massing there
// are no bookings: posIndex becomes -1 and the per-type count stays untouched. Callers give the
// troop its first order themselves.
void Strategy::AddHandledTroop(std::int32_t posIndex, WarPos pos, ITroop& troop)
{
    const bool massing = IsMassingOrUnbuilt();
    if (massing && posIndex >= 0 && posIndex < posBookingTroopIds.size) posBookingTroopIds[posIndex] = troop.Id();
    HandledTroop handled;
    handled.troop = &troop;
    handled.troopId = troop.Id();
    handled.type = troop.MTroopType();
    handled.posIndex = massing ? posIndex : -1;
    handled.bookPos = pos;
    handledTroops.Add(handled);
    troop.SetHandledByStrategyId(strategyId);
    troop.ResetBg(HeldBg());
    if (massing) {
        if (MassingTroopsInfos* info = MassingInfos(handled.type)) info->IncrTroopsCount();
    }
}

void Strategy::MarkStanding(HandledTroop& handled)
{
    // The flag keeps a troop from being counted twice, which would end the massing too early.
    if (handled.standing) return;
    handled.standing = true;
    ++standByCount;
}

// Returns null for a type without a record. The pointer leads into the map, so it must not be kept
// past the clearing in InitMassingTroopInfos or ClearAllMassingDatas.
Strategy::MassingTroopsInfos* Strategy::MassingInfos(TroopType troopType)
{
    const auto it = massingTroopsInfosDict.find(troopType);
    return it == massingTroopsInfosDict.end() ? nullptr : &it->second;
}

void Strategy::OnMassing_Update_PerTick(std::int64_t tick)
{
    // Only troops standing in their slots count, not those still walking. With a
    // MassingFinishedCount of 5 and 4 standing, the fifth may arrive in AdjustMassingTroopPos
    // below, but completion is then noticed on the next tick.
    if (standByCount < data.MassingFinishedCount) {
        // The flag limits the registration and the sound to the first waiting tick, and tells
        // OnMassing_End whether there is a registration to undo.
        if (!isMassingMoreTroops) {
            isMassingMoreTroops = true;
            strategyManager.RegisterWaitingStrategy(*this);
            services.PlaySound(data.MassingSound, AUDIO_LEVEL, audioStereo);
        }
        AdjustMassingTroopPos(tick);
        return;
    }
    AddNormalAttrToAllTroops();
    ResetAllTroopsNextAttackTick(tick);
    services.PlaySound(data.MassSuccessSound, AUDIO_LEVEL, audioStereo);
    SwithToNormalBg();
    // Fired last, after the bonus and the attack ticks have been handed out to the troops gathered
    // here.
    fsmMachine->OnEvent(FSMEvent::STRATEGY_DEFENCE);
}

// Runs once a tick while massing: moves each troop one step nearer to its booked cell, marks
// arrivals as standing, and measures afresh which troop of each type is farthest from its slot.
// RequestJoin uses that record to choose whom to replace.
void Strategy::AdjustMassingTroopPos(std::int64_t now)
{
    if (handledTroops.size == 0) return;
    for (auto& entry : massingTroopsInfosDict) entry.second.Reset();
    // The first troop's pace serves as the waiting time for the whole formation, hence the check
    // for an empty list above.
    const std::int64_t wait = handledTroops[0].troop->TicksPerGrid();
    const TroopBgType standBg =
        isBeingControlledByPlayer ? TroopBgType::BEING_CONTROLLED_BY_PLAYER : TroopBgType::HANDLED_BY_STRATEGY_2;
    const WarScene* scene = Context().scene;

    for (int i = 0; i < handledTroops.size; ++i) {
        HandledTroop& handled = handledTroops[i];
        ITroop& troop = *handled.troop;
        // The position is brought up to date before CurPos is read below, as the arrival test and
        // the distance depend on it.
        troop.AdjustPos(now);
        const bool due = troop.CheckIsNeedToUpdateMovementTarget(now);
        if (handled.standing) {
            // A standing troop has its stop renewed whenever it runs out, so it does not wander
            // off the slot.
            if (due) troop.StopMoveUntilTargetTick(now + wait);
            continue;
        }
        const WarPos pos = troop.CurPos();
        if (pos == handled.bookPos) {
            // Being on the cell is not enough: the troop counts as standing only once its current
            // movement order has run out.
            if (due) {
                troop.StopMoveUntilTargetTick(now + wait);
                MarkStanding(handled);
                troop.ResetBg(standBg);
            }
            continue;
        }
        // Troops already on their cells never get this far, so this pass records only those still
        // on the way as replaceable.
        const int distance = WarScene::CalSceneDistance(handled.bookPos.Row, handled.bookPos.Col, pos.Row, pos.Col);
        if (MassingTroopsInfos* info = MassingInfos(handled.type);
            info != nullptr && distance > info->FarestTroopDistance) {
            info->FarestTroopDistance = distance;
            info->FarestTroopId = handled.troopId;
        }
        if (!due) continue;

        // Packs the direction to the slot into one number, tens for the row and units for the
        // column. A troop at (5, 4) with its slot at (3, 8) gives 10 * -1 + 1 = -9.
        const std::int32_t key = 10 * Sign(handled.bookPos.Row - pos.Row) + Sign(handled.bookPos.Col - pos.Col);
        bool sent = false;
        if (scene != nullptr && Context().troops) {
            const MFList<WarPos>& steps = Context().troops->GetMovementCheckPointList(key);
            // The steps are tried in list order and the first valid, bookable cell wins, so the
            // order of the list is the order of preference.
            for (int s = 0; s < steps.size; ++s) {
                const WarPos step = steps[s];
                const WarPos cell{pos.Row + step.Row, pos.Col + step.Col};
                if (!scene->CheckWarPosIsValid(cell.Row, cell.Col)) continue;
                if (!scene->CheckPosCanBeBooked(cell.Row, cell.Col, isPlayer, true, pos.Row, pos.Col, step.Row,
                                                step.Col))
                    continue;
                const std::int64_t used = troop.TicksPerGrid();
                troop.SetMoveTarget(cell, used, WarUtils::CalHalfTick(used));
                sent = true;
                break;
            }
        }
        // With no way forward the troop waits, keeps its slot and tries again when it is next due.
        if (!sent) troop.StopMoveUntilTargetTick(now + wait);
    }
}

// Offers a free troop to the formation: it first looks for an open slot of its type, then tries to
// displace the farthest troop of that type. Returns true only if the troop was taken in.
bool Strategy::RequestJoin(ITroop& troop)
{
    if (!IsMassing() || mapInfos == nullptr) return false;
    // A strategy id of -1 means that no formation holds the troop, so one already held elsewhere
    // is refused.
    if (troop.IsPlayer() != isPlayer || troop.IsDying() || troop.HandledByStrategyId() != -1) return false;
    const TroopType type = troop.MTroopType();
    MassingTroopsInfos* info = MassingInfos(type);
    const auto positions = data.TroopTypeRefsPosIndexDict.find(type);
    if (info == nullptr || positions == data.TroopTypeRefsPosIndexDict.end()) return false;
    const std::int64_t now = Context().CurTick();
    const WarPos troopPos = troop.CurPos();

    if (handledTroops.size < data.MassingFinishedCount) {
        const MFList<std::int32_t>& posList = positions->second;
        // SearchingIndex lives in the record, so a later call resumes where this one stopped. On
        // success it still points at the slot just taken, which the booking test then skips.
        for (; info->SearchingIndex < posList.size; ++info->SearchingIndex) {
            const int posIndex = posList[info->SearchingIndex];
            if (posIndex < 0 || posIndex >= posBookingTroopIds.size || posBookingTroopIds[posIndex] != -1) continue;
            const WarPos cell =
                StrategyPosId::GetWarPosByStrategyPosId(mapInfos->StrategyPosList[posIndex], curRow, curCol);
            AddHandledTroop(posIndex, cell, troop);
            troop.StopMoveUntilTargetTick(now + 1);
            const int distance = WarScene::CalSceneDistance(cell.Row, cell.Col, troopPos.Row, troopPos.Col);
            // Joins can come between two passes of AdjustMassingTroopPos, so the farthest record
            // is kept up here as well.
            if (distance > info->FarestTroopDistance) {
                info->FarestTroopDistance = distance;
                info->FarestTroopId = troop.Id();
            }
            return true;
        }
    }

    // No free slot (or enough troops): a nearer troop replaces the farthest one of its type.
    if (info->FarestTroopDistance == -1) return false;
    const int farIndex = IndexOfTroop(info->FarestTroopId);
    if (farIndex < 0 || handledTroops[farIndex].type != type || handledTroops[farIndex].posIndex < 0) {
        // The recorded troop has left since: nothing to replace until the next record.
        info->FarestTroopDistance = -1;
        info->FarestTroopId = -1;
        return false;
    }
    // Copied by value, because the slot and cell are still needed after the entry has been
    // released.
    const HandledTroop far = handledTroops[farIndex];
    const int distance = WarScene::CalSceneDistance(far.bookPos.Row, far.bookPos.Col, troopPos.Row, troopPos.Col);
    // Ties go to the troop already held: against a recorded distance of 4, a newcomer at 4 is
    // refused and one at 3 takes over the slot.
    if (distance >= info->FarestTroopDistance) return false;
    ReleaseHandleTroop(farIndex);
    AddHandledTroop(far.posIndex, far.bookPos, troop);
    troop.StopMoveUntilTargetTick(now + 1);
    info->FarestTroopDistance = distance;
    info->FarestTroopId = troop.Id();
    return true;
}

// The first loop adds the bonus once per type to the running totals, whether or not such a troop
// is present. The second hands it to each troop held now.
void Strategy::AddNormalAttrToAllTroops()
{
    for (int i = 0; i < data.InfluenceTroopTypeList.size; ++i) {
        const TroopType type = data.InfluenceTroopTypeList[i];
        if (const StrategyData::AttrAddInfos* add = data.GetAttrAddInfos(type))
            curTroopAttrAddDict[type] = curTroopAttrAddDict[type] + add->NormalTroopAttrAdd;
    }
    for (int i = 0; i < handledTroops.size; ++i) {
        const auto add = data.TroopTypeRefsAttrAddInfosDict.find(handledTroops[i].type);
        if (add != data.TroopTypeRefsAttrAddInfosDict.end())
            handledTroops[i].troop->AddBaseAttrValues(add->second.NormalTroopAttrAdd);
    }
}

void Strategy::ResetAllTroopsNextAttackTick(std::int64_t tick)
{
    for (int i = 0; i < handledTroops.size; ++i) handledTroops[i].troop->ResetNextAttackTick(tick);
}

void Strategy::OnMassing_End()
{
    ClearAllMassingDatas();
    // The background is left alone when the formation is about to end; otherwise the troops take
    // on the look of a finished formation.
    if (!fsmMachine || fsmMachine->NextState() != FSMState::STRATEGY_END) {
        const TroopBgType bg =
            isBeingControlledByPlayer ? TroopBgType::BEING_CONTROLLED_BY_PLAYER : TroopBgType::HANDLED_BY_STRATEGY_2;
        for (int i = 0; i < handledTroops.size; ++i) handledTroops[i].troop->ResetBg(bg);
    }
    if (isMassingMoreTroops) {
        strategyManager.UnregisterWaitingStrategy(*this);
        isMassingMoreTroops = false;
    }
}

// Ends the bookings but keeps the troops. From here on posIndex is -1, so an entry no longer
// refers to a slot, and the standing flags are cleared together with their counter.
void Strategy::ClearAllMassingDatas()
{
    massingTroopsInfosDict.clear();
    posBookingTroopIds.Release();
    standByCount = 0;
    for (int i = 0; i < handledTroops.size; ++i) {
        handledTroops[i].posIndex = -1;
        handledTroops[i].standing = false;
    }
}
