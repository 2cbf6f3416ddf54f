/*
 * Builds the field's quad meshes and hands out the shared ones. The getters call LoadDatas
 * themselves, so they work before start-up has run it; the two Create functions make a new mesh on
 * each call. Shared meshes go out as pointers to one object, so a change made by one user would
 * show on all of them.
 */
#include "ui/Field/MeshManager.h"

#include <utility>
#include <vector>

namespace {

using engine::Vector2;
using engine::Vector3;

const std::vector<int> kQuadTriangles{0, 1, 2, 1, 0, 3};
// Listed in the same order as QuadVertices: lower-left, upper-right, lower-right, upper-left. The
// two must change together, along with the triangles.
const std::vector<Vector2> kQuadUv{{0, 0}, {1, 1}, {1, 0}, {0, 1}};

std::vector<Vector3> QuadVertices(float halfWidth, float halfHeight)
{
    return {{-halfWidth, -halfHeight, 0},
            {halfWidth, halfHeight, 0},
            {halfWidth, -halfHeight, 0},
            {-halfWidth, halfHeight, 0}};
}

std::shared_ptr<engine::Mesh> BuildQuad(const char* name, float halfWidth, float halfHeight, std::vector<Vector2> uv,
                                        bool withNormals)
{
    auto mesh = std::make_shared<engine::Mesh>(name);
    mesh->SetVertices(QuadVertices(halfWidth, halfHeight));
    mesh->SetUv(std::move(uv));
    mesh->SetTriangles(kQuadTriangles);
    if (withNormals) {
        mesh->SetNormals(std::vector<Vector3>(4, Vector3(0, 0, -1)));
        // Tangents are derived from the normals and texture coordinates, so both have to be set by
        // now.
        mesh->RecalculateTangents();
    }
    mesh->RecalculateBounds();
    return mesh;
}

}  // namespace

MeshManager& MeshManager::Instance()
{
    static MeshManager instance;
    return instance;
}

void MeshManager::LoadDatas()
{
    if (mLoaded) return;
    mLoaded = true;
    auto& one = mMeshDict[static_cast<int>(WarMeshType::PLANE_MESH_ONE_ONE)];
    one.left = BuildQuad("PLANE_MESH_ONE_ONE", 0.5f, 0.5f, kQuadUv, true);
    // Each u is 1 minus that of kQuadUv while v stays the same: the lower-left corner takes (1, 0)
    // instead of (0, 0).
    one.right = BuildQuad("PLANE_MESH_ONE_ONE_RIGHT", 0.5f, 0.5f, {{1, 0}, {0, 1}, {0, 0}, {1, 1}}, true);

    auto shared = [this](WarMeshType type, std::shared_ptr<engine::Mesh> mesh) {
        // Both facings hold the same mesh, so GetMeshByType needs no special case for kinds that
        // ignore facing.
        mMeshDict[static_cast<int>(type)] = {mesh, mesh};
    };
    shared(WarMeshType::PLANE_MESH_ONE_ONE_ROTATE, BuildQuad("PLANE_MESH_ONE_ONE_ROTATE", 0.5f, 0.5f, kQuadUv, true));
    // Sizes are given as halves, so this bar is 2 units wide and 0.4 high.
    shared(WarMeshType::PLANE_LIVE_BAR_WAR_BASE, BuildQuad("PLANE_LIVE_BAR_WAR_BASE", 1.0f, 0.2f, kQuadUv, true));
    // The arrow takes the middle quarter of its texture's width.
    shared(WarMeshType::PLANE_BULLET_ARROW,
           BuildQuad("PLANE_BULLET_ARROW", 0.2f, 0.8f, {{0.375f, 0}, {0.625f, 1}, {0.625f, 0}, {0.375f, 1}}, true));
    shared(WarMeshType::PLANE_WARBASE_SNEER_TEXT_PARTICLES,
           BuildQuad("PLANE_WARBASE_SNEER_TEXT_PARTICLES", 7.2f, 1.8f, kQuadUv, false));

    // The hurt look lifts green and blue by 64 / 255 against red: our renderer multiplies by the
    // vertex colour, so the normal plate is white (its material's colour unchanged) and the hurt one
    // takes that much red away.
    mUnitBgMeshNormal = CreateUnitBgMesh(engine::Color::white());
    // Red becomes about 0.749, while green, blue and alpha stay at 1.
    mUnitBgMeshHurt = CreateUnitBgMesh(engine::Color(1.0f - 64.0f / 255.0f, 1.0f, 1.0f, 1.0f));
}

std::shared_ptr<engine::Mesh> MeshManager::GetMeshByType(WarMeshType meshType, bool isLeft)
{
    const int index = static_cast<int>(meshType);
    // The index is checked before the array is touched, because the enum can carry any cast
    // number.
    if (index < 0 || index >= kMeshTypeCount) return nullptr;
    LoadDatas();
    const Pair& pair = mMeshDict[index];
    return isLeft ? pair.left : pair.right;
}

std::shared_ptr<engine::Mesh> MeshManager::UnitBgMeshNormal()
{
    LoadDatas();
    return mUnitBgMeshNormal;
}

std::shared_ptr<engine::Mesh> MeshManager::UnitBgMeshHurt()
{
    LoadDatas();
    return mUnitBgMeshHurt;
}

std::shared_ptr<engine::Mesh> MeshManager::CreateUnitBgMesh(engine::Color color)
{
    // A new quad is needed for each colour, since vertex colours are stored in the mesh itself.
    std::shared_ptr<engine::Mesh> mesh = BuildQuad("UnitBg", 0.5f, 0.5f, kQuadUv, true);
    mesh->SetColors(std::vector<engine::Color>(4, color));
    return mesh;
}

std::shared_ptr<engine::Mesh> MeshManager::CreateWarBgMesh(int rows, int cols, float texScale)
{
    // This has to equal GroundMeshBuilder::WORLD_INTERVAL, or the plate would no longer match the
    // ground cells laid over it.
    constexpr float kCell = 1.6f;
    const float a = static_cast<float>(cols) * kCell / 2.0f;
    const float b = static_cast<float>(rows) * kCell / 2.0f;
    // With a texScale of 0.2, 70 columns give u = 14: the texture repeats 14 times, once every
    // five cells.
    const float u = static_cast<float>(cols) * texScale;
    const float v = static_cast<float>(rows) * texScale;
    auto mesh = std::make_shared<engine::Mesh>("WarBg");
    mesh->SetVertices(QuadVertices(a, b));
    mesh->SetUv({{0, 0}, {u, v}, {u, 0}, {0, v}});
    mesh->SetUv2(kQuadUv);
    mesh->SetNormals(std::vector<Vector3>(4, Vector3(0, 0, -1)));
    mesh->SetTriangles(kQuadTriangles);
    mesh->RecalculateBounds();
    return mesh;
}
