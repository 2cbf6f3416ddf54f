// One case per campaign battle: the battle with its committed test data (data/README.md) in the
// game's assets. A battle without its data folder is skipped, saying so.
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include <gtest/gtest.h>

#include "CampaignSelfTest.h"
#include "battle/Headless/GoldenBattles.h"
#include "battle/Headless/HeadlessCommand.h"

namespace {

using namespace CampaignSelfTest;

std::filesystem::path GoldenFile()
{
    return std::filesystem::path(VELDORAN_SOURCE_DIR) / "tests" / "battle" / "golden" / "battles.golden";
}

// Set to 1 to rewrite each battle's golden rows instead of comparing them; run the program itself
// (one process, the cases one after another), not ctest.
bool RewriteGolden()
{
    const char* value = std::getenv("VELDORAN_REWRITE_CAMPAIGN_GOLDEN");
    return value != nullptr && std::string(value) == "1";
}

class CampaignBattleTest : public ::testing::TestWithParam<int> {};

TEST_P(CampaignBattleTest, WinsScriptedWithThreeStarsAndIsLostIdle)
{
    const int battle = GetParam();
    const std::filesystem::path dir = DataDir(battle);
    ASSERT_TRUE(std::filesystem::is_directory(dir))
        << dir.string() << " is absent: every campaign battle has its committed test data";
    std::string problem;
    const auto data = ReadBattleData(dir, problem);
    ASSERT_TRUE(data) << problem;
    const Verdict verdict = CheckBattle(GameAssets(), battle, *data);
    for (const std::string& failure : verdict.failures) ADD_FAILURE() << "battle " << battle << ": " << failure;
    for (const BattleRun& run : verdict.runs)
        std::cout << run.header << ": " << EnumName(run.result.result) << " at tick " << run.result.ticks << "\n";

    const std::string rows = GoldenRows(verdict.runs);
    const std::string whole = HeadlessCommandFile::ReadFileText(GoldenFile().string()).value_or("");
    const std::string recorded = GoldenBattles::Section(whole, GoldenPrefix(battle));
    if (RewriteGolden()) {
        const std::string differences = GoldenBattles::Differences(recorded, rows);
        std::cout << (differences.empty() ? "no differences\n" : differences);
        std::ofstream(GoldenFile(), std::ios::binary | std::ios::trunc)
            << GoldenBattles::WithSection(whole, GoldenPrefix(battle), rows);
        return;
    }
    ASSERT_FALSE(recorded.empty())
        << "battle " << battle << " has no golden rows; VELDORAN_REWRITE_CAMPAIGN_GOLDEN=1 campaign_tests writes them";
    EXPECT_EQ(GoldenBattles::Differences(recorded, rows), "")
        << "if the change means to alter the battle, rewrite its rows (VELDORAN_REWRITE_CAMPAIGN_GOLDEN=1 "
           "campaign_tests) and say why in the commit";
}

INSTANTIATE_TEST_SUITE_P(Campaign, CampaignBattleTest, ::testing::Range(1, 21),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "battle" + std::to_string(info.param);
                         });

}  // namespace
