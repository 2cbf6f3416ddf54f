#pragma once

#include <cstdint>
#include <memory>

#include "battle/WarSystem/Interfaces/InterfaceSlot.h"
#include "battle/WarSystem/Strategy/StrategyOrientation.h"
#include "battle/WarSystem/Strategy/StrategyType.h"
#include "battle/WarSystem/WarItem.h"

// The formation manager as the battle controller and the tick pipeline reach it. A registered
// battle manager (its per-frame hooks animate the formations).
class IStrategyManager : public WarItem {
public:
    static std::shared_ptr<IStrategyManager> Instance();
    static void Install(std::shared_ptr<IStrategyManager> manager);

    virtual void Reset() = 0;
    virtual void ApplyWarDatas() = 0;
    // 0 with the new formation's id on success; non-zero and no formation otherwise.
    virtual int CreateStrategy(std::int32_t playerId, bool isPlayer, StrategyType strategyType, int initRow,
                               int initCol, StrategyOrientation initOrientation, std::int32_t& strategyId) = 0;
    virtual void DismissAllStrateiges() = 0;
    virtual void Clear() = 0;

    // The resume position of UpdateStrategyFSMMachine_PerTick back to the first formation.
    virtual void PrepareToUpdatePerTick() = 0;
    // Resumable: false when it stopped at the cell-change limit with formations left.
    virtual bool UpdateStrategyFSMMachine_PerTick(std::int64_t tick,
                                                  std::int32_t curMaxLimitedUpdatedPosTroopsCount) = 0;
    virtual void RemoveExpiredStrategy(std::int64_t tick) = 0;
};

// No formations: creation is refused, every tick finishes at once.
class NullStrategyManager : public IStrategyManager {
public:
    static constexpr int NOT_AVAILABLE = -1;

    void Reset() override {}
    void ApplyWarDatas() override {}
    int CreateStrategy(std::int32_t, bool, StrategyType, int, int, StrategyOrientation,
                       std::int32_t& strategyId) override
    {
        strategyId = 0;
        return NOT_AVAILABLE;
    }
    void DismissAllStrateiges() override {}
    void Clear() override {}

    void PrepareToUpdatePerTick() override {}
    bool UpdateStrategyFSMMachine_PerTick(std::int64_t, std::int32_t) override { return true; }
    void RemoveExpiredStrategy(std::int64_t) override {}
};

inline std::shared_ptr<IStrategyManager> IStrategyManager::Instance()
{
    return InterfaceSlot<IStrategyManager, NullStrategyManager>::Get();
}

inline void IStrategyManager::Install(std::shared_ptr<IStrategyManager> manager)
{
    InterfaceSlot<IStrategyManager, NullStrategyManager>::Install(std::move(manager));
}
