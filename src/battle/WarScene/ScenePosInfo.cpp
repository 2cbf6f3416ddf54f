/*
 * Keeps the books of one battlefield cell and carries each arrival or departure to everything that
 * depends on it. A unit entering goes into its side's list, receives the terrain effect, and adds
 * to the situation score, the area's unit count and, unless it is a building, the expected counts;
 * removal runs the same steps with opposite sign. The booking checks combine those expected counts
 * with the movement bans. Nothing is recomputed from scratch, so the totals hold only while
 * additions and removals stay paired.
 */
#include "battle/WarScene/ScenePosInfo.h"

#include <climits>

#include "battle/TerrainAndEnv/EnvironmentManager.h"
#include "battle/WarScene/OccupiedAreaInfo.h"
#include "battle/WarScene/SituationPosInfo.h"
#include "battle/WarSystem/Interfaces/ITroop.h"
#include "battle/WarSystem/Interfaces/IWarBase.h"

namespace {

// The unit's share of the situation score: + for the player side, - for the opponent side; a
// negated INT32_MIN saturates.
std::int32_t SidedScore(bool isPlayer, std::int32_t score)
{
    if (isPlayer) return score;
    return score == INT32_MIN ? INT32_MAX : -score;
}

}  // namespace

ScenePosInfo::ScenePosInfo(WarTerrainType terrain, int situationRow, int situationCol, SituationPosInfo* situation,
                           OccupiedAreaInfo* area, const EnvironmentManager* environment)
    : situationPos_Row(situationRow),
      situationPos_Col(situationCol),
      wtType(terrain),
      curSituation(situation),
      curOccupiedAreaInfo(area),
      environmentManager(environment)
{
    // The lists take their room while the battlefield is set up rather than when the first unit
    // steps in during the battle; a cell rarely holds more than a few units.
    playerAttackableItems.Allocate(kListCapacity);
    opponentAttackableItems.Allocate(kListCapacity);
    curTroops.Allocate(kListCapacity);
}

// Swaps the links only. Scores and area counts already handed to the old situation and area stay
// there, while later removals are charged to the new ones. With units standing here, the caller
// therefore has to account for their share in the new objects.
void ScenePosInfo::Relink(int situationRow, int situationCol, SituationPosInfo* situation, OccupiedAreaInfo* area)
{
    situationPos_Row = situationRow;
    situationPos_Col = situationCol;
    curSituation = situation;
    curOccupiedAreaInfo = area;
}

void ScenePosInfo::AddExpected(bool isPlayer, int delta)
{
    (isPlayer ? playerExpectedTroopsCount : opponentExpectedTroopsCount) += delta;
}

void ScenePosInfo::AddAreaCount(bool isPlayer, int delta)
{
    // A cell may belong to no area. Where there is one, these counts decide its owner in
    // OccupiedAreaInfo::UpdateAreaPerTick.
    if (curOccupiedAreaInfo == nullptr) return;
    (isPlayer ? curOccupiedAreaInfo->PlayerTroopsCount : curOccupiedAreaInfo->OpponentTroopsCount) += delta;
}

bool ScenePosInfo::AddCurTroop(ITroop* troop)
{
    if (troop == nullptr || curTroops.Contains(troop)) return false;
    curTroops.Add(troop);
    const bool isPlayer = troop->IsPlayer();
    const bool isBuilding = troop->IsBuilding();
    // A building scores 0 and is not expected anywhere, yet it joins the side list and the area
    // count, so a lone building can hold an area.
    const std::int32_t score = isBuilding ? 0 : troop->Score();
    if (isBuilding) ++buildingCount;
    AddAttackableItem(troop, SideList(isPlayer), SidedScore(isPlayer, score));
    AddAreaCount(isPlayer, 1);
    if (!isBuilding) {
        AddExpected(isPlayer, 1);
        ++expectedTroopsCount;
    }
    return true;
}

bool ScenePosInfo::RemoveCurTroop(ITroop* troop)
{
    // FastRemove doubles as the membership test, so a troop that is not here leaves all counters
    // untouched.
    if (troop == nullptr || !curTroops.FastRemove(troop)) return false;
    const bool isPlayer = troop->IsPlayer();
    const bool isBuilding = troop->IsBuilding();
    // Side, building state and score are asked again here, not remembered from the arrival. They
    // must equal the values seen by AddCurTroop, or the situation score and the counts keep a
    // remainder.
    const std::int32_t score = isBuilding ? 0 : troop->Score();
    if (isBuilding) --buildingCount;
    RemoveAttackableItem(troop, SideList(isPlayer), SidedScore(isPlayer, score));
    AddAreaCount(isPlayer, -1);
    if (!isBuilding) {
        AddExpected(isPlayer, -1);
        --expectedTroopsCount;
    }
    return true;
}

