/*
 * Turns the player-controlled entries of three catalogues into unlock tips and answers which of
 * them lie between two star totals. LoadDatas passes every tip through one helper that fills a
 * flat list and a map ordered by star, so both hold the same tips; the star query reads only the
 * map.
 */
#include "shell/QuickTipsInfos.h"

#include "base/EnumNames.h"
#include "battle/GameUtils/StrategyInfos.h"
#include "battle/GameUtils/TroopInfos.h"
#include "battle/GameUtils/WarBaseInfos.h"

void QuickTipsInfos::LoadDatas()
{
    // Both containers are emptied first, so a repeated call rebuilds the tips instead of doubling
    // them.
    mQuickTipsList.clear();
    mQuickTipsRefsStarDict.clear();
    for (const WarBaseInfos::PlayerWarBase& entry : WarBaseInfos::Instance().PlayerWBInfosList)
        if (entry.IsPlayerControlled)
            AddQuickTipRefsCampaignStar(
                {std::string(EnumName(entry.MType)), TipType::UNLOCK_WARBASE, entry.UnlockedStar, ""});
    for (const TroopInfos::PlayerTroop& entry : TroopInfos::Instance().PlayerTroopInfosList)
        if (entry.IsPlayerControlled)
            AddQuickTipRefsCampaignStar(
                {std::string(EnumName(entry.MType)), TipType::UNLOCK_TROOP, entry.UnlockedStar, ""});
    for (const StrategyInfos::PlayerStrategy& entry : StrategyInfos::Instance().StrategyList)
        if (entry.IsPlayerControlled)
            AddQuickTipRefsCampaignStar(
                {std::string(EnumName(entry.MType)), TipType::UNLOCK_FORMATION, entry.UnlockedStar, ""});
}

void QuickTipsInfos::AddQuickTipRefsCampaignStar(const QuickTip& quickTip)
{
    mQuickTipsList.push_back(quickTip);
    mQuickTipsRefsStarDict[quickTip.UnlockedStar].push_back(quickTip);
}

QuickTipsList QuickTipsInfos::GetQuickTipsAfterWarListByStar(int oldStar, int newStar) const
{
    QuickTipsList tips;
    // The range leaves out oldStar and includes newStar: going from 3 to 5 gives the tips at 4 and
    // 5, in load order within a star. Equal or falling totals give an empty list.
    for (auto it = mQuickTipsRefsStarDict.upper_bound(oldStar);
         it != mQuickTipsRefsStarDict.end() && it->first <= newStar; ++it)
        tips.insert(tips.end(), it->second.begin(), it->second.end());
    return tips;
}
