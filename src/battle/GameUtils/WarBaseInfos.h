#pragma once

#include <map>
#include <string>

#include "base/MFList.h"
#include "battle/WarSystem/TroopType.h"

// The commander types that exist, which the player may choose and how many campaign stars unlock
// each. Built in code on first use; never changes.
class WarBaseInfos {
public:
    struct PlayerWarBase {
        TroopType MType = TroopType::DEFAULT;
        std::string Alias;
        int UnlockedStar = 0;
        bool IsPlayerControlled = false;

        friend bool operator==(const PlayerWarBase&, const PlayerWarBase&) = default;
    };

    static const WarBaseInfos& Instance();

    static int ComparePlayerWarBase(const PlayerWarBase& left, const PlayerWarBase& right);

    // A type outside the catalogue is logged and answers null.
    const PlayerWarBase* GetPlayerWarBaseByType(TroopType troopType) const;
    bool CheckControlledWBIsValid(TroopType wbType) const;
    std::string GetAliasNameByType(TroopType troopType) const;
    int GetPlayerControlledWBCount() const;
    // The first sorted entry with that control flag and UnlockedStar <= campaignStar; null if none.
    const PlayerWarBase* GetFirstValidPlayerWarBase(bool isPlayerControlled, int campaignStar) const;

    MFList<PlayerWarBase> PlayerWBInfosList;
    std::map<TroopType, PlayerWarBase> playerWBDict;

private:
    WarBaseInfos();
    void InitPlayerWBInfos();
    void AddPlayerWB(TroopType troopType, std::string alias, int unlockedStar, bool isPlayerControlled);
};
