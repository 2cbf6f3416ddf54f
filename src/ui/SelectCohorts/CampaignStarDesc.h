#pragma once

#include <string>

#include "battle/GameUtils/CampaignStarType.h"

// The localised text of a campaign goal with its target value, in the goal's colours; empty for a
// kind without a text. Stands in for the shell's campaign star record until that lands.
std::string CampaignStarDesc(CampaignStarType starType, const std::string& targetValue);
