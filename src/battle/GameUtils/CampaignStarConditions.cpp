/*
 * Decides whether one star condition holds by comparing the battle state in a WarContext with a
 * target given as text. The own side is settled first, and the kill counts and per-camp queries
 * are then chosen by it. The live-battle entry runs the same test on the current battle's context.
 */
#include "battle/GameUtils/CampaignStarConditions.h"

#include <optional>
#include <string_view>

#include "base/DecimalText.h"
#include "base/EnumNames.h"
#include "battle/WarSystem/Interfaces/IPlayerManager.h"
#include "battle/WarSystem/Interfaces/IStrategyManager.h"
#include "battle/WarSystem/Interfaces/ITroopsManager.h"
#include "battle/WarSystem/Interfaces/IWarBase.h"
#include "battle/WarSystem/Interfaces/IWarBaseManager.h"
#include "battle/WarSystem/Players/PlayerInfos.h"
#include "battle/WarSystem/ScoreManager.h"
#include "battle/WarSystem/Strategy/StrategyType.h"
#include "battle/WarSystem/TroopType.h"
#include "battle/WarSystem/WarContext.h"
#include "battle/WarSystem/WarManager.h"
#include "battle/WarSystem/WarUtils.h"

namespace {

bool OwnSideIsPlayer(const WarContext& context)
{
    const PlayerInfos* mine = context.Players().GetPlayerInfosByPlayerId(context.Players().MyId());
    // A local id without a player record counts as the player's side, so the null is not
    // dereferenced.
    return mine == nullptr || mine->IsPlayer;
}

}  // namespace

namespace CampaignStarConditions {

bool TryToGetCampaignStar(const WarContext& context, CampaignStarType starType, const std::string& targetValue)
{
    const bool isPlayer = OwnSideIsPlayer(context);
    // The score keeps its counts by camp, so they swap when the local side is not the player's.
    // Without a score both counts are 0: CASUALTIES then passes for a target of 1 or more, and
    // KILLER fails for 0 or more.
    const int ownKills = context.score == nullptr ? 0
                         : isPlayer               ? context.score->PlayerKillCount()
                                                  : context.score->OpponentKillCount();
    // Own losses are read as the other side's kills.
    const int ownLosses = context.score == nullptr ? 0
                          : isPlayer               ? context.score->OpponentKillCount()
                                                   : context.score->PlayerKillCount();
    switch (starType) {
        case CampaignStarType::V_IN_DAYS: {
            const std::optional<int> days = DecimalText::ParseInt(targetValue);
            // The limit is inclusive: a battle that took exactly the given days passes. Both sides
            // are in seconds before they are compared.
            return days && WarUtils::ConvertWarDaysToSecs(*days) >= WarUtils::ConvertTicksToSecs(context.CurTick());
        }
        case CampaignStarType::CASUALTIES: {
            const std::optional<int> target = DecimalText::ParseInt(targetValue);
            // Strictly fewer: with a target of 10, 9 losses pass and 10 fail.
            return target && ownLosses < *target;
        }
        case CampaignStarType::KILLER: {
            const std::optional<int> target = DecimalText::ParseInt(targetValue);
            // Strictly more: with a target of 10, 10 kills fail and 11 pass.
            return target && ownKills > *target;
        }
        case CampaignStarType::NO_FORMATION:
            return context.Strategies().CheckIfDidNoUseFormationByCamp(isPlayer);
        case CampaignStarType::SUPER_FORMATION: {
            const std::optional<StrategyType> type = ParseEnumName<StrategyType>(targetValue);
            return type && context.Strategies().CheckIfOnlyUsedSpecialFormationByCamp(*type, isPlayer);
        }
        case CampaignStarType::SUPER_TROOPS: {
            const std::optional<TroopType> type = ParseEnumName<TroopType>(targetValue);
            return type && context.Troops().CheckIfOnlyUsedSpecialTroopByCamp(*type, isPlayer);
        }
        case CampaignStarType::WB_LIVE: {
            const std::optional<float> target = DecimalText::ParseFloat(targetValue);
            const std::shared_ptr<IWarBase> own = context.WarBases().GetWarBaseByPlayerId(context.Players().MyId());
            // The target is a percentage: "50" becomes 0.5, and a value of exactly 0.5 fails. The
            // null test must stay ahead of the calls on the commander.
            return target && own != nullptr && !own->IsDying() && own->NormalizeLive() > *target / 100.0f;
        }
    }
    // Reached only by a value outside the listed cases, as each case returns.
    return false;
}

bool TryToGetCampaignStarInLiveBattle(CampaignStarType starType, const std::string& targetValue)
{
    const WarManager* war = WarManager::Instance();
    return war != nullptr && TryToGetCampaignStar(war->Context(), starType, targetValue);
}

}  // namespace CampaignStarConditions
