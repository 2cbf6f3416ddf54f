/*
 * Runs one campaign battle without a player at the screen, from installing the managers to putting
 * the process back as it was. Opening drives engine frames until the battle is in play; after that
 * each advance drives frames until one more tick has finished, then records results, hashes and
 * trace and issues the commands that are due. An error logged on the way stops the battle, because
 * a log sink collects it into the result that the frame loops check. The managers are process-wide
 * singletons, so closing must undo what opening installed, even when opening failed halfway.
 */
#include "battle/Headless/HeadlessBattle.h"

#include <cmath>
#include <limits>
#include <random>
#include <utility>

#include "base/CountText.h"
#include "base/Format.h"
#include "base/MyRandom.h"
#include "battle/Headless/BattleManagers.h"
#include "battle/Headless/BattleTrace.h"
#include "battle/Headless/PlayerEntries.h"
#include "battle/Headless/ScriptedOpponent.h"
#include "battle/Presentation/IWarScenes.h"
#include "battle/Presentation/IWarWindows.h"
#include "battle/WarSystem/Bullets/BulletsManager.h"
#include "battle/WarSystem/Interfaces/IPlayerEntries.h"
#include "battle/WarSystem/Interfaces/IWarBaseManager.h"
#include "battle/WarSystem/Interfaces/IWarProfile.h"
#include "battle/WarSystem/ScoreManager.h"
#include "battle/WarSystem/Strategy/Strategy.h"
#include "battle/WarSystem/Strategy/StrategyManager.h"
#include "battle/WarSystem/TickManager.h"
#include "battle/WarSystem/Troops/Troop.h"
#include "battle/WarSystem/Troops/TroopsManager.h"
#include "battle/WarSystem/WarBase/WarBase.h"
#include "battle/WarSystem/WarBase/WarBaseManager.h"
#include "battle/WarSystem/WarInfos.h"
#include "battle/WarSystem/WarManager.h"
#include "battle/WarSystem/WarSceneManager.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/resources/JsonText.h"
#include "engine/core/scene/SceneManager.h"

namespace {

// Set-up takes a few dozen frames; a battle that does not play after this many never will.
constexpr int kMaxSetUpFrames = 2000;
// A tick takes three frames; a stuck tick routine gives up after this many.
constexpr int kMaxFramesPerTick = 200;

// FNV-1a over the integers of the battle state.
class StateHasher {
public:
    // Takes the value byte by byte from the low end by shifting, so the hash does not depend on
    // the machine's byte order. The order of the Add calls does matter: the same values in another
    // order give another hash.
    void Add(std::int64_t value)
    {
        auto bits = static_cast<std::uint64_t>(value);
        for (int i = 0; i < 8; ++i) {
            mHash ^= bits & 0xFFu;
            mHash *= 1099511628211ull;
            bits >>= 8;
        }
    }
    void Add(WarUtils::WarPos pos)
    {
        Add(pos.Row);
        Add(pos.Col);
    }
    std::uint64_t Value() const { return mHash; }

private:
    std::uint64_t mHash = 14695981039346656037ull;
};

// A paused battle still counts as being played, so a pause does not end the run in IsOver or
// AdvanceTick.
bool IsPlayingState(FSMState state)
{
    return state == FSMState::WAR_PLAY || state == FSMState::WAR_PAUSE;
}

}  // namespace

std::vector<long long> HeadlessBattle::TableFromSeed(std::uint32_t seed)
{
    // mt19937's output is fixed by the standard, so a seed gives the same table everywhere.
    std::mt19937 generator(seed);
    std::vector<long long> table;
    table.reserve(MyRandom::DEFAULT_SEED_SIZE);
    // A plain remainder gives values from 0 to 999. The standard's distributions would not do
    // here, since their results may differ from one library to another.
    for (int i = 0; i < MyRandom::DEFAULT_SEED_SIZE; ++i) table.push_back(static_cast<long long>(generator() % 1000u));
    return table;
}

