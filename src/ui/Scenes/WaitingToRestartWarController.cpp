/*
 * Passes through an intermediate scene on the way to a battle: the fade's callback clears the
 * windows and loads the passage, whose controller asks WarManager for the battle scene in Start.
 * Awake and OnDestroy keep the static reference that OpenWaitingToRestartWarScene tests.
 */
#include "ui/Scenes/WaitingToRestartWarController.h"

#include "battle/Presentation/ILoadingFade.h"
#include "battle/Presentation/IWarWindows.h"
#include "battle/WarSystem/WarManager.h"
#include "engine/core/scene/SceneManager.h"

engine::Ref<WaitingToRestartWarController> WaitingToRestartWarController::instance;

void WaitingToRestartWarController::RegisterScene()
{
    engine::SceneManager::RegisterSceneFile(SCENE_NAME, SCENE_FILE_PATH);
}

void WaitingToRestartWarController::OpenWaitingToRestartWarScene()
{
    if (Instance() != nullptr) return;
    ILoadingFade::Current().Play(&WaitingToRestartWarController::GoToWaitingToRestartWarScene);
}

void WaitingToRestartWarController::GoToWaitingToRestartWarScene()
{
    IWarWindows::Current().ClearAllUIWindows();
    engine::SceneManager::LoadScene(SCENE_NAME);
}

void WaitingToRestartWarController::Awake()
{
    instance = this;
}

void WaitingToRestartWarController::Start()
{
    WarManager::GoToWarScene();
}

void WaitingToRestartWarController::OnDestroy()
{
    // Compared first, so that an older controller destroyed after a newer one's Awake does not
    // wipe the newer reference.
    if (instance.Get() == this) instance = nullptr;
}
