#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "battle/PotencialField/PotencialMap.h"
#include "battle/WarSystem/DataReport.h"

// The attack-pattern template "DB/TroopDatas/AttackMap": {"rows", "cols", "data": rows arrays of
// cols integers}, the value at each offset from a unit's cell. It becomes an influence map whose
// every cell holds its value under TEMPLATE_ITEM_ID; the battlefield stamps it, centred on a unit's
// cell, into the other side's attack map.
class TroopAttackMap {
public:
    static constexpr const char* ATTACK_MAP_PATH = "DB/TroopDatas/AttackMap";
    // An id no unit ever has.
    static constexpr std::int32_t TEMPLATE_ITEM_ID = 10000000;

    TroopAttackMap() = delete;

    // None when the template is malformed (sizes below 1, too few rows or values), with the
    // problems in report under file.
    static std::optional<PotencialMap> Read(const nlohmann::ordered_json& record, std::string_view file,
                                            DataReport& report);
    // From the resources; a missing file is a problem too.
    static std::optional<PotencialMap> Load(DataReport& report);
};
