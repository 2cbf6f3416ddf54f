#pragma once

#include <memory>
#include <string>
#include <utility>

// The scene changes at the end of a battle, which pass through the loading fade.
class IWarScenes {
public:
    static constexpr const char* WAR_SCENE_SELECT_SCENE_NAME = "WarSceneSelect";
    static constexpr const char* WAITING_TO_RESTART_WAR_SCENE_NAME = "WaitingToRestartWar";

    virtual ~IWarScenes() = default;

    static IWarScenes& Current();
    static void Install(std::shared_ptr<IWarScenes> scenes);

    // The campaign map.
    virtual void OpenWarSceneSelectScene() = 0;
    // The empty scene that loads the battle scene again at once (a restart or the next battle).
    virtual void OpenWaitingToRestartWarScene() = 0;
};

// Loads the engine scenes when they are registered: the campaign map by its name, and for a
// restart the battle scene itself at once (the waiting scene would do nothing else).
class NullWarScenes : public IWarScenes {
public:
    explicit NullWarScenes(std::string warSceneName = "War") : mWarSceneName(std::move(warSceneName)) {}

    void OpenWarSceneSelectScene() override;
    void OpenWaitingToRestartWarScene() override;

    int warSceneSelectCount = 0;
    int waitingToRestartCount = 0;

private:
    std::string mWarSceneName;
};
