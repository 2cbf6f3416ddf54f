#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "battle/WarSystem/Interfaces/IWarProfile.h"

// What the campaign road gives battle N when a player reaches it with the fewest stars: progress
// (the furthest unlocked index) N - 1 and a total of N - 1 stars, star 1 of every battle before.
// An army for that battle may hold only what is unlocked at that total and fits the slots at that
// progress (ArmySlots).
class CampaignRoad {
public:
    CampaignRoad() = delete;

    static int Progress(int battleNumber) { return battleNumber - 1; }
    static int LowestTotal(int battleNumber) { return battleNumber - 1; }

    // A new profile that has won battles 1 .. N - 1 with star 1 each and saved army as its army.
    static std::shared_ptr<MemoryWarProfile> Profile(int battleNumber, const std::string& army);

    // Why the army text ("WB_ARMS,TROOP_CAVALRY,FORMATION_THREE_LINES_CAVALRY") cannot be fielded in
    // battle N, or none: a commander first, then troop cards (each once) and formation cards, every
    // one a player-controlled catalogue type unlocked at the lowest total, within the slots.
    static std::optional<std::string> CheckArmy(std::string_view army, int battleNumber);
};
