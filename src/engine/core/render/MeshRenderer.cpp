/*
 * Turns the object's mesh, transform and first material into one AddMesh call per camera, and
 * reads the material and sorting fields from JSON. Render reaches the mesh through Filter, which
 * caches the component between calls.
 */
#include "engine/core/render/MeshRenderer.h"

#include "engine/core/Log.h"
#include "engine/core/object/Transform.h"
#include "engine/core/render/DrawList.h"
#include "engine/core/render/MeshFilter.h"
#include "engine/core/templates/FieldReader.h"

namespace engine {

const MeshFilter* MeshRenderer::Filter()
{
    // The raw pointer may outlive its component, so the shared life record is asked before the
    // pointer is used. A missing filter is not cached: the next call searches again and finds one
    // added later.
    if (mFilter != nullptr && mFilterLife->alive) return mFilter;
    mFilter = GetComponent<MeshFilter>();
    mFilterLife = mFilter != nullptr ? mFilter->life() : nullptr;
    return mFilter;
}

void MeshRenderer::Render(DrawList& list)
{
    const MeshFilter* filter = Filter();
    if (filter == nullptr || filter->sharedMesh() == nullptr) return;
    const std::shared_ptr<Material> material = sharedMaterial();
    if (material == nullptr) return;
    DrawOptions options;
    options.sortingOrder = sortingOrder();
    const Transform* placement = transform();
    options.depth = list.DepthOf(placement->position());
    list.AddMesh(*filter->sharedMesh(), placement->localToWorldMatrix(), *material, options);
}

bool MeshRenderer::ApplyFields(const nlohmann::ordered_json& fields)
{
    FieldReader reader(fields);
    int order = sortingOrder();
    reader.Read("sortingOrder", order);
    SetSortingOrder(order);
    std::string path;
    if (reader.ReadAsset("material", path) && !path.empty()) SetSharedMaterial(Material::Load(path));
    std::vector<std::string> paths;
    // Read after "material", so a non-empty list replaces the material set just above.
    if (reader.ReadAssetList("materials", paths) && !paths.empty()) {
        std::vector<std::shared_ptr<Material>> materials;
        for (const std::string& each : paths) materials.push_back(Material::Load(each));
        SetSharedMaterials(std::move(materials));
    }
    if (!reader.ok()) Log::Warning("MeshRenderer: " + reader.error());
    return reader.ok();
}

}  // namespace engine
