/*
 * Update runs the loading routine one step a frame and enters the game when two flags are both up:
 * isFinishLaunching, raised by the login through OnInitialized, and mLoadingEnded, raised by
 * RunStep. The two may come in either order. The window, the login and the progress display are
 * reached through one shared set of ports, which has to be set before the scene loads. Entry picks
 * a battle or the campaign map from the player's progress, and a battle that cannot be opened is
 * reported through the fail port.
 */
#include "app/lib/GameLoader.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "base/Format.h"
#include "battle/Presentation/IWarScenes.h"
#include "battle/WarSystem/Interfaces/IWarProfile.h"
#include "battle/WarSystem/WarInfos.h"
#include "battle/WarSystem/WarManager.h"
#include "battle/WarSystem/WarSceneManager.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/scene/SceneManager.h"
#include "engine/core/ui/Localization.h"
#include "online/sdk/AdsManager.h"
#include "shell/LangUtil.h"
#include "shell/QuickTipsInfos.h"
#include "ui/Audio/AudioController.h"
#include "ui/Field/MeshManager.h"
#include "ui/Field/NumText.h"

namespace {

// A function-local static, so the ports are built on first use and outlast a single loader. Each
// may be empty and is tested before it is called.
GameLoader::Ports& LoaderPorts()
{
    static GameLoader::Ports ports;
    return ports;
}

// The last battle that exists; an index of 20 (all won) replays it.
constexpr int kLastWarIndex = IWarProfile::CAMPAIGN_COUNT - 1;

}  // namespace

void GameLoader::BuildScene()
{
    engine::GameObject* loader = engine::GameObject::Create("GameLoader");
    loader->AddComponent<GameLoader>();
}

void GameLoader::SetPorts(Ports ports)
{
    LoaderPorts() = std::move(ports);
}

void GameLoader::Awake()
{
    sInstance = this;
}

void GameLoader::OnDestroy()
{
    // A newer loader may have taken sInstance in its Awake and must keep it when the older one
    // goes.
    if (sInstance == this) sInstance = nullptr;
}

// The rebuild runs at once, ahead of the gate, so GoToGame reads the progress after it. On a later
// login the flag rises again, but mEntered keeps Update from entering twice.
void GameLoader::OnInitialized()
{
    isFinishLaunching = true;
    if (LoaderPorts().rebuildProfile) LoaderPorts().rebuildProfile();
}

void GameLoader::Update()
{
    if (!mLoadingEnded) RunStep();
    // The battle and the campaign map read what the routine loads: the login alone does not enter.
    if (isFinishLaunching && mLoadingEnded && !mEntered) {
        isFinishLaunching = false;
        mEntered = true;
        GoToGame();
    }
}

void GameLoader::Progress()
{
    // The cast keeps the division in floating point: step 4 of 10 gives 0.4, not 0.
    if (LoaderPorts().progress) LoaderPorts().progress(static_cast<float>(mCurStep) / kTotalSteps);
}

// The first frame only counts; from the second the window is asked for once a frame. When it
// shows, step 1 is set, and each later frame takes one step, so a window shown at the first
// request puts step 10 on frame 11.
void GameLoader::RunStep()
{
    ++mFrame;
    if (mFrame == 1) return;
    if (!mWindowShown) {
        if (!LoaderPorts().showWindow || !LoaderPorts().showWindow()) {
            if (++mWindowAttempts == 1)
                engine::Log::Error("GameLoader: the loading window \"UIGameLoader\" is missing");
            if (mWindowAttempts >= kWindowAttemptsMax) {
                mLoadingEnded = true;
                const std::string message =
                    Format("the loading window \"UIGameLoader\" could not be shown in {0} frames", mWindowAttempts);
                engine::Log::Error("GameLoader: " + message);
                if (LoaderPorts().fail) LoaderPorts().fail(message);
            }
            return;
        }
        mWindowShown = true;
        engine::Log::Info("GameLoader: the loading window is shown");
        if (LoaderPorts().loginSdk) LoaderPorts().loginSdk();
        mEndTime = engine::Time::time() + SHOW_PAGE_DURATION_MIN;
        mCurStep = 1;
        // After the window exists, so its labels take the chosen language.
        if (LoaderPorts().chooseLanguage) {
            LoaderPorts().chooseLanguage();
        } else {
            LocalizationLoader::ResetLanguageBySystem();
        }
        Progress();
        return;
    }
    if (mCurStep < kTotalSteps) {
        ++mCurStep;
        switch (mCurStep) {
            case 3:
                AdsManager::Instance()->Init();
                break;
            case 4:
                MeshManager::Instance().LoadDatas();
                break;
            case 7:
                NumText::Instance().LoadDatas();
                if (AudioController* audio = AudioController::Instance()) audio->StartToPlayBgMusic();
                break;
            case 8:
                IQuickTipsInfos::Install(std::make_shared<QuickTipsInfos>());
                break;
            default:
                // Steps 5 and 6 (scene records, unit data, terrain) are read when the battle
                // layer is installed, before any scene: its installer resets every slot.
                break;
        }
        Progress();
        if (mCurStep < kTotalSteps) return;
    }
    // Other languages finish in the frame of step 10; Simplified Chinese waits until
    // SHOW_PAGE_DURATION_MIN has passed since the window was shown. During that wait mCurStep
    // stays at kTotalSteps and only this test runs.
    if (engine::Localization::language() != LocalizationLoader::LANGUAGE_CHINESESIMPLIFIED ||
        engine::Time::time() >= mEndTime) {
        mLoadingEnded = true;
    }
}

void GameLoader::GoToGame()
{
    if (LoaderPorts().entering) LoaderPorts().entering();
    const int index = IWarProfile::Instance()->GetPlayerCurBattle();
    if (index < 2) {
        DirectToWar(index);
    } else {
        GoToWarSceneSelect();
    }
}

// warIndex counts from 0 and the message from 1: index 1 is reported as battle 2. The record is
// looked up first, so a missing one never reaches OpenCampaignBattle.
void GameLoader::DirectToWar(int warIndex)
{
    // Nothing to go back to from here: a battle that will not open stops the run.
    if (WarSceneManager::Instance().GetSceneInfos(warIndex) == nullptr ||
        !WarInfos::Instance().OpenCampaignBattle(warIndex)) {
        const std::string message =
            Format("battle {0} has no valid scene record; the game cannot be entered", warIndex + 1);
        engine::Log::Error("GameLoader: " + message);
        if (LoaderPorts().fail) LoaderPorts().fail(message);
        return;
    }
    WarManager::OpenWarScene();
}

void GameLoader::GoToWarSceneSelect()
{
    if (engine::SceneManager::HasScene(IWarScenes::WAR_SCENE_SELECT_SCENE_NAME)) {
        IWarScenes::Current().OpenWarSceneSelectScene();
        return;
    }
    // Index 20 is clamped to 19, which the warning names as battle 20.
    const int index = std::min(IWarProfile::Instance()->GetPlayerCurBattle(), kLastWarIndex);
    engine::Log::Warning(Format("GameLoader: no scene \"{0}\"; battle {1}, where the progress stands, opens directly",
                                IWarScenes::WAR_SCENE_SELECT_SCENE_NAME, index + 1));
    DirectToWar(index);
}
