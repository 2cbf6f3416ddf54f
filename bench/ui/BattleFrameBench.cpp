// A shown battle's frame on the software screen at 1280 x 720: 300 troops a side fighting on a
// 24 x 48 field at the default zoom, the HUD shown, effects and materials running. Each case plays
// the same battle frame for frame; "shown" draws it, "headless" is the same battle without any
// presentation, which gives the battle's own share of a frame.
//
// Counters (milliseconds are medians and 95th percentiles over the measured frames):
//   frame_*    the whole frame;    draw_*   the back end's Present (the cameras drawn);
//   update_*   frame minus draw: the battle with the presentation's update;
//   battle_ms  the headless case's median frame, presentation_ms = update_median - battle_ms;
//   allocs_idle     heap allocations per frame in frames without tick work (the goal is 0);
//   allocs_tick     per frame in frames with tick work (the goal: no more than headless);
//   headless_allocs_tick, the headless battle's allocations per frame with tick work;
//   troops     both sides' troops in the war when the measurement starts.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "CountingNew.h"
#include "OpenFieldScene.h"
#include "battle/Headless/HeadlessBattle.h"
#include "battle/WarSystem/TickManager.h"
#include "battle/WarSystem/Troops/TroopsManager.h"
#include "battle/WarSystem/WarManager.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/scene/SceneManager.h"
#include "engine/sdl/SdlSoftwareBackend.h"
#include "ui/BattlePresentation.h"
#include "ui/InputController.h"
#include "ui/UIManager.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRows = 24;
constexpr int kCols = 48;
constexpr int kPerSide = 300;
constexpr int kWarmUpFrames = 300;
constexpr int kFrames = 600;

// The game's assets with "Campaign 1" replaced by the crowded field: on each side archers behind
// swordsmen and pikemen, 100 each in blocks five columns deep, close enough to meet at once.
class CrowdedAssets {
public:
    CrowdedAssets()
    {
        mFolder =
            std::filesystem::temp_directory_path() / ("veldoran-frame-bench-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(mFolder);
        std::filesystem::copy(std::filesystem::path(VELDORAN_TEST_BATTLES_ASSETS), mFolder,
                              std::filesystem::copy_options::recursive);
        OpenFieldScene scene;
        scene.rows = kRows;
        scene.cols = kCols;
        scene.blockRows = kPerSide / 15;
        scene.startCommandPoints = 100;
        scene.player = {{"ARCHER", 6}, {"PIKEMAN", 11}, {"SWORDSMAN", 16}};
        scene.opponent = {{"SWORDSMAN", 27}, {"PIKEMAN", 32}, {"ARCHER", 37}};
        std::ofstream(mFolder / "DB" / "Scenes" / "Campaign 1.json", std::ios::binary) << scene.Record().dump();
    }
    ~CrowdedAssets()
    {
        std::error_code ignored;
        std::filesystem::remove_all(mFolder, ignored);
    }
    CrowdedAssets(const CrowdedAssets&) = delete;
    CrowdedAssets& operator=(const CrowdedAssets&) = delete;

    const std::filesystem::path& Folder() const { return mFolder; }

private:
    std::filesystem::path mFolder;
};

// The software screen with its Present timed.
class TimedScreen final : public engine::IBackend {
public:
    TimedScreen() : mScreen(1280, 720) {}
    const char* Name() const override { return mScreen.Name(); }
    bool PumpEvents() override { return mScreen.PumpEvents(); }
    void Present() override
    {
        const auto start = Clock::now();
        mScreen.Present();
        lastPresent = Clock::now() - start;
    }

