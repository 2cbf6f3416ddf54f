#pragma once

#include <map>
#include <string>

#include "base/MFList.h"
#include "battle/WarSystem/TroopType.h"

// The troop types that exist for the players, which of them the player may command and how many
// campaign stars unlock each. Built in code on first use; never changes.
class TroopInfos {
public:
    struct PlayerTroop {
        TroopType MType = TroopType::DEFAULT;
        std::string Alias;
        // Unlocked when the total stars reach it; -1 and 0 mean from the start.
        int UnlockedStar = 0;
        bool IsPlayerControlled = false;

        friend bool operator==(const PlayerTroop&, const PlayerTroop&) = default;
    };

    static const TroopInfos& Instance();

    // Controlled entries first, then smaller UnlockedStar; otherwise equal (0).
    static int ComparePlayerTroop(const PlayerTroop& left, const PlayerTroop& right);

    // The entry of a catalogue type; a type outside the catalogue is logged and answers null.
    const PlayerTroop* GetPlayerTroopByType(TroopType troopType) const;
    // In the catalogue and player-controlled.
    bool CheckControlledTroopIsValid(TroopType troopType) const;
    // "" for a type outside the catalogue.
    std::string GetAliasNameByType(TroopType troopType) const;
    int GetPlayerControlledTroopCount() const;
    bool IsUnlocked(TroopType troopType, int totalStars) const;

    // Sorted by ComparePlayerTroop (stable).
    MFList<PlayerTroop> PlayerTroopInfosList;
    std::map<TroopType, PlayerTroop> playerTroopDict;

private:
    TroopInfos();
    void InitPlayerTroopInfos();
    void AddPlayerTroop(TroopType troopType, std::string alias, int unlockedStar, bool isPlayerControlled);
};
