// A large headless battle (300 troops per side on a 48 x 64 field, the real unit data): the cost of
// one tick with every real manager at work, and the heap allocations per tick once the battle runs
// ("allocs_per_tick", the goal is 0). A tick is the frames the tick clock needs for it (five frames
// of 40 ms battle time), so the per-frame work of the units is included.
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "battle/Headless/HeadlessBattle.h"
#include "battle/WarSystem/Troops/TroopsManager.h"
#include "engine/core/Log.h"

#if defined(__SANITIZE_ADDRESS__)
// From the sanitizer runtime (its header is not always installed).
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*mallocHook)(const volatile void*, std::size_t),
                                                         void (*freeHook)(const volatile void*));
#endif

namespace {

std::atomic<std::int64_t> gMallocs{0};

#if defined(__SANITIZE_ADDRESS__)
void CountMalloc(const volatile void*, std::size_t)
{
    gMallocs.fetch_add(1, std::memory_order_relaxed);
}
void IgnoreFree(const volatile void*) {}
#endif

// Every heap allocation of the process goes through malloc (the program's operator new included).
// Under AddressSanitizer its allocator hooks count them; otherwise malloc itself is interposed.
void StartCountingAllocations()
{
#if defined(__SANITIZE_ADDRESS__)
    static const bool installed = __sanitizer_install_malloc_and_free_hooks(&CountMalloc, &IgnoreFree) != 0;
    (void)installed;
#endif
}

std::filesystem::path SourceAssets()
{
    return std::filesystem::path(VELDORAN_SOURCE_DIR) / "assets";
}

using Json = nlohmann::ordered_json;

Json Group(const char* type, int startRow, int startCol, int rows, int cols)
{
    Json map = Json::array();
    for (int r = 0; r < rows; ++r) map.push_back(Json(std::vector<int>(static_cast<std::size_t>(cols), 1)));
    return Json{{"type", type}, {"startRow", startRow}, {"startCol", startCol}, {"map", map}};
}

// The game's data with "Campaign 1" replaced by a large field: three blocks of 100 troops per side
// (archers behind swordsmen and pikemen), the commanders on the outer columns, and an opponent that
// only advances (no reinforcements, so the troop pool never grows during the measurement).
class BigBattleAssets {
public:
    BigBattleAssets()
    {
        mFolder =
            std::filesystem::temp_directory_path() / ("veldoran-big-battle-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(mFolder);
        std::filesystem::copy(SourceAssets() / "DB", mFolder / "DB", std::filesystem::copy_options::recursive);
        constexpr int rows = 48;
        constexpr int cols = 64;
        Json scene;
        scene["warType"] = "NORMAL";
        scene["warValue"] = 0;
        scene["reinforce"] = 1;
        scene["maxTroops"] = 2000;
        Json background;
        background["rows"] = rows;
        background["cols"] = cols;
        background["sRectHeight"] = 3;
        background["sRectWidth"] = 4;
        background["OAreaRows"] = 3;
        background["OAreaCols"] = 4;
        background["environmentItems"] = Json(std::vector<std::vector<int>>(rows, std::vector<int>(cols, 0)));
        background["bannedRules"] = {
            {"ir", Json::array()}, {"ic", Json::array()}, {"or", Json::array()}, {"oc", Json::array()}};
        scene["background"] = background;
        scene["stageInfos"] = {
            {"aiWB", "WB_ARMS"}, {"s1", "V_IN_DAYS"}, {"s1v", "200"}, {"s2", "CASUALTIES"}, {"s2v", "30"}};
        scene["pointsInfos"] = {{"playerStartCommandPoint", 1500}, {"opponentStartCommandPoint", 1500}};
        scene["troops"]["player"] = Json::array(
            {Group("ARCHER", 14, 3, 20, 5), Group("SWORDSMAN", 14, 13, 20, 5), Group("PIKEMAN", 14, 8, 20, 5)});
        scene["troops"]["opponent"] = Json::array(
            {Group("ARCHER", 14, 56, 20, 5), Group("SWORDSMAN", 14, 46, 20, 5), Group("PIKEMAN", 14, 51, 20, 5)});
        scene["formations"] = {{"player", Json::array()}, {"opponent", Json::array()}};
        scene["wbPosInfos"] = {{"playerPosList", Json::array({Json::array({24, 0})})},
                               {"opponentPosList", Json::array({Json::array({24, cols - 1})})},
                               {"playerCol", 0},
                               {"opponentCol", cols - 1}};
        scene["terrainList"] = Json::array({0});
        Write("DB/Scenes/Campaign 1", scene);
        Write("DB/AI/Campaign 1", Json{{"items", {{"troops", Json::array()}, {"strategy", Json::array()}}},
                                       {"behaviours", Json::object()}});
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
    void Write(const std::string& resource, const Json& json) const
    {
        std::ofstream stream(mFolder / (resource + ".json"), std::ios::binary);
        stream << json.dump();
    }

    std::filesystem::path mFolder;
};

void BM_LargeBattleTick(benchmark::State& state)
{
    engine::Log::SetStderr(false);
    StartCountingAllocations();
    const BigBattleAssets assets;
    HeadlessBattle::Options options;
    options.assetsFolder = assets.Folder();
    options.randomSeed = 3;
    options.maxTicks = 1000000;
    HeadlessBattle battle(options);
    if (!battle.Open()) {
        state.SkipWithError(battle.CurrentResult().error.c_str());
        return;
    }
    // Warm-up: the pools, lists and buffers reach their working sizes; the fronts meet.
    const std::int64_t warmUpTicks = state.range(0);
    for (std::int64_t i = 0; i < warmUpTicks; ++i) {
        if (!battle.AdvanceTick()) {
            state.SkipWithError("the battle ended during the warm-up");
            return;
        }
    }
    const std::shared_ptr<TroopsManager> troops = TroopsManager::Installed();
    const std::int64_t troopsBefore =
        troops ? troops->InWarPlayerTroops().size + troops->InWarOpponentTroops().size : 0;
    const std::int64_t mallocsBefore = gMallocs.load();
    std::int64_t ticks = 0;
    for (auto _ : state) {
        if (!battle.AdvanceTick()) {
            state.SkipWithError("the battle ended during the measurement");
            break;
        }
        ++ticks;
    }
    const std::int64_t mallocs = gMallocs.load() - mallocsBefore;
    const std::int64_t troopsAfter = troops ? troops->InWarPlayerTroops().size + troops->InWarOpponentTroops().size : 0;
    state.counters["ticks_per_s"] = benchmark::Counter(static_cast<double>(ticks), benchmark::Counter::kIsRate);
    state.counters["allocs_per_tick"] = ticks > 0 ? static_cast<double>(mallocs) / static_cast<double>(ticks) : 0.0;
    state.counters["troops_start"] = static_cast<double>(troopsBefore);
    state.counters["troops_end"] = static_cast<double>(troopsAfter);
    state.counters["tick_reached"] = static_cast<double>(battle.CurTick());
    battle.Close();
}

}  // namespace

#if !defined(__SANITIZE_ADDRESS__)
// Counts every allocation of the process; the allocator itself stays glibc's.
extern "C" void* __libc_malloc(std::size_t size);
extern "C" void* malloc(std::size_t size)
{
    gMallocs.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}
#endif

// Warm-up ticks as the argument; then a fixed number of measured ticks of the same battle.
BENCHMARK(BM_LargeBattleTick)->Arg(60)->Iterations(200)->Unit(benchmark::kMillisecond);
