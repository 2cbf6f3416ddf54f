// Parsing and printing a user-record-like JSON document of a few MB with the record and with
// nlohmann::json, in one run. Compare the times of the Record* and Nlohmann* pairs.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "record/LogicData.h"

namespace {

// A small fixed generator, so every run measures the same text.
class Lcg {
public:
    std::uint32_t Next()
    {
        mState = mState * 1664525u + 1013904223u;
        return mState >> 8;
    }
    std::uint32_t Below(std::uint32_t bound) { return Next() % bound; }

private:
    std::uint32_t mState = 12345u;
};

void AppendItem(std::string& out, Lcg& random, int index)
{
    out += "{\"id\":" + std::to_string(100000 + index);
    out += ",\"uid\":" + std::to_string(4294967296LL + random.Next());
    out += ",\"name\":\"item_" + std::to_string(random.Below(100000)) + "\"";
    out += ",\"desc\":\"A reward granted after the campaign step, with a longer description text\"";
    out += ",\"count\":" + std::to_string(random.Below(1000));
    out += ",\"price\":" + std::to_string(random.Below(10000)) + "." + std::to_string(random.Below(100));
    out += ",\"rate\":0." + std::to_string(random.Below(1000));
    out += ",\"locked\":" + std::string(random.Below(2) ? "true" : "false");
    out += ",\"owner\":null";
    out += ",\"stars\":[" + std::to_string(random.Below(2)) + "," + std::to_string(random.Below(2)) + "," +
           std::to_string(random.Below(2)) + "]";
    out += ",\"attrs\":{\"atk\":" + std::to_string(random.Below(500)) +
           ",\"def\":" + std::to_string(random.Below(500)) + ",\"spd\":" + std::to_string(random.Below(100)) + "." +
           std::to_string(random.Below(10)) + ",\"tag\":\"t" + std::to_string(random.Below(50)) + "\"}";
    out += "}";
}

// About 4 MB: a user record with profile fields, an item list and a map of campaign records.
std::string UserRecordJson()
{
    Lcg random;
    std::string out = "{\"uid\":8589934592,\"uname_\":\"player_one\",\"level\":37,\"coin\":1234567,";
    out += "\"voucher\":250,\"vip\":false,\"lastLogin\":1700000000123,\"ratio\":0.75,";
    out += "\"items\":[";
    for (int i = 0; i < 12000; ++i) {
        if (i > 0) out += ",";
        AppendItem(out, random, i);
    }
    out += "],\"campaigns\":{";
    for (int i = 0; i < 3000; ++i) {
        if (i > 0) out += ",";
        out += "\"c" + std::to_string(i) + "\":{\"star_1\":" + std::to_string(random.Below(2)) +
               ",\"star_2\":" + std::to_string(random.Below(2)) + ",\"star_3\":" + std::to_string(random.Below(2)) +
               ",\"best\":" + std::to_string(random.Below(100000)) + ",\"note\":\"\\u5173\\u5361 " + std::to_string(i) +
               "\"}";
    }
    out += "}}";
    return out;
}

const std::string& Text()
{
    static const std::string text = UserRecordJson();
    return text;
}

void RecordParse(benchmark::State& state)
{
    const std::string& text = Text();
    for (auto _ : state) {
        auto record = LogicData::parse(text);
        benchmark::DoNotOptimize(record);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}

void NlohmannParse(benchmark::State& state)
{
    const std::string& text = Text();
    for (auto _ : state) {
        auto json = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(json);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}

void NlohmannOrderedParse(benchmark::State& state)
{
    const std::string& text = Text();
    for (auto _ : state) {
        auto json = nlohmann::ordered_json::parse(text);
        benchmark::DoNotOptimize(json);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}

void RecordPrintIndented(benchmark::State& state)
{
    const auto record = LogicData::parse(Text());
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string text = record->ToString();
        bytes = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes));
}

void NlohmannPrintIndented(benchmark::State& state)
{
    const auto json = nlohmann::json::parse(Text());
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string text = json.dump(2);
        bytes = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes));
}

void RecordPrintCompact(benchmark::State& state)
{
    const auto record = LogicData::parse(Text());
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string text = record->ToString(Formatting::None);
        bytes = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes));
}

void NlohmannPrintCompact(benchmark::State& state)
{
    const auto json = nlohmann::json::parse(Text());
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string text = json.dump();
        bytes = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes));
}

}  // namespace

BENCHMARK(RecordParse)->Unit(benchmark::kMillisecond);
BENCHMARK(NlohmannParse)->Unit(benchmark::kMillisecond);
BENCHMARK(NlohmannOrderedParse)->Unit(benchmark::kMillisecond);
BENCHMARK(RecordPrintIndented)->Unit(benchmark::kMillisecond);
BENCHMARK(NlohmannPrintIndented)->Unit(benchmark::kMillisecond);
BENCHMARK(RecordPrintCompact)->Unit(benchmark::kMillisecond);
BENCHMARK(NlohmannPrintCompact)->Unit(benchmark::kMillisecond);
