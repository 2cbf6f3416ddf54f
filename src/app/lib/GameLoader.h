#pragma once

#include <functional>
#include <string>

#include "engine/core/object/Component.h"

// The loader scene's component: the loading routine, one step per frame behind the loading window
// "UIGameLoader" (progress 0.1 to 1.0), and the entry into the game once both the login and the
// routine have finished: battles 1 and 2 directly, later ones through the campaign map. Destroyed
// by the first scene change. Main thread only.
class GameLoader final : public engine::Component {
public:
    static constexpr const char* kSceneName = "GameLoader";
    static constexpr float SHOW_PAGE_DURATION_MIN = 3.0f;
    static constexpr int kTotalSteps = 10;
    // Frames the loading window is asked for before the start-up gives up (about 5 s at 60 a second).
    static constexpr int kWindowAttemptsMax = 300;

    // What the loader reaches of the login road and the shell.
    struct Ports {
        // Creates and shows the loading window; false when it cannot be made.
        std::function<bool()> showWindow;
        std::function<void()> loginSdk;
        std::function<void(float progress)> progress;
        // The display language, once, after the window exists; none: from the system's.
        std::function<void()> chooseLanguage;
        // A login's data are in: the stars, the mute flag and the profile rebuilt from the record.
        std::function<void()> rebuildProfile;
        // The loader's own road could not go on (the message is logged): the run stops.
        std::function<void(const std::string& message)> fail;
        // Just before the game is entered, once: a scripted road seeds the engine random here, so
        // what follows does not hang on how many frames the login took.
        std::function<void()> entering;
    };

    // Builds the loader scene in code: one object carrying this component.
    static void BuildScene();
    // The ports every loader takes; set before the scene loads.
    static void SetPorts(Ports ports);

    static GameLoader* Instance() { return sInstance; }

    // Once per login, after the player's records are stored.
    void OnInitialized();
    void GoToGame();
    void DirectToWar(int warIndex);
    void GoToWarSceneSelect();

    int curStep() const { return mCurStep; }
    bool loadingEnded() const { return mLoadingEnded; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void RunStep();
    void Progress();

    static inline GameLoader* sInstance = nullptr;

    int mFrame = 0;
    int mCurStep = 0;
    int mWindowAttempts = 0;
    float mEndTime = 0.0f;
    bool mWindowShown = false;
    bool mLoadingEnded = false;
    bool isFinishLaunching = false;
    bool mEntered = false;
};
