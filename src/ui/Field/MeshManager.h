#pragma once

#include <array>
#include <memory>

#include "battle/Presentation/WarMeshType.h"
#include "engine/core/math/Color.h"
#include "engine/core/render/Mesh.h"

// The shared quad meshes every unit, bar, arrow and effect draws with, and the tiled ground plates.
// A quad's vertices run lower-left, upper-right, lower-right, upper-left with the triangles
// (0, 1, 2) and (1, 0, 3). The shared meshes are built once and never changed; users share them.
class MeshManager {
public:
    static constexpr int kMeshTypeCount = 5;

    static MeshManager& Instance();

    // Builds the shared quads and the two unit plates (start-up); again does nothing.
    void LoadDatas();
    // The shared mesh of a kind; only PLANE_MESH_ONE_ONE differs by facing (its u mirrored when
    // facing right). Builds the table on first use. A kind outside the enum answers null.
    std::shared_ptr<engine::Mesh> GetMeshByType(WarMeshType meshType, bool isLeft);

    // The unit plate's two looks (troops and formations swap between them): white, and the hurt tint.
    std::shared_ptr<engine::Mesh> UnitBgMeshNormal();
    std::shared_ptr<engine::Mesh> UnitBgMeshHurt();

    // A new unit quad (±0.5) with all four vertex colours set.
    static std::shared_ptr<engine::Mesh> CreateUnitBgMesh(engine::Color color);
    // A new ground plate of cols × 1.6 by rows × 1.6 world units centred on its origin, whose texture
    // repeats every 1 / texScale cells; uv2 spans the plate once.
    static std::shared_ptr<engine::Mesh> CreateWarBgMesh(int rows, int cols, float texScale);

private:
    struct Pair {
        std::shared_ptr<engine::Mesh> left;
        std::shared_ptr<engine::Mesh> right;
    };

    std::array<Pair, kMeshTypeCount> mMeshDict;
    std::shared_ptr<engine::Mesh> mUnitBgMeshNormal;
    std::shared_ptr<engine::Mesh> mUnitBgMeshHurt;
    bool mLoaded = false;
};
