#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/WarSystem/Interfaces/InterfaceSlot.h"

// The unlock tips by their keys, in the order the tips window shows them.
using QuickTipsList = std::vector<std::string>;

// The unlock tips that a won battle announces when the player's star total rises.
class IQuickTipsInfos {
public:
    virtual ~IQuickTipsInfos() = default;

    static std::shared_ptr<IQuickTipsInfos> Instance();
    static void Install(std::shared_ptr<IQuickTipsInfos> tips);

    // The tips unlocked above oldStar and up to newStar.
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
