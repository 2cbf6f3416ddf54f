#pragma once

#include <cstdint>

#include "battle/WarSystem/Interfaces/IAttackableItem.h"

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
};
