#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "battle/Presentation/WarParticleType.h"
#include "battle/WarSystem/AudioType.h"
#include "battle/WarSystem/BulletType.h"
#include "battle/WarSystem/DataReport.h"
#include "battle/WarSystem/MagicType.h"
#include "battle/WarSystem/Troops/TroopAttribute.h"
#include "battle/WarSystem/WarMatType.h"

class DataRecordReader;
class IBulletsManager;

// The data of one spell, read once from "DB/Magics/<TYPE>" ("DB/Magics/FIRE", ...).
// "attrs" is a full attribute set of which a spell uses "attack", "damage", "chongjili",
// "strikeLevel", "live" (lifetime in ticks), "attackInterval" (ticks between volleys, also each
// projectile's period) and "range" (the influence a unit needs at the cell to be hit).
//
// Rules beyond the format: "live" and "attackInterval" at least 1, "range" not negative.
class MagicData {
public:
    static constexpr const char* MAGIC_DATAS__PATH = "DB/Magics/";
    // The spell's ready material is registered in this single colour.
    static constexpr std::int32_t READY_MAT_COLOR_ID = -2;

    MagicData() = default;

    // A file that breaks a rule answers none with every problem in the record's report.
    static std::optional<MagicData> Read(MagicType type, const DataRecordReader& record);
    // Loads "DB/Magics/<TYPE>". A missing file answers none without a problem (missing set when
    // given); a broken one answers none with its problems.
    static std::optional<MagicData> Load(MagicType type, DataReport& report, bool* missing = nullptr);
    static std::string ResourcePath(MagicType type);

    // Registers its projectile kind in this device player's main colour with the projectile manager.
    void RegisterResource(IBulletsManager& bullets, std::int32_t myMainColorId) const;

    MagicType MType = MagicType::FIRE;
    // Display name key; empty when the file has none.
    std::string Name;
    TroopAttribute BaseAttr;
    WarMatType ReadyMat = WarMatType::NONE;
    WarParticleType Effect = WarParticleType::MAGIC_FIRE_EFFECT_EMITTER;
    BulletType BType = BulletType::ENV_MAGIC_FIRE_SINGLE_NO_MAT_BULLET;
    AudioType Sound = AudioType::NONE;
    // Description key; empty when absent.
    std::string Desc;
};
