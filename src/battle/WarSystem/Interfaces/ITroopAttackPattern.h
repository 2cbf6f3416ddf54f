#pragma once

#include <memory>
#include <utility>

#include "battle/PotencialField/PotencialMap.h"
#include "battle/WarSystem/Interfaces/InterfaceSlot.h"

// The troop attack pattern that the troops manager builds from "DB/TroopDatas/AttackMap": one map
// shared by every troop and commander, stamped centred on a unit's cell into the other side's
// attack map.
class ITroopAttackPattern {
public:
    virtual ~ITroopAttackPattern() = default;

    virtual const PotencialMap& TroopAttackMap() const = 0;

    static std::shared_ptr<ITroopAttackPattern> Instance();
    static void Install(std::shared_ptr<ITroopAttackPattern> pattern);
};

// No pattern: an empty map, so units stamp nothing.
class NullTroopAttackPattern : public ITroopAttackPattern {
public:
    const PotencialMap& TroopAttackMap() const override { return mEmpty; }

private:
    PotencialMap mEmpty;
};

// A pattern held by value (tests, tools).
class FixedTroopAttackPattern : public ITroopAttackPattern {
public:
    explicit FixedTroopAttackPattern(PotencialMap map) : mMap(std::move(map)) {}
    const PotencialMap& TroopAttackMap() const override { return mMap; }

private:
    PotencialMap mMap;
};

inline std::shared_ptr<ITroopAttackPattern> ITroopAttackPattern::Instance()
{
    return InterfaceSlot<ITroopAttackPattern, NullTroopAttackPattern>::Get();
}

inline void ITroopAttackPattern::Install(std::shared_ptr<ITroopAttackPattern> pattern)
{
    InterfaceSlot<ITroopAttackPattern, NullTroopAttackPattern>::Install(std::move(pattern));
}
