#pragma once

// The shared quad meshes of the presentation layer's mesh factory; each comes in a left-facing and
// a right-facing form.
enum class WarMeshType {
    PLANE_MESH_ONE_ONE = 0,
    PLANE_MESH_ONE_ONE_ROTATE = 1,
    PLANE_LIVE_BAR_WAR_BASE = 2,
    PLANE_BULLET_ARROW = 3,
    PLANE_WARBASE_SNEER_TEXT_PARTICLES = 4,
};
