// WarScene: units entering and leaving cells, bookings, the cell queries, the attack-map stamps
// and the terrain lookups.
#include "base/Format.h"
#include "battle/WarScene/WarScene.h"
#include "battle/WarSystem/Interfaces/ITroop.h"
#include "battle/WarSystem/Interfaces/ITroopAttackPattern.h"
#include "battle/WarSystem/Interfaces/IWarBase.h"
#include "engine/core/Log.h"

namespace {

// The list queries return references, so an invalid cell needs an object that outlives the call.
// This one is shared by all such calls, and callers can loop over it without a null test.
const WarScene::AttackableItemList& EmptyItemList()
{
    static const WarScene::AttackableItemList empty;
    return empty;
}

// Serves the terrain lookup in the same way, as the effect of an invalid cell.
const EnvironmentManager::EnvEffect& ZeroEffect()
{
    static const EnvironmentManager::EnvEffect zero{};
    return zero;
}

}  // namespace

// --- occupancy ---

bool WarScene::EnterCell(ITroop* troop, int row, int col)
{
    // True is returned only if the troop was newly added to the cell; callers stamp the attack map
    // on that result alone. A missing troop, an invalid cell or a duplicate changes nothing here.
    if (troop == nullptr) {
        engine::Log::Error("WarScene.AddTroopToScenePos: no troop");
        return false;
    }
    ScenePosInfo* cell = CheckedCell(row, col, "AddTroopToScenePos");
    if (cell == nullptr) return false;
    // Entering twice must not lead to a second stamp, because one later removal is paired with one
    // entry.
    if (!cell->AddCurTroop(troop)) {
        engine::Log::Error(
            Format("WarScene.AddTroopToScenePos: troop {0} already stands in ({1}, {2}); not stamped again",
                   troop->Id(), row, col));
        return false;
    }
    return true;
}

// Mirror of EnterCell: true means that the troop did stand there and has been taken out, so its
// stamp may be removed.
bool WarScene::LeaveCell(ITroop* troop, int row, int col)
{
    if (troop == nullptr) {
        engine::Log::Error("WarScene.RemoveTroopFromScenePos: no troop");
        return false;
    }
    ScenePosInfo* cell = CheckedCell(row, col, "RemoveTroopFromScenePos");
    if (cell == nullptr) return false;
    if (!cell->RemoveCurTroop(troop)) {
        engine::Log::Warning(
            Format("WarScene.RemoveTroopFromScenePos: troop {0} does not stand in ({1}, {2})", troop->Id(), row, col));
        return false;
    }
    return true;
}

void WarScene::AddTroopToScenePos(ITroop* troop, int row, int col)
{
    // EnterCell refuses a null troop, so the dereference is reached with a real one. Standing in
    // the cell and the stamp around it are added together and must be removed together.
    if (EnterCell(troop, row, col)) AddTroopInfluence(*troop, row, col);
}

void WarScene::RemoveTroopFromScenePos(ITroop* troop, int row, int col)
{
    if (LeaveCell(troop, row, col)) RemoveTroopInfluence(*troop, row, col);
}

void WarScene::MoveTroopToScenePos(ITroop* troop, int fromRow, int fromCol, int toRow, int toCol)
{
    // The cells and the attack map do not see each other, so the stamp may follow both cells.
    const bool left = LeaveCell(troop, fromRow, fromCol);
    // Both results are stored before they are tested, so a failed departure does not keep the
    // troop from entering the new cell.
    const bool entered = EnterCell(troop, toRow, toCol);
    if (left && entered) {
        const PotencialMap& pattern = attackPattern->TroopAttackMap();
        if (!pattern.IsZero()) {
            // The stamp is moved in one call only when both halves succeeded, since it needs an
            // old stamp at the first cell and a troop in the second.
            AttackMapAgainst(troop->IsPlayer()).MoveSubMap(troop->Id(), fromRow, fromCol, toRow, toCol, pattern, false);
        }
        // Also taken for an all-zero pattern, which was never stamped and so has nothing to move.
        return;
    }
    // One half failed, so the stamp follows the half that succeeded. If the target is invalid, the
    // troop now stands in no cell and loses its stamp; if it was not in the first cell, it gains
    // one at the target. A null troop fails both halves and is not dereferenced.
    if (left) RemoveTroopInfluence(*troop, fromRow, fromCol);
    if (entered) AddTroopInfluence(*troop, toRow, toCol);
}

