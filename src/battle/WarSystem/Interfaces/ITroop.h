#pragma once

#include <cstdint>

#include "battle/WarSystem/Interfaces/IAttackableItem.h"
#include "battle/WarSystem/Troops/TroopAttribute.h"
#include "battle/WarSystem/WarUtils.h"

// A troop as the battlefield's cells see it.
class ITroop : public IAttackableItem {
public:
    // 10000000 + n.
    virtual std::int32_t Id() const = 0;
    // The command-point cost of the unit, its weight in the situation score.
    virtual std::int32_t Score() const = 0;
    // Immobile units (obstacles): never counted as expected units, score 0.
    virtual bool IsBuilding() const = 0;
    virtual bool IsDying() const = 0;
    // The formation holding the troop, -1 when free.
    virtual std::int32_t HandledByStrategyId() const = 0;

    // --- driven by the formation holding it (the defaults do nothing until Troop serves them) ---
    // The background tile colour.
    enum class TroopBgType : std::int32_t {
        NORMAL = 0,
        HANDLED_BY_STRATEGY = 1,
        HANDLED_BY_STRATEGY_2 = 2,
        BEING_CONTROLLED_BY_PLAYER = 3,
    };
    // -1 frees the troop; the free counts of the troops manager follow.
    virtual void SetHandledByStrategyId(std::int32_t) {}
    virtual WarUtils::WarPos CurPos() const { return {}; }
    // At least 1.
    virtual std::int64_t TicksPerGrid() const { return 1; }
    virtual void AdjustPos(std::int64_t) {}
    virtual bool CheckIsNeedToUpdateMovementTarget(std::int64_t) const { return false; }
    virtual void StopMoveUntilTargetTick(std::int64_t) {}
    virtual void SetMoveTarget(WarUtils::WarPos, std::int64_t, std::int64_t) {}
    virtual void ResetNextAttackTick(std::int64_t) {}
    virtual void AddBaseAttrValues(const TroopAttribute&) {}
    virtual void SubtractBaseAttrValues(const TroopAttribute&) {}
    virtual void ResetBg(TroopBgType) {}
};
