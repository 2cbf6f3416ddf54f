#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "battle/Presentation/WarMeshType.h"
#include "battle/WarSystem/AudioType.h"
#include "battle/WarSystem/BulletType.h"
#include "battle/WarSystem/DataReport.h"
#include "battle/WarSystem/TroopType.h"
#include "battle/WarSystem/Troops/TroopAttribute.h"
#include "battle/WarSystem/WarMatType.h"

class DataRecordReader;

// The static data of one troop type, read once from "DB/TroopDatas/<TYPE>" and shared by every troop
// of the type; never changed after loading.
class TroopData {
public:
    static constexpr const char* TROOP_DATA_PATH = "DB/TroopDatas/";
    static constexpr std::int32_t SOLDIER_UNITS_COUNT = 15;
    static constexpr std::int32_t BUILDING_UNITS_COUNT = 1;
    // One deployment makes this many troops at most (as many as the troop pool holds at set-up); a
    // larger "units" is refused, since every unit is a troop made on the spot.
    static constexpr std::int32_t MAX_UNITS = 300;

    TroopData() = default;

    // Reads a troop data file. The enumeration keys are required and must name members; a file
    // that breaks a rule answers none with every problem in report.
    static std::optional<TroopData> Read(TroopType troopType, const DataRecordReader& record);
    // Loads "DB/TroopDatas/<TYPE>" from the resources. A missing file answers none without a
    // problem (missing set when given); a broken one answers none with its problems.
    static std::optional<TroopData> Load(TroopType troopType, DataReport& report, bool* missing = nullptr);
    static std::string ResourcePath(TroopType troopType);

    // Re-reads only the projectile kind and the look keys ("bulletType", "ignoreBG", "idleMatType",
    // "meshType", "scale"); a broken key is logged and keeps the old value.
    void CreateDatasWithOptions(const nlohmann::ordered_json& record);

    // Display name; none when the file has none.
    std::optional<std::string> Name;
    TroopType MType = TroopType::DEFAULT;
    // Never moves by itself and takes building damage.
    bool IsBuilding = false;
    // Its cell's terrain turns normal when it is removed; always a building.
    bool IsRelateEnv = false;
    TroopAttribute BaseAttr;
    std::int32_t BattleSpace = 1;
    // Command-point cost of one unit.
    std::int32_t Score = 0;
    // Command points the killer's side gains.
    std::int32_t KilledReward = 0;
    // Units placed by one deployment command.
    std::int32_t Units = SOLDIER_UNITS_COUNT;
    // Live - q, - 2q, - 3q with q = Live / 4; no battle rule reads them.
    std::int32_t LiveLevel1 = 0;
    std::int32_t LiveLevel2 = 0;
    std::int32_t LiveLevel3 = 0;
    BulletType BType = BulletType::NORMAL_SINGLE_NO_MAT_BULLET;
    // Drawn without the square background tile.
    bool IgnoreBG = false;
    WarMatType IdleMatType = WarMatType::NONE;
    WarMeshType TroopMeshType = WarMeshType::PLANE_MESH_ONE_ONE;
    AudioType AttackEffectSound = AudioType::NONE;
    AudioType InjuredEffectSound = AudioType::NONE;
    // Kept; the battle does not use it.
    float Scale = 0.0f;
    std::string Desc;

private:
    // The look keys, shared by Read and CreateDatasWithOptions; false when one is broken.
    bool ReadLook(const DataRecordReader& record);
};