// Returns none and fills problem on the first bad entry. Only the form is checked here, a
// non-empty array of whole numbers that fit; Open passes the values to MyRandom::ValidateTable
// before they are used.
std::optional<std::vector<long long>> HeadlessBattle::ReadRandomTable(const std::string& path, std::string& problem)
{
    const std::optional<std::string> text = HeadlessCommandFile::ReadFileText(path, &problem);
    if (!text) return std::nullopt;
    engine::JsonTextError error;
    const std::optional<nlohmann::json> parsed = engine::JsonText::Parse<nlohmann::json>(*text, path, error);
    if (!parsed) {
        problem = "is not valid JSON: " + error.message;
        return std::nullopt;
    }
    const nlohmann::json& json = *parsed;
    if (!json.is_array() || json.empty()) {
        problem = "must be a JSON array of the stream's values";
        return std::nullopt;
    }
    std::vector<long long> table;
    for (std::size_t i = 0; i < json.size(); ++i) {
        const nlohmann::json& entry = json[i];
        // Integers past 64 bits arrive as floating-point numbers, the largest unsigned ones unsigned.
        const bool tooBig = (entry.is_number_unsigned() &&
                             entry.get<std::uint64_t>() > std::uint64_t(std::numeric_limits<long long>::max())) ||
                            (entry.is_number_float() && std::abs(entry.get<double>()) >= 9.2e18);
        // This test has to come first: an integer too large for 64 bits is held as a
        // floating-point number and would otherwise be reported as not whole, and a large unsigned
        // one would pass the next test and change its value in the conversion.
        if (tooBig) {
            problem = Format("[{0}]: {1} is out of range", i, engine::JsonText::Describe(entry));
            return std::nullopt;
        }
        // An entry written as 2.0 is refused too, because the parser holds it as a floating-point
        // number.
        if (!entry.is_number_integer()) {
            problem = Format("[{0}]: {1} is not a whole number", i, engine::JsonText::Describe(entry));
            return std::nullopt;
        }
        table.push_back(entry.get<long long>());
    }
    return table;
}

HeadlessBattle::HeadlessBattle(Options options) : mOptions(std::move(options)) {}

// Close does nothing on a battle that is not open, so destroying one after Run is fine.
HeadlessBattle::~HeadlessBattle()
{
    Close();
}

HeadlessBattle::Result HeadlessBattle::Run()
{
    if (Open()) {
        while (AdvanceTick()) {
        }
        // Read once more after the loop, because AdvanceTick can return false without passing
        // through AfterTick, for example when the battle leaves play in the middle of a tick.
        FillResult();
    }
    // Copied before Close, while the error sink is still in place: what is logged during teardown
    // does not reach the returned result.
    Result result = mResult;
    Close();
    return result;
}

void HeadlessBattle::Fail(std::string error)
{
    // While the flag is set the sink skips the message, so errors holds what the battle logged and
    // not this summary of it. Of several failures the first is kept in error.
    mFailing = true;
    engine::Log::Error("HeadlessBattle: " + error);
    mFailing = false;
    if (mResult.error.empty()) mResult.error = std::move(error);
}

// Runs before the war scene opens. A missing or refused scene record is reported first, with its
// reason; after that, any error logged since Open began is enough to refuse the battle.
bool HeadlessBattle::CheckData()
{
    const int battleNumber = mOptions.battleIndex + 1;
    if (!WarSceneManager::Instance().HasSceneInfos(mOptions.battleIndex)) {
        // Read again for the reason; the loader only keeps the records it accepted.
        DataReport report;
        bool missing = false;
        (void)WarSceneManager::LoadRecord(battleNumber, report, &missing);
        std::string why = "is refused";
        if (missing) {
            why = "is missing";
        } else if (!report.Empty()) {
            // A problem of the whole file reads after its name ("is not valid JSON: ..."); one of a key names it.
            const DataReport::Problem& first = report.Problems().front();
            why = first.key.empty() ? first.message : "is refused: " + first.key + ": " + first.message;
            if (report.Count() > 1) why += " (and " + CountText(report.Count() - 1, "more problem") + ")";
        }
        Fail(Format("the battle does not open: its scene record \"{0}\" {1}",
                    WarSceneManager::ResourcePath(battleNumber), why));
        return false;
    }
    if (!mResult.errors.empty()) {
        Fail(Format("the battle does not open: its data has {0}", CountText(mResult.errors.size(), "error")));
        return false;
    }
    return true;
}

