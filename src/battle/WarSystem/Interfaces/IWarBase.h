#pragma once

#include <cstdint>

#include "battle/WarSystem/Interfaces/IAttackableItem.h"

// A commander as the battlefield's cells see it. Commanders stand in a cell's side list and its
// commander count, never in its troop list, and book no cells.
class IWarBase : public IAttackableItem {
public:
    // From 50001.
    virtual std::int32_t Id() const = 0;
    virtual std::int32_t Score() const = 0;
    // The immobile commander counts as a building.
    virtual bool IsBuilding() const = 0;
    // The cell it stands in.
    virtual WarUtils::WarPos CurPos() const = 0;
};
