#pragma once

#include <cstdint>

#include "base/MFList.h"
#include "battle/TerrainAndEnv/WarTerrainType.h"

class EnvironmentManager;
class IAttackableItem;
class ITroop;
class IWarBase;
class OccupiedAreaInfo;
struct SituationPosInfo;

// The record of one battlefield cell: who stands in it (per side, and its troops), how many units
// each side expects there (standing plus approaching, buildings never), its terrain and its
// movement bans. Every addition is undone by exactly one removal.
//
// The situation rectangle, the area and the terrain table are shared, not owned; the battlefield
// keeps them alive as long as its cells. Unit pointers are not owned either.
class ScenePosInfo {
public:
    // A ban value b applies to a step component d: never when d is 0, else when b is 2 (both
    // directions) or b equals d.
    static constexpr bool IsBanned(std::int32_t banned, std::int32_t dir)
    {
        return dir != 0 && (banned == 2 || banned == dir);
    }

    ScenePosInfo(WarTerrainType wtType, int situationRow, int situationCol, SituationPosInfo* situation,
                 OccupiedAreaInfo* area, const EnvironmentManager* environment);

    // --- occupancy ---

    // False (nothing changed) when the troop already stands here or is null.
    bool AddCurTroop(ITroop* troop);
    // False (nothing changed) when the troop does not stand here. Fast removal: the last troop
    // takes the removed one's place.
    bool RemoveCurTroop(ITroop* troop);
    // No repeat test here (the battlefield guards its callers).
    void AddCurWarBase(IWarBase* warBase);
    // False (nothing changed) when the commander is not in its side list.
    bool RemoveCurWarBase(IWarBase* warBase);
    void AddApproachTroop(ITroop* troop);
    void RemoveApproachTroop(ITroop* troop);

    // Side list append, the unit's terrain effect, the situation score.
    void AddAttackableItem(IAttackableItem* item, MFList<IAttackableItem*>& list, std::int32_t score);
    // False (nothing changed) when the unit is not in the list; else the exact reverse.
    bool RemoveAttackableItem(IAttackableItem* item, MFList<IAttackableItem*>& list, std::int32_t score);

    // Every standing unit trades its effect of the current terrain for that of NORMAL; then the cell
    // becomes NORMAL and loses all its bans.
    void ResetEnvTypeToNormal();

    // --- bans (camp 0 both sides, 1 the player side, 2 the opponent side, others nothing) ---

    void SetBanRules_Row_In(std::int32_t banned, int camp);
    void SetBanRules_Col_In(std::int32_t banned, int camp);
    void SetBanRules_Row_Out(std::int32_t banned, int camp);
    void SetBanRules_Col_Out(std::int32_t banned, int camp);

    bool CheckCanLeave_Player(int outDirRow, int outDirCol) const;
    bool CheckCanLeave_Opponent(int outDirRow, int outDirCol) const;
    bool CheckEnvBanned_Player(int inDirRow, int inDirCol) const;
    bool CheckEnvBanned_Opponent(int inDirRow, int inDirCol) const;
    bool CheckCanBeBooked_Player(bool ignoreTeammate, int inDirRow, int inDirCol) const;
    bool CheckCanBeBooked_Opponent(bool ignoreTeammate, int inDirRow, int inDirCol) const;

    // --- reads ---

    const MFList<IAttackableItem*>& PlayerAttackableItems() const { return playerAttackableItems; }
    const MFList<IAttackableItem*>& OpponentAttackableItems() const { return opponentAttackableItems; }
    const MFList<ITroop*>& CurTroops() const { return curTroops; }
    std::int32_t ExpectedTroopCount() const { return expectedTroopsCount; }
    std::int32_t PlayerExpectedTroopCount() const { return playerExpectedTroopsCount; }
    std::int32_t OpponentExpectedTroopCount() const { return opponentExpectedTroopsCount; }
    WarTerrainType WTType() const { return wtType; }
    std::int32_t WBCount() const { return wbCount; }
    std::int32_t BuildingCount() const { return buildingCount; }
    OccupiedAreaInfo* CurOccupiedAreaInfo() const { return curOccupiedAreaInfo; }
    SituationPosInfo* CurSituationPosInfo() const { return curSituation; }
    void Relink(int situationRow, int situationCol, SituationPosInfo* situation, OccupiedAreaInfo* area);

    int situationPos_Row = 0;
    int situationPos_Col = 0;

    bool hasBanRules_Player = false;
    std::int32_t bannedRow_Out_Player = 0;
    std::int32_t bannedRow_In_Player = 0;
    std::int32_t bannedCol_Out_Player = 0;
    std::int32_t bannedCol_In_Player = 0;
    bool hasBanRules_Opponent = false;
    std::int32_t bannedRow_Out_Opponent = 0;
    std::int32_t bannedRow_In_Opponent = 0;
    std::int32_t bannedCol_Out_Opponent = 0;
    std::int32_t bannedCol_In_Opponent = 0;

private:
    using BanField = std::int32_t ScenePosInfo::*;

    // Room in each unit list from the start (a list grows past it when it has to).
    static constexpr int kListCapacity = 8;

    void SetBan(BanField playerField, BanField opponentField, std::int32_t banned, int camp);
    MFList<IAttackableItem*>& SideList(bool isPlayer)
    {
        return isPlayer ? playerAttackableItems : opponentAttackableItems;
    }
    void AddExpected(bool isPlayer, int delta);
    void AddAreaCount(bool isPlayer, int delta);
    void ApplyEnvEffect(IAttackableItem* item, WarTerrainType terrain, bool add) const;

    MFList<IAttackableItem*> playerAttackableItems;
    MFList<IAttackableItem*> opponentAttackableItems;
    MFList<ITroop*> curTroops;
    std::int32_t expectedTroopsCount = 0;
    std::int32_t playerExpectedTroopsCount = 0;
    std::int32_t opponentExpectedTroopsCount = 0;
    std::int32_t wbCount = 0;
    std::int32_t buildingCount = 0;
    WarTerrainType wtType = WarTerrainType::NORMAL;
    SituationPosInfo* curSituation = nullptr;
    OccupiedAreaInfo* curOccupiedAreaInfo = nullptr;
    const EnvironmentManager* environmentManager = nullptr;
};
