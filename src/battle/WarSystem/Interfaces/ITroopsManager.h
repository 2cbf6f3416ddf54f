#pragma once

#include <cstdint>
#include <memory>

#include "base/MFList.h"
#include "base/NumberCast.h"
#include "battle/WarSystem/Interfaces/InterfaceSlot.h"
#include "battle/WarSystem/TroopType.h"
#include "battle/WarSystem/Troops/TroopData.h"
#include "battle/WarSystem/WarItem.h"
#include "battle/WarSystem/WarUtils.h"

class ITroop;

// The troops manager as the battle controller, the tick pipeline, the command items, the opponent
// and the victory rules reach it. A registered battle manager (its per-frame hooks animate the
// troops). The real one is TroopsManager (Troops/TroopsManager.h).
class ITroopsManager : public WarItem {
public:
    // CreateTroop's refusal for a type without data, an empty block or no battlefield (never retried;
    // not 1..8).
    static constexpr int CREATE_TROOP_REFUSED = 9;

    // The manager in use; never null (the null one until a real one is installed).
    static std::shared_ptr<ITroopsManager> Instance();
    static void Install(std::shared_ptr<ITroopsManager> manager);

    // --- battle life ---
    virtual void Reset() = 0;
    virtual void RegisterTroopType(TroopType type, bool isPlayer, std::int32_t playerId) = 0;
    virtual void SetupMaxTroopsPerSide(std::int32_t max) = 0;
    virtual void ApplyWarDatas() = 0;
    // A block of units around an entrance cell: 0 done, 1 the cell's area is not the side's,
    // 2 not enough battle space, CREATE_TROOP_REFUSED otherwise; nothing placed unless 0.
    virtual int CreateTroop(std::int32_t /*playerId*/, bool /*isPlayer*/, TroopType /*type*/, int /*entranceRow*/,
                            int /*entranceCol*/, int /*units*/, bool /*ignoreSpace*/)
    {
        return CREATE_TROOP_REFUSED;
    }
    // Units into a given block: 0 done, 2 not enough space, CREATE_TROOP_REFUSED for an empty or
    // inverted block, a type without data or no battlefield.
    virtual int CreateTroop(std::int32_t /*playerId*/, bool /*isPlayer*/, TroopType /*type*/, int /*minEntranceRow*/,
                            int /*maxEntranceRow*/, int /*minEntranceCol*/, int /*maxEntranceCol*/, int /*units*/,
                            bool /*ignoreSpace*/)
    {
        return CREATE_TROOP_REFUSED;
    }
    // One troop on a cell, no space or area check (the scene record's troops).
    virtual void CreateAndDeployTroops(std::int32_t playerId, bool isPlayer, TroopType type, int entranceRow,
                                       int entranceCol) = 0;
    virtual void AddWBAttrsAdditionToExitsTroops() = 0;
    // Once the scene record's troops stand: makes now what later deployments may need up to the
    // battle's limits, so play takes it from pools.
    virtual void ReserveForDeployments() {}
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

    // --- counts and queries ---
    virtual std::int32_t PlayerTotalSpace() const { return 0; }
    virtual std::int32_t OpponentTotalSpace() const = 0;
    virtual std::int32_t MaxBattleSpacePerSide() const { return 0; }
    virtual std::int32_t PlayerFreeTroopsCount() const { return 0; }
    virtual std::int32_t OpponentFreeTroopsCount() const { return 0; }
    virtual std::int32_t PlayerActiveTroopsCount() const { return 0; }
    virtual std::int32_t OpponentActiveTroopsCount() const { return 0; }
    virtual std::int32_t CurAIOpponentWaves() const = 0;
    virtual std::int32_t TotalAIOpponentWaves() const = 0;
    // The troop in play with that id, else null. Use it at once (or re-check by id next tick).
    virtual ITroop* GetTroopById(std::int32_t /*id*/) const { return nullptr; }
    // The type's data, null when the type has none. Lives for the whole run.
    virtual const TroopData* GetTroopDataByType(TroopType /*type*/) const { return nullptr; }
    // The types each side may field this battle, in registration order.
    virtual const MFList<TroopType>& PlayerTroopTypeList() const { return EmptyTypeList(); }
    virtual const MFList<TroopType>& OpponentTroopTypeList() const { return EmptyTypeList(); }
    // Cell changes made so far in the tick being processed.
    virtual std::int32_t CurUpdatedPosTroopsCountOnCurTick() const { return 0; }
    // The candidate steps toward a direction key (GetOrientationKey); empty for an unknown key or
    // before the battle's lists are built.
    virtual const MFList<WarUtils::WarPos>& GetMovementCheckPointList(std::int32_t /*key*/) const
    {
        static const MFList<WarUtils::WarPos> empty;
        return empty;
    }
    // -10/10 up/down, -1/1 left/right, -11/-9/9/11 the diagonals, 0 when from = to.
    static std::int32_t GetOrientationKey(WarUtils::WarPos from, WarUtils::WarPos to)
    {
        const std::int64_t dRow = static_cast<std::int64_t>(to.Row) - from.Row;
        const std::int64_t dCol = static_cast<std::int64_t>(to.Col) - from.Col;
        const std::int32_t rowSign = NumberCast::Sign(dRow);
        const std::int32_t colSign = NumberCast::Sign(dCol);
        const std::int64_t absRow = dRow < 0 ? -dRow : dRow;
        const std::int64_t absCol = dCol < 0 ? -dCol : dCol;
        if (absRow > absCol) return 10 * rowSign;
        if (absRow < absCol) return colSign;
        return 10 * rowSign + colSign;
    }
    virtual std::int32_t GetBattleSpaceByTroopType(TroopType /*type*/) const { return 0; }
    virtual bool CheckHaveEnoughBattleSpace(bool /*isPlayer*/, TroopType /*type*/, std::int32_t /*units*/) const
    {
        return false;
    }
    virtual std::int32_t GetFreeTroopsCountByTroopType(TroopType /*type*/, bool /*isPlayer*/) const { return 0; }
    virtual std::int32_t GetActiveTroopsCountByTroopType(TroopType /*type*/, bool /*isPlayer*/) const { return 0; }
    // curAIOpponentWaves + 1 when below the total; the count after the call.
    virtual std::int32_t IncreaseAIWaves() { return 0; }
    virtual bool CheckIfOnlyUsedSpecialTroopByCamp(TroopType /*specialType*/, bool /*isPlayer*/) const { return false; }
    // Leaves the outputs unchanged when no non-building type is registered.
    virtual void GetManOfMatchInfos(TroopType& /*troopType*/, bool& /*isPlayer*/) const {}

protected:
    static const MFList<TroopType>& EmptyTypeList()
    {
        static const MFList<TroopType> empty;
        return empty;
    }
};

// No troops: deployments are refused, every tick finishes at once and no wave is ever due.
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
