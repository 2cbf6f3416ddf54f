#pragma once

#include <string>

#include "battle/GameUtils/CampaignStarType.h"

struct WarContext;

// The extra star conditions of a won battle, tested on the battle itself: its tick, the kill counts,
// the formations and troops each side used and the local player's commander. The own side is the
// local player's. A target that does not parse, an unknown type or a missing commander fails.
namespace CampaignStarConditions {

bool TryToGetCampaignStar(const WarContext& context, CampaignStarType starType, const std::string& targetValue);

// The same on the live battle controller's context; false when no battle is loaded.
bool TryToGetCampaignStarInLiveBattle(CampaignStarType starType, const std::string& targetValue);

}  // namespace CampaignStarConditions