bool HeadlessBattle::Open()
{
    if (mOpen) return true;
    mResult = Result{};
    // Added before the managers are installed, so that errors logged while they load their data
    // are collected too. The sink captures this, which is why Close must remove it.
    mErrorSink = engine::Log::AddSink([this](LogLevel level, std::string_view text) {
        if (level == LogLevel::Error && !mFailing) mResult.errors.emplace_back(text);
    });
    // Taken before the managers are set up with the assets folder, so that Close can restore the
    // settings of the time before this battle.
    mSavedPaths = engine::Paths::CurrentSettings();
    InstallRealBattleManagers(mOptions.assetsFolder);
    // Set before the first step that can return false, so that Close also cleans up after an Open
    // that failed halfway.
    mOpen = true;

    if (mOptions.profile) {
        IWarProfile::Install(mOptions.profile);
    } else {
        auto profile = std::make_shared<MemoryWarProfile>();
        profile->curBattle = mOptions.profileCurBattle;
        profile->lastPlayerItems = mOptions.army;
        profile->magicCounts = mOptions.magicStock;
        IWarProfile::Install(profile);
    }
    if (mOptions.opponent.factory) {
        IWarPlayerAI::InstallFactory(mOptions.opponent.factory);
    } else {
        IWarPlayerAI::InstallFactory(
            [](std::int32_t playerId) { return std::make_shared<ScriptedOpponent>(playerId); });
    }
    IWarPlayerAI::InstallScriptCheck(mOptions.opponent.scriptCheck);
    if (mOptions.trace) {
        mTrace = std::make_unique<BattleTrace>();
        // The sink writes into this object's result and must not outlive it; Close takes it out
        // again.
        IWarPlayerAI::InstallTraceSink(
            [this](std::string_view line) { mResult.trace.push_back(Format("tick {0}: {1}", CurTick(), line)); });
    }

    engine::EngineConfig config;
    config.clock = mOptions.clock ? mOptions.clock() : std::make_unique<engine::FixedStepClock>(FRAME_SECONDS);
    if (mOptions.backend) config.backend = mOptions.backend();
    mEngine = std::make_unique<engine::Engine>(std::move(config));
    // Both scenes must be known by name before OpenWarScene is called below. The selection scene
    // is registered with nothing in it; the war scene creates the controller that RunUntilPlaying
    // waits for.
    engine::SceneManager::RegisterScene(IWarScenes::WAR_SCENE_SELECT_SCENE_NAME, [] {});
    engine::SceneManager::RegisterScene(WarManager::SCENE_NAME,
                                        [] { engine::GameObject::Create("WarManager")->AddComponent<WarManager>(); });
    // Entries left waiting by an earlier battle are not this one's.
    IPlayerEntries::Install(nullptr);
    if (mOptions.installPresentation) mOptions.installPresentation();

    if (!WarInfos::Instance().OpenCampaignBattle(mOptions.battleIndex)) {
        Fail(Format("battle index {0} is not a campaign battle", mOptions.battleIndex));
        return false;
    }
    if (!CheckData()) return false;
    // An explicit table wins over the seed, which is used only when the table is empty.
    const std::vector<long long> table =
        mOptions.randomTable.empty() ? TableFromSeed(mOptions.randomSeed) : mOptions.randomTable;
    if (const auto problem = MyRandom::ValidateTable(table)) {
        Fail("the random table is refused: " + *problem);
        return false;
    }
    // Comes before the war scene is opened, so set-up already draws from this table.
    MyRandom::UpdateRandomSeeds(table);
    WarManager::OpenWarScene();
    if (!RunUntilPlaying()) return false;
    mResult.opened = true;
    mResult.setupRandomIndex = MyRandom::RandomSeedsIndex();
    if (mTrace) mTrace->Capture(0, mResult.trace);
    // Commands for tick 0 are issued here, before the first tick runs and after the trace has
    // taken the starting state.
    IssueDueCommands();
    return true;
}

