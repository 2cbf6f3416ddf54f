/*
 * Serves draws from a process-wide list of integers by stepping an index through it. GetBoolean
 * and Range both go through GetValue, so each draw, of whatever kind, moves the same index. A list
 * gets in by three routes: GetValue builds one with CreateRandomSeeds when the current list is
 * empty, a shared pointer is installed unchecked, and plain values replace the contents only after
 * ValidateTable has accepted them. Nothing here locks, so the calls must come from one thread.
 */
#include "base/MyRandom.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <type_traits>
#include <utility>

#include "base/Debuger.h"
#include "base/Format.h"
#include "base/MFList.h"

namespace {

// The engine is seeded once, on the first call, and keeps its state between calls. An empty range
// answers its lower bound; past that check maxExclusive - 1 cannot overflow.
int DrawDefault(int minInclusive, int maxExclusive)
{
    static std::mt19937 engine{std::random_device{}()};
    if (maxExclusive <= minInclusive) return minInclusive;
    std::uniform_int_distribution<int> distribution(minInclusive, maxExclusive - 1);
    return distribution(engine);
}

// seeds starts as an empty list rather than null, because GetValue and the refill dereference it
// without a check.
struct Stream {
    std::shared_ptr<MFList<int>> seeds = std::make_shared<MFList<int>>();
    int index = 0;
    MyRandom::Generator generator = &DrawDefault;
};

Stream& State()
{
    static Stream stream;
    return stream;
}

// any_cast matches only the exact stored type, without conversions, which is why ToInteger has to
// try the integer types one by one. On a mismatch out stays untouched.
template <class I>
bool TakeInteger(const std::any& value, long long& out)
{
    if (const I* number = std::any_cast<I>(&value)) {
        if constexpr (std::is_unsigned_v<I>) {
            // A value too big for long long is capped instead of wrapping negative; it stays far
            // above the table limit, so ValidateTable still refuses it.
            if (*number > static_cast<unsigned long long>(std::numeric_limits<long long>::max())) {
                out = std::numeric_limits<long long>::max();
                return true;
            }
        }
        out = static_cast<long long>(*number);
        return true;
    }
    return false;
}

template <class F>
bool TakeWholeNumber(const std::any& value, long long& out, bool& whole)
{
    if (const F* number = std::any_cast<F>(&value)) {
        // Out-of-range wholes are clamped; ValidateTable refuses them anyway.
        whole = std::isfinite(*number) && std::trunc(*number) == *number;
        if (whole) {
            // Casting a double outside the long long range is undefined, so the value is first
            // brought within bounds that fit.
            const double clamped = std::clamp(static_cast<double>(*number), -1e18, 1e18);
            out = static_cast<long long>(clamped);
        }
        return true;
    }
    return false;
}

// The value as a whole number, or an error text when it is not one.
std::optional<std::string> ToInteger(const std::any& value, std::size_t index, long long& out)
{
    if (TakeInteger<int>(value, out) || TakeInteger<long long>(value, out) || TakeInteger<long>(value, out) ||
        TakeInteger<short>(value, out) || TakeInteger<signed char>(value, out) ||
        TakeInteger<unsigned int>(value, out) || TakeInteger<unsigned long long>(value, out) ||
        TakeInteger<unsigned long>(value, out) || TakeInteger<unsigned short>(value, out) ||
        TakeInteger<unsigned char>(value, out)) {
        return std::nullopt;
    }
    // 3.0 is taken as 3, while 3.5, text, a bool or a plain char ends in the error.
    bool whole = false;
    if (TakeWholeNumber<double>(value, out, whole) || TakeWholeNumber<float>(value, out, whole)) {
        if (whole) return std::nullopt;
    }
    return Format("random table value at index {0} is not an integer", static_cast<std::uint64_t>(index));
}

}  // namespace

