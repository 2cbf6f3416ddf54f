#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>

#include <nlohmann/json.hpp>

#include "battle/ObjManager/ObjType.h"
#include "battle/Presentation/WarMeshType.h"
#include "battle/WarSystem/AttackStyle.h"
#include "battle/WarSystem/BulletType.h"
#include "battle/WarSystem/DataReport.h"
#include "battle/WarSystem/WarMatType.h"

class DataRecordReader;

// One projectile kind of the table "DB/Bullet/BulletDatas": a JSON object whose keys are
// BulletType names. The look keys ("objType", "flyMatType", "flyMeshType", "scaleX", "scaleY") are
// read only for a kind with "haveFlyEffect" 1, and are then required.
//
// Rules beyond the format: "flightSpeed" and "attackRadius" not negative.
class BulletData {
public:
    using Json = nlohmann::ordered_json;
    using Table = std::map<BulletType, BulletData>;

    static constexpr const char* BULLET_DATA_PATH = "DB/Bullet/BulletDatas";

    BulletData() = default;

    // One entry of the table; none with its problems in the report when it breaks a rule.
    static std::optional<BulletData> Read(BulletType type, const DataRecordReader& entry);

    // The entries of the wanted kinds (the ones registered for a battle); other entries are not
    // read. A wanted kind without an entry, or with a broken one, is reported and left out, so
    // that kind never fires.
    static Table ReadTable(const DataRecordReader& table, std::span<const BulletType> wanted);
    // Every entry; a key that names no projectile kind is reported too (the data validator).
    static Table ReadWholeTable(const DataRecordReader& table);

    // Loads the table file and reads the wanted kinds. A missing file is reported: every battle
    // needs it.
    static Table Load(std::span<const BulletType> wanted, DataReport& report);

    BulletType MType = BulletType::NORMAL_SINGLE_NO_MAT_BULLET;
    ::AttackStyle AttackStyle = ::AttackStyle::NORMAL_SINGLE;
    // Read and kept; no battle rule uses it.
    std::int32_t AttackRadius = 0;
    // Cells per tick; 0 lands on the next tick.
    std::int32_t FlightSpeed = 0;
    bool HaveFlyEffect = false;
    bool AllowError = false;
    // Only with HaveFlyEffect.
    ObjType BulletObjType = ObjType::OBJ_EMPTY;
    WarMatType FlyMatType = WarMatType::NONE;
    WarMeshType FlyMeshType = WarMeshType::PLANE_MESH_ONE_ONE;
    float ScaleX = 0.0f;
    float ScaleY = 0.0f;
};
