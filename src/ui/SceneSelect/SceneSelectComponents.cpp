#include "ui/SceneSelect/SceneSelectComponents.h"

#include <cmath>

#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "engine/core/render/Camera.h"
#include "engine/core/templates/FieldReader.h"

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
    if (std::abs(camPos.x - lastCamPos.x) < CAM_POS_TOLERANCE && std::abs(camPos.y - lastCamPos.y) < CAM_POS_TOLERANCE)
        return;
    lastCamPos = camPos;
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
    transform()->SetPosition({basePos.x + std::sin(curRad), basePos.y + std::cos(curRad), basePos.z});
}
