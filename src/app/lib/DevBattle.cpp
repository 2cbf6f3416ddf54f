#include "app/lib/DevBattle.h"

#include <algorithm>
#include <array>
#include <memory>
#include <utility>

#include "app/lib/DesktopOpener.h"
#include "app/lib/DevBattleInputRun.h"
#include "app/lib/GameStartup.h"
#include "base/Format.h"
#include "base/MFList.h"
#include "base/MyRandom.h"
#include "battle/GameUtils/WarBaseInfos.h"
#include "battle/Headless/BattleManagers.h"
#include "battle/Headless/HeadlessBattle.h"
#include "battle/Headless/PlayerEntries.h"
#include "battle/Presentation/IWarScenes.h"
#include "battle/Presentation/IWarWindows.h"
#include "battle/WarSystem/Interfaces/IWarBaseManager.h"
#include "battle/WarSystem/Interfaces/IWarProfile.h"
#include "battle/WarSystem/PlayerItems/PlayerItemManager.h"
#include "battle/WarSystem/Players/PlayerInfos.h"
#include "battle/WarSystem/TickManager.h"
#include "battle/WarSystem/WarInfos.h"
#include "battle/WarSystem/WarManager.h"
#include "battle/WarSystem/WarSceneManager.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/object/Component.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/resources/Paths.h"
#include "engine/core/scene/SceneManager.h"
#include "opponent/AI/OpponentAI.h"
#include "shell/CampaignStarInfos.h"
#include "shell/GameUser.h"
#include "shell/GameUserProfile.h"
#include "shell/QuickTipsInfos.h"
#include "ui/BattlePresentation.h"
#include "ui/SceneSelect/WarSceneSelectController.h"
#include "ui/SelectCohorts/UISelectCohorts.h"

