#pragma once

#include <functional>

#include "battle/Presentation/ILoadingFade.h"
#include "battle/Presentation/IWarScenes.h"

// The scene fade behind the battle's ILoadingFade: the overlay of LoadingController.
class LoadingControllerFade final : public ILoadingFade {
public:
    bool IsActiving() const override;
    void Play(FadeCallback callback) override;
    void Revert(FadeCallback callback) override;
};

// The scene changes at a battle's end, each through the fade: the restart passage, and the campaign
// map while its scene is registered. Without the campaign map the leaving callback runs once the
// screen is covered (the developer run ends there; by default the application quits).
class SceneOpeners final : public IWarScenes {
public:
    using LeaveHandler = std::function<void()>;

    explicit SceneOpeners(LeaveHandler leaveWithoutMap = {});

    // Installs LoadingControllerFade and SceneOpeners into the battle's slots.
    static void Install(LeaveHandler leaveWithoutMap = {});

    void OpenWarSceneSelectScene() override;
    void OpenWaitingToRestartWarScene() override;

private:
    LeaveHandler mLeaveWithoutMap;
};
