#pragma once

#include <span>
#include <string>

#include "battle/WarSystem/DataReport.h"
#include "battle/WarSystem/WarSceneRecord.h"

// What the campaign asks of its scene records beyond their format (BattleDataValidator runs them).
//
// Every record ("DB/Scenes/Campaign N"):
// - its two star conditions are of different kinds;
// - a V_IN_DAYS, CASUALTIES or KILLER target is a whole number of at least 1, a WB_LIVE target a
//   number from 1 to 99 (per cent of the commander's life);
// - a SUPER_FORMATION or SUPER_TROOPS target names a catalogue type the player commands and has
//   unlocked at the battle's lowest total (N - 1 stars: star 1 of each battle before);
// - V_IN_DAYS ("Kill enemy commander" in so many days) never in a wave battle, whose hidden anchor
//   cannot be killed, and in an assault below its "warValue" (the time after which it is a draw);
// - a non-empty "terrainList" (the campaign map decorates the battle's place with it).
//
// The whole campaign (complete data): battle 1 is an ASSAULT (its HUD hints are the assault's) and
// battle 12 the first DEFENCE_WAVES battle (the wave hint shows at index 11).
namespace CampaignRules {

constexpr int FIRST_WAVES_BATTLE = 12;

void CheckRecord(const WarSceneRecord& record, int battleNumber, const std::string& path, DataReport& report);

// records[i]: battle i + 1's record, null where there is none (its absence is reported elsewhere).
void CheckCampaign(std::span<const WarSceneRecord* const> records, DataReport& report);

}  // namespace CampaignRules
