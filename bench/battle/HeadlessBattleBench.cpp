// A large headless battle on a 48 x 64 field with the real unit data and every real manager at
// work: the cost of one tick (mean and 99th percentile over the measured ticks) and the heap
// allocations per tick once the battle runs ("allocs_per_tick", the goal is 0), at 150, 300 and 600
// troops a side. A tick is the frames the tick clock needs for it (five frames of 40 ms battle
// time), so the per-frame work of the units is included. The computer opponent plays a script that
// sends an order every 40 ticks, masses a formation from its free troops and sets it on the
// player's commander, a new one whenever the last is gone; the steady cases give its orders no
// room, so the troop pool never grows there. Its step is also reported apart: "ai_us_per_tick"
// and "ai_allocs_per_tick" (the goal is 0 outside creations and messages).
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "AllocationCount.h"
#include "OpenFieldScene.h"
#include "battle/Headless/HeadlessBattle.h"
#include "battle/WarSystem/Troops/TroopsManager.h"
#include "engine/core/Log.h"
#include "opponent/AI/OpponentAI.h"

namespace {

// The test battles' assets (cmake/TestBattlesAssets.cmake): the campaign's content can change under them.
std::filesystem::path SourceAssets()
{
    return VELDORAN_TEST_BATTLES_ASSETS;
}

using Json = nlohmann::ordered_json;

// The game's data with "Campaign 1" replaced by a large field: three blocks of perSide / 3 troops
// per side (archers behind swordsmen and pikemen, five columns deep), the commanders on the outer
// columns. Without deployments the sides have no battle space to spare (the starting troops are
// placed regardless), so every order of the stand-in opponent is refused.
class BigBattleAssets {
public:
    BigBattleAssets(int perSide, bool deployments)
    {
        mFolder =
            std::filesystem::temp_directory_path() / ("veldoran-big-battle-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(mFolder);
        std::filesystem::copy(SourceAssets() / "DB", mFolder / "DB", std::filesystem::copy_options::recursive);
        constexpr int cols = 64;
        OpenFieldScene scene;
        scene.rows = 48;
        scene.cols = cols;
        scene.blockRows = perSide / 15;
        scene.startCommandPoints = 1500;
        scene.maxTroops = deployments ? 2000 : 0;
        scene.player = {{"ARCHER", 3}, {"SWORDSMAN", 13}, {"PIKEMAN", 8}};
        scene.opponent = {{"ARCHER", 56}, {"SWORDSMAN", 46}, {"PIKEMAN", 51}};
        Write("DB/Scenes/Campaign 1", scene.Record());
        Write("DB/AI/Campaign 1", Script((scene.rows - scene.blockRows) / 2 + scene.blockRows / 2, cols));
    }
    ~BigBattleAssets()
    {
        std::error_code ignored;
        std::filesystem::remove_all(mFolder, ignored);
    }
    BigBattleAssets(const BigBattleAssets&) = delete;
    BigBattleAssets& operator=(const BigBattleAssets&) = delete;

    const std::filesystem::path& Folder() const { return mFolder; }

private:
    // Orders near its commander, and a swordsman square at a time massed on its front and sent to
    // mop up around the player's commander.
    static Json Script(int row, int cols)
    {
        const auto leaf = [](const char* action, Json params = nullptr) {
            Json node{{"node", "NORMAL"}, {"action", action}};
            if (!params.is_null()) node["params"] = std::move(params);
            return node;
        };
        const Json wait = {
            {"node", "SEQUENCE"},
            {"context", "TICK_RECORD"},
            {"children", Json::array({leaf("GET_CUR_TICK"), leaf("WAIT_TICKS", {{"pType", "TICKS"}, {"ticks", 40}})})}};
        const Json orders = {
            {"node", "LOOP"},
            {"child",
             {{"node", "SEQUENCE"},
              {"children", Json::array({leaf("SEND_TROOPS_INTO_WAR", {{"pType", "SEND_TROOPS_INTO_WAR"},
                                                                      {"troopType", "SWORDSMAN"},
                                                                      {"units", 6},
                                                                      {"random", 1},
                                                                      {"consumeCMD", 1}}),
                                        wait})}}}};
        const Json formations = {
            {"node", "LOOP"},
            {"child",
             {{"node", "SEQUENCE"},
              {"context", "STRATEGY_IDS_GROUP"},
              {"children",
               Json::array({leaf("CREATE_STRATEGIES_GROUP", {{"pType", "CREATE_STRATEGIES_GROUP"},
                                                             {"consumeCMD", 1},
                                                             {"infos", Json::array({{{"type", "SQUARE_CLOSE_SWORDSMAN"},
                                                                                     {"row", row},
                                                                                     {"col", cols - 18}}})}}),
                            leaf("WAITING_UNTIL_ALL_STRATEGIES_FINISH_MASSING"),
                            leaf("SORT_STRATEGIES_BY_FIRST_PLAYER_DISTANCE"),
                            leaf("STRATEGY_MOP_UP_THE_FIRST_PLAYER_RECT", {{"pType", "INDEX"}, {"index", 0}})})}}}};
        Json behaviours = {
            {"node", "SEQUENCE"},
            {"children", Json::array({{{"node", "NORMAL"}, {"action", "WAR_STARTED"}, {"counter", 1}},
                                      {{"node", "PARALLEL"}, {"children", Json::array({orders, formations})}}})}};
        return Json{{"items",
                     {{"troops", Json::array({"SWORDSMAN", "ARCHER", "PIKEMAN"})},
                      {"strategy", Json::array({"SQUARE_CLOSE_SWORDSMAN"})}}},
                    {"behaviours", std::move(behaviours)}};
    }

    void Write(const std::string& resource, const Json& json) const
    {
        std::ofstream stream(mFolder / (resource + ".json"), std::ios::binary);
        stream << json.dump();
    }

    std::filesystem::path mFolder;
};

// The opponent's steps, timed and counted apart from the rest of the tick.
struct OpponentCost {
    std::chrono::steady_clock::duration time{};
    std::int64_t allocations = 0;
};
OpponentCost gOpponentCost;

class TimedOpponent : public IWarPlayerAI {
public:
    explicit TimedOpponent(std::shared_ptr<IWarPlayerAI> inner) : mInner(std::move(inner)) {}
    void PrepareAI(const std::string& scriptName, const Json& script, const WarSceneRecord* scene) override
    {
        // The battle hands the context to this wrapper before each set-up.
        mInner->SetWarContext(SharedContext());
        mInner->PrepareAI(scriptName, script, scene);
    }
    void Update() override
    {
        const std::int64_t allocations = AllocationCount();
        const auto start = std::chrono::steady_clock::now();
        mInner->Update();
        gOpponentCost.time += std::chrono::steady_clock::now() - start;
        gOpponentCost.allocations += AllocationCount() - allocations;
    }

private:
    std::shared_ptr<IWarPlayerAI> mInner;
};

HeadlessBattle::Opponent TimedRealOpponent()
{
    HeadlessBattle::Opponent opponent = OpponentAI::ForHeadlessBattle();
    opponent.factory = [real = std::move(opponent.factory)](std::int32_t playerId) {
        return std::make_shared<TimedOpponent>(real(playerId));
    };
    return opponent;
}

std::int64_t TroopsInWar()
{
    const std::shared_ptr<TroopsManager> troops = TroopsManager::Installed();
    return troops ? troops->InWarPlayerTroops().size + troops->InWarOpponentTroops().size : 0;
}

// Arguments: troops a side, whether the opponent deploys. After a warm-up of kWarmUpTicks (the
// pools, lists and buffers reach their working sizes; the fronts meet), every iteration is a tick.
void BM_LargeBattleTick(benchmark::State& state)
{
    constexpr int kWarmUpTicks = 60;
    engine::Log::SetStderr(false);
    const BigBattleAssets assets(static_cast<int>(state.range(0)), state.range(1) != 0);
    HeadlessBattle::Options options;
    options.assetsFolder = assets.Folder();
    options.randomSeed = 3;
    options.maxTicks = 1000000;
    options.opponent = TimedRealOpponent();
    HeadlessBattle battle(options);
    if (!battle.Open()) {
        const HeadlessBattle::Result& result = battle.CurrentResult();
        const std::string why = result.error + (result.errors.empty() ? "" : ": " + result.errors.front());
        state.SkipWithError(why.c_str());
        return;
    }
    for (int i = 0; i < kWarmUpTicks; ++i) {
        if (!battle.AdvanceTick()) {
            state.SkipWithError("the battle ended during the warm-up");
            return;
        }
    }
    std::vector<double> tickSeconds;
    tickSeconds.reserve(static_cast<std::size_t>(state.max_iterations));
    const std::int64_t troopsBefore = TroopsInWar();
    const std::int64_t allocationsBefore = AllocationCount();
    gOpponentCost = {};
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const bool running = battle.AdvanceTick();
        tickSeconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (!running) {
            state.SkipWithError("the battle ended during the measurement");
            break;
        }
    }
    const std::int64_t allocations = AllocationCount() - allocationsBefore;
    const std::int64_t troopsAfter = TroopsInWar();
    const auto ticks = static_cast<double>(tickSeconds.size());
    if (!tickSeconds.empty()) {
        double total = 0.0;
        for (const double seconds : tickSeconds) total += seconds;
        std::sort(tickSeconds.begin(), tickSeconds.end());
        const std::size_t p99 = std::min(tickSeconds.size() - 1, tickSeconds.size() * 99 / 100);
        state.counters["mean_ms"] = 1000.0 * total / ticks;
        state.counters["p99_ms"] = 1000.0 * tickSeconds[p99];
        state.counters["allocs_per_tick"] = static_cast<double>(allocations) / ticks;
        state.counters["ai_us_per_tick"] = 1e6 * std::chrono::duration<double>(gOpponentCost.time).count() / ticks;
        state.counters["ai_allocs_per_tick"] = static_cast<double>(gOpponentCost.allocations) / ticks;
    }
    state.counters["troops_start"] = static_cast<double>(troopsBefore);
    state.counters["troops_end"] = static_cast<double>(troopsAfter);
    state.counters["tick_reached"] = static_cast<double>(battle.CurTick());
    battle.Close();
}

}  // namespace

// Every case measures the same number of ticks of its battle.
BENCHMARK(BM_LargeBattleTick)
    ->ArgNames({"per_side", "deploys"})
    ->ArgsProduct({{150, 300, 600}, {0, 1}})
    ->Iterations(200)
    ->Unit(benchmark::kMillisecond);