void WarScene::AddWarBaseToScene(IWarBase* warBase)
{
    if (warBase == nullptr) {
        engine::Log::Error("WarScene.AddWarBaseToScene: no commander");
        return;
    }
    // The cell comes from the commander itself, so its position must already be set when it is
    // added.
    const WarPos pos = warBase->CurPos();
    ScenePosInfo* cell = CheckedCell(pos.Row, pos.Col, "AddWarBaseToScene");
    if (cell == nullptr) return;
    const AttackableItemList& side =
        warBase->IsPlayer() ? cell->PlayerAttackableItems() : cell->OpponentAttackableItems();
    // Tested before the stamp and the entry, so that a repeated call does neither.
    if (side.Contains(warBase)) {
        engine::Log::Error(Format("WarScene.AddWarBaseToScene: commander {0} already stands in {1}; ignored",
                                  warBase->Id(), pos.ToString()));
        return;
    }
    AddWarBaseInfluence(*warBase, pos.Row, pos.Col);
    cell->AddCurWarBase(warBase);
}

void WarScene::RemoveWarBaseFromScene(IWarBase* warBase)
{
    if (warBase == nullptr) {
        engine::Log::Error("WarScene.RemoveWarBaseFromScene: no commander");
        return;
    }
    // Uses the commander's current position, so it must be removed before that position changes;
    // otherwise the wrong cell is searched and the old stamp stays.
    const WarPos pos = warBase->CurPos();
    ScenePosInfo* cell = CheckedCell(pos.Row, pos.Col, "RemoveWarBaseFromScene");
    if (cell == nullptr) return;
    const AttackableItemList& side =
        warBase->IsPlayer() ? cell->PlayerAttackableItems() : cell->OpponentAttackableItems();
    if (!side.Contains(warBase)) {
        engine::Log::Warning(Format("WarScene.RemoveWarBaseFromScene: commander {0} does not stand in {1}",
                                    warBase->Id(), pos.ToString()));
        return;
    }
    RemoveWarBaseInfluence(*warBase, pos.Row, pos.Col);
    cell->RemoveCurWarBase(warBase);
}

// Records a troop that is on its way to the cell. No stamp is made here; that comes when the troop
// enters through AddTroopToScenePos or MoveTroopToScenePos.
void WarScene::BookPosForTroop(int row, int col, ITroop* troop)
{
    if (ScenePosInfo* cell = CheckedCell(row, col, "BookPosForTroop")) cell->AddApproachTroop(troop);
}

// Takes the same cell and troop as the booking it undoes.
void WarScene::CancelBookPosForTroop(int row, int col, ITroop* troop)
{
    if (ScenePosInfo* cell = CheckedCell(row, col, "CancelBookPosForTroop")) cell->RemoveApproachTroop(troop);
}

// --- booking tests ---

bool WarScene::CheckPosEnvBanned(int targetRow, int targetCol, bool isPlayer, int curRow, int curCol, int dirRow,
                                 int dirCol) const
{
    const ScenePosInfo* target = CheckedCell(targetRow, targetCol, "CheckPosEnvBanned");
    const ScenePosInfo* cur = CheckedCell(curRow, curCol, "CheckPosEnvBanned");
    // With either cell invalid the answer is false, as it is when the current cell cannot be left
    // in that direction. False therefore does not mean that the target is open;
    // CheckPosCanBeBooked answers that.
    if (target == nullptr || cur == nullptr) return false;
    if (isPlayer) return cur->CheckCanLeave_Player(dirRow, dirCol) && target->CheckEnvBanned_Player(dirRow, dirCol);
    return cur->CheckCanLeave_Opponent(dirRow, dirCol) && target->CheckEnvBanned_Opponent(dirRow, dirCol);
}