std::shared_ptr<MFList<int>> MyRandom::CreateRandomSeeds()
{
    auto seeds = std::make_shared<MFList<int>>();
    seeds->Allocate(DEFAULT_SEED_SIZE);
    // Copied so a generator that replaces itself stays alive for this table.
    const Generator generator = State().generator;
    bool outside = false;
    for (int i = 0; i < DEFAULT_SEED_SIZE; ++i) {
        const int drawn = generator(0, kMaxTableValue);
        if (drawn < 0 || drawn >= kMaxTableValue) outside = true;
        // A drawn -5 is stored as 0 and 1000 as 999; the error is logged once for the whole table.
        seeds->Add(std::clamp(drawn, 0, kMaxTableValue - 1));
    }
    if (outside) Debuger::LogError("MyRandom: the generator drew values outside 0..999; they were clamped");
    return seeds;
}

void MyRandom::UpdateRandomSeeds(std::shared_ptr<MFList<int>> newSeeds)
{
    if (!newSeeds) return;
    State().seeds = std::move(newSeeds);
    State().index = 0;
}

void MyRandom::UpdateRandomSeeds(const std::vector<std::any>& newSeeds)
{
    // All values are converted before anything is installed, so a bad entry at the end still
    // leaves the table as it was.
    std::vector<long long> values;
    values.reserve(newSeeds.size());
    for (std::size_t i = 0; i < newSeeds.size(); ++i) {
        long long value = 0;
        if (auto error = ToInteger(newSeeds[i], i, value)) {
            Debuger::LogError("MyRandom: refused random table: " + *error);
            return;
        }
        values.push_back(value);
    }
    UpdateRandomSeeds(std::span<const long long>(values));
}

void MyRandom::UpdateRandomSeeds(std::span<const long long> newSeeds)
{
    if (auto error = ValidateTable(newSeeds)) {
        Debuger::LogError("MyRandom: refused random table: " + *error);
        return;
    }
    // The list object is kept, so holders of the RandomSeeds pointer see the new values. An empty
    // span passes validation and leaves an empty list, which the next GetValue replaces.
    MFList<int>& seeds = *State().seeds;
    seeds.Clear();
    for (long long value : newSeeds) seeds.Add(static_cast<int>(value));
    State().index = 0;
}

std::optional<std::string> MyRandom::ValidateTable(std::span<const long long> values)
{
    if (values.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        return Format("random table of {0} values is too long", static_cast<std::uint64_t>(values.size()));
    }
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (values[i] < 0 || values[i] > kMaxTableValue) {
            return Format("random table value {0} at index {1} is outside 0..{2}", values[i],
                          static_cast<std::uint64_t>(i), kMaxTableValue);
        }
    }
    return std::nullopt;
}

void MyRandom::ResetRandomSeedsStatus()
{
    State().index = 0;
}

int MyRandom::GetValue()
{
    Stream& stream = State();
    if (stream.seeds->size <= 0) stream.seeds = CreateRandomSeeds();
    ++stream.index;
    // With 100 values and a rewound index the draws read 1 to 99, then 0. The check against the
    // size also covers a shared list that has shrunk since the last draw.
    if (stream.index >= stream.seeds->size || stream.index < 0) stream.index = 0;
    return stream.seeds->Get(stream.index);
}

bool MyRandom::GetBoolean()
{
    return GetValue() >= 500;
}

int MyRandom::Range(int min, int max)
{
    // The difference of two ints may not fit an int, hence 64 bits. Range(3, 7) has a span of 5,
    // so a table value of 998 gives offset 3 and answers 6.
    const std::int64_t spanMinusOne = static_cast<std::int64_t>(max) - min;
    if (spanMinusOne <= 0) return min;
    const std::int64_t span = spanMinusOne + 1;
    const std::int64_t value = GetValue();
    // Floor modulo: table values are never negative, but an installed list is not checked.
    const std::int64_t offset = ((value % span) + span) % span;
    return static_cast<int>(min + offset);
}

std::shared_ptr<MFList<int>> MyRandom::RandomSeeds()
{
    return State().seeds;
}

int MyRandom::RandomSeedsIndex()
{
    return State().index;
}

void MyRandom::SetGenerator(Generator generator)
{
    // Calling an empty std::function throws, so it is swapped for the default. The table in use is
    // not rebuilt.
    State().generator = generator ? std::move(generator) : Generator(&DrawDefault);
}

void MyRandom::ResetForTest()
{
    // Pointers handed out earlier keep the old list. The engine inside DrawDefault is not
    // reseeded.
    State() = Stream{};
}
