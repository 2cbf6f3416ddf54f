#pragma once

#include <cstdint>

#include "battle/WarSystem/Interfaces/IAttackableItem.h"
#include "battle/WarSystem/Troops/TroopAttribute.h"

// A commander as the battlefield's cells, its troops, the command items and the victory rules see
// it. Commanders stand in a cell's side list and its commander count, never in its troop list, and
// book no cells.
//
// The commanders manager hands commanders out as shared handles: a holder (a troop walking toward
// its commander's target) may keep one for the whole battle; a commander that has ended answers
// IsDying true and keeps its last target, so it stays a valid move anchor.
class IWarBase : public IAttackableItem {
public:
    // From 50001.
    virtual std::int32_t Id() const = 0;
    virtual std::int32_t Score() const = 0;
    // The immobile commander counts as a building.
    virtual bool IsBuilding() const = 0;
    // The cell it stands in.
    virtual WarUtils::WarPos CurPos() const = 0;

    virtual std::int32_t PlayerId() const { return -1; }
    // Dead or removed; a dying commander no longer counts for its side.
    virtual bool IsDying() const { return false; }
    // The cell it walks to; its troops walk there too.
    virtual WarUtils::WarPos TargetPos() const { return CurPos(); }
    // A new walking target (the commander item, the computer opponent).
    virtual void SetupMoveTarget(WarUtils::WarPos) {}
    // The target was last changed more than two steps ago (the computer opponent).
    virtual bool IsLongTimeSinceLastResetTargetPos() const { return true; }
    // Live / base live, 0 .. 1.
    virtual float NormalizeLive() const { return 1.0f; }
    // What this commander adds to its player's troops of the type; all zero when nothing.
    virtual TroopAttribute GetTroopsAttrsAddition(TroopType) const { return {}; }
};