    Clock::duration lastPresent{};

private:
    engine::SdlSoftwareBackend mScreen;
};

// Troops of both sides in the war when the measurement starts, for the record.
std::int64_t gTroopsAtStart = 0;

struct Frame {
    double seconds = 0.0;
    double drawSeconds = 0.0;
    std::int64_t allocations = 0;
    bool tickWork = false;
};

// The battle's frames after the warm-up; empty with why on failure.
std::vector<Frame> PlayFrames(bool shown, std::string& why)
{
    engine::Log::SetStderr(false);
    const CrowdedAssets assets;
    TimedScreen* screen = nullptr;
    HeadlessBattle::Options options;
    options.assetsFolder = assets.Folder();
    options.randomSeed = 3;
    options.maxTicks = 1000000;
    if (shown) {
        options.backend = [&screen] {
            auto backend = std::make_unique<TimedScreen>();
            screen = backend.get();
            return backend;
        };
        options.installPresentation = [] {
            UIManager::ResetForTest();
            InputController::ResetForTest();
            engine::Random::InitState(7);
            InstallBattlePresentation([] {});
            engine::SceneManager::RegisterScene(WarManager::SCENE_NAME, [] {
                engine::GameObject::Create("WarManager")->AddComponent<WarManager>();
                CreateBattleCamera();
            });
        };
    }
    std::vector<Frame> frames;
    {
        HeadlessBattle battle(options);
        if (!battle.Open()) {
            const HeadlessBattle::Result& result = battle.CurrentResult();
            why = result.error + (result.errors.empty() ? "" : ": " + result.errors.front());
        } else {
            for (int i = 0; i < kWarmUpFrames; ++i) battle.RunFrame();
            if (const std::shared_ptr<TroopsManager> troops = TroopsManager::Installed())
                gTroopsAtStart = troops->InWarPlayerTroops().size + troops->InWarOpponentTroops().size;
            frames.reserve(kFrames);
            const std::shared_ptr<TickManager> ticks = TickManager::Instance();
            for (int i = 0; i < kFrames && !battle.IsOver(); ++i) {
                const std::int64_t tickBefore = ticks->CurTick();
                const bool processingBefore = ticks->IsCurTickProcessing();
                const std::int64_t allocationsBefore = bench::NewCalls();
                const auto start = Clock::now();
                battle.RunFrame();
                Frame frame;
                frame.seconds = std::chrono::duration<double>(Clock::now() - start).count();
                frame.allocations = bench::NewCalls() - allocationsBefore;
                frame.tickWork = processingBefore || ticks->IsCurTickProcessing() || ticks->CurTick() != tickBefore;
                if (screen != nullptr) frame.drawSeconds = std::chrono::duration<double>(screen->lastPresent).count();
                frames.push_back(frame);
            }
            if (frames.size() < kFrames) why = "the battle ended during the measurement";
        }
        battle.Close();
    }
    if (shown) {
        UninstallBattlePresentation();
        UIManager::ResetForTest();
        InputController::ResetForTest();
    }
    return frames;
}

double Percentile(std::vector<double> values, int percent)
{
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const std::size_t at = std::min(values.size() - 1, values.size() * static_cast<std::size_t>(percent) / 100);
    return 1000.0 * values[at];
}

double AllocationsPerFrame(const std::vector<Frame>& frames, bool tickWork)
{
    std::int64_t total = 0;
    std::int64_t count = 0;
    for (const Frame& frame : frames) {
        if (frame.tickWork != tickWork) continue;
        total += frame.allocations;
        ++count;
    }
    return count == 0 ? 0.0 : static_cast<double>(total) / static_cast<double>(count);
}

// One iteration is the whole measured run of both cases (their frames are the samples).
void BM_ShownBattleFrame(benchmark::State& state)
{
    for (auto _ : state) {
        std::string why;
        const std::vector<Frame> headless = PlayFrames(false, why);
        const std::vector<Frame> shown = why.empty() ? PlayFrames(true, why) : std::vector<Frame>{};
        if (!why.empty()) {
            state.SkipWithError(why.c_str());
            return;
        }
        std::vector<double> frame, draw, update, battle;
        for (const Frame& f : shown) {
            frame.push_back(f.seconds);
            draw.push_back(f.drawSeconds);
            update.push_back(f.seconds - f.drawSeconds);
        }
        for (const Frame& f : headless) battle.push_back(f.seconds);
        state.counters["frame_median_ms"] = Percentile(frame, 50);
        state.counters["frame_p95_ms"] = Percentile(frame, 95);
        state.counters["draw_median_ms"] = Percentile(draw, 50);
        state.counters["draw_p95_ms"] = Percentile(draw, 95);
        state.counters["update_median_ms"] = Percentile(update, 50);
        state.counters["update_p95_ms"] = Percentile(update, 95);
        state.counters["battle_ms"] = Percentile(battle, 50);
        state.counters["battle_p95_ms"] = Percentile(battle, 95);
        state.counters["presentation_ms"] = Percentile(update, 50) - Percentile(battle, 50);
        state.counters["allocs_idle"] = AllocationsPerFrame(shown, false);
        state.counters["allocs_tick"] = AllocationsPerFrame(shown, true);
        state.counters["headless_allocs_tick"] = AllocationsPerFrame(headless, true);
        state.counters["troops"] = static_cast<double>(gTroopsAtStart);
    }
}

}  // namespace

BENCHMARK(BM_ShownBattleFrame)->Iterations(1)->Unit(benchmark::kMillisecond);
