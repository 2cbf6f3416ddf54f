#pragma once

#include <map>
#include <vector>

#include "battle/WarSystem/Interfaces/IQuickTipsInfos.h"

// The unlock tips a won battle announces when the star total rises: one per player-controlled
// commander, troop type and formation of the catalogues (3, 5 and 23), in that building order. Tips
// at star -1 or 0 are never returned, since totals never fall below 0.
class QuickTipsInfos : public IQuickTipsInfos {
public:
    // Builds the tips; the constructor does it once.
    QuickTipsInfos() { LoadDatas(); }
    void LoadDatas();

    QuickTipsList GetQuickTipsAfterWarListByStar(int oldStar, int newStar) const override;

    const QuickTipsList& quickTipsList() const { return mQuickTipsList; }

private:
    void AddQuickTipRefsCampaignStar(const QuickTip& quickTip);

    QuickTipsList mQuickTipsList;
    std::map<int, QuickTipsList> mQuickTipsRefsStarDict;
};
