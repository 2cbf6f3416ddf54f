/*
 * Connects the battle's fade and scene-change slots to LoadingController and to the two scene
 * controllers. Install fills both slots. A request for the campaign map does nothing when that
 * scene's controller already exists; otherwise it starts the fade and leaves the change of scene
 * to the fade's callback. The restart passage is handed on to its own controller, which follows
 * the same pattern.
 */
#include "ui/Scenes/SceneOpeners.h"

#include <memory>
#include <utility>

#include "battle/Presentation/IWarWindows.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/scene/SceneManager.h"
#include "ui/LoadingController.h"
#include "ui/SceneSelect/WarSceneSelectController.h"
#include "ui/Scenes/WaitingToRestartWarController.h"

bool LoadingControllerFade::IsActiving() const
{
    return LoadingController::IsActiving();
}

void LoadingControllerFade::Play(FadeCallback callback)
{
    LoadingController::Play(std::move(callback));
}

void LoadingControllerFade::Revert(FadeCallback callback)
{
    LoadingController::Revert(std::move(callback));
}

SceneOpeners::SceneOpeners(LeaveHandler leaveWithoutMap) : mLeaveWithoutMap(std::move(leaveWithoutMap))
{
    // An empty handler is replaced here because the fade callback calls its copy unchecked, and
    // calling an empty std::function throws.
    if (!mLeaveWithoutMap) mLeaveWithoutMap = [] { engine::Application::Quit(); };
}

void SceneOpeners::Install(LeaveHandler leaveWithoutMap)
{
    ILoadingFade::Install(std::make_shared<LoadingControllerFade>());
    IWarScenes::Install(std::make_shared<SceneOpeners>(std::move(leaveWithoutMap)));
}

void SceneOpeners::OpenWarSceneSelectScene()
{
    if (WarSceneSelectController::Instance() != nullptr) return;
    // The handler is captured by copy, so the callback does not touch this object. The scene is
    // looked up when the callback runs, not when the fade starts.
    ILoadingFade::Current().Play(ILoadingFade::FadeCallback::FromLambda([leave = mLeaveWithoutMap] {
        if (engine::SceneManager::HasScene(WAR_SCENE_SELECT_SCENE_NAME)) {
            WarSceneSelectController::GoToWarSceneSelectScene();
            return;
        }
        IWarWindows::Current().ClearAllUIWindows();
        engine::Log::Warning(std::string("SceneOpeners: no scene \"") + WAR_SCENE_SELECT_SCENE_NAME +
                             "\"; leaving the battle ends the run");
        leave();
    }));
}

void SceneOpeners::OpenWaitingToRestartWarScene()
{
    WaitingToRestartWarController::OpenWaitingToRestartWarScene();
}
