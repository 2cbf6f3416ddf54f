#pragma once

#include <cstdint>
#include <memory>

#include "battle/WarSystem/Interfaces/InterfaceSlot.h"
#include "battle/WarSystem/TroopType.h"
#include "battle/WarSystem/WarItem.h"

// The troops manager as the battle controller, the tick pipeline and the victory rules reach it.
// A registered battle manager (its per-frame hooks animate the troops).
class ITroopsManager : public WarItem {
public:
    // The manager in use; never null (the null one until a real one is installed).
    static std::shared_ptr<ITroopsManager> Instance();
    static void Install(std::shared_ptr<ITroopsManager> manager);

    // --- battle life ---
    virtual void Reset() = 0;
    virtual void RegisterTroopType(TroopType type, bool isPlayer, std::int32_t playerId) = 0;
    virtual void SetupMaxTroopsPerSide(std::int32_t max) = 0;
    virtual void ApplyWarDatas() = 0;
    // One troop on a cell, no space or area check (the scene record's troops).
    virtual void CreateAndDeployTroops(std::int32_t playerId, bool isPlayer, TroopType type, int entranceRow,
                                       int entranceCol) = 0;
    virtual void AddWBAttrsAdditionToExitsTroops() = 0;
    virtual void ClearAllTroops() = 0;
    virtual void Clear() = 0;

    // --- the tick ---
    virtual std::int32_t GetUpdatingPosTroopsCountAtTick(std::int64_t tick) const = 0;
    virtual void SetCurUpdatedPosTroopsCountOnCurTick(std::int32_t count) = 0;
    // The resume position of UpdateTroops_OnTick back to the first troop.
    virtual void PrepareToUpdatePerTick() = 0;
    // Resumable: false when it stopped at the cell-change limit with troops left.
    virtual bool UpdateTroops_OnTick(std::int64_t tick, std::int32_t curMaxLimitedUpdatedPosTroopsCount) = 0;
    virtual void DropUpdatingPosDataAtTick(std::int64_t tick) = 0;
    virtual void ClearDyingTroops() = 0;
    virtual void ShuffleInWarTroops() = 0;

    // --- read by the victory rules ---
    virtual std::int32_t OpponentTotalSpace() const = 0;
    virtual std::int32_t CurAIOpponentWaves() const = 0;
    virtual std::int32_t TotalAIOpponentWaves() const = 0;
};

// No troops: every tick finishes at once and no wave is ever due.
class NullTroopsManager : public ITroopsManager {
public:
    void Reset() override {}
    void RegisterTroopType(TroopType, bool, std::int32_t) override {}
    void SetupMaxTroopsPerSide(std::int32_t) override {}
    void ApplyWarDatas() override {}
    void CreateAndDeployTroops(std::int32_t, bool, TroopType, int, int) override {}
    void AddWBAttrsAdditionToExitsTroops() override {}
    void ClearAllTroops() override {}
    void Clear() override {}

    std::int32_t GetUpdatingPosTroopsCountAtTick(std::int64_t) const override { return 0; }
    void SetCurUpdatedPosTroopsCountOnCurTick(std::int32_t) override {}
    void PrepareToUpdatePerTick() override {}
    bool UpdateTroops_OnTick(std::int64_t, std::int32_t) override { return true; }
    void DropUpdatingPosDataAtTick(std::int64_t) override {}
    void ClearDyingTroops() override {}
    void ShuffleInWarTroops() override {}

    std::int32_t OpponentTotalSpace() const override { return 0; }
    std::int32_t CurAIOpponentWaves() const override { return 0; }
    std::int32_t TotalAIOpponentWaves() const override { return 0; }
};

inline std::shared_ptr<ITroopsManager> ITroopsManager::Instance()
{
    return InterfaceSlot<ITroopsManager, NullTroopsManager>::Get();
}

inline void ITroopsManager::Install(std::shared_ptr<ITroopsManager> manager)
{
    InterfaceSlot<ITroopsManager, NullTroopsManager>::Install(std::move(manager));
}