// Drives frames until the state is WAR_PLAY, confirming the army selection on the way. Open and
// the restart in AfterTick both use it, so a restarted battle passes the same checks. A false
// return has always gone through Fail.
bool HeadlessBattle::RunUntilPlaying()
{
    // Cleared on each call, since a restarted battle may stop at the army selection again and
    // needs a new confirmation.
    mLoadRequested = false;
    bool typesChecked = false;
    for (int frame = 0; frame < kMaxSetUpFrames; ++frame) {
        mEngine->RunFrame();
        // Fetched anew in each frame: there is no controller until the war scene has created it.
        WarManager* controller = WarManager::Instance();
        // Data read during set-up (projectiles, the opponent's script) is as binding as the rest.
        if (!mResult.errors.empty()) {
            Fail(Format("the battle does not open: its set-up logged {0}", CountText(mResult.errors.size(), "error")));
            if (controller != nullptr) controller->QuitWar();
            return false;
        }
        if (controller == nullptr) continue;
        // A commander type without data refuses the battle before anything is placed.
        if (!typesChecked && controller->PlayerMgr()) {
            typesChecked = true;
            if (const auto problem = IWarBaseManager::Instance()->CheckWarBaseTypesForCurWar()) {
                Fail("the battle does not open: " + *problem);
                controller->QuitWar();
                return false;
            }
        }
        const FSMState state = controller->State();
        if (state == FSMState::WAR_PLAY) return true;
        if (state == FSMState::WAR_END) {
            Fail("the battle closed during set-up");
            return false;
        }
        // The army selection: the army is the profile's saved one; confirm it as it stands.
        if (state == FSMState::WAR_SELECT_COHORTS && !mLoadRequested && IWarWindows::Current().HasSelectCohortsWnd()) {
            // Set before the call, so that the selection is confirmed once and not again in each
            // frame in which the state lasts.
            mLoadRequested = true;
            if (mOptions.armySelection)
                mOptions.armySelection(*controller);
            else
                controller->TryToLoadWar();
        }
    }
    Fail(Format("the battle did not start within {0} frames", kMaxSetUpFrames));
    return false;
}

std::int64_t HeadlessBattle::CurTick() const
{
    return TickManager::Instance()->CurTick();
}

// True when there is no controller, when the battle is neither playing nor paused, when it has a
// result, or when the tick limit is reached. The limit waits for the running tick: with maxTicks
// 100 the battle is not over while tick 100 is still being processed.
bool HeadlessBattle::IsOver() const
{
    const WarManager* controller = WarManager::Instance();
    if (controller == nullptr || !IsPlayingState(controller->State())) return true;
    if (controller->WarResult() != WarResultType::NONE) return true;
    return CurTick() >= mOptions.maxTicks && !TickManager::Instance()->IsCurTickProcessing();
}

// Plays one more tick and returns whether another may follow. False can mean a normal end or a
// failure; mResult.error tells them apart.
bool HeadlessBattle::AdvanceTick()
{
    // mResult.opened is also cleared by a failed restart, and a stored error is final, so neither
    // kind of battle is driven on.
    if (!mOpen || !mResult.opened || !mResult.error.empty() || IsOver()) return false;
    const std::shared_ptr<TickManager> clock = TickManager::Instance();
    const std::int64_t target = clock->CurTick() + 1;
    for (int frame = 0; frame < kMaxFramesPerTick; ++frame) {
        mEngine->RunFrame();
        // A shown battle's presses and taps that waited for a tick to end.
        IPlayerEntries::Instance()->Update();
        // Checked before the tick is accepted, so a tick that logged an error gets no hash and no
        // trace lines. The result is filled first, to show the state in which the battle stopped.
        if (!mResult.errors.empty()) {
            FillResult();
            Fail(Format("the battle stopped at tick {0}: it logged {1}", CurTick(),
                        CountText(mResult.errors.size(), "error")));
            return false;
        }
        // A tick that ran long is over once the next one has begun. The tick that decides the
        // battle ends in the frame in which the battle leaves play: it is still counted.
        if ((clock->CurTick() == target && !clock->IsCurTickProcessing()) || clock->CurTick() > target) {
            AfterTick();
            return !IsOver();
        }
        const WarManager* controller = WarManager::Instance();
        // The battle left play without finishing the target tick. That is an end, not an error, so
        // Fail is not called.
        if (controller == nullptr || !IsPlayingState(controller->State())) return false;
    }
    Fail(Format("tick {0} did not finish within {1} frames", target, kMaxFramesPerTick));
    return false;
}

