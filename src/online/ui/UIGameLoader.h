#pragma once

#include <array>
#include <utility>

#include "ui/UIBehaviour.h"

namespace engine {
class GameObject;
class UIButton;
class UIInput;
class UILabel;
class UISprite;
}  // namespace engine

class GameLoaderLogin;

// The first window: the loading bar, then the start view (age tip, start, quit, title) or the
// create-role view (age tip, quit, title, the name field with its create and random-name buttons).
// It binds the template's widgets to the login road's controller and draws what the controller
// holds; the road itself lives in GameLoaderLogin. The server group is never shown.
class UIGameLoader : public UIBehaviour {
public:
    // The controller the controls go to; none leaves them without effect.
    void Bind(GameLoaderLogin* controller);
    // Draws the controller's view, progress, zone name and name field.
    void Refresh();

    void OnClickStartGame();
    void OnClickLogOut();
    void OnClickCreateRole();
    void OnClickRandomName();
    void OnClickAgeBtn();
    void onInputChanged();

    void ClearWnd() override;

protected:
    void InitWnd() override;
    void OnDisplay_Update() override { Refresh(); }

private:
    // The five controls and the operation each one runs.
    std::array<std::pair<engine::UIButton*, void (UIGameLoader::*)()>, 5> Controls() const;

    GameLoaderLogin* mController = nullptr;
    engine::GameObject* loadingProgressRoot = nullptr;
    engine::UISprite* mLoadingProgressBar = nullptr;
    engine::GameObject* ageTip = nullptr;
    engine::GameObject* gameStart = nullptr;
    engine::GameObject* btnQuit = nullptr;
    engine::GameObject* gameTitle = nullptr;
    engine::GameObject* createRole = nullptr;
    engine::UIInput* inputField = nullptr;
    engine::GameObject* serverRoot = nullptr;
    engine::UILabel* serverName = nullptr;
    engine::UIButton* mStartBtn = nullptr;
    engine::UIButton* mQuitBtn = nullptr;
    engine::UIButton* mAgeBtn = nullptr;
    engine::UIButton* mCreateBtn = nullptr;
    engine::UIButton* mRandomBtn = nullptr;
};

// Registers the online layer's windows (the loading window, the store) with the engine's component
// registry (once).
void RegisterOnlineComponents();
