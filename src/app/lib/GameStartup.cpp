/*
 * Start puts the game together from the bottom up: battle managers, opponent, presentation, texts,
 * profile, online layer, then the loader's ports and the scenes, with the loader scene loaded
 * last. Stop takes it down with the ports first and the battle managers last. A login reaches
 * OnEnterGame, which begins the account's session when the account is new and then goes on to the
 * loader or, once that is gone, straight to the rebuild.
 */
#include "app/lib/GameStartup.h"

#include <algorithm>
#include <utility>

#include "app/lib/GameLoader.h"
#include "app/lib/GameState.h"
#include "battle/Headless/BattleManagers.h"
#include "battle/WarSystem/Interfaces/IPlayerEntries.h"
#include "battle/WarSystem/Interfaces/IQuickTipsInfos.h"
#include "battle/WarSystem/Interfaces/IWarProfile.h"
#include "battle/WarSystem/WarInfos.h"
#include "battle/WarSystem/WarManager.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/object/Component.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/resources/Paths.h"
#include "engine/core/scene/SceneManager.h"
#include "online/login/GameLoaderLogin.h"
#include "online/login/LoginManager.h"
#include "online/net/ShellRequestPort.h"
#include "opponent/AI/OpponentAI.h"
#include "shell/CampaignStarInfos.h"
#include "shell/GameUser.h"
#include "shell/GameUserProfile.h"
#include "shell/LangUtil.h"
#include "shell/ReviewManager.h"
#include "ui/Audio/AudioController.h"
#include "ui/BattlePresentation.h"
#include "ui/SceneSelect/WarSceneSelectController.h"
#include "ui/Scenes/WaitingToRestartWarController.h"

namespace {

// Weak, so the stars live only as long as the profile's owners hold them; after that
// RebuildProfileAfterLogin skips them.
std::weak_ptr<CampaignStarInfos> gStars;

// Without the campaign map a finished battle goes on with the battle the progress says.
void LeaveForProgressBattle()
{
    // With all battles won the index is CAMPAIGN_COUNT, one past the last, so it is clamped and
    // the last battle is played again.
    const int index = std::min(IWarProfile::Instance()->GetPlayerCurBattle(), IWarProfile::CAMPAIGN_COUNT - 1);
    engine::Log::Warning("GameStartup: no campaign map; battle " + std::to_string(index + 1) + " opens next");
    if (WarInfos::Instance().OpenCampaignBattle(index)) {
        WaitingToRestartWarController::GoToWaitingToRestartWarScene();
    } else {
        engine::Application::Quit(1);
    }
}

// Carries out the player's entries that waited for a tick's work, once a frame after it: a press
// that fell inside a tick would otherwise wait for the next press.
class PlayerEntriesPump final : public engine::Component {
public:
    PlayerEntriesPump() : Component(engine::FrameHooks::LateUpdate) {}

protected:
    void LateUpdate() override { IPlayerEntries::Instance()->Update(); }
};

}  // namespace

void BuildGameWarScene()
{
    engine::GameObject* root = engine::GameObject::Create("WarManager");
    root->AddComponent<WarManager>();
    root->AddComponent<PlayerEntriesPump>();
    CreateBattleCamera();
}

// Built in order of need: the stars from the user, the profile from both. The caller should hold
// on to the result, since gStars does not keep the stars alive.
InstalledProfile InstallGameProfile(std::shared_ptr<IRequestPort> port, const std::filesystem::path& journalFolder)
{
    InstalledProfile installed;
    installed.user = std::make_shared<GameUser>(std::move(port), journalFolder);
    installed.stars = std::make_shared<CampaignStarInfos>(*installed.user);
    installed.profile = std::make_shared<GameUserProfile>(installed.user, installed.stars);
    GameUserProfile::Install(installed.profile);
    gStars = installed.stars;
    ReviewManager::Instance().SetUser(installed.user);
    if (GameState* pump = GameState::Instance()) pump->SetProfileUser(installed.user);
    return installed;
}

// The pump lets go of the user first, so its retry clock stops before the profile is uninstalled.
// Whoever holds the InstalledProfile still keeps the objects themselves alive.
void UninstallGameProfile()
{
    if (GameState* pump = GameState::RawInstance()) pump->SetProfileUser(nullptr);
    GameUserProfile::Uninstall();
    ReviewManager::Instance().SetUser(nullptr);
    gStars.reset();
}

