#pragma once

#include <memory>
#include <vector>

#include "engine/core/object/Component.h"
#include "engine/core/render/Material.h"

namespace engine {

class Camera;
class DrawList;

enum class ShadowCastingMode { Off, On, TwoSided, ShadowsOnly };

// Base of every component that draws: mesh renderers, particle systems, widgets. Each frame, for
// every camera whose culling mask holds the object's layer, the render pipeline calls Render of each
// live renderer (active, enabled) and the renderer adds its geometry to the draw list in world
// space (DrawList::AddMesh / AddTriangles). The list orders all geometry of the camera by sorting
// order (higher on top), then depth (farther first), then submission, and batches it by texture.
//
// To draw something new: derive from Renderer, override Render, add triangles there. Render must
// not create or destroy objects.
class Renderer : public Component {
public:
    ~Renderer() override;

    // The first shared material (null when none).
    std::shared_ptr<Material> sharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> material);
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return mMaterials; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    // The renderer's own material: a copy of the shared one made on first use (null when there is
    // no shared material), so changing it leaves the other users of the shared one alone.
    std::shared_ptr<Material> material();
    void SetMaterial(std::shared_ptr<Material> material);

    // Higher draws on top of lower, whatever the depth.
    int sortingOrder() const { return mSortingOrder; }
    void SetSortingOrder(int order) { mSortingOrder = order; }

    // Accepted and ignored: the renderer draws no shadows and uses no probes.
    ShadowCastingMode shadowCastingMode() const { return mShadowCasting; }
    void SetShadowCastingMode(ShadowCastingMode mode) { mShadowCasting = mode; }
    bool receiveShadows() const { return mReceiveShadows; }
    void SetReceiveShadows(bool receive) { mReceiveShadows = receive; }
    bool useLightProbes() const { return mUseLightProbes; }
    void SetUseLightProbes(bool use) { mUseLightProbes = use; }
    bool useReflectionProbes() const { return mUseReflectionProbes; }
    void SetUseReflectionProbes(bool use) { mUseReflectionProbes = use; }

    // Drawn by some camera in the last rendered frame.
    bool isVisible() const { return mVisible; }

    // Adds this renderer's geometry for the camera being rendered.
    virtual void Render(DrawList& list) = 0;

    // --- For the render pipeline ---
    // Every renderer that exists (live or not), in no fixed order; the pipeline skips those not live.
    static const std::vector<Renderer*>& All();
    void SetVisible(bool visible) { mVisible = visible; }

protected:
    // A renderer runs no frame hook unless its type passes the ones it overrides.
    explicit Renderer(FrameHooks hooks = FrameHooks::None);

private:
    std::vector<std::shared_ptr<Material>> mMaterials;
    bool mOwnMaterial = false;
    int mSortingOrder = 0;
    ShadowCastingMode mShadowCasting = ShadowCastingMode::Off;
    bool mReceiveShadows = false;
    bool mUseLightProbes = false;
    bool mUseReflectionProbes = false;
    bool mVisible = false;
    std::size_t mRegistryIndex = 0;
};

}  // namespace engine
