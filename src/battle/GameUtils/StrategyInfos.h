#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/MFList.h"
#include "battle/GameUtils/ICampaignStars.h"
#include "battle/WarSystem/Strategy/StrategyType.h"
#include "battle/WarSystem/TroopType.h"

// The formations that exist, the troop types each is made of, which the player may command and how
// many campaign stars unlock each. Built in code on first use; the selections read the total stars
// through ICampaignStars (NullCampaignStars, 0 stars, until one is set).
class StrategyInfos {
public:
    struct PlayerStrategy {
        StrategyType MType = StrategyType::NONE;
        std::string Alias;
        std::vector<TroopType> RequestedTroopTypeArray;
        int UnlockedStar = 0;
        bool IsPlayerControlled = false;

        friend bool operator==(const PlayerStrategy&, const PlayerStrategy&) = default;
    };

    static StrategyInfos& Instance();

    static int ComparePlayerStrategy(const PlayerStrategy& left, const PlayerStrategy& right);

    // Null puts back the NullCampaignStars.
    void SetCampaignStars(std::shared_ptr<const ICampaignStars> stars);
    int TotalStarCount() const;

    // A type outside the catalogue is logged and answers null.
    const PlayerStrategy* GetPlayerStrategyByType(StrategyType strategyType) const;
    bool CheckControlledStrategyIsValid(StrategyType strategyType) const;
    std::string GetAliasNameByType(StrategyType strategyType) const;

    // The formations the chosen troop types (TroopType names, in the player's order) can make: per
    // chosen type in its sorted per-type order, those passing the flags, each once, whose every
    // requested type was chosen. needSorted puts the still locked ones after the others. A name
    // that is no TroopType is logged and skipped.
    MFList<PlayerStrategy> GetPlayerStrategyListByTroopTypeList(const MFList<std::string>& troopTypeNameList,
                                                                bool onlyPlayerControlled, bool onlyUnlocked,
                                                                bool needSorted) const;
    MFList<std::string> GetStrategyNameListByTroopTypeList(const MFList<std::string>& troopTypeNameList,
                                                           bool onlyPlayerControlled, bool onlyUnlocked,
                                                           bool needSorted) const;
    MFList<StrategyType> GetStrategyTypeListByTroopTypeList(const MFList<std::string>& troopTypeNameList,
                                                            bool onlyPlayerControlled, bool onlyUnlocked,
                                                            bool needSorted) const;

    std::map<TroopType, MFList<PlayerStrategy>> playerStrategyRefsTroopTypeDict;
    std::map<StrategyType, PlayerStrategy> playerStrategyDict;
    // Building order, not sorted.
    MFList<PlayerStrategy> StrategyList;

private:
    StrategyInfos();
    void InitPlayerStrategyInfos();
    void AddPlayerStrategy(StrategyType strategyType, std::string alias, int unlockedStar,
                           std::vector<TroopType> requestedTroopTypes, bool isPlayerControlled);

    std::shared_ptr<const ICampaignStars> mCampaignStars;
};
