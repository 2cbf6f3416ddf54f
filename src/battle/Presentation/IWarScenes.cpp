/*
 * Routes scene changes to the installed opener and implements the headless one, which counts
 * requests and loads the scenes the engine has registered.
 */
#include "battle/Presentation/IWarScenes.h"

#include <utility>

#include "battle/WarSystem/Interfaces/InterfaceSlot.h"
#include "engine/core/scene/SceneManager.h"

IWarScenes& IWarScenes::Current()
{
    return *InterfaceSlot<IWarScenes, NullWarScenes>::Get();
}

void IWarScenes::Install(std::shared_ptr<IWarScenes> scenes)
{
    InterfaceSlot<IWarScenes, NullWarScenes>::Install(std::move(scenes));
}

void NullWarScenes::OpenWarSceneSelectScene()
{
    // Counted before the check, so a request shows up even when the scene is not registered and
    // nothing loads.
    ++warSceneSelectCount;
    if (engine::SceneManager::HasScene(WAR_SCENE_SELECT_SCENE_NAME))
        engine::SceneManager::LoadScene(WAR_SCENE_SELECT_SCENE_NAME);
}

void NullWarScenes::OpenWaitingToRestartWarScene()
{
    ++waitingToRestartCount;
    if (engine::SceneManager::HasScene(mWarSceneName)) engine::SceneManager::LoadScene(mWarSceneName);
}