bool WarScene::CheckPosCanBeBooked(int targetRow, int targetCol, bool isPlayer, bool ignoreTeammate, int curRow,
                                   int curCol, int dirRow, int dirCol) const
{
    const ScenePosInfo* target = CheckedCell(targetRow, targetCol, "CheckPosCanBeBooked");
    const ScenePosInfo* cur = CheckedCell(curRow, curCol, "CheckPosCanBeBooked");
    if (target == nullptr || cur == nullptr) return false;
    if (isPlayer) {
        // Leaving is tested first, and the target is not asked if that fails. ignoreTeammate
        // matters to the target cell alone.
        return cur->CheckCanLeave_Player(dirRow, dirCol) &&
               target->CheckCanBeBooked_Player(ignoreTeammate, dirRow, dirCol);
    }
    return cur->CheckCanLeave_Opponent(dirRow, dirCol) &&
           target->CheckCanBeBooked_Opponent(ignoreTeammate, dirRow, dirCol);
}

// --- cell queries ---

int WarScene::GetExpectedTroopCountInPosByCamp(int row, int col, bool isPlayer) const
{
    const ScenePosInfo* cell = CheckedCell(row, col, "GetExpectedTroopCountInPosByCamp");
    if (cell == nullptr) return 0;
    return isPlayer ? cell->PlayerExpectedTroopCount() : cell->OpponentExpectedTroopCount();
}

int WarScene::GetStandingTroopCountInPosByCamp(int row, int col, bool isPlayer) const
{
    const ScenePosInfo* cell = CheckedCell(row, col, "GetStandingTroopCountInPosByCamp");
    if (cell == nullptr) return 0;
    // This is the same list that AddWarBaseToScene searches for commanders, so a commander in the
    // cell counts as well as the troops.
    return isPlayer ? cell->PlayerAttackableItems().size : cell->OpponentAttackableItems().size;
}

ITroop* WarScene::GetFreeTroopInPosByType(int row, int col, bool isPlayer, TroopType troopType) const
{
    const ScenePosInfo* cell = CheckedCell(row, col, "GetFreeTroopInPosByType");
    if (cell == nullptr) return nullptr;
    for (ITroop* troop : cell->CurTroops()) {
        // The cell's troop list holds both sides, hence the side test; dying troops are passed
        // over.
        if (troop == nullptr || troop->IsDying() || troop->IsPlayer() != isPlayer) continue;
        // A strategy id of -1 marks a troop that no strategy has taken. The first match in list
        // order is returned.
        if (troop->HandledByStrategyId() != -1 || troop->MTroopType() != troopType) continue;
        return troop;
    }
    return nullptr;
}

bool WarScene::CheckHasAnyEnemyInPos(bool isPlayer, int row, int col) const
{
    return GetEnemyCountInPos(isPlayer, row, col) > 0;
}

// isPlayer is the side that asks, so the player gets the opponent's count and the other way round.
// An invalid cell counts as 0 enemies.
int WarScene::GetEnemyCountInPos(bool isPlayer, int row, int col) const
{
    const ScenePosInfo* cell = CheckedCell(row, col, "GetEnemyCountInPos");
    if (cell == nullptr) return 0;
    return isPlayer ? cell->OpponentAttackableItems().size : cell->PlayerAttackableItems().size;
}

int WarScene::GetBuildingCountInPos(int row, int col) const
{
    const ScenePosInfo* cell = CheckedCell(row, col, "GetBuildingCountInPos");
    return cell != nullptr ? cell->BuildingCount() : 0;
}

bool WarScene::CheckWBCountIsMoreThanOne(int row, int col) const
{
    const ScenePosInfo* cell = CheckedCell(row, col, "CheckWBCountIsMoreThanOne");
    return cell != nullptr && cell->WBCount() > 1;
}

// Returns the cell's live list, not a copy: it changes as units enter and leave, so a caller that
// hits units while walking it must allow for it shrinking.
const WarScene::AttackableItemList& WarScene::GetAttackableEnemyItemListInPos(WarPos pos, bool isPlayer) const
{
    const ScenePosInfo* cell = CheckedCell(pos.Row, pos.Col, "GetAttackableEnemyItemListInPos");
    if (cell == nullptr) return EmptyItemList();
    return isPlayer ? cell->OpponentAttackableItems() : cell->PlayerAttackableItems();
}