void ScenePosInfo::AddCurWarBase(IWarBase* warBase)
{
    if (warBase == nullptr) return;
    ++wbCount;
    const bool isPlayer = warBase->IsPlayer();
    const bool isBuilding = warBase->IsBuilding();
    const std::int32_t score = isBuilding ? 0 : warBase->Score();
    if (isBuilding) {
        ++buildingCount;
    } else {
        ++expectedTroopsCount;
    }
    AddAttackableItem(warBase, SideList(isPlayer), SidedScore(isPlayer, score));
    AddAreaCount(isPlayer, 1);
    if (!isBuilding) AddExpected(isPlayer, 1);
}

bool ScenePosInfo::RemoveCurWarBase(IWarBase* warBase)
{
    if (warBase == nullptr) return false;
    const bool isPlayer = warBase->IsPlayer();
    const bool isBuilding = warBase->IsBuilding();
    const std::int32_t score = isBuilding ? 0 : warBase->Score();
    // Done before any counter changes, because its result is the only test that the commander
    // stands here.
    if (!RemoveAttackableItem(warBase, SideList(isPlayer), SidedScore(isPlayer, score))) return false;
    --wbCount;
    if (isBuilding) {
        --buildingCount;
    } else {
        --expectedTroopsCount;
        AddExpected(isPlayer, -1);
    }
    AddAreaCount(isPlayer, -1);
    return true;
}

// Raises the expected counts alone: no list, score, terrain effect or area count is touched.
// Standing counts separately, so a troop that approaches (1) and is then added with AddCurTroop
// (2) needs RemoveApproachTroop to bring the count back to 1.
void ScenePosInfo::AddApproachTroop(ITroop* troop)
{
    if (troop == nullptr || troop->IsBuilding()) return;
    ++expectedTroopsCount;
    AddExpected(troop->IsPlayer(), 1);
}

void ScenePosInfo::RemoveApproachTroop(ITroop* troop)
{
    if (troop == nullptr || troop->IsBuilding()) return;
    --expectedTroopsCount;
    AddExpected(troop->IsPlayer(), -1);
}

// The effect is looked up anew on entry and on exit. The two cancel only if the unit still reports
// the same RelateEnvTroopType and the terrain table has not been rebuilt in between.
void ScenePosInfo::ApplyEnvEffect(IAttackableItem* item, WarTerrainType terrain, bool add) const
{
    if (environmentManager == nullptr) return;
    const TroopType type = item->RelateEnvTroopType();
    const EnvironmentManager::EnvEffect* effect = environmentManager->FindEnvEffect(terrain, type);
    if (effect == nullptr) {
        // A missing pair applies nothing on the way in and out alike; the lookup logs it once.
        environmentManager->GetEnvEffect(terrain, type);
        return;
    }
    if (add) {
        item->AddEnvEffect(*effect);
    } else {
        item->RemoveEnvEffect(*effect);
    }
}

void ScenePosInfo::AddAttackableItem(IAttackableItem* item, MFList<IAttackableItem*>& list, std::int32_t score)
{
    if (item == nullptr) return;
    list.Add(item);
    ApplyEnvEffect(item, wtType, true);
    if (curSituation != nullptr) curSituation->AddScore(score);
}

bool ScenePosInfo::RemoveAttackableItem(IAttackableItem* item, MFList<IAttackableItem*>& list, std::int32_t score)
{
    if (item == nullptr || !list.Remove(item)) return false;
    ApplyEnvEffect(item, wtType, false);
    // The score arrives already signed for its side, so passing false simply negates it. A player
    // unit worth 5 added +5 and now adds -5; an opponent unit added -5 and now adds +5.
    if (curSituation != nullptr) curSituation->AddScore(SidedScore(false, score));
    return true;
}

void ScenePosInfo::ResetEnvTypeToNormal()
{
    // The side lists hold troops, commanders and buildings alike, so walking curTroops as well
    // would trade a troop's effect twice. wtType must keep the old terrain until the loop ends,
    // since it names the effect to take off; later removals then take off the NORMAL one.
    for (MFList<IAttackableItem*>* list : {&playerAttackableItems, &opponentAttackableItems}) {
        for (IAttackableItem* item : *list) {
            if (item == nullptr) continue;
            ApplyEnvEffect(item, wtType, false);
            ApplyEnvEffect(item, WarTerrainType::NORMAL, true);
        }
    }
    wtType = WarTerrainType::NORMAL;
    hasBanRules_Player = false;
    hasBanRules_Opponent = false;
    bannedRow_Out_Player = bannedRow_In_Player = bannedCol_Out_Player = bannedCol_In_Player = 0;
    bannedRow_Out_Opponent = bannedRow_In_Opponent = bannedCol_Out_Opponent = bannedCol_In_Opponent = 0;
}

