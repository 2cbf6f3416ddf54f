/*
 * Keeps a registry of existing renderers and manages their materials. The constructor and
 * destructor maintain the registry, each renderer remembering its own slot. The mOwnMaterial flag
 * decides whether material() must copy the first material before handing it out.
 */
#include "engine/core/render/Renderer.h"

namespace engine {

namespace {

std::vector<Renderer*>& Registry()
{
    // Built on first use, so it is ready whenever the first renderer is constructed.
    static std::vector<Renderer*> renderers;
    return renderers;
}

}  // namespace

Renderer::Renderer(FrameHooks hooks) : Component(hooks)
{
    auto& registry = Registry();
    mRegistryIndex = registry.size();
    registry.push_back(this);
}

Renderer::~Renderer()
{
    // Swap-remove keeps unregistering O(1) with many renderers.
    auto& registry = Registry();
    if (mRegistryIndex < registry.size() && registry[mRegistryIndex] == this) {
        Renderer* last = registry.back();
        registry[mRegistryIndex] = last;
        // With [A, B, C], destroying A moves C to slot 0, so C must learn its new index or its own
        // removal would miss.
        last->mRegistryIndex = mRegistryIndex;
        registry.pop_back();
    }
}

const std::vector<Renderer*>& Renderer::All()
{
    return Registry();
}

std::shared_ptr<Material> Renderer::sharedMaterial() const
{
    return mMaterials.empty() ? nullptr : mMaterials.front();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material)
{
    if (mMaterials.empty()) {
        mMaterials.push_back(std::move(material));
    } else {
        // Further materials in the list stay as they are.
        mMaterials.front() = std::move(material);
    }
    mOwnMaterial = false;
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials)
{
    mMaterials = std::move(materials);
    mOwnMaterial = false;
}

std::shared_ptr<Material> Renderer::material()
{
    if (mMaterials.empty() || mMaterials.front() == nullptr) return nullptr;
    if (!mOwnMaterial) {
        mMaterials.front() = Material::Copy(*mMaterials.front());
        mOwnMaterial = true;
    }
    return mMaterials.front();
}

void Renderer::SetMaterial(std::shared_ptr<Material> material)
{
    SetSharedMaterial(std::move(material));
    // Must come after SetSharedMaterial, which clears the flag; otherwise material() would copy
    // the material just given.
    mOwnMaterial = true;
}

}  // namespace engine
