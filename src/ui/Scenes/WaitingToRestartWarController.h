#pragma once

#include "engine/core/object/Component.h"
#include "engine/core/object/Ref.h"

// The controller of the empty passage scene "WaitingToRestartWar": a restarted or next battle opens
// it through the fade, and as soon as it starts it loads the battle scene afresh. While one exists
// the passage is not opened again.
class WaitingToRestartWarController : public engine::Component {
public:
    static constexpr const char* SCENE_NAME = "WaitingToRestartWar";
    static constexpr const char* SCENE_FILE_PATH = "Scenes/WaitingToRestartWar";

    WaitingToRestartWarController() : engine::Component(engine::FrameHooks::Start) {}

    static WaitingToRestartWarController* Instance() { return instance.Get(); }
    // Registers the scene file under SCENE_NAME with the current engine.
    static void RegisterScene();
    // Unless the controller exists: the fade, then GoToWaitingToRestartWarScene.
    static void OpenWaitingToRestartWarScene();
    // Every window is cleared and the passage scene replaces the current one.
    static void GoToWaitingToRestartWarScene();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static engine::Ref<WaitingToRestartWarController> instance;
};
