#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/WarSystem/Interfaces/InterfaceSlot.h"

// What an unlock tip announces; the tips window picks its details window by it.
enum class TipType : std::int32_t { UNLOCK_TROOP = 0, UNLOCK_FORMATION = 1, UNLOCK_WARBASE = 2 };

// One unlock tip: the TroopType or StrategyType name of what was unlocked (File), its kind and the
// star total that unlocks it. Title is always empty.
struct QuickTip {
    std::string File;
    TipType MType = TipType::UNLOCK_TROOP;
    int UnlockedStar = 0;
    std::string Title;

    friend bool operator==(const QuickTip&, const QuickTip&) = default;
};

// The unlock tips in the order the tips window shows them.
using QuickTipsList = std::vector<QuickTip>;

// The unlock tips that a won battle announces when the player's star total rises.
class IQuickTipsInfos {
public:
    virtual ~IQuickTipsInfos() = default;

    static std::shared_ptr<IQuickTipsInfos> Instance();
    static void Install(std::shared_ptr<IQuickTipsInfos> tips);

    // The tips with oldStar < UnlockedStar <= newStar, by star and within a star in building order.
    virtual QuickTipsList GetQuickTipsAfterWarListByStar(int oldStar, int newStar) const = 0;
};

// No tips unlock.
class NullQuickTipsInfos : public IQuickTipsInfos {
public:
    QuickTipsList GetQuickTipsAfterWarListByStar(int, int) const override { return {}; }
};

inline std::shared_ptr<IQuickTipsInfos> IQuickTipsInfos::Instance()
{
    return InterfaceSlot<IQuickTipsInfos, NullQuickTipsInfos>::Get();
}

inline void IQuickTipsInfos::Install(std::shared_ptr<IQuickTipsInfos> tips)
{
    InterfaceSlot<IQuickTipsInfos, NullQuickTipsInfos>::Install(std::move(tips));
}
