/*
 * Gathers the unlock tips once, at construction, and answers each query by filtering that sorted
 * list into a new one.
 */
#include "battle/GameUtils/CatalogueQuickTipsInfos.h"

#include <algorithm>

#include "base/EnumNames.h"
#include "battle/GameUtils/StrategyInfos.h"
#include "battle/GameUtils/TroopInfos.h"
#include "battle/GameUtils/WarBaseInfos.h"

namespace {

// Fits any list with a size and an index whose entries carry IsPlayerControlled, MType and
// UnlockedStar.
template <class List>
void AddControlled(QuickTipsList& tips, const List& list, TipType kind)
{
    for (int i = 0; i < list.size; ++i) {
        const auto& entry = list[i];
        if (!entry.IsPlayerControlled) continue;
        tips.push_back(QuickTip{std::string(EnumName(entry.MType)), kind, entry.UnlockedStar, {}});
    }
}

}  // namespace

CatalogueQuickTipsInfos::CatalogueQuickTipsInfos()
{
    AddControlled(mTips, WarBaseInfos::Instance().PlayerWBInfosList, TipType::UNLOCK_WARBASE);
    AddControlled(mTips, TroopInfos::Instance().PlayerTroopInfosList, TipType::UNLOCK_TROOP);
    AddControlled(mTips, StrategyInfos::Instance().StrategyList, TipType::UNLOCK_FORMATION);
    // Only the stars are compared, so stability is what keeps the order of the three calls above
    // among equal stars.
    std::stable_sort(mTips.begin(), mTips.end(), [](const QuickTip& left, const QuickTip& right) {
        return left.UnlockedStar < right.UnlockedStar;
    });
}

QuickTipsList CatalogueQuickTipsInfos::GetQuickTipsAfterWarListByStar(int oldStar, int newStar) const
{
    QuickTipsList tips;
    for (const QuickTip& tip : mTips) {
        // The old count is excluded and the new one included: going from 3 to 5 gives the tips at
        // 4 and 5, so successive ranges repeat none.
        if (tip.UnlockedStar > oldStar && tip.UnlockedStar <= newStar) tips.push_back(tip);
    }
    return tips;
}
