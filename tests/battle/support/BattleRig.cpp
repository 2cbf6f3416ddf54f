/*
 * Wires a battle to recording fakes and undoes it again. The constructor resets the singletons,
 * builds the fakes around one shared log and installs them; player managers and attack controllers
 * come from factories instead, so the rig collects each one as the battle asks for it. A test then
 * drives the battle and reads the log, whole or through Operations, which leaves out the state
 * hooks. The destructor uninstalls everything before it resets the singletons once more.
 */
#include "battle/support/BattleRig.h"

#include "base/ClientEventManager.h"
#include "base/MyCoroutineManager.h"
#include "base/MyRandom.h"
#include "battle/ObjManager/ObjManager.h"
#include "battle/Presentation/ILocalization.h"
#include "battle/Presentation/IWarAudio.h"
#include "battle/Presentation/IWarCamera.h"
#include "battle/Presentation/IWarMatManager.h"
#include "battle/Presentation/IWarParticleManager.h"
#include "battle/Presentation/IWarParticles.h"
#include "battle/Presentation/IWarTouchInput.h"
#include "battle/WarSystem/ScoreManager.h"
#include "battle/WarSystem/TickManager.h"
#include "battle/WarSystem/WarInfos.h"
#include "battle/WarSystem/WarSceneManager.h"

namespace {

// Tells a hook from an operation by its text alone. "Troops.WarReady_Enter" is a hook: after the
// first dot it starts with "War", has an underscore and no parenthesis. "Windows.CreateWarHud"
// fails on the start. A fake's operation that met all three conditions would vanish from
// Operations.
bool IsHook(const std::string& call)
{
    const auto dot = call.find('.');
    if (dot == std::string::npos) return false;
    return call.compare(dot + 1, 3, "War") == 0 && call.find('(') == std::string::npos &&
           call.find('_', dot) != std::string::npos;
}

}  // namespace

BattleRig::BattleRig()
{
    // Comes before the installs, so the battle starts from fresh singletons whatever an earlier
    // test left behind.
    ResetSingletons();
    // The troops and strategies fakes get the same counter, so cell changes made by formations use
    // up the limit that troops are checked against.
    troops = std::make_shared<RecordingTroopsManager>(log, counter);
    strategies = std::make_shared<RecordingStrategyManager>(log, counter);
    warBases = std::make_shared<RecordingWarBaseManager>(log);
    playerItems = std::make_shared<RecordingPlayerItemManager>(log);
    magic = std::make_shared<RecordingMagicManager>(log);
    bullets = std::make_shared<RecordingBulletsManager>(log);
    input = std::make_shared<RecordingWarInputController>(log);
    materials = std::make_shared<RecordingWarMatManager>(log);
    particles = std::make_shared<RecordingWarParticleManager>(log);
    profile = std::make_shared<RecordingWarProfile>(log);
    tips = std::make_shared<CountingQuickTipsInfos>();
    windows = std::make_shared<RecordingWarWindows>(log);
    fade = std::make_shared<NullLoadingFade>();
    backKey = std::make_shared<NullBackKeyInput>();
    scenes = std::make_shared<NullWarScenes>();

    ITroopsManager::Install(troops);
    IStrategyManager::Install(strategies);
    IWarBaseManager::Install(warBases);
    IPlayerItemManager::Install(playerItems);
    IMagicManager::Install(magic);
    IBulletsManager::Install(bullets);
    IWarInputController::Install(input);
    IWarMatManager::Install(materials);
    IWarParticleManager::Install(particles);
    IWarProfile::Install(profile);
    IQuickTipsInfos::Install(tips);
    IWarWindows::Install(windows);
    ILoadingFade::Install(fade);
    IBackKeyInput::Install(backKey);
    IWarScenes::Install(scenes);

    // The factories capture this and run later, whenever the battle asks for an instance. That
    // holds because the rig can't be copied and its destructor removes both factories. The serial
    // is the size before the push plus one, so the first instance is 1.
    IPlayerManager::InstallFactory([this] {
        auto made = std::make_shared<RecordingPlayerManager>(log, static_cast<int>(playerManagers.size()) + 1);
        playerManagers.push_back(made);
        return made;
    });
    IAttackController::InstallFactory([this] {
        auto made = std::make_shared<RecordingAttackController>(log, static_cast<int>(attackControllers.size()) + 1);
        // A controller made after RecordHooks(false) has to start silent too, so it takes the
        // current setting rather than its own default of true.
        made->recordHooks = hooksRecorded;
        attackControllers.push_back(made);
        return made;
    });
}

// The fakes go first, so the final reset runs with none of them installed. The rig's own pointers
// keep them alive until the body is done.
BattleRig::~BattleRig()
{
    ITroopsManager::Install(nullptr);
    IStrategyManager::Install(nullptr);
    IWarBaseManager::Install(nullptr);
    IPlayerItemManager::Install(nullptr);
    IMagicManager::Install(nullptr);
    IBulletsManager::Install(nullptr);
    IWarInputController::Install(nullptr);
    IWarMatManager::Install(nullptr);
    IWarParticleManager::Install(nullptr);
    IWarProfile::Install(nullptr);
    IQuickTipsInfos::Install(nullptr);
    IWarWindows::Install(nullptr);
    ILoadingFade::Install(nullptr);
    IBackKeyInput::Install(nullptr);
    IWarScenes::Install(nullptr);
    IPlayerManager::InstallFactory(nullptr);
    IAttackController::InstallFactory(nullptr);
    ResetSingletons();
}

// Sets the flag on the fakes that exist now and keeps it in hooksRecorded for attack controllers
// still to be made. Player managers, windows and profile have no such switch, and calls already in
// the log stay there.
void BattleRig::RecordHooks(bool record)
{
    hooksRecorded = record;
    troops->recordHooks = record;
    strategies->recordHooks = record;
    warBases->recordHooks = record;
    playerItems->recordHooks = record;
    magic->recordHooks = record;
    bullets->recordHooks = record;
    input->recordHooks = record;
    materials->recordHooks = record;
    particles->recordHooks = record;
    for (const auto& attack : attackControllers) attack->recordHooks = record;
}

// Returns a filtered copy in call order; the log itself keeps its hooks, so a test can still look
// at both.
std::vector<std::string> BattleRig::Operations() const
{
    std::vector<std::string> operations;
    for (const auto& call : log->calls) {
        if (!IsHook(call)) operations.push_back(call);
    }
    return operations;
}

void BattleRig::ResetSingletons()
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
    // The rig installs no fakes for these five, but a test may install its own. Clearing them
    // here, at both ends of the rig's life, keeps such a fake from reaching the next test.
    IWarAudio::Install(nullptr);
    IWarCamera::Install(nullptr);
    IWarParticles::Install(nullptr);
    IWarTouchInput::Install(nullptr);
    ILocalization::Install(nullptr);
}
