// The per-tick list work of a battle: fast add/remove churn, the partial shuffle of the troop lists and
// the stream draws behind it.
#include <benchmark/benchmark.h>

#include "base/MFList.h"
#include "base/MyRandom.h"

namespace {

// Fills the table with repeatable values, so the shuffle and draw benchmarks start each run from
// the same seeds: 0, 37, 74 and so on, wrapping at i = 28 to 36. As 37 and 1000 share no factor,
// values repeat only after 1000 entries.
void InstallTable()
{
    auto table = std::make_shared<MFList<int>>();
    for (int i = 0; i < MyRandom::DEFAULT_SEED_SIZE; ++i) table->Add((i * 37) % 1000);
    MyRandom::UpdateRandomSeeds(table);
}

void BM_FastAddRemove(benchmark::State& state)
{
    MFList<int> list;
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        // The loop below empties the list again, so every iteration starts at size zero; size / 2
        // stays a valid index down to the last element, where it is 0.
        for (int i = 0; i < count; ++i) list.Add(i);
        while (list.size > 0) list.FastRemoveAt(list.size / 2);
        benchmark::DoNotOptimize(list.size);
    }
    // One item is an add together with its removal.
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FastAddRemove)->Arg(64)->Arg(1024);

void BM_PartialShuffle(benchmark::State& state)
{
    InstallTable();
    MFList<int> list;
    for (int i = 0; i < 200; ++i) list.Add(i);
    for (auto _ : state) {
        list.Shuffle(2);
        benchmark::DoNotOptimize(list[0]);
    }
}
BENCHMARK(BM_PartialShuffle);

void BM_FullShuffle(benchmark::State& state)
{
    InstallTable();
    MFList<int> list;
    for (int i = 0; i < static_cast<int>(state.range(0)); ++i) list.Add(i);
    // The list is not refilled, so each shuffle works on the order the previous one left.
    for (auto _ : state) {
        list.Shuffle();
        benchmark::DoNotOptimize(list[0]);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FullShuffle)->Arg(8)->Arg(200);

void BM_StreamRange(benchmark::State& state)
{
    InstallTable();
    for (auto _ : state) benchmark::DoNotOptimize(MyRandom::Range(0, 11));
}
BENCHMARK(BM_StreamRange);

}  // namespace
