// Cost of the battlefield's hot paths per cell change: a unit's attack-pattern stamp moving with it
// and the booking of the next cell. The "allocs" counter is the heap allocations per cell change
// once the battlefield runs (it should stay 0).
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "AllocationCount.h"
#include "battle/PotencialField/PotencialMap.h"
#include "battle/TerrainAndEnv/EnvironmentManager.h"
#include "battle/WarScene/WarScene.h"
#include "battle/WarSystem/Interfaces/ITroop.h"
#include "battle/WarSystem/Interfaces/ITroopAttackPattern.h"
#include "battle/WarSystem/WarSceneRecord.h"
#include "engine/core/Log.h"

namespace {

using Json = nlohmann::ordered_json;

struct BenchTroop final : ITroop {
    BenchTroop(std::int32_t id, bool isPlayer) : id(id), player(isPlayer) {}
    bool IsPlayer() const override { return player; }
    TroopType MTroopType() const override { return TroopType::SWORDSMAN; }
    TroopType RelateEnvTroopType() const override { return TroopType::SWORDSMAN; }
    void AddEnvEffect(const EnvironmentManager::EnvEffect& effect) override { attrs = attrs + effect.TroopAttrAdd; }
    void RemoveEnvEffect(const EnvironmentManager::EnvEffect& effect) override { attrs = attrs - effect.TroopAttrAdd; }
    WarUtils::WarPos GetTheBestAttackTargetPos(WarUtils::WarPos) const override { return {}; }
    std::int32_t Id() const override { return id; }
    std::int32_t Score() const override { return 10; }
    bool IsBuilding() const override { return false; }
    bool IsDying() const override { return false; }
    std::int32_t HandledByStrategyId() const override { return -1; }

    std::int32_t id;
    bool player;
    TroopAttribute attrs{};
};

// The packaged pattern's shape: size x size, 500 - 20 x chessboard distance from the centre.
PotencialMap Pattern(int size)
{
    Json data = Json::array();
    const int centre = size / 2;
    for (int r = 0; r < size; ++r) {
        Json line = Json::array();
        for (int c = 0; c < size; ++c) line.push_back(500 - 20 * std::max(std::abs(r - centre), std::abs(c - centre)));
        data.push_back(line);
    }
    return PotencialMap::CreateMapByHashtable(10000000, {{"rows", size}, {"cols", size}, {"data", data}});
}

// rows x cols cells of every terrain in turn, no bans.
WarSceneRecord::Background Background(int rows, int cols)
{
    WarSceneRecord::Background background;
    background.Rows = rows;
    background.Cols = cols;
    background.SRectHeight = 5;
    background.SRectWidth = 5;
    for (int r = 0; r < rows; ++r) {
        std::vector<WarTerrainType>& line = background.EnvironmentItems.emplace_back();
        for (int c = 0; c < cols; ++c) line.push_back(static_cast<WarTerrainType>((r + c) % WAR_TERRAIN_TYPE_COUNT));
    }
    return background;
}

Json TerrainTable()
{
    auto terrain = [](Json add) {
        return Json{{"attrAdd_T", {{{"troopType", {"SWORDSMAN"}}, {"add", std::move(add)}}}},
                    {"attrAdd_B", Json::array()}};
    };
    return {{"NORMAL", terrain(Json::object())},
            {"FOREST", terrain({{"defense", 2}})},
            {"MOUNTAIN", terrain({{"range", 1}})},
            {"RIVER", terrain({{"ticksPerGrid", 2}})}};
}

// A 40 x 60 battlefield with `crowd` units of both sides standing around the middle, so the moving
// unit's stamp lands on cells that already hold many entries.
struct Battlefield {
    explicit Battlefield(int patternSize, int crowd)
    {
        engine::Log::SetStderr(false);
        ITroopAttackPattern::Install(std::make_shared<FixedTroopAttackPattern>(Pattern(patternSize)));
        DataReport report;
        EnvironmentManager::Instance().ResetEnvDatasFromJson(TerrainTable(), "terrain", report);
        scene = std::make_unique<WarScene>(Background(40, 60));
        scene->InitWarScene(true, true);
        for (int i = 0; i < crowd; ++i) {
            units.push_back(std::make_unique<BenchTroop>(10000001 + i, i % 2 == 0));
            scene->AddTroopToScenePos(units.back().get(), 15 + i % 10, 25 + (i / 10) % 10);
        }
        mover = std::make_unique<BenchTroop>(10009999, true);
    }
    ~Battlefield() { ITroopAttackPattern::Install(nullptr); }

