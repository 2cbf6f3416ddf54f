#pragma once

#include "battle/WarSystem/Interfaces/IQuickTipsInfos.h"

// The unlock tips made from the three unit catalogues: one per player-controlled commander, troop
// type and formation, in that order and each in its catalogue's order, grouped by UnlockedStar.
// Stands in for the shell's tip catalogue.
class CatalogueQuickTipsInfos : public IQuickTipsInfos {
public:
    CatalogueQuickTipsInfos();

    QuickTipsList GetQuickTipsAfterWarListByStar(int oldStar, int newStar) const override;

    // Every tip, sorted by UnlockedStar (stable).
    const QuickTipsList& AllTips() const { return mTips; }

private:
    QuickTipsList mTips;
};
