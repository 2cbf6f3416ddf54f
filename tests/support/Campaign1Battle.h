#pragma once

#include <filesystem>
#include <vector>

#include <gtest/gtest.h>

#include "battle/Headless/HeadlessBattle.h"
#include "battle/Headless/HeadlessCommand.h"
#include "battle/WarSystem/DataReport.h"
#include "opponent/AI/OpponentAI.h"
#include "support/TestBattles.h"

// The committed command file that wins the first test battle (TestBattlesAssets) against the real
// opponent; none, with a failure, when it does not load.
inline std::vector<HeadlessCommand> Campaign1Commands()
{
    DataReport report;
    const auto commands = HeadlessCommandFile::Load(
        (std::filesystem::path(VELDORAN_SOURCE_DIR) / "tests/battle/data/headless/campaign1-commands.json").string(),
        report);
    EXPECT_TRUE(commands.has_value()) << report.ToString();
    return commands.value_or(std::vector<HeadlessCommand>{});
}

// The first test battle against the real opponent, played by the committed command file, with a
// hash every hashEvery ticks for at most maxTicks ticks.
inline HeadlessBattle::Options Campaign1Battle(int hashEvery, int maxTicks)
{
    HeadlessBattle::Options options;
    options.assetsFolder = TestBattlesAssets();
    options.opponent = OpponentAI::ForHeadlessBattle();
    options.randomSeed = 7;
    options.commands = Campaign1Commands();
    options.hashEvery = hashEvery;
    options.maxTicks = maxTicks;
    return options;
}
