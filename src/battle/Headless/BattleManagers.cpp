/*
 * Sets up a complete battle without a screen and takes it down again. Setup clears the battle
 * singletons, puts the presentation interfaces on their defaults, points the asset paths at the
 * given folder, and then loads and installs the managers one after another. Teardown clears the
 * manager interfaces first and the singletons last. Both directions share the same two helpers, so
 * a new singleton or presentation interface added to them is covered in each.
 */
#include "battle/Headless/BattleManagers.h"

#include <memory>
#include <utility>

#include "base/ClientEventManager.h"
#include "base/MyCoroutineManager.h"
#include "base/MyRandom.h"
#include "battle/ObjManager/ObjManager.h"
#include "battle/Presentation/IBackKeyInput.h"
#include "battle/Presentation/ILoadingFade.h"
#include "battle/Presentation/ILocalization.h"
#include "battle/Presentation/IWarAudio.h"
#include "battle/Presentation/IWarCamera.h"
#include "battle/Presentation/IWarMatManager.h"
#include "battle/Presentation/IWarParticleManager.h"
#include "battle/Presentation/IWarParticles.h"
#include "battle/Presentation/IWarScenes.h"
#include "battle/Presentation/IWarTouchInput.h"
#include "battle/Presentation/IWarWindows.h"
#include "battle/TerrainAndEnv/EnvironmentManager.h"
#include "battle/WarSystem/Attack/AttackController.h"
#include "battle/WarSystem/Bullets/BulletsManager.h"
#include "battle/WarSystem/Input/WarInputController.h"
#include "battle/WarSystem/Interfaces/IQuickTipsInfos.h"
#include "battle/WarSystem/Interfaces/IWarPlayerAI.h"
#include "battle/WarSystem/Interfaces/IWarProfile.h"
#include "battle/WarSystem/Interfaces/IWarRequest.h"
#include "battle/WarSystem/Magic/MagicManager.h"
#include "battle/WarSystem/PlayerItems/PlayerItemManager.h"
#include "battle/WarSystem/Players/PlayerManager.h"
#include "battle/WarSystem/ScoreManager.h"
#include "battle/WarSystem/Strategy/StrategyManager.h"
#include "battle/WarSystem/TickManager.h"
#include "battle/WarSystem/Troops/TroopsManager.h"
#include "battle/WarSystem/WarBase/WarBaseManager.h"
#include "battle/WarSystem/WarInfos.h"
#include "battle/WarSystem/WarSceneManager.h"
#include "engine/core/resources/Paths.h"

namespace {

// Every battle singleton back to its first-use state.
void ResetSingletons()
{
    MyCoroutineManager::Reset();
    MyCoroutineManager::ReleaseAllCoroutine();
    MyRandom::ResetForTest();
    ClientEventManager::ResetForTest();
    ScoreManager::ResetInstance();
    TickManager::ResetInstance();
    WarInfos::ResetInstance();
    WarSceneManager::ResetInstance();
    ObjManager::ResetInstance();
    EnvironmentManager::ResetInstance();
    WarBaseManager::ResetInstance();
    BulletsManager::ResetInstance();
    MagicManager::ResetInstance();
}

void InstallPresentationDefaults()
{
    // Passing null selects the default behind each interface. The list goes beyond pictures and
    // sound: requests, the profile and the player AI factory are cleared too. A caller wanting its
    // own implementation of one of these must install it after InstallRealBattleManagers, or it is
    // replaced here.
    IWarAudio::Install(nullptr);
    IWarCamera::Install(nullptr);
    IWarParticles::Install(nullptr);
    IWarTouchInput::Install(nullptr);
    ILocalization::Install(nullptr);
    IWarWindows::Install(nullptr);
    ILoadingFade::Install(nullptr);
    IBackKeyInput::Install(nullptr);
    IWarScenes::Install(nullptr);
    IQuickTipsInfos::Install(nullptr);
    IWarMatManager::Install(nullptr);
    IWarParticleManager::Install(nullptr);
    IWarRequest::Install(nullptr);
    IWarProfile::Install(nullptr);
    IWarPlayerAI::InstallFactory(nullptr);
}

}  // namespace

void InstallRealBattleManagers(const std::filesystem::path& assetsFolder)
{
    // Has to precede the Instance() calls below, so that they work on fresh objects and not on
    // those of an earlier battle.
    ResetSingletons();
    InstallPresentationDefaults();
    // The folder must be set before the first LoadDatas, since the game data comes from it.
    engine::Paths::SetAssetsFolder(assetsFolder);

    // The game's loading sequence: scene records, terrain, then the unit data of each manager.
    WarSceneManager::Instance().LoadDatas();
    EnvironmentManager::Instance().LoadDatas();

    auto troops = std::make_shared<TroopsManager>();
    // The troops manager is loaded before it is installed, so code going through the interface
    // does not meet it half filled. The formation, commander and spell managers follow the same
    // pattern.
    troops->LoadDatas();
    ITroopsManager::Install(troops);

    // The services are gathered from the running battle at this point, after terrain is loaded and
    // the troops manager is installed; keep this step behind those.
    auto strategies = std::make_shared<StrategyManager>(StrategyServices::FromRunningBattle());
    strategies->LoadDatas();
    IStrategyManager::Install(strategies);

    // This manager is a singleton as well as an installed interface, and both routes lead to the
    // same object. The troop and formation managers are instead created anew by each setup.
    const std::shared_ptr<WarBaseManager> warBases = WarBaseManager::Instance();
    warBases->LoadDatas();
    IWarBaseManager::Install(warBases);

    IBulletsManager::Install(BulletsManager::Instance());
    // A factory rather than an instance: each call makes a separate AttackController.
    IAttackController::InstallFactory([] { return std::make_shared<AttackController>(); });

    IPlayerManager::InstallFactory(&PlayerManager::MakeForBattle);
    IPlayerItemManager::Install(std::make_shared<PlayerItemManager>());

    const std::shared_ptr<MagicManager> magic = MagicManager::Instance();
    magic->LoadDatas();
    IMagicManager::Install(magic);

    IWarInputController::Install(std::make_shared<WarInputController>());
}

void UninstallBattleManagers()
{
    // Both steps are needed for managers such as WarBaseManager and MagicManager, which are
    // reachable through their interface and through their own Instance(). Clearing one route would
    // leave the other in place.
    ITroopsManager::Install(nullptr);
    IStrategyManager::Install(nullptr);
    IWarBaseManager::Install(nullptr);
    IBulletsManager::Install(nullptr);
    IAttackController::InstallFactory(nullptr);
    IPlayerManager::InstallFactory(nullptr);
    IPlayerItemManager::Install(nullptr);
    IMagicManager::Install(nullptr);
    IWarInputController::Install(nullptr);
    InstallPresentationDefaults();
    ResetSingletons();
}
