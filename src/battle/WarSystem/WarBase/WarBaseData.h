#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "base/MFList.h"
#include "battle/Presentation/WarMeshType.h"
#include "battle/WarSystem/AudioType.h"
#include "battle/WarSystem/BulletType.h"
#include "battle/WarSystem/DataReport.h"
#include "battle/WarSystem/TroopType.h"
#include "battle/WarSystem/Troops/TroopAttribute.h"
#include "battle/WarSystem/WarMatType.h"

class DataRecordReader;
class IBulletsManager;

// The data of one commander type, read once from "DB/WarBase/Datas/<TYPE>" and shared by every
// commander of the type; never changed after loading.
//
// Beyond the file format the reader holds the rules the commander relies on: "live" and
// "attackInterval" at least 1, "range" not negative, a walking commander's "ticksPerGrid" at least
// 1, "add" naming each troop type once and never carrying "live" (additions do not change life).
class WarBaseData {
public:
    static constexpr const char* WAR_BASE_DATA_PATH = "DB/WarBase/Datas/";
    // The projectile kind is registered in both main colours of a battle.
    static constexpr std::int32_t PLAYER_COLOR_ID = 1;
    static constexpr std::int32_t OPPONENT_COLOR_ID = 2;

    WarBaseData() = default;

    // Reads a commander data file for type. A file that breaks a rule answers none with every
    // problem in the record's report.
    static std::optional<WarBaseData> Read(TroopType type, const DataRecordReader& record);
    // Loads "DB/WarBase/Datas/<TYPE>". A missing file answers none without a problem (missing set
    // when given); a broken one answers none with its problems.
    static std::optional<WarBaseData> Load(TroopType type, DataReport& report, bool* missing = nullptr);
    static std::string ResourcePath(TroopType type);

    // Registers its projectile kind for colour ids 1 and 2 with the projectile manager.
    void RegisterResource(IBulletsManager& bullets) const;
    // The colour ids RegisterResource uses.
    static MFList<std::int32_t> RelatedColorIds();

    // The addition for the player's troops of troopType; none when the commander gives none.
    const TroopAttribute* GetTroopAttrAdd(TroopType troopType) const;

    // Display name key; none when the file has none.
    std::optional<std::string> Name;
    TroopType MType = TroopType::DEFAULT;
    // False makes an immobile commander, which takes building damage.
    bool CanMove = false;
    // An invisible anchor: not on the battlefield, never hurt, does nothing.
    bool IsHidden = false;
    BulletType BType = BulletType::NORMAL_SINGLE_NO_MAT_BULLET;
    TroopAttribute BaseAttr;
    // What this commander adds to its player's troops of each type.
    std::map<TroopType, TroopAttribute> TroopsAttrsAddDict;
    // Its weight as an attackable item in its cell.
    std::int32_t Score = 0;
    WarMatType IdleMatType = WarMatType::NONE;
    WarMeshType WBMeshType = WarMeshType::PLANE_MESH_ONE_ONE;
    AudioType StrikeEffectSound = AudioType::NONE;
    AudioType InjuredEffectSound = AudioType::NONE;
    // Kept; the battle does not use them.
    float BgScale = 0.0f;
    float ScaleX = 0.0f;
    float ScaleY = 0.0f;
    std::string Desc;
};
