/*
 * Builds the fixed list of commander types and answers lookups on it, including which one a player
 * with a given star total gets by default. Entries go into a list and a dictionary together, and
 * the list is sorted once during construction, which the first-match search relies on.
 */
#include "battle/GameUtils/WarBaseInfos.h"

#include <utility>

#include "battle/GameUtils/UnitCatalogue.h"

const WarBaseInfos& WarBaseInfos::Instance()
{
    static const WarBaseInfos instance;
    return instance;
}

WarBaseInfos::WarBaseInfos()
{
    InitPlayerWBInfos();
}

int WarBaseInfos::ComparePlayerWarBase(const PlayerWarBase& left, const PlayerWarBase& right)
{
    return UnitCatalogue::CompareByControlAndStars(left, right);
}

void WarBaseInfos::AddPlayerWB(TroopType troopType, std::string alias, int unlockedStar, bool isPlayerControlled)
{
    UnitCatalogue::Add(PlayerWBInfosList, playerWBDict, troopType,
                       PlayerWarBase{troopType, std::move(alias), unlockedStar, isPlayerControlled});
}

void WarBaseInfos::InitPlayerWBInfos()
{
    AddPlayerWB(TroopType::WB_ARMS, "WAS", -1, true);
    AddPlayerWB(TroopType::WB_CAVALRY, "WC", 36, true);
    AddPlayerWB(TroopType::WB_ARCHER, "WA", 45, true);
    AddPlayerWB(TroopType::WB_HIDDEN, "WH1", -1, false);
    // Gives WB_ARMS -1, WB_CAVALRY 36, WB_ARCHER 45, then the uncontrolled WB_HIDDEN.
    PlayerWBInfosList.Sort(&WarBaseInfos::ComparePlayerWarBase);
}

const WarBaseInfos::PlayerWarBase* WarBaseInfos::GetPlayerWarBaseByType(TroopType troopType) const
{
    return UnitCatalogue::Find(playerWBDict, troopType, "WarBaseInfos", "commander catalogue");
}

bool WarBaseInfos::CheckControlledWBIsValid(TroopType wbType) const
{
    return UnitCatalogue::IsControlled(playerWBDict, wbType);
}

std::string WarBaseInfos::GetAliasNameByType(TroopType troopType) const
{
    return UnitCatalogue::AliasOf(playerWBDict, troopType);
}

int WarBaseInfos::GetPlayerControlledWBCount() const
{
    return UnitCatalogue::ControlledCount(playerWBDict);
}

const WarBaseInfos::PlayerWarBase* WarBaseInfos::GetFirstValidPlayerWarBase(bool isPlayerControlled,
                                                                            int campaignStar) const
{
    for (int i = 0; i < PlayerWBInfosList.size; ++i) {
        const PlayerWarBase& entry = PlayerWBInfosList[i];
        // Because of the sorting, the first match is the one with the smallest threshold, not the
        // most advanced: (true, 40) gives WB_ARMS, although WB_CAVALRY is unlocked as well.
        if (entry.IsPlayerControlled == isPlayerControlled && entry.UnlockedStar <= campaignStar) {
            // Returns the dictionary's entry, the same address GetPlayerWarBaseByType gives. The
            // at call finds it because AddPlayerWB fills both containers.
            return &playerWBDict.at(entry.MType);
        }
    }
    return nullptr;
}