// Drives a single frame without the bookkeeping of AdvanceTick: no result, hash or trace is
// recorded, and no listed command is issued.
void HeadlessBattle::RunFrame()
{
    if (!mEngine) return;
    mEngine->RunFrame();
    IPlayerEntries::Instance()->Update();
}

void HeadlessBattle::AfterTick()
{
    const std::int64_t tick = CurTick();
    // A tick is recorded once, even if this is reached again before the clock has moved on.
    if (tick == mLastSeenTick) return;
    mLastSeenTick = tick;
    FillResult();
    // The hash is taken before the commands for this tick are issued: a command listed for tick 5
    // can show in the hash of tick 6 at the earliest.
    if (mOptions.hashEvery > 0 && tick % mOptions.hashEvery == 0) mResult.hashes.push_back({tick, StateHash()});
    if (mTrace) mTrace->Capture(tick, mResult.trace);

    if (mOptions.restartAfterTick && !mRestarted && tick >= *mOptions.restartAfterTick) {
        // Set before the restart, because the replayed battle reaches the same tick again and
        // would otherwise restart without end.
        mRestarted = true;
        WarManager* controller = WarManager::Instance();
        if (controller == nullptr) return;
        if (mTrace) {
            mResult.trace.push_back(Format("tick {0}: restart", tick));
            // Without this the next Capture would compare the new battle's units with those of the
            // abandoned one.
            mTrace->Clear();
        }
        // The hashes describe only the battle after the restart. The command list starts again
        // from its first entry, and the last seen tick goes back so that the new tick 1 is not
        // taken for one already recorded.
        mResult.hashes.clear();
        mNextCommand = 0;
        mLastSeenTick = 0;
        controller->Restart();
        if (!RunUntilPlaying()) {
            // Makes AdvanceTick refuse further ticks; Fail has already stored the reason.
            mResult.opened = false;
            return;
        }
        mResult.setupRandomIndex = MyRandom::RandomSeedsIndex();
        if (mTrace) mTrace->Capture(0, mResult.trace);
    }
    IssueDueCommands();
}

void HeadlessBattle::IssueDueCommands()
{
    const std::int64_t tick = CurTick();
    // The list must be in ascending tick order, because the loop stops at the first command that
    // is not yet due. Using <= also picks up commands for ticks that were passed over: at tick 7,
    // one listed for tick 6 is still issued.
    while (mNextCommand < mOptions.commands.size() && mOptions.commands[mNextCommand].tick <= tick) {
        IssueCommand(mOptions.commands[mNextCommand]);
        ++mNextCommand;
    }
}

void HeadlessBattle::IssueCommand(const HeadlessCommand& command)
{
    const bool taken = PlayerEntries::Apply(command);
    // A refused command is counted and the battle goes on; it is not an error.
    if (!taken) ++mResult.refusedCommands;
    if (mTrace) {
        mResult.trace.push_back(Format("tick {0}: command {1} item {2} at ({3}, {4}){5}", CurTick(),
                                       EnumName(command.action), command.itemId, command.cell.Row, command.cell.Col,
                                       taken ? "" : " refused"));
    }
}

void HeadlessBattle::FillResult()
{
    const WarManager* controller = WarManager::Instance();
    // Without a controller the last known result is kept, so a battle whose scene has gone does
    // not lose its outcome.
    if (controller != nullptr) mResult.result = controller->WarResult();
    mResult.ticks = CurTick();
    const ScoreManager& score = ScoreManager::Instance();
    mResult.player = {score.PlayerKillCount(), score.GetCommandPoint(true)};
    mResult.opponent = {score.OpponentKillCount(), score.GetCommandPoint(false)};
    // Stars are read only after a win; otherwise the field keeps its earlier value.
    if (mResult.result == WarResultType::PLAYER_WIN)
        mResult.stars = IWarProfile::Instance()->GetCampaignStarByIndex(mOptions.battleIndex);
}

