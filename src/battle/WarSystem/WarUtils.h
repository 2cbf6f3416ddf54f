#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "battle/Presentation/WarMeshType.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector2.h"

namespace engine {
class Transform;
}
class IMeshHolder;

// Battle-wide constants and the small time, text and orientation operations every battle class
// shares. The grid's coordinate operations live on WarScene (they read its bounds) and the grid
// rotations on PotencialMap (the influence and slot maps rotate with them).
class WarUtils {
public:
    // A grid cell, or a step or offset between cells. Row 0 is the top row, column 0 the left one.
    struct WarPos {
        std::int32_t Row = 0;
        std::int32_t Col = 0;

        constexpr WarPos() = default;
        constexpr WarPos(std::int32_t row, std::int32_t col) : Row(row), Col(col) {}

        // x is the column, y the row.
        engine::Vector2 ConvertToVector2() const { return {static_cast<float>(Col), static_cast<float>(Row)}; }

        friend constexpr bool operator==(WarPos a, WarPos b) { return a.Row == b.Row && a.Col == b.Col; }
        friend constexpr bool operator!=(WarPos a, WarPos b) { return !(a == b); }
        // "(row, col)" for logs.
        std::string ToString() const;
    };

    static constexpr int TICKS_PER_WAR_DAY = 8;
    static constexpr int MAX_ATTACKABLE_PF_POINT = 500;
    static constexpr int ATTACK_RANGE_PF_DIFF = 20;
    static constexpr int MAX_LIMITED_UPDATE_POS_TROOPS_COUNT_INCR = 999;
    // The longest battlefield side, in cells. The data readers refuse larger grid sizes before
    // allocating anything for them.
    static constexpr int MAX_FIELD_SIDE = 1024;

    // World depths; a smaller value lies nearer the camera.
    static constexpr float WAR_MAP_BORDER_POS_Z = 11.0f;
    static constexpr float WARBASE_DEAD_BOOM_PARTICLES_POS_Z = 12.0f;
    static constexpr float PARTICLE_WORLD_POS_Z = 20.0f;
    static constexpr float STRATEGY_PARTICLES_WORLD_POS_Z = 28.0f;
    static constexpr float MAGIC_EFFECT_PARTICLE_WORLD_POS_Z = 29.0f;
    static constexpr float PLAYER_ITEM_MAGIC_READY_UNIT_OBJ_WORLD_POS_Z = 30.0f;
    static constexpr float PLAYER_ITEM_TROOPS_READY_UNIT_OBJ_WORLD_POS_Z = 33.0f;
    static constexpr float BULLET_WORLD_POS_Z = 36.0f;
    static constexpr float LIVEBAR_WARBASE_WORLD_POS_Z = 38.0f;
    static constexpr float WAR_BASE_WORLD_POS_Z = 39.0f;
    static constexpr float STRATEGY_SELECTED_PARTICLES_WORLD_POS_Z = 42.0f;
    static constexpr float WARBASE_HIGHLIGHT_EFFECT_WORLD_POS_Z = 45.0f;
    static constexpr float TROOPS_HURTED_PARTICLES_POS_Z = 46.0f;
    static constexpr float TROOP_WORLD_POS_Z = 47.0f;
    static constexpr float TROOPS_DEAD_PARTICLES_POS_Z = 48.0f;
    static constexpr float RELEASE_TROOP_EFFECT_WORLD_POS_Z = 49.0f;
    static constexpr float WARSCENE_ENV_DUST_WORLD_POS_Z = 50.0f;
    static constexpr float NOT_MOVE_TROOP_WORLD_POS_Z = 51.0f;
    static constexpr float TROOP_ENTER_WAR_PARTICLE_WORLD_POS_Z = 52.0f;
    static constexpr float TARGET_LINE_WORLD_POS_Z = 53.0f;
    static constexpr float STRATEGY_BG_PARTICLE_POS_Z = 54.0f;
    static constexpr float STRATEGY_WORLD_POS_Z = 55.0f;
    static constexpr float OCCUPIED_AREA_WARNNING_EFFECT_WORLD_POS_Z = 56.0f;
    static constexpr float WARSCENE_ENV_MAT_POS_Z = 57.0f;
    static constexpr float CAMP_ICON_MAT_POS_Z = 57.0f;
    static constexpr float OCCUPIED_AREA_EFFECT_WORLD_POS_Z = 58.0f;
    static constexpr float WARSCENE_ENV_BG_POS_Z = 59.0f;
    static constexpr float WARSCENE_BASE_POS_Z = 60.0f;

