/*
 * Loads the attack template from the resources and turns it into a map, answering none when either
 * stage reports a problem.
 */
#include "battle/WarSystem/Troops/TroopAttackMap.h"

#include "battle/WarSystem/DataFile.h"

std::optional<PotencialMap> TroopAttackMap::Read(const nlohmann::ordered_json& record, std::string_view file,
                                                 DataReport& report)
{
    // The report may already hold problems from other files, so only a rise in its count rejects
    // this map.
    const int before = report.Count();
    PotencialMap map = PotencialMap::CreateMapByHashtable(TEMPLATE_ITEM_ID, record, file, "", report);
    if (report.Count() != before) return std::nullopt;
    return map;
}

std::optional<PotencialMap> TroopAttackMap::Load(DataReport& report)
{
    bool missing = false;
    const auto json = DataFile::Load(ATTACK_MAP_PATH, report, &missing);
    if (missing) report.Add(ATTACK_MAP_PATH, "", "is missing");
    if (!json) return std::nullopt;
    return Read(*json, ATTACK_MAP_PATH, report);
}