void RebuildProfileAfterLogin()
{
    // The two halves are independent: without stars, or without an audio controller, the other
    // still runs.
    if (const auto stars = gStars.lock()) stars->InitCampaignStarInfos();
    if (AudioController* audio = AudioController::Instance()) audio->OnInit();
}

std::unique_ptr<GameStartup> GameStartup::Start(const Options& options, std::string& error)
{
    std::unique_ptr<GameStartup> game(new GameStartup());
    // The battle layer's installer resets every slot, so it comes before anything is installed.
    InstallRealBattleManagers(engine::Paths::AssetsFolder());
    const HeadlessBattle::Opponent opponent = OpponentAI::ForHeadlessBattle();
    IWarPlayerAI::InstallFactory(opponent.factory);
    IWarPlayerAI::InstallScriptCheck(opponent.scriptCheck);
    InstallBattlePresentation(&LeaveForProgressBattle);
    LangUtil::Install();
    game->mProfile = InstallGameProfile(std::make_shared<zr::net::ShellRequestPort>(), options.dataFolder);

    game->mOnline = OnlineStartup::Start({options.dataFolder, options.serverRoot}, error);
    if (!game->mOnline) {
        // Undoes the installs above; mOnline is null here and Stop tests for that. The
        // destructor's own call then returns at mStopped.
        game->Stop();
        return nullptr;
    }
    // The callbacks below keep this raw pointer. Handing the unique_ptr to the caller does not
    // move the object, and Stop clears the ports before it dies.
    GameStartup* self = game.get();
    game->mOnline->SetEnterGameHandler([self] { self->OnEnterGame(); });
    GameLoader::SetPorts({
        .showWindow = [self] { return self->mOnline->ShowLoaderWindow(); },
        .loginSdk = [self] { self->mOnline->loader().loginSdk(); },
        .progress = [self](float progress) { self->mOnline->loader().UpdateLoadingProgress(progress); },
        .chooseLanguage = &LocalizationLoader::ResetLanguageBySystem,
        .rebuildProfile = &RebuildProfileAfterLogin,
        .fail = [](const std::string&) { engine::Application::Quit(1); },
        .entering =
            [seed = options.entrySeed] {
                if (seed) engine::Random::InitState(*seed);
            },
    });
    engine::SceneManager::RegisterScene(GameLoader::kSceneName, &GameLoader::BuildScene);
    engine::SceneManager::RegisterScene(WarManager::SCENE_NAME, &BuildGameWarScene);
    WarSceneSelectController::RegisterScene();
    // Comes last, because the loader relies on the ports and the installed services as soon as it
    // runs.
    engine::SceneManager::LoadScene(GameLoader::kSceneName);
    return game;
}

GameStartup::~GameStartup()
{
    Stop();
}

void GameStartup::Stop()
{
    if (mStopped) return;
    mStopped = true;
    // Cleared first, since the callbacks reach through mOnline, which is stopped next.
    GameLoader::SetPorts({});
    if (mOnline) mOnline->Stop();
    UninstallGameProfile();
    LangUtil::Uninstall();
    // Installed by the loader's step 8 rather than by Start, but taken out here with the rest.
    IQuickTipsInfos::Install(nullptr);
    UninstallBattlePresentation();
    IWarPlayerAI::InstallScriptCheck(nullptr);
    UninstallBattleManagers();
}

// mAccount remembers whose session runs: logins as A, A and B call BeginSession for the first and
// the third. The session begins before the loader is told, so the rebuild comes after the change
// of account.
void GameStartup::OnEnterGame()
{
    // The journal belongs to the account; a second login of the same one keeps the queues it has.
    std::string account = mOnline->login().mUID_base;
    if (account.empty()) account = mOnline->login().uname();
    if (account != mAccount) {
        mAccount = account;
        mProfile.user->BeginSession(account);
    }
    if (GameLoader* loader = GameLoader::Instance()) {
        loader->OnInitialized();
    } else {
        RebuildProfileAfterLogin();
    }
}
