#include "ui/Field/ObjLook.h"

#include "engine/core/object/GameObject.h"
#include "engine/core/render/MeshFilter.h"
#include "engine/core/render/MeshRenderer.h"
#include "engine/core/render/Shader.h"
#include "ui/Field/MeshManager.h"
#include "ui/Field/WarObjMaterials.h"

void ObjLook::SetMesh(WarMeshType meshType, bool isLeft)
{
    if (auto* filter = gameObject()->GetComponent<engine::MeshFilter>())
        filter->SetSharedMesh(MeshManager::Instance().GetMeshByType(meshType, isLeft));
}

void ObjLook::SetUnitBgMesh(bool hurt)
{
    MeshManager& meshes = MeshManager::Instance();
    if (auto* filter = gameObject()->GetComponent<engine::MeshFilter>())
        filter->SetSharedMesh(hurt ? meshes.UnitBgMeshHurt() : meshes.UnitBgMeshNormal());
}

void ObjLook::SetMat(WarMatType mat, std::int32_t colorId)
{
    if (auto* renderer = gameObject()->GetComponent<engine::MeshRenderer>())
        renderer->SetSharedMaterial(WarObjMaterials::Instance().Get(mat, colorId));
}

void ObjLook::SetVisible(bool visible)
{
    if (auto* renderer = gameObject()->GetComponent<engine::MeshRenderer>()) renderer->SetEnabled(visible);
}

void ObjLook::SetFactor(float factor)
{
    auto* renderer = gameObject()->GetComponent<engine::MeshRenderer>();
    if (renderer == nullptr) return;
    // The renderer's own copy: every bar shows its own fill.
    if (const std::shared_ptr<engine::Material> material = renderer->material())
        material->SetFloat(engine::Shader::FactorId(), factor);
}

void ObjLook::SetQuad(const std::array<engine::Vector3, 4>& vertices, const std::array<engine::Vector2, 4>& uv)
{
    auto* filter = gameObject()->GetComponent<engine::MeshFilter>();
    if (filter == nullptr) return;
    // The part's own mesh, kept across updates; the shared quads are never changed.
    // Triangles go in once the vertices are there: indices set first would not fit an empty mesh.
    const bool fresh = !mOwnQuad;
    if (fresh) mOwnQuad = std::make_shared<engine::Mesh>("ObjLookQuad");
    mOwnQuad->SetVertices({vertices.begin(), vertices.end()});
    mOwnQuad->SetUv({uv.begin(), uv.end()});
    if (fresh) mOwnQuad->SetTriangles({0, 1, 2, 1, 0, 3});
    mOwnQuad->RecalculateBounds();
    if (filter->sharedMesh() != mOwnQuad) filter->SetMesh(mOwnQuad);
}
