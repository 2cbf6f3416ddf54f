/*
 * Three independent components that act on the object they sit on: one shifts a layer in
 * proportion to the main camera, one moves its object round a circle, one dresses a campaign item
 * once. Start records the starting position or sets the look, and the per-frame hooks work from
 * what it recorded, so they rely on it having run first.
 */
#include "ui/SceneSelect/SceneSelectComponents.h"

#include <cmath>
#include <memory>
#include <optional>

#include "base/Format.h"
#include "battle/Presentation/WarMeshType.h"
#include "battle/WarSystem/Interfaces/IGameUserProfile.h"
#include "engine/core/Log.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "engine/core/render/Camera.h"
#include "engine/core/render/Material.h"
#include "engine/core/render/MeshFilter.h"
#include "engine/core/render/MeshRenderer.h"
#include "engine/core/render/Shader.h"
#include "engine/core/templates/FieldReader.h"
#include "ui/Field/MeshManager.h"
#include "ui/SceneSelect/CampaignMapLayout.h"

bool StarPositionCtrl::ApplyFields(const nlohmann::ordered_json& fields)
{
    engine::FieldReader reader(fields);
    reader.Read("CamPosDampFactor", CamPosDampFactor);
    return reader.ok();
}

void StarPositionCtrl::Start()
{
    mPosZ = transform()->position().z;
}

// After the frame's updates, where the camera has moved this frame.
void StarPositionCtrl::LateUpdate()
{
    engine::Camera* cam = engine::Camera::main();
    if (cam == nullptr) return;
    const engine::Vector3 camPos = cam->transform()->position();
    // A skipped frame leaves lastCamPos alone, so a slow drift adds up until it reaches the
    // tolerance and is followed.
    if (std::abs(camPos.x - lastCamPos.x) < CAM_POS_TOLERANCE && std::abs(camPos.y - lastCamPos.y) < CAM_POS_TOLERANCE)
        return;
    lastCamPos = camPos;
    // The position is computed afresh, not added to: with a factor of 0.5, a camera at x 40 puts
    // the layer at 20, wherever it was placed.
    transform()->SetPosition({camPos.x * CamPosDampFactor, camPos.y * CamPosDampFactor, mPosZ});
}

void SearchingObjCtrl::Start()
{
    basePos = transform()->position();
    curRad = 0.0f;
}

void SearchingObjCtrl::Update()
{
    curRad += RAD_STEP;
    // Offsets are taken from basePos, not the current position, so the circle stays put; a full
    // turn takes about 419 frames.
    transform()->SetPosition({basePos.x + std::sin(curRad), basePos.y + std::cos(curRad), basePos.z});
}

bool WarSceneSelectionItemCtrl::ApplyFields(const nlohmann::ordered_json& fields)
{
    engine::FieldReader reader(fields);
    reader.Read("IconColor", IconColor);
    return reader.ok();
}

void WarSceneSelectionItemCtrl::Start()
{
    static const int colorId = engine::Shader::PropertyToID(COLOR_PROPERTY);
    engine::GameObject* obj = gameObject();
    if (auto* filter = obj->GetComponent<engine::MeshFilter>())
        filter->SetSharedMesh(MeshManager::Instance().GetMeshByType(WarMeshType::PLANE_MESH_ONE_ONE, true));
    const std::optional<int> campaign = CampaignMapLayout::ParseCampaignIndex(obj->name());
    if (!campaign)
        engine::Log::Warning(
            Format("WarSceneSelectionItemCtrl: the object \"{0}\" is not named by a campaign index", obj->name()));
    auto* renderer = obj->GetComponent<engine::MeshRenderer>();
    const std::shared_ptr<engine::Material> material = engine::Material::Load(MAT_PREF_PATH);
    if (renderer == nullptr || material == nullptr) return;
    // The missing index is tested first, so it is never dereferenced. With the current battle at
    // 3, items 0 to 3 keep IconColor and 4 turns black.
    const bool locked = !campaign || *campaign > IGameUserProfile::Instance()->GetPlayerCurBattle();
    std::shared_ptr<engine::Material> own = engine::Material::Copy(*material);
    own->SetColor(colorId, locked ? engine::Color(0, 0, 0, 1) : IconColor);
    renderer->SetSharedMaterial(std::move(own));
}
