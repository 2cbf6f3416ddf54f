#pragma once

#include "battle/Presentation/WarMeshType.h"
#include "engine/core/object/Component.h"

// Puts the left-facing shared mesh of its kind on its object's mesh filter when it starts, then
// removes itself: it acts once per object made from a scene or template.
// Template field: "meshType" (the kind's number).
class MeshCtrl : public engine::Component {
public:
    MeshCtrl() : engine::Component(engine::FrameHooks::Start) {}

    WarMeshType meshType = WarMeshType::PLANE_MESH_ONE_ONE_ROTATE;

    void Start() override;
    bool ApplyFields(const nlohmann::ordered_json& fields) override;
};
