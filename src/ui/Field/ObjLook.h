#pragma once

#include <memory>
#include "battle/Presentation/IObjLook.h"

#include "engine/core/object/Component.h"
#include "engine/core/render/Mesh.h"

// The look of one drawn part of a pooled battle object, over its MeshFilter and MeshRenderer
// (template type "ObjLook"). A part without either ignores what it cannot show.
class ObjLook final : public engine::Component, public IObjLook {
public:
    ObjLook() : engine::Component(engine::FrameHooks::None) {}

    void SetMesh(WarMeshType meshType, bool isLeft) override;
    void SetUnitBgMesh(bool hurt) override;
    void SetMat(WarMatType mat, std::int32_t colorId) override;
    void SetVisible(bool visible) override;
    void SetFactor(float factor) override;
    void SetQuad(const std::array<engine::Vector3, 4>& vertices, const std::array<engine::Vector2, 4>& uv) override;

private:
    std::shared_ptr<engine::Mesh> mOwnQuad;
};