// The order matters: the engine goes first, while the managers that its scene teardown may need
// are still installed, and the log sink goes after both, so it still hears their errors. Calling
// it twice does nothing the second time.
void HeadlessBattle::Close()
{
    if (!mOpen) return;
    mOpen = false;
    // Destroying the engine ends the battle scene and its controller's teardown.
    mEngine.reset();
    mTrace.reset();
    UninstallBattleManagers();
    IWarPlayerAI::InstallScriptCheck(nullptr);
    IWarPlayerAI::InstallTraceSink(nullptr);
    engine::Log::RemoveSink(mErrorSink);
    mErrorSink = 0;
    if (mSavedPaths) engine::Paths::RestoreSettings(*mSavedPaths);
    mSavedPaths.reset();
}

// Folds the state into one number, by which two runs can be compared tick by tick. Adding,
// removing or reordering a value here changes the hashes, so records made earlier no longer match
// even if the battle plays the same.
std::uint64_t HeadlessBattle::StateHash()
{
    StateHasher hash;
    hash.Add(TickManager::Instance()->CurTick());
    hash.Add(MyRandom::RandomSeedsIndex());
    const ScoreManager& score = ScoreManager::Instance();
    hash.Add(score.GetCommandPoint(true));
    hash.Add(score.GetCommandPoint(false));
    hash.Add(score.PlayerKillCount());
    hash.Add(score.OpponentKillCount());

    if (const std::shared_ptr<TroopsManager> troops = TroopsManager::Installed()) {
        for (const MFList<Troop*>* list : {&troops->InWarPlayerTroops(), &troops->InWarOpponentTroops()}) {
            // Adding the size marks where one list ends and the next begins, so a troop that
            // changes sides changes the hash. It also counts the null entries that the loop skips.
            hash.Add(list->size);
            for (int i = 0; i < list->size; ++i) {
                const Troop* troop = (*list)[i];
                if (troop == nullptr) continue;
                hash.Add(troop->Id());
                hash.Add(static_cast<std::int64_t>(troop->MTroopType()));
                hash.Add(troop->CurPos());
                // The target and the next attack tick are hashed along with the visible state, so
                // a difference in what a troop is about to do shows before it has moved or struck.
                hash.Add(troop->NextMoveTarget().TargetPos);
                hash.Add(troop->DynamicAttr().Live);
                hash.Add(troop->DynamicAttr().Attack);
                hash.Add(troop->DynamicAttr().Defense);
                hash.Add(troop->HandledByStrategyId());
                hash.Add(troop->NextAttackTick());
                hash.Add(troop->IsDying() ? 1 : 0);
            }
        }
    }
    const MFList<std::shared_ptr<WarBase>>& warBases = WarBaseManager::Instance()->WarBaseList();
    hash.Add(warBases.size);
    for (int i = 0; i < warBases.size; ++i) {
        const std::shared_ptr<WarBase>& warBase = warBases[i];
        if (!warBase) continue;
        hash.Add(warBase->Id());
        hash.Add(warBase->CurPos());
        hash.Add(warBase->TargetPos());
        hash.Add(warBase->Live());
        hash.Add(warBase->NextAttackTick());
        hash.Add(warBase->IsDying() ? 1 : 0);
    }
    // Formations are hashed only when the installed manager is the real StrategyManager; with
    // another implementation the cast gives null and they are left out.
    if (const auto strategies = std::dynamic_pointer_cast<StrategyManager>(IStrategyManager::Instance())) {
        for (const MFList<Strategy*>* list : {&strategies->PlayerStrategyList(), &strategies->OpponentStrategyList()}) {
            hash.Add(list->size);
            for (int i = 0; i < list->size; ++i) {
                const Strategy* strategy = (*list)[i];
                if (strategy == nullptr) continue;
                hash.Add(strategy->StrategyId());
                hash.Add(static_cast<std::int64_t>(strategy->State()));
                hash.Add(strategy->CurRow());
                hash.Add(strategy->CurCol());
                hash.Add(strategy->HandlingTroopsCount());
            }
        }
    }
    // A count stands for the bullets here: their positions are not hashed, so a difference in
    // flight shows only through the values above.
    hash.Add(BulletsManager::Instance()->FiredBulletsCount());
    return hash.Value();
}