    // Whole-number cosines and sines of the eight compass angles.
    static constexpr int MATH_CONST_COS_0 = 1;
    static constexpr int MATH_CONST_SIN_0 = 0;
    static constexpr int MATH_CONST_COS_45 = 1;
    static constexpr int MATH_CONST_SIN_45 = 1;
    static constexpr int MATH_CONST_COS_90 = 0;
    static constexpr int MATH_CONST_SIN_90 = 1;
    static constexpr int MATH_CONST_COS_135 = -1;
    static constexpr int MATH_CONST_SIN_135 = 1;
    static constexpr int MATH_CONST_COS_180 = -1;
    static constexpr int MATH_CONST_SIN_180 = 0;
    static constexpr int MATH_CONST_COS_225 = -1;
    static constexpr int MATH_CONST_SIN_225 = -1;
    static constexpr int MATH_CONST_COS_270 = 0;
    static constexpr int MATH_CONST_SIN_270 = -1;
    static constexpr int MATH_CONST_COS_315 = 1;
    static constexpr int MATH_CONST_SIN_315 = -1;

    // Object orientations are measured against this direction (one row up on screen).
    static constexpr engine::Vector2 ZERO_DIRECTION{0.0f, -1.0f};

    static constexpr const char* ADD_ICON_PATH = "UI/Textures/AddIcon";
    static constexpr const char* WAR_BASE_ICONS_PATH = "UI/Textures/WBIcons/";
    static constexpr const char* UNIT_ICON_PATH = "UI/Textures/UnitIcons/";
    static constexpr const char* FORMATION_ICONS_PATH = "UI/Textures/FormationIcons/";
    static constexpr const char* MAGIC_ICONS_PATH = "UI/Textures/MagicIcons/";
    static constexpr const char* ENVIROMENT_ICONS_PATH = "UI/Textures/Env/";
    static constexpr const char* GET_MORE_BTNS_GROUP_PREF_PATH = "UI/Prefabs/GetMoreBtnsGroup";
    static constexpr const char* MAGIC_ATTRS_ADD_VALUES_ITEM_PREF_PATH = "UI/Prefabs/AddAttrsValues_Magic";
    static constexpr const char* MAGIC_ICON_DISABLE_ITEM_PATH_FIX = "_DISABLE";

    WarUtils() = delete;

    // --- time and text (whole-number divisions truncate toward zero) ---

    // The tick within a step of `tick` ticks at which a moving unit changes cell.
    static std::int64_t CalHalfTick(std::int64_t tick);
    // Five ticks a second.
    static std::int32_t ConvertTicksToSecs(std::int64_t ticks);
    // The day count times 8 is taken in 32 bits (wrapping), as the tick count of a day span.
    static std::int32_t ConvertWarDaysToSecs(std::int32_t days);
    // "m:ss": minutes unpadded, seconds two digits.
    static std::string GetTimeStrFromTotalSecs(std::int32_t totalSecs);
    static std::string GetTimeStrFromTicks(std::int64_t ticks);
    static std::string GetTimeStrFromDays(std::int32_t days);
    // The localised name of a map (ILocalization).
    static std::string ConvertMapNameToDisplay(std::string_view mapName);

    // --- orientation ---

    // The rotation about z by angleDegrees.
    static engine::Quaternion GetQuaternionByEulerAngles(float angleDegrees);
    // Turns the object to face dir and gives it the mesh facing that way. A null transform only
    // sets the mesh.
    static void SetObjDirection(WarPos dir, engine::Transform* transform, IMeshHolder& meshHolder,
                                WarMeshType meshType);
    // Left-facing mesh when dir.Col <= 0, else the right-facing one.
    static void SetMesh(WarPos dir, IMeshHolder& meshHolder, WarMeshType meshType);
    // The angle in degrees between dir and ZERO_DIRECTION, 0 for a zero direction.
    static float CalDirectionAngle(WarPos dir);
};
