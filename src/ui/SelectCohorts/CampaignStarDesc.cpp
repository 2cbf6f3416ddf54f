/*
 * Turns a goal kind and its raw target string into one line of coloured, localised text.
 * CampaignStarDesc picks the format for the kind and prepares the value: days become a time
 * string, unit names go through UnitName, and the rest is used as given. Fill then looks up the
 * translation and inserts the colours and the value.
 */
#include "ui/SelectCohorts/CampaignStarDesc.h"

#include <charconv>

#include "base/EnumNames.h"
#include "base/Format.h"
#include "battle/GameUtils/StrategyInfos.h"
#include "battle/WarSystem/Interfaces/IStrategyManager.h"
#include "battle/WarSystem/Interfaces/ITroopsManager.h"
#include "battle/WarSystem/Strategy/StrategyData.h"
#include "battle/WarSystem/Troops/TroopData.h"
#include "battle/WarSystem/WarUtils.h"
#include "engine/core/ui/Localization.h"
#include "ui/ColorManager.h"

namespace {

// The format is itself the localisation key, so it is translated before it is filled and a
// translation has to keep the placeholders. {0} is the black text colour, {1} the red one and {2}
// the value: with "20" the casualties goal reads "Casualties < 20." with the 20 in red.
std::string Fill(const char* format, const std::string& value)
{
    return Format(engine::Localization::Get(format), ColorManager::COLOR_HEX_STR_BLACK_TEXT,
                  ColorManager::COLOR_HEX_STR_RED_TEXT, value);
}

// The unit's display name when the battle has its data, else its member name.
std::string UnitName(CampaignStarType starType, const std::string& value)
{
    if (starType == CampaignStarType::SUPER_FORMATION) {
        if (const auto type = ParseEnumName<StrategyType>(value)) {
            const StrategyData* data = IStrategyManager::Instance()->GetStrategyDataByType(*type);
            if (data != nullptr && !data->Name.empty()) return engine::Localization::Get(data->Name);
        }
    } else if (const auto type = ParseEnumName<TroopType>(value)) {
        const TroopData* data = ITroopsManager::Instance()->GetTroopDataByType(*type);
        if (data != nullptr && data->Name) return engine::Localization::Get(*data->Name);
    }
    // Reached when the name does not parse, the battle has no data for it, or the data carries no
    // name.
    return value;
}

}  // namespace

std::string CampaignStarDesc(CampaignStarType starType, const std::string& targetValue)
{
    switch (starType) {
        case CampaignStarType::V_IN_DAYS: {
            int days = 0;
            // Leading digits are enough: "12" and "12x" both give 12. Text without a leading
            // number, or a number too large for int, sets an error and counts as 0 days.
            const auto [end, error] =
                std::from_chars(targetValue.data(), targetValue.data() + targetValue.size(), days);
            (void)end;
            return Fill("[{0}]Kill enemy commander within [{1}]{2}[-].[-]",
                        WarUtils::GetTimeStrFromDays(error == std::errc() ? days : 0));
        }
        case CampaignStarType::CASUALTIES:
            return Fill("[{0}]Casualties < [{1}]{2}[-].[-]", targetValue);
        case CampaignStarType::KILLER:
            return Fill("[{0}]You killed > [{1}]{2}[-].[-]", targetValue);
        case CampaignStarType::NO_FORMATION:
            return Fill("[{0}]No formation was formed.[-]", targetValue);
        case CampaignStarType::SUPER_FORMATION:
            return Fill("[{0}]Only [{1}]{2}[-] was formed.[-]", UnitName(starType, targetValue));
        case CampaignStarType::SUPER_TROOPS:
            return Fill("[{0}]Only [{1}]{2}[-] was deployed.[-]", UnitName(starType, targetValue));
        case CampaignStarType::WB_LIVE:
            return Fill("[{0}]Commander's live > [{1}]{2}%[-].[-]", targetValue);
    }
    return {};
}
