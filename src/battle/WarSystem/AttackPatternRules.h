#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "battle/WarSystem/DataReport.h"

// What the shared attack pattern "DB/TroopDatas/AttackMap" must hold for ranges to work: a unit
// attacks when the strongest entry of its cell reaches 500 - 20 x its range, so the value at
// chessboard distance d from the centre must reach 500 - 20 x d (a unit of range d attacks there)
// and stay below 500 - 20 x (d - 1) (a unit of range d - 1 does not). Every value is above 0: a 0
// stamps -2000, whose weight outweighs every real entry. The sides are odd, so the pattern is
// centred on the unit, and at least 2R + 1 cells for the longest reach R any unit can have.
//
// Used by the data validator on top of the loader's shape checks.
class AttackPatternRules {
public:
    // The longest reach and the unit whose reach it is, for the message.
    struct Reach {
        std::int32_t range = 0;
        std::string what;
    };

    AttackPatternRules() = delete;

    // A pattern whose shape the loader has accepted ("rows", "cols", "data"). Without a longest
    // reach the width is not checked (a partial data set cannot know it).
    static void Check(const nlohmann::ordered_json& pattern, const Reach* longest, std::string_view file,
                      DataReport& report);
};
