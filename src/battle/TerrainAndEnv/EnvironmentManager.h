#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "base/MFList.h"
#include "battle/TerrainAndEnv/WarTerrainType.h"
#include "battle/WarSystem/BulletType.h"
#include "battle/WarSystem/DataReport.h"
#include "battle/WarSystem/TroopType.h"
#include "battle/WarSystem/Troops/TroopAttribute.h"

// The terrain effects: what each terrain adds to the attributes of the unit types standing on it
// and to the attack of the spell projectiles landing on it. Read once at game start from the
// terrain table "DB/Environment/Env_Attr" and kept for the whole run.
//
// The terrain table (assets/DB/Environment/Env_Attr.json) is one JSON object with exactly the four
// members "NORMAL", "FOREST", "MOUNTAIN", "RIVER", each an object with two arrays of rules:
//
//     {
//       "NORMAL": {
//         "attrAdd_T": [
//           {"troopType": ["SWORDSMAN", "PIKEMAN"], "add": {"defense": 2}},
//           {"troopType": ["ARCHER"], "add": {"range": 1, "attack": -1}}
//         ],
//         "attrAdd_B": [
//           {"bulletType": ["ENV_MAGIC_FIRE_SINGLE_NO_MAT_BULLET"], "add": 30}
//         ]
//       },
//       "FOREST": { ... }, "MOUNTAIN": { ... }, "RIVER": { ... }
//     }
//
// - "attrAdd_T" rules: "troopType" is an array of TroopType member names; "add" is an attribute
//   difference object with the optional integer keys "attack", "damage" (building damage),
//   "defense", "ticksPerGrid", "strikeLevel", "stability", "chongjili", "attackInterval" and
//   "range" (absent keys count 0; life is never changed by terrain; +1 range lowers the attack
//   threshold by 20).
// - "attrAdd_B" rules: "bulletType" is an array of BulletType member names; "add" is an integer
//   added to a landing spell's attack and building damage.
// - Both arrays are required in every terrain (they may be empty). Names match the enumeration
//   names exactly. A type may be named in at most one rule of a terrain.
// - Completeness (checked by the data validator, not by this loader): every unit type that can
//   stand on the battlefield and every spell projectile type must be listed under every terrain.
//   A pair missing at run time applies no effect (logged once per pair), on entry and on exit
//   alike, so a unit's attributes stay symmetric.
class EnvironmentManager {
public:
    using Json = nlohmann::ordered_json;

    // The change a terrain makes to one unit type's attributes.
    struct EnvEffect {
        TroopAttribute TroopAttrAdd{};

        EnvEffect() = default;
        explicit EnvEffect(const TroopAttribute& troopAttrAdd) : TroopAttrAdd(troopAttrAdd) {}
    };

    static constexpr const char* ENVIRONMENT_DATA_PATH = "DB/Environment/Env_Attr";

    // Made on first use.
    static EnvironmentManager& Instance();
    // The same instance, shared: holders keep it alive across a ResetInstance.
    static std::shared_ptr<EnvironmentManager> SharedInstance();
    // Forgets the instance; the next Instance makes a fresh one with empty tables.
    static void ResetInstance();

    EnvironmentManager();

    // Once, in the game's loading sequence.
    void LoadDatas();
    // Rebuilds both effect tables from the terrain table resource. On any data error the tables
    // stay empty, the problems are logged and the answer is false.
    bool ResetEnvDatas();
    // The same from an already parsed table; `file` names it in the problems.
    bool ResetEnvDatasFromJson(const Json& table, std::string_view file, DataReport& report);

    // Checks a terrain table's structure, names and duplicates without loading it.
    static void CheckTable(const Json& table, std::string_view file, DataReport& report);

    // The terrain types in order NORMAL, FOREST, MOUNTAIN, RIVER.
    const MFList<WarTerrainType>& EnvTypeList() const { return mEnvTypeList; }
    // The terrain's tile in the ground decoration atlas; 0 (logged) for a value outside the enum.
    int GetEnvTerrainUVIndex(WarTerrainType terrain) const;

    // Null when the table lacks the pair (or either value lies outside its enumeration).
    const EnvEffect* FindEnvEffect(WarTerrainType terrain, TroopType troopType) const;
    std::optional<std::int32_t> FindEnvAttackAdd(WarTerrainType terrain, BulletType bulletType) const;

    // The effect, or a zero effect with one logged error per missing pair.
    const EnvEffect& GetEnvEffect(WarTerrainType terrain, TroopType troopType) const;
    // The bonus, or 0 with one logged error per missing pair.
    std::int32_t GetEnvAttackAdd(WarTerrainType terrain, BulletType bulletType) const;

    bool IsLoaded() const { return mLoaded; }

private:
    static constexpr std::size_t kTerrains = static_cast<std::size_t>(WAR_TERRAIN_TYPE_COUNT);
    static constexpr std::size_t kTroopTypes = EnumMemberCount<TroopType>();
    static constexpr std::size_t kBulletTypes = EnumMemberCount<BulletType>();

    struct Tables {
        std::array<std::array<std::optional<EnvEffect>, kTroopTypes>, kTerrains> effects{};
        std::array<std::array<std::optional<std::int32_t>, kBulletTypes>, kTerrains> attackAdds{};
    };

    static bool ReadTables(const Json& table, std::string_view file, DataReport& report, Tables& out);
    static std::optional<std::size_t> TerrainIndex(WarTerrainType terrain);
    static std::optional<std::size_t> TroopIndex(TroopType troopType);
    static std::optional<std::size_t> BulletIndex(BulletType bulletType);

    void ClearTables();

    MFList<WarTerrainType> mEnvTypeList;
    std::array<int, kTerrains> mEnvTerrainUVIndex{};
    Tables mTables;
    bool mLoaded = false;
    // Missing pairs already reported, so a missing pair does not flood the log every tick.
    mutable std::bitset<kTerrains * kTroopTypes> mReportedMissingEffects;
    mutable std::bitset<kTerrains * kBulletTypes> mReportedMissingAttackAdds;
    EnvEffect mZeroEffect{};
};
