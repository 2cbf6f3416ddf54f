#pragma once

#include <string>
#include <vector>

struct PlayerInfos;

// One side's army as its panel in the army selection receives it: how many troop and formation
// slots open and the unit names (TroopType and StrategyType member names) that fill them.
struct CohortsDatas {
    static constexpr int CAMPAIGN_INDEX_FOR_UNLOCK_NO_2_TROOP_ITEM_POS = 2;
    static constexpr int CAMPAIGN_INDEX_FOR_UNLOCK_NO_3_TROOP_ITEM_POS = 3;
    static constexpr int CAMPAIGN_INDEX_FOR_UNLOCK_NO_2_FORMATION_ITEM_POS = 2;
    static constexpr int CAMPAIGN_INDEX_FOR_UNLOCK_NO_3_FORMATION_ITEM_POS = 3;
    static constexpr int CAMPAIGN_INDEX_FOR_UNLOCK_NO_4_FORMATION_ITEM_POS = 4;
    static constexpr int CAMPAIGN_STAR_FOR_UNLOCK_NO_5_6_FORMATION_ITEM_POS = 24;
    // A side the player does not choose starts from every slot and is trimmed to what it holds.
    static constexpr int MAX_TROOPS_COUNT = 3;
    static constexpr int MAX_FORMATIONS_COUNT = 6;
    static constexpr const char* NO_WAR_BASE = "DEFAULT";

    // The slot counts of a controlled side by the campaign progress and the star total; the
    // largest counts otherwise.
    CohortsDatas(bool isControlled, int curBattle, int totalStars);
    explicit CohortsDatas(bool isControlled = false) : CohortsDatas(isControlled, 0, 0) {}

    // A side that is not controlled keeps exactly the slots its units fill.
    void Trim();

    bool isControlled = false;
    int TroopsCount = 0;
    std::vector<std::string> TroopsItemList;
    int FormationsCount = 0;
    std::vector<std::string> FormationItemList;
    std::string WarBaseName = NO_WAR_BASE;
};

// A side's data from the player record the battle built (none: an empty side). On the controlled
// side only units the player commands and has unlocked with totalStars are taken; troops once each,
// formations as often as they stand.
CohortsDatas BuildCohortsDatas(const PlayerInfos* playerInfos, int curBattle, int totalStars);
