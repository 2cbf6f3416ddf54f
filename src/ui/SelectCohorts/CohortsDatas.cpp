/*
 * Turns a player record into the slot counts and unit names that one army panel shows. The
 * constructor fixes the counts first, because the loops in BuildCohortsDatas use them as limits
 * while the filters decide which names may take a slot. For a side that is not controlled the
 * filters accept what they are given, and the counts stay at their maxima until Trim is called on
 * the result.
 */
#include "ui/SelectCohorts/CohortsDatas.h"

#include <algorithm>
#include <optional>

#include "base/EnumNames.h"
#include "battle/GameUtils/ArmySlots.h"
#include "battle/GameUtils/StrategyInfos.h"
#include "battle/GameUtils/TroopInfos.h"
#include "battle/GameUtils/WarBaseInfos.h"
#include "battle/WarSystem/PlayerItems/PlayerItemManager.h"
#include "battle/WarSystem/PlayerItems/PlayerItem_Strategy.h"
#include "battle/WarSystem/PlayerItems/PlayerItem_Troop.h"
#include "battle/WarSystem/Players/PlayerInfos.h"

CohortsDatas::CohortsDatas(bool controlled, int curBattle, int totalStars) : isControlled(controlled)
{
    if (!controlled) {
        TroopsCount = MAX_TROOPS_COUNT;
        FormationsCount = MAX_FORMATIONS_COUNT;
        return;
    }
    const ArmySlots slots = ArmySlots::At(curBattle, totalStars);
    TroopsCount = slots.troops;
    FormationsCount = slots.formations;
}

void CohortsDatas::Trim()
{
    // Three troop and six formation slots holding two troops and four formations become 2 and 4;
    // an empty side ends with no slots.
    if (isControlled) return;
    TroopsCount = static_cast<int>(TroopsItemList.size());
    FormationsCount = static_cast<int>(FormationItemList.size());
}

namespace {

bool TroopIsTakeable(const std::string& name, bool controlled, int totalStars)
{
    if (!controlled) return true;
    const std::optional<TroopType> type = ParseEnumName<TroopType>(name);
    // A name that is no TroopType member leaves the optional empty, and the && stops before it is
    // dereferenced.
    return type && TroopInfos::Instance().CheckControlledTroopIsValid(*type) &&
           TroopInfos::Instance().IsUnlocked(*type, totalStars);
}

bool FormationIsTakeable(const std::string& name, bool controlled)
{
    if (!controlled) return true;
    const std::optional<StrategyType> type = ParseEnumName<StrategyType>(name);
    return type && StrategyInfos::Instance().CheckControlledStrategyIsValid(*type);
}

bool WarBaseIsTakeable(TroopType type, bool controlled, int totalStars)
{
    if (!controlled) return true;
    const WarBaseInfos& catalogue = WarBaseInfos::Instance();
    if (!catalogue.CheckControlledWBIsValid(type)) return false;
    const WarBaseInfos::PlayerWarBase* entry = catalogue.GetPlayerWarBaseByType(type);
    // The threshold is inclusive: an entry with UnlockedStar 10 opens at exactly 10 stars.
    return entry != nullptr && totalStars >= entry->UnlockedStar;
}

}  // namespace

CohortsDatas BuildCohortsDatas(const PlayerInfos* playerInfos, int curBattle, int totalStars)
{
    if (playerInfos == nullptr) return CohortsDatas(false);
    const bool controlled = playerInfos->IsControlled;
    CohortsDatas data(controlled, curBattle, totalStars);
    for (const std::string& name : PlayerItemManager::UnpackedItemNameList(
             PlayerItem_Troop::PLAYER_ITEM_TROOP_TYPE_ID_PREF, playerInfos->Items)) {
        // Only accepted names count against the limit, so with three slots the acceptable names A,
        // A, B, C, D give A, B, C.
        if (static_cast<int>(data.TroopsItemList.size()) >= data.TroopsCount) break;
        if (std::find(data.TroopsItemList.begin(), data.TroopsItemList.end(), name) != data.TroopsItemList.end())
            continue;
        if (!TroopIsTakeable(name, controlled, totalStars)) continue;
        data.TroopsItemList.push_back(name);
    }
    for (const std::string& name : PlayerItemManager::UnpackedItemNameList(
             PlayerItem_Strategy::PLAYER_ITEM_FORMATION_TYPE_ID_PREF, playerInfos->Items)) {
        if (static_cast<int>(data.FormationItemList.size()) >= data.FormationsCount) break;
        // There is no duplicate test here: a formation listed twice fills two slots.
        if (!FormationIsTakeable(name, controlled)) continue;
        data.FormationItemList.push_back(name);
    }
    // If the type is DEFAULT or is refused, WarBaseName keeps its initial NO_WAR_BASE.
    if (playerInfos->WBType != TroopType::DEFAULT && WarBaseIsTakeable(playerInfos->WBType, controlled, totalStars))
        data.WarBaseName = std::string(EnumName(playerInfos->WBType));
    return data;
}
