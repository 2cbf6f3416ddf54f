// Copying, comparing and destroying ordinary records: a large flat-ish user record (Big*) and a
// small one of a few dozen containers, many at a time (Small*). Deep chains are covered by the
// tests; these keep the common case from paying for them.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "record/LogicData.h"

namespace {

// An inventory entry: a few values, a short array and a nested object.
std::string Entry(int index)
{
    // Index 100 gives count 3 (100 % 97), price 100.5, locked false, flags [1,1,0] and tag t0. The
    // differing moduli vary the values between entries while the output stays the same on every
    // run.
    const std::string n = std::to_string(index);
    return "{\"id\":" + n + ",\"name\":\"entry_" + n + "\",\"count\":" + std::to_string(index % 97) +
           ",\"price\":" + std::to_string(index % 1000) + ".5,\"locked\":" + (index % 2 ? "true" : "false") +
           ",\"flags\":[" + std::to_string(index % 3) + ",1,0],\"stats\":{\"atk\":" + std::to_string(index % 500) +
           ",\"def\":" + std::to_string(index % 300) + ",\"tag\":\"t" + std::to_string(index % 50) + "\"}}";
}

std::string Inventory(int entries)
{
    // The uid is 2^33, so it does not fit a 32-bit integer. Commas go before each entry but the
    // first, so zero entries still give a valid empty array.
    std::string out = "{\"uid\":8589934592,\"level\":37,\"items\":[";
    for (int i = 0; i < entries; ++i) {
        if (i > 0) out += ",";
        out += Entry(i);
    }
    return out + "]}";
}

DataRef Big()
{
    // Parsed once, on the first call, and then shared by the three Big benchmarks, so parsing
    // stays outside their timed loops. At three containers an entry plus the root and the items
    // array, this tree has 60002 containers.
    static const DataRef record = LogicData::parse(Inventory(20000));
    return record;
}

DataRef Small()
{
    // Eight entries make 8 * 3 + 2 = 26 containers.
    static const DataRef record = LogicData::parse(Inventory(8));
    return record;
}

// Records handled per iteration. Pausing the timer has a cost of its own, which would weigh
// heavily on one small record but is spread here over 1000.
constexpr int kSmallBatch = 1000;

void BigClone(benchmark::State& state)
{
    const DataRef record = Big();
    for (auto _ : state) {
        DataRef copy = record->DeepClone();
        benchmark::DoNotOptimize(copy.get());
        // The copy is released with the timer stopped, so that destruction does not count as
        // cloning.
        state.PauseTiming();
        copy.reset();
        state.ResumeTiming();
    }
}

void BigEquals(benchmark::State& state)
{
    const DataRef record = Big();
    // Comparing with a separate clone, made before the loop, means there is no difference that
    // could end the walk early.
    const DataRef copy = record->DeepClone();
    for (auto _ : state) benchmark::DoNotOptimize(DataBase::DeepEquals(record, copy));
}

void BigDestroy(benchmark::State& state)
{
    const DataRef record = Big();
    for (auto _ : state) {
        state.PauseTiming();
        DataRef copy = record->DeepClone();
        state.ResumeTiming();
        // An explicit reset puts the release inside the timed part; the clone above it was made
        // while the timer was paused.
        copy.reset();
    }
}

void SmallClone(benchmark::State& state)
{
    const DataRef record = Small();
    // The slots are allocated once, before timing, and emptied at the end of each iteration, so
    // the timed assignments never have an old record to release.
    std::vector<DataRef> copies(kSmallBatch);
    for (auto _ : state) {
        for (DataRef& copy : copies) copy = record->DeepClone();
        state.PauseTiming();
        for (DataRef& copy : copies) copy.reset();
        state.ResumeTiming();
    }
    // Counting records and not batches makes the reported rate comparable with the other Small
    // cases.
    state.SetItemsProcessed(state.iterations() * kSmallBatch);
}

void SmallEquals(benchmark::State& state)
{
    const DataRef record = Small();
    const DataRef copy = record->DeepClone();
    for (auto _ : state) {
        for (int i = 0; i < kSmallBatch; ++i) benchmark::DoNotOptimize(DataBase::DeepEquals(record, copy));
    }
    state.SetItemsProcessed(state.iterations() * kSmallBatch);
}

void SmallDestroy(benchmark::State& state)
{
    const DataRef record = Small();
    std::vector<DataRef> copies(kSmallBatch);
    for (auto _ : state) {
        state.PauseTiming();
        for (DataRef& copy : copies) copy = record->DeepClone();
        state.ResumeTiming();
        // The mirror image of SmallClone: filling the slots is untimed and emptying them is
        // measured.
        for (DataRef& copy : copies) copy.reset();
    }
    state.SetItemsProcessed(state.iterations() * kSmallBatch);
}

}  // namespace

BENCHMARK(BigClone)->Unit(benchmark::kMillisecond);
BENCHMARK(BigEquals)->Unit(benchmark::kMillisecond);
BENCHMARK(BigDestroy)->Unit(benchmark::kMillisecond);
BENCHMARK(SmallClone)->Unit(benchmark::kMicrosecond);
BENCHMARK(SmallEquals)->Unit(benchmark::kMicrosecond);
BENCHMARK(SmallDestroy)->Unit(benchmark::kMicrosecond);