// Here isPlayer picks the asking side's own list, with the same live reference and the same empty
// list for an invalid cell.
const WarScene::AttackableItemList& WarScene::GetAttackableFriendItemListInPos(WarPos pos, bool isPlayer) const
{
    const ScenePosInfo* cell = CheckedCell(pos.Row, pos.Col, "GetAttackableFriendItemListInPos");
    if (cell == nullptr) return EmptyItemList();
    return isPlayer ? cell->PlayerAttackableItems() : cell->OpponentAttackableItems();
}

// --- influence ---

void WarScene::AddLocalInfluence(PotencialMap& targetPFMap, const PotencialMap& subMap, std::int32_t id, int row,
                                 int col)
{
    // Add and remove both skip an all-zero pattern, so a removal is not asked for where no stamp
    // was made.
    if (subMap.IsZero()) return;
    targetPFMap.UpdateMap(id, row, col, subMap, false);
}

void WarScene::RemoveLocalInfluence(PotencialMap& targetPFMap, const PotencialMap& subMap, std::int32_t id, int row,
                                    int col)
{
    if (subMap.IsZero()) return;
    // Removal is given the id, the cell and the pattern's size, not its values, so these must
    // match what was added. Note the order: columns come before rows here, unlike row and col.
    targetPFMap.RemoveSubMap(id, row, col, subMap.DisplayedCols(), subMap.DisplayedRows(), false);
}

// The stamp goes into the map chosen by the troop's side and is keyed by its id. Troop and
// commander ids come from separate ranges, so both can share a map.
void WarScene::AddTroopInfluence(const ITroop& troop, int centerRow, int centerCol)
{
    AddLocalInfluence(AttackMapAgainst(troop.IsPlayer()), attackPattern->TroopAttackMap(), troop.Id(), centerRow,
                      centerCol);
}

// The centre must be the cell where the stamp was made, which may no longer be where the troop
// stands.
void WarScene::RemoveTroopInfluence(const ITroop& troop, int centerRow, int centerCol)
{
    RemoveLocalInfluence(AttackMapAgainst(troop.IsPlayer()), attackPattern->TroopAttackMap(), troop.Id(), centerRow,
                         centerCol);
}

// Commanders are stamped with the troop pattern too, so both look alike on the attack map.
void WarScene::AddWarBaseInfluence(const IWarBase& warBase, int centerRow, int centerCol)
{
    AddLocalInfluence(AttackMapAgainst(warBase.IsPlayer()), attackPattern->TroopAttackMap(), warBase.Id(), centerRow,
                      centerCol);
}

void WarScene::RemoveWarBaseInfluence(const IWarBase& warBase, int centerRow, int centerCol)
{
    RemoveLocalInfluence(AttackMapAgainst(warBase.IsPlayer()), attackPattern->TroopAttackMap(), warBase.Id(), centerRow,
                         centerCol);
}

// --- terrain ---

const EnvironmentManager::EnvEffect& WarScene::GetPosEnvEffectByTroopType(int row, int col,
                                                                          TroopType relateEnvTroopType) const
{
    const ScenePosInfo* cell = CheckedCell(row, col, "GetPosEnvEffectByTroopType");
    if (cell == nullptr) return ZeroEffect();
    // The effect depends on both the cell's terrain and the troop type, so two types in one cell
    // can get different effects.
    return environmentManager->GetEnvEffect(cell->WTType(), relateEnvTroopType);
}

int WarScene::GetPosEnvAttackAddByBulletType(int row, int col, BulletType bulletType) const
{
    const ScenePosInfo* cell = CheckedCell(row, col, "GetPosEnvAttackAddByBulletType");
    // 0 leaves a projectile's attack and damage as they were when AttackController adds the bonus.
    if (cell == nullptr) return 0;
    return environmentManager->GetEnvAttackAdd(cell->WTType(), bulletType);
}

void WarScene::ResetPosEnvTypeToNormal(int row, int col)
{
    // The terrain lookups above ask the cell for its type on each call, so no stored value has to
    // be refreshed here.
    if (ScenePosInfo* cell = CheckedCell(row, col, "ResetPosEnvTypeToNormal")) cell->ResetEnvTypeToNormal();
}