namespace {

constexpr std::int64_t kHashEvery = 10;
constexpr int kDevMagicCount = 3;
constexpr std::array<MagicType, 3> kDevMagicTypes = {MagicType::FIRE, MagicType::HEAL, MagicType::ROCK};

// A star text whose total, with star 1 of each battle won, is stars (or as near as it can be).
std::string StarTextFor(int progress, int stars)
{
    int extra = std::max(0, stars - std::min(progress, IWarProfile::CAMPAIGN_COUNT));
    std::string text;
    for (int i = 0; i < IWarProfile::CAMPAIGN_COUNT; ++i) {
        const int bits = extra >= 2 ? 3 : extra;
        extra -= bits == 3 ? 2 : bits;
        text += (i == 0 ? "" : ",") + std::to_string(bits);
    }
    return text;
}

struct Session {
    DevBattleOptions options;
    BattleReplay replay;
    std::shared_ptr<PlayerEntries> entries = std::make_shared<PlayerEntries>();
    std::unique_ptr<DevBattleInputRun> input;
    std::int64_t lastTick = 0;
    bool typesChecked = false;
    bool loadRequested = false;
    // The current play has its end; what follows is not recorded until a restart begins a play.
    bool ended = false;
    bool restartPending = false;
};

std::unique_ptr<Session> gSession;

BattleReplay::Play& CurrentPlay()
{
    return gSession->replay.plays.back();
}

void EndPlay(BattleReplay::EndKind kind, WarResultType result)
{
    if (gSession->ended) return;
    gSession->ended = true;
    CurrentPlay().end = {kind, TickManager::Instance()->CurTick(), result};
}

// A restart plays the battle afresh: a play of its own in the record.
void BeginPlay()
{
    gSession->restartPending = false;
    gSession->ended = false;
    gSession->lastTick = 0;
    gSession->entries->Clear();
    gSession->replay.plays.emplace_back();
}

void OnControl(IPlayerEntries::Control control)
{
    switch (control) {
        case IPlayerEntries::Control::QUIT:
            EndPlay(BattleReplay::EndKind::QUIT, WarResultType::NONE);
            break;
        case IPlayerEntries::Control::RESTART:
            EndPlay(BattleReplay::EndKind::RESTART, WarResultType::NONE);
            gSession->restartPending = true;
            break;
        case IPlayerEntries::Control::NEXT:
            // Another battle: the record holds this one only.
            EndPlay(BattleReplay::EndKind::QUIT, WarResultType::NONE);
            engine::Log::Info("DevBattle: the next battle is played unrecorded");
            break;
        case IPlayerEntries::Control::PAUSE:
        case IPlayerEntries::Control::RESUME:
            // Between ticks no tick's work waits on them: the replay needs neither.
            break;
    }
}

// After each frame's feed: the road over, the run ends with the battle's result (headless) or at
// once (in a window, where leaving a battle goes back to the map).
void OnInputFed(DevBattleInput::Status status, const DevBattleInput&)
{
    if (!gSession || status != DevBattleInput::Status::DONE) return;
    if (!gSession->options.quitAtResult)
        engine::Application::Quit(0);
    else if (gSession->ended && CurrentPlay().end.kind == BattleReplay::EndKind::RESULT)
        engine::Application::Quit(0);
}

// Runs beside the battle's controller in the battle scene: answers the army selection with the
// saved army when nobody is there to choose, carries the player's entries out at tick boundaries, and records each
// tick.
class DevBattleDriver final : public engine::Component {
public:
    DevBattleDriver() : Component(engine::FrameHooks::LateUpdate) {}

protected:
    // After the frame's routines, where a headless run looks between frames.
    void LateUpdate() override
    {
        if (!gSession) return;
        WarManager* controller = WarManager::Instance();
        if (controller == nullptr) return;
        if (!gSession->typesChecked && controller->PlayerMgr()) {
            gSession->typesChecked = true;
            if (const auto problem = IWarBaseManager::Instance()->CheckWarBaseTypesForCurWar()) {
                engine::Log::Error("DevBattle: the battle does not open: " + *problem);
                controller->QuitWar();
                return;
            }
        }
        const FSMState state = controller->State();
        const std::shared_ptr<TickManager> clock = TickManager::Instance();
        // The tick that decides the battle ends in the frame the battle leaves play: it counts.
        const std::int64_t tick = clock->CurTick();
        if (!gSession->ended && tick != gSession->lastTick && !clock->IsCurTickProcessing()) {
            gSession->lastTick = tick;
            if (tick % kHashEvery == 0) CurrentPlay().hashes.push_back({tick, HeadlessBattle::StateHash()});
        }
        if (!gSession->ended && controller->WarResult() != WarResultType::NONE && !clock->IsCurTickProcessing()) {
            EndPlay(BattleReplay::EndKind::RESULT, controller->WarResult());
            // A script still under way goes on over the result.
            if (gSession->options.quitAtResult && (!gSession->input || gSession->input->input().Done()))
                engine::Application::Quit(0);
            return;
        }
        if (state == FSMState::WAR_END && !gSession->ended) {
            engine::Log::Error("DevBattle: the battle closed before it had a result");
            EndPlay(BattleReplay::EndKind::QUIT, WarResultType::NONE);
            engine::Application::Quit(1);
            return;
        }
        // In a window the army window waits for the player's Start; a run nobody watches, or one
        // a script plays, loads the saved army as it stands.
        const bool playerChooses = gSession->options.show && (gSession->input ? gSession->input->input().ChoosesArmy()
                                                                              : !gSession->options.screenshotDir);
        if (state == FSMState::WAR_SELECT_COHORTS && !playerChooses && !gSession->loadRequested &&
            IWarWindows::Current().HasSelectCohortsWnd()) {
            gSession->loadRequested = true;
            controller->TryToLoadWar();
        }
        if (state == FSMState::WAR_PLAY || state == FSMState::WAR_PAUSE) gSession->entries->Update();
    }
};

// Why the battle would not take the army text as it stands, if it would not: the players manager
// drops what it cannot use, which a developer should hear about rather than play without.
std::optional<std::string> ArmyProblem(const std::string& army)
{
    const std::string commander = army.substr(0, army.find(','));
    const std::optional<TroopType> type = ParseEnumName<TroopType>(commander);
    if (!type || !WarBaseInfos::Instance().CheckControlledWBIsValid(*type)) {
        return Format("\"{0}\" is not a commander the player can lead", commander);
    }
    PlayerInfos infos;
    PlayerItemManager::ResetPlayerItemsByItemString(infos, army);
    const std::string taken = PlayerItemManager::GetItemString(infos.WBType, infos.Items);
    if (taken != army) return Format("the battle would take \"{0}\"", taken);
    return std::nullopt;
}

// A battle opened from the campaign map is recorded afresh, with the values the map gave the
// battle random stream.
void BeginMapBattle()
{
    BattleReplay& replay = gSession->replay;
    replay.battle = WarInfos::Instance().CurWarIndex + 1;
    replay.randomTable.clear();
    if (const auto seeds = MyRandom::RandomSeeds())
        for (int i = 0; i < seeds->size; ++i) replay.randomTable.push_back((*seeds)[i]);
    replay.plays.clear();
    BeginPlay();
}

void BuildWarScene()
{
    if (gSession) {
        if (gSession->options.map && !gSession->restartPending)
            BeginMapBattle();
        else if (gSession->restartPending)
            BeginPlay();
        gSession->typesChecked = false;
        gSession->loadRequested = false;
    }
    engine::GameObject* root = engine::GameObject::Create("WarManager");
    root->AddComponent<WarManager>();
    root->AddComponent<DevBattleDriver>();
    if (gSession && gSession->options.show) CreateBattleCamera();
}

// Leaving the battle for the campaign map ends the developer run until the map exists.
void BuildMapScene()
{
    if (gSession) EndPlay(BattleReplay::EndKind::QUIT, WarResultType::NONE);
    engine::Log::Info("DevBattle: the battle was left; the run ends");
    engine::Application::Quit(0);
}

}  // namespace

