#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/EnumNames.h"
#include "battle/Presentation/WarMeshType.h"
#include "battle/Presentation/WarParticleType.h"
#include "battle/WarSystem/DataRecordReader.h"
#include "battle/WarSystem/WarMatType.h"

// How an effect moves, which also names its pool: a plain quad (NONE), an engine particle effect
// (EMITTER), a quad that shakes, scales or flashes.
enum class WarParticleActionType : std::int32_t {
    NONE = 0,
    EMITTER = 1,
    SHAKE = 2,
    SCALE = 3,
    FLASH = 4,
};

template <>
struct EnumNameTable<WarParticleActionType> {
    static constexpr std::array<EnumNameEntry<WarParticleActionType>, 5> entries{{
        {WarParticleActionType::NONE, "NONE"},
        {WarParticleActionType::EMITTER, "EMITTER"},
        {WarParticleActionType::SHAKE, "SHAKE"},
        {WarParticleActionType::SCALE, "SCALE"},
        {WarParticleActionType::FLASH, "FLASH"},
    }};
};

// One row of the effects table: what an effect type looks like and how it behaves. Times are
// battle seconds. An emitter row reads only "autoDestroy", "live", "isEmitter" and "path".
struct WarParticleData {
    static constexpr const char* PARTICLES_PREFAB_PATH = "Prefabs/Particles/";

    WarParticleType MType = WarParticleType::GET_REWARDS_PARTICLE;
    bool IsAutoDestroy = false;
    // Below 0.01 a quad lasts one animation cycle of its material.
    float Live = 1.0f;
    bool IsEmitter = false;
    // The template of an emitter: PARTICLES_PREFAB_PATH + "path".
    std::string ParticlePrefabPath;
    bool IsUseWarMatSystem = false;
    WarMatType MatType = WarMatType::NONE;
    WarMeshType MeshType = WarMeshType::PLANE_MESH_ONE_ONE;
    // The material is prepared in every player's main colour.
    bool NeedAdditiveColor = false;
    float AnimDuration = 0.0f;
    WarParticleActionType ParticleActionType = WarParticleActionType::NONE;
    float FlashSpeed = 0.0f;
    // Visibility toggles before a flash ends.
    int FlashCount = 0;
    float StartScaleX = 0.0f;
    float StartScaleY = 0.0f;
    float EndScaleX = 0.0f;
    float EndScaleY = 0.0f;
    int ShakeCount = 0;
    bool IsShakeLoop = false;
    // The pause between two shake cycles.
    float ShakeInv = 0.0f;
};

// The effects table "DB/Particles": {"normal": [rows], "special": [rows]}, each row
// {"type": effect type name, "infos": {...}}. "normal" rows register their materials when the
// battle is set up; "special" rows build theirs on first use. A row that breaks a rule (an unknown
// name, a quad acting as EMITTER, an emitter without "path", a type given twice) is reported under
// its JSON path and left out.
struct WarParticleTable {
    static constexpr const char* PARTICLE_DATA_PATH = "DB/Particles";

    struct Row {
        WarParticleData data;
        bool special = false;
        // Where the row stands in the file ("normal[2]"), for problems found later.
        std::string key;
    };

    // Rows in file order, "normal" first.
    std::vector<Row> rows;

    const Row* Find(WarParticleType type) const;

    static WarParticleTable Read(const DataRecordReader& root);
    // The packaged table; none when it is missing (nothing reported) or not JSON (reported).
    static std::optional<WarParticleTable> Load(DataReport& report, bool* missing = nullptr);
};
