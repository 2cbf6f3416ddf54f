#pragma once

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

template <class T>
class MFList;

// The battle random stream: a process-wide table of values (0 to 999) with a cycling read
// position. Every random decision of the battle simulation and the computer opponent reads the
// next value, so a battle's random outcomes depend only on the table and the order of the draws.
// Presentation code uses the engine's own generator instead. Main thread only.
class MyRandom {
public:
    static constexpr int DEFAULT_SEED_SIZE = 100;
    static constexpr int kMaxTableValue = 1000;

    // Draws an integer from minInclusive to maxExclusive - 1; used only to build new tables.
    using Generator = std::function<int(int minInclusive, int maxExclusive)>;

    MyRandom() = delete;

    // A new table of DEFAULT_SEED_SIZE values drawn uniformly from 0 to 999; not installed.
    static std::shared_ptr<MFList<int>> CreateRandomSeeds();

    // Installs the list itself (no copy) and rewinds the position; null changes nothing.
    static void UpdateRandomSeeds(std::shared_ptr<MFList<int>> newSeeds);
    // Refills the current table in place from values that come from outside (a file, a tool) and
    // rewinds the position. Each value must be an integer 0..1000; otherwise the values are
    // refused with a logged error and the table and position stay as they were.
    static void UpdateRandomSeeds(const std::vector<std::any>& newSeeds);
    static void UpdateRandomSeeds(std::span<const long long> newSeeds);

    // The error text for the first value that is not allowed in a table, or nothing.
    static std::optional<std::string> ValidateTable(std::span<const long long> values);

    // Rewinds the position to 0 and keeps the table.
    static void ResetRandomSeedsStatus();

    // The next value: the position moves first, then the value there is read (after a rewind the
    // first draw returns index 1). An empty table is first refilled with CreateRandomSeeds.
    static int GetValue();
    // One draw: true for values of 500 and above.
    static bool GetBoolean();
    // min to max, both inclusive: min + value mod (max - min + 1). With max <= min answers min
    // without drawing.
    static int Range(int min, int max);

    // The table in use (shared, never null) and the index of the value returned last.
    static std::shared_ptr<MFList<int>> RandomSeeds();
    static int RandomSeedsIndex();

    // The generator behind CreateRandomSeeds; an empty one restores the default (mt19937 seeded
    // from std::random_device).
    static void SetGenerator(Generator generator);

    // Back to the start state: empty table, position 0, default generator.
    static void ResetForTest();
};
