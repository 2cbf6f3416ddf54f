/*
 * Plugs the on-screen parts of a battle into their slots, takes the HUD, effects and sound out
 * again, and builds the main camera. The parts are mostly independent installers called in turn;
 * the effects are handed their colours and meshes through callbacks.
 */
#include "ui/BattlePresentation.h"

#include <utility>

#include "engine/core/object/GameObject.h"
#include "engine/core/object/LayerMask.h"
#include "engine/core/render/Camera.h"
#include "ui/Audio/AudioController.h"
#include "ui/Camera/CameraCtrls.h"
#include "ui/ColorManager.h"
#include "ui/Effects/BattleEffects.h"
#include "ui/Field/FieldPresentation.h"
#include "ui/Field/MeshManager.h"
#include "ui/InputController.h"
#include "ui/Scenes/SceneOpeners.h"
#include "ui/Scenes/WaitingToRestartWarController.h"
#include "ui/UIComponents.h"
#include "ui/War/WarHudPresentation.h"

void InstallBattlePresentation(std::function<void()> leaveWithoutMap)
{
    RegisterUIComponents();
    InputController::Install();
    CameraCtrls::InstallAsWarCamera();
    // The callback is moved away here, so nothing after this line may use leaveWithoutMap.
    SceneOpeners::Install(std::move(leaveWithoutMap));
    WaitingToRestartWarController::RegisterScene();
    InstallFieldPresentation();
    // Both callbacks look up their source when called, so installing the effects does not itself
    // touch the mesh manager.
    BattleEffects::Install(
        [](std::int32_t colorId) { return ColorManager::GetColorByColorId(colorId); },
        [](WarMeshType mesh, bool isLeft) { return MeshManager::Instance().GetMeshByType(mesh, isLeft); });
    InstallWarHudPresentation();
    AudioController::InstallWarAudio();
}

void UninstallBattlePresentation()
{
    UninstallWarHudPresentation();
    BattleEffects::Uninstall();
    AudioController::UninstallWarAudio();
}

void CreateBattleCamera()
{
    engine::GameObject* object = engine::GameObject::Create("Main Camera");
    auto* camera = object->AddComponent<engine::Camera>();
    camera->SetFarClipPlane(200.0f);
    // The windows and the fade have the UI camera; seen from here they would show on the field.
    camera->SetCullingMask(~engine::LayerMask::GetMask({"UI"}));
    object->transform()->SetPosition({0.0f, 0.0f, -10.0f});
    // Added last, so the controller finds the camera component and its position already in place.
    object->AddComponent<CameraCtrls>();
}