bool DevBattle::Start(const DevBattleOptions& options, std::string& error)
{
    std::vector<long long> table;
    if (options.randomTable) {
        auto read = HeadlessBattle::ReadRandomTable(*options.randomTable, error);
        if (!read) {
            error = "--random-table " + *options.randomTable + ": " + error;
            return false;
        }
        table = std::move(*read);
    } else {
        table = HeadlessBattle::TableFromSeed(options.seed);
    }
    if (const auto problem = MyRandom::ValidateTable(table)) {
        error = "the random table is refused: " + *problem;
        return false;
    }

    InstallRealBattleManagers(engine::Paths::AssetsFolder());
    const int index = options.battle - 1;
    if (!options.map &&
        (!WarInfos::Instance().OpenCampaignBattle(index) || !WarSceneManager::Instance().HasSceneInfos(index))) {
        error = Format("--dev-battle {0}: its scene record \"{1}\" is missing or refused (see the log)", options.battle,
                       WarSceneManager::ResourcePath(options.battle));
        UninstallBattleManagers();
        return false;
    }

    if (options.army) {
        if (const auto problem = ArmyProblem(*options.army)) {
            error = Format("--dev-army \"{0}\" is refused: {1}", *options.army, *problem);
            UninstallBattleManagers();
            return false;
        }
    }

    std::optional<DevBattleInput> input;
    if (options.input) {
        input = DevBattleInputRun::Load(*options.input, options.screenshotDir.has_value(), error);
        if (!input) {
            UninstallBattleManagers();
            return false;
        }
    }

    gSession = std::make_unique<Session>();
    gSession->options = options;
    // The game's profile over a record of its own, sending nothing.
    const InstalledProfile local = InstallGameProfile(std::make_shared<OfflineRequestPort>(), {});
    local.user->Save(CampaignStarInfos::PLAYER_PREFS_KEY_CAMPAIGN_STAR_INFOS,
                     StarTextFor(options.progress, options.stars));
    local.user->SetPlayerCurBattle(options.progress);
    if (options.army) local.user->SetLastPlayerItems(*options.army);
    for (const MagicType magic : kDevMagicTypes) local.user->SetMagicItemsCountByType(magic, kDevMagicCount);
    local.stars->InitCampaignStarInfos();
    if (local.stars->TotalStarCount() != options.stars)
        engine::Log::Warning(Format("DevBattle: {0} battles won carry at least {0} stars; the profile has {1}",
                                    options.progress, local.stars->TotalStarCount()));
    const std::shared_ptr<GameUserProfile> profile = local.profile;
    const HeadlessBattle::Opponent opponent = OpponentAI::ForHeadlessBattle();
    IWarPlayerAI::InstallFactory(opponent.factory);
    IWarPlayerAI::InstallScriptCheck(opponent.scriptCheck);

    BattleReplay& replay = gSession->replay;
    replay.battle = options.battle;
    replay.randomTable = table;
    replay.army = profile->GetLastPlayerItems();
    replay.profileCurBattle = options.progress;
    for (std::size_t i = 0; i < kDevMagicTypes.size(); ++i)
        replay.magicStock[i] = profile->GetMagicItemsCountByType(kDevMagicTypes[i]);
    replay.hashEvery = kHashEvery;
    replay.plays.emplace_back();
    gSession->entries->SetObserver([](const HeadlessCommand& entry, bool) {
        if (!gSession->ended) CurrentPlay().commands.push_back(entry);
    });
    gSession->entries->SetControlObserver([](IPlayerEntries::Control control, std::int64_t) { OnControl(control); });
    IPlayerEntries::Install(gSession->entries);
    if (input)
        gSession->input =
            DevBattleInputRun::Begin(std::move(*input), options.screenshotDir, options.saveScreenshot, &OnInputFed);

    if (options.show) {
        InstallBattlePresentation([] { engine::Application::Quit(0); });
        // In a window the privacy button opens the address; otherwise it logs it.
        if (!options.screenshotDir && !options.input) UISelectCohorts::SetUrlOpener(&OpenWithDesktop);
        // A won battle that raises the stars shows what they unlocked.
        IQuickTipsInfos::Install(std::make_shared<QuickTipsInfos>());
    }
    engine::SceneManager::RegisterScene(WarManager::SCENE_NAME, &BuildWarScene);
    // Leaving a battle nobody watches ends the run; otherwise it goes back to the campaign map.
    if (options.map || (options.show && !options.quitAtResult))
        WarSceneSelectController::RegisterScene();
    else
        engine::SceneManager::RegisterScene(IWarScenes::WAR_SCENE_SELECT_SCENE_NAME, &BuildMapScene);
    MyRandom::UpdateRandomSeeds(table);
    if (options.map)
        WarSceneSelectController::GoToWarSceneSelectScene();
    else
        WarManager::OpenWarScene();
    return true;
}

bool DevBattle::Finish(std::string& error)
{
    if (!gSession) return true;
    if (!gSession->ended) EndPlay(BattleReplay::EndKind::QUIT, WarResultType::NONE);
    bool written = true;
    if (gSession->options.record) written = gSession->replay.Save(*gSession->options.record, &error);
    // A road not over fails the run, after its record is written.
    if (gSession->input) {
        const auto problem = gSession->input->Finish(engine::Time::frameCount());
        if (written && problem) {
            error = *problem;
            written = false;
        }
    }
    const bool shown = gSession->options.show;
    gSession.reset();
    IPlayerEntries::Install(nullptr);
    if (shown) {
        UISelectCohorts::SetUrlOpener({});
        UninstallBattlePresentation();
        IQuickTipsInfos::Install(nullptr);
    }
    IWarPlayerAI::InstallScriptCheck(nullptr);
    UninstallGameProfile();
    UninstallBattleManagers();
    return written;
}

const BattleReplay& DevBattle::Recorded()
{
    static const BattleReplay kNone;
    return gSession ? gSession->replay : kNone;
}