    std::unique_ptr<WarScene> scene;
    std::vector<std::unique_ptr<BenchTroop>> units;
    std::unique_ptr<BenchTroop> mover;
};

// One unit walking back and forth along a row through the crowd: leave, enter (stamp moves).
void BM_MoveUnitOneCell(benchmark::State& state)
{
    Battlefield field(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    WarScene& scene = *field.scene;
    int col = 20;
    int step = 1;
    scene.AddTroopToScenePos(field.mover.get(), 20, col);
    // Warm up: every cell on the path has held its largest entry count once.
    for (int i = 0; i < 80; ++i) {
        scene.RemoveTroopFromScenePos(field.mover.get(), 20, col);
        if (col + step < 20 || col + step > 40) step = -step;
        col += step;
        scene.AddTroopToScenePos(field.mover.get(), 20, col);
    }
    const std::int64_t allocationsBefore = AllocationCount();
    for (auto _ : state) {
        scene.RemoveTroopFromScenePos(field.mover.get(), 20, col);
        if (col + step < 20 || col + step > 40) step = -step;
        col += step;
        scene.AddTroopToScenePos(field.mover.get(), 20, col);
        benchmark::DoNotOptimize(scene.OpponentAttackMap().GetCurItem(20, col));
    }
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(AllocationCount() - allocationsBefore),
                                                  benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MoveUnitOneCell)
    ->ArgNames({"pattern", "crowd"})
    ->Args({11, 0})
    ->Args({11, 100})
    ->Args({3, 100})
    ->Args({11, 400});

// The booking of one step: the test, the booking, then the cancellation at the cell switch.
void BM_BookOneCell(benchmark::State& state)
{
    Battlefield field(11, static_cast<int>(state.range(0)));
    WarScene& scene = *field.scene;
    BenchTroop& mover = *field.mover;
    int col = 20;
    const std::int64_t allocationsBefore = AllocationCount();
    for (auto _ : state) {
        const int target = col == 40 ? 20 : col + 1;
        if (scene.CheckPosCanBeBooked(20, target, true, false, 20, col, 0, target > col ? 1 : -1)) {
            scene.BookPosForTroop(20, target, &mover);
            scene.CancelBookPosForTroop(20, target, &mover);
        }
        col = target;
    }
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(AllocationCount() - allocationsBefore),
                                                  benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BookOneCell)->ArgName("crowd")->Arg(0)->Arg(100);

// The map alone: stamp a pattern and take it off again, then read a dirty cell.
void BM_StampAndRemovePattern(benchmark::State& state)
{
    const PotencialMap pattern = Pattern(static_cast<int>(state.range(0)));
    PotencialMap map(40, 60, 0, 0);
    for (int i = 0; i < 50; ++i) map.UpdateMap(100 + i, 20, 30, pattern, false);
    map.UpdateMap(1, 20, 30, pattern, false);
    map.RemoveSubMap(1, 20, 30, pattern.DisplayedCols(), pattern.DisplayedRows(), false);
    for (auto _ : state) {
        map.UpdateMap(1, 20, 30, pattern, false);
        map.RemoveSubMap(1, 20, 30, pattern.DisplayedCols(), pattern.DisplayedRows(), false);
        benchmark::DoNotOptimize(map.GetCurItem(20, 30));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StampAndRemovePattern)->ArgName("pattern")->Arg(3)->Arg(11);

}  // namespace
