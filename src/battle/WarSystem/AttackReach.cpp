/*
 * Collects base ranges and the best bonus per unit type, then adds them up to find the longest
 * reach and a text that explains the sum. The bonus maps are filled in any order through Raise,
 * which keeps the highest value, and Longest reads them through Best. It must therefore run after
 * the last addition.
 */
#include "battle/WarSystem/AttackReach.h"

#include <algorithm>
#include <string>
#include <utility>

#include "base/EnumNames.h"
#include "base/Format.h"

void AttackReach::Raise(Bonuses& bonuses, TroopType type, std::int32_t value)
{
    auto [it, inserted] = bonuses.emplace(type, value);
    if (!inserted) it->second = std::max(it->second, value);
}

std::int32_t AttackReach::Best(const Bonuses& bonuses, TroopType type)
{
    const auto found = bonuses.find(type);
    // A type without a bonus and one whose best bonus is negative both count as 0. The map itself
    // may hold the negative value.
    return found == bonuses.end() ? 0 : std::max(found->second, 0);
}

void AttackReach::AddTerrainRules(const nlohmann::ordered_json& terrain)
{
    if (!terrain.is_object()) return;
    const auto rules = terrain.find("attrAdd_T");
    if (rules == terrain.end() || !rules->is_array()) return;
    for (const auto& rule : *rules) {
        if (!rule.is_object()) continue;
        const auto add = rule.find("add");
        const auto names = rule.find("troopType");
        if (add == rule.end() || !add->is_object() || names == rule.end() || !names->is_array()) continue;
        const auto range = add->find("range");
        if (range == add->end() || !range->is_number_integer()) continue;
        // Clamped while still 64 bits wide, so a huge number in the file neither wraps in the cast
        // nor overflows the sums in Longest.
        const auto value = static_cast<std::int32_t>(std::clamp<std::int64_t>(range->get<std::int64_t>(), -1000, 1000));
        for (const auto& name : *names) {
            if (!name.is_string()) continue;
            if (const auto type = ParseEnumName<TroopType>(name.get<std::string>())) Raise(mTerrainBonus, *type, value);
        }
    }
}

AttackPatternRules::Reach AttackReach::Longest() const
{
    AttackPatternRules::Reach longest;
    const auto consider = [&](std::int32_t range, std::string what) {
        // The empty text marks that nothing has been considered yet, so the first candidate is
        // taken even at range 0. Later ones must be strictly longer, so a tie keeps the earlier
        // unit.
        if (range > longest.range || longest.what.empty()) longest = {std::max(range, 0), std::move(what)};
    };
    for (const auto& [type, base] : mTroopRanges) {
        const std::int32_t commander = Best(mCommanderBonus, type);
        const std::int32_t formation = Best(mFormationBonus, type);
        const std::int32_t terrain = Best(mTerrainBonus, type);
        consider(base + commander + formation + terrain,
                 Format("{0}, range {1} + commander {2} + formation {3} + terrain {4}", EnumName(type), base, commander,
                        formation, terrain));
    }
    for (const auto& [type, base] : mWarBaseRanges) {
        const std::int32_t terrain = Best(mTerrainBonus, type);
        consider(base + terrain, Format("{0}, range {1} + terrain {2}", EnumName(type), base, terrain));
    }
    for (const auto& [type, range] : mMagicRanges)
        consider(range, Format("the spell {0}, range {1}", EnumName(type), range));
    return longest;
}
