/*
 * Maps each listed mesh type to its text through a compile-time table specialised for the enum, so
 * data can refer to meshes by name.
 */
#pragma once

#include <array>

#include "base/EnumNames.h"
#include "battle/Presentation/WarMeshType.h"

// Unit data name meshes by member name.
template <>
struct EnumNameTable<WarMeshType> {
    // The array size must grow with each added pair.
    static constexpr std::array<EnumNameEntry<WarMeshType>, 5> entries{{
        {WarMeshType::PLANE_MESH_ONE_ONE, "PLANE_MESH_ONE_ONE"},
        {WarMeshType::PLANE_MESH_ONE_ONE_ROTATE, "PLANE_MESH_ONE_ONE_ROTATE"},
        {WarMeshType::PLANE_LIVE_BAR_WAR_BASE, "PLANE_LIVE_BAR_WAR_BASE"},
        {WarMeshType::PLANE_BULLET_ARROW, "PLANE_BULLET_ARROW"},
        {WarMeshType::PLANE_WARBASE_SNEER_TEXT_PARTICLES, "PLANE_WARBASE_SNEER_TEXT_PARTICLES"},
    }};
};