// The member pointers let the four setters share one camp switch. A new value replaces the field's
// old one instead of joining it. A value of 0 bans nothing but still raises the side's flag, which
// only costs the checks their shortcut.
void ScenePosInfo::SetBan(BanField playerField, BanField opponentField, std::int32_t banned, int camp)
{
    switch (camp) {
        case 0:
            this->*playerField = banned;
            this->*opponentField = banned;
            hasBanRules_Player = true;
            hasBanRules_Opponent = true;
            break;
        case 1:
            this->*playerField = banned;
            hasBanRules_Player = true;
            break;
        case 2:
            this->*opponentField = banned;
            hasBanRules_Opponent = true;
            break;
        default:
            break;
    }
}

void ScenePosInfo::SetBanRules_Row_In(std::int32_t banned, int camp)
{
    SetBan(&ScenePosInfo::bannedRow_In_Player, &ScenePosInfo::bannedRow_In_Opponent, banned, camp);
}

void ScenePosInfo::SetBanRules_Col_In(std::int32_t banned, int camp)
{
    SetBan(&ScenePosInfo::bannedCol_In_Player, &ScenePosInfo::bannedCol_In_Opponent, banned, camp);
}

void ScenePosInfo::SetBanRules_Row_Out(std::int32_t banned, int camp)
{
    SetBan(&ScenePosInfo::bannedRow_Out_Player, &ScenePosInfo::bannedRow_Out_Opponent, banned, camp);
}

void ScenePosInfo::SetBanRules_Col_Out(std::int32_t banned, int camp)
{
    SetBan(&ScenePosInfo::bannedCol_Out_Player, &ScenePosInfo::bannedCol_Out_Opponent, banned, camp);
}

// Row and column are tested separately, and either ban stops a diagonal step. With
// bannedRow_Out_Player = 1 and no column ban, step (1, 1) is refused, while (0, 1) and (-1, 0) are
// allowed; a row value of 2 would refuse (-1, 0) too.
bool ScenePosInfo::CheckCanLeave_Player(int outDirRow, int outDirCol) const
{
    if (!hasBanRules_Player) return true;
    return !IsBanned(bannedRow_Out_Player, outDirRow) && !IsBanned(bannedCol_Out_Player, outDirCol);
}

bool ScenePosInfo::CheckCanLeave_Opponent(int outDirRow, int outDirCol) const
{
    if (!hasBanRules_Opponent) return true;
    return !IsBanned(bannedRow_Out_Opponent, outDirRow) && !IsBanned(bannedCol_Out_Opponent, outDirCol);
}

// True means the step into the cell is allowed, false that a ban stops it.
bool ScenePosInfo::CheckEnvBanned_Player(int inDirRow, int inDirCol) const
{
    if (!hasBanRules_Player) return true;
    return !IsBanned(bannedRow_In_Player, inDirRow) && !IsBanned(bannedCol_In_Player, inDirCol);
}

bool ScenePosInfo::CheckEnvBanned_Opponent(int inDirRow, int inDirCol) const
{
    if (!hasBanRules_Opponent) return true;
    return !IsBanned(bannedRow_In_Opponent, inDirRow) && !IsBanned(bannedCol_In_Opponent, inDirCol);
}

// Only the side's own expected units block a booking; opponents in the cell do not, nor do
// buildings, which are never counted as expected. ignoreTeammate lifts the count test but not the
// bans.
bool ScenePosInfo::CheckCanBeBooked_Player(bool ignoreTeammate, int inDirRow, int inDirCol) const
{
    if (!CheckEnvBanned_Player(inDirRow, inDirCol)) return false;
    return ignoreTeammate || playerExpectedTroopsCount <= 0;
}

bool ScenePosInfo::CheckCanBeBooked_Opponent(bool ignoreTeammate, int inDirRow, int inDirCol) const
{
    // The bans come first, so they hold for ignoreTeammate as well.
    if (!CheckEnvBanned_Opponent(inDirRow, inDirCol)) return false;
    return ignoreTeammate || opponentExpectedTroopsCount <= 0;
}
