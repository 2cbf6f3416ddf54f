#pragma once

#include <cstdint>
#include <map>

#include <nlohmann/json.hpp>

#include "battle/WarSystem/AttackPatternRules.h"
#include "battle/WarSystem/MagicType.h"
#include "battle/WarSystem/TroopType.h"

// The longest attack range the units of a data set can combine: a troop's own range with the best
// range bonus its commander, a formation and a terrain can give its type (a troop has one of each
// at a time), a commander's with its terrain, a spell's own. The attack pattern must be wide enough
// for it. Negative bonuses never shorten the longest reach.
class AttackReach {
public:
    void AddTroop(TroopType type, std::int32_t range) { mTroopRanges[type] = range; }
    void AddWarBase(TroopType type, std::int32_t range) { mWarBaseRanges[type] = range; }
    void AddMagic(MagicType type, std::int32_t range) { mMagicRanges[type] = range; }
    void AddCommanderBonus(TroopType type, std::int32_t range) { Raise(mCommanderBonus, type, range); }
    void AddFormationBonus(TroopType type, std::int32_t range) { Raise(mFormationBonus, type, range); }
    // The "range" of the unit rules ("attrAdd_T") of one terrain of the terrain table; malformed
    // rules are skipped (the table's own checks report them).
    void AddTerrainRules(const nlohmann::ordered_json& terrain);

    AttackPatternRules::Reach Longest() const;

private:
    using Bonuses = std::map<TroopType, std::int32_t>;

    static void Raise(Bonuses& bonuses, TroopType type, std::int32_t value);
    static std::int32_t Best(const Bonuses& bonuses, TroopType type);

    std::map<TroopType, std::int32_t> mTroopRanges;
    std::map<TroopType, std::int32_t> mWarBaseRanges;
    std::map<MagicType, std::int32_t> mMagicRanges;
    Bonuses mCommanderBonus;
    Bonuses mFormationBonus;
    Bonuses mTerrainBonus;
};
