/*
 * Builds the fixed list of troop types and answers lookups on it. Each entry goes into both a list
 * and a dictionary; the list is sorted once at the end of construction, and the instance is const
 * afterwards, so returned pointers stay good until the program ends.
 */
#include "battle/GameUtils/TroopInfos.h"

#include <utility>

#include "battle/GameUtils/UnitCatalogue.h"

const TroopInfos& TroopInfos::Instance()
{
    static const TroopInfos instance;
    return instance;
}

TroopInfos::TroopInfos()
{
    InitPlayerTroopInfos();
}

int TroopInfos::ComparePlayerTroop(const PlayerTroop& left, const PlayerTroop& right)
{
    return UnitCatalogue::CompareByControlAndStars(left, right);
}

void TroopInfos::AddPlayerTroop(TroopType troopType, std::string alias, int unlockedStar, bool isPlayerControlled)
{
    UnitCatalogue::Add(PlayerTroopInfosList, playerTroopDict, troopType,
                       PlayerTroop{troopType, std::move(alias), unlockedStar, isPlayerControlled});
}

void TroopInfos::InitPlayerTroopInfos()
{
    AddPlayerTroop(TroopType::PIKEMAN, "TPK", 7, true);
    AddPlayerTroop(TroopType::ARCHER, "TA", 4, true);
    AddPlayerTroop(TroopType::PAVISER, "TPV", 24, true);
    AddPlayerTroop(TroopType::SWORDSMAN, "TS", 42, true);
    AddPlayerTroop(TroopType::CAVALRY, "TC", 0, true);
    AddPlayerTroop(TroopType::OBSTACLE_DOOR, "TOD", 0, false);
    AddPlayerTroop(TroopType::OBSTACLE_WALL_FLOOR, "TOWF", 0, false);
    // Gives CAVALRY 0, ARCHER 4, PIKEMAN 7, PAVISER 24, SWORDSMAN 42, then the two obstacles,
    // which compare equal and keep their building order.
    PlayerTroopInfosList.Sort(&TroopInfos::ComparePlayerTroop);
}

const TroopInfos::PlayerTroop* TroopInfos::GetPlayerTroopByType(TroopType troopType) const
{
    return UnitCatalogue::Find(playerTroopDict, troopType, "TroopInfos", "troop catalogue");
}

bool TroopInfos::CheckControlledTroopIsValid(TroopType troopType) const
{
    return UnitCatalogue::IsControlled(playerTroopDict, troopType);
}

std::string TroopInfos::GetAliasNameByType(TroopType troopType) const
{
    return UnitCatalogue::AliasOf(playerTroopDict, troopType);
}

int TroopInfos::GetPlayerControlledTroopCount() const
{
    return UnitCatalogue::ControlledCount(playerTroopDict);
}

bool TroopInfos::IsUnlocked(TroopType troopType, int totalStars) const
{
    const auto it = playerTroopDict.find(troopType);
    // Control is not considered: OBSTACLE_DOOR counts as unlocked at 0 stars though the player
    // cannot command it. An unknown type is false, without a log entry.
    return it != playerTroopDict.end() && totalStars >= it->second.UnlockedStar;
}
