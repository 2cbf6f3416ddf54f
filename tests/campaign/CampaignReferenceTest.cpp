// Difficulty rises, measured by one fixed reference player: the army of the lowest total and one
// plan, the same in every battle, on one table. The report prints per battle its margin and what
// the opponent has; the mean margin must fall from each block of five battles to the next.
#include <cstdio>
#include <iostream>
#include <string>

#include <gtest/gtest.h>

#include "CampaignSelfTest.h"
#include "battle/Headless/CampaignRoad.h"
#include "support/TestBattles.h"

namespace {

using namespace CampaignSelfTest;

// The opponent's pre-placed strength: its troops on the field (not the preview-only groups).
int PrePlaced(const WarSceneRecord& scene)
{
    int count = 0;
    for (const WarSceneRecord::TroopGroup& group : scene.OpponentTroops) {
        if (group.CohortOnly) continue;
        for (const auto& row : group.Map)
            for (const std::int32_t cell : row) count += cell == 1 ? 1 : 0;
    }
    return count;
}

struct Line {
    int battle = 0;
    double margin = 0.0;
    std::string text;
};

// The reference player in each battle of the folder that has a scene record, in order.
std::vector<Line> Report(const std::filesystem::path& assets, int lastBattle)
{
    std::vector<Line> lines;
    for (int battle = 1; battle <= lastBattle; ++battle) {
        std::string problem;
        const auto scene = ReadScene(assets, battle, problem);
        if (!scene) continue;
        const std::string army = ReferenceArmy(battle);
        const BattleRun run =
            Play(assets, battle, army, ReferencePlan(*scene, army), HeadlessBattle::TableFromSeed(1), IDLE_LIMIT_TICKS);
        Line line{battle, Margin(run), ""};
        char text[256];
        std::snprintf(
            text, sizeof(text),
            "battle %2d  %-14s tick %4lld  margin %+.2f  opponent points %5d  pre-placed %3d  waves %s  (%s)", battle,
            std::string(EnumName(run.result.result)).c_str(), static_cast<long long>(run.result.ticks), line.margin,
            scene->Points.OpponentStartCommandPoint, PrePlaced(*scene),
            scene->CurWarType == WarType::DEFENCE_WAVES ? std::to_string(scene->WarValue).c_str() : "-", army.c_str());
        line.text = text;
        lines.push_back(line);
    }
    return lines;
}

TEST(CampaignReferenceTest, TheMeanMarginFallsFromEachBlockOfFiveToTheNext)
{
    const std::vector<Line> lines = Report(GameAssets(), 20);
    std::vector<double> margins;
    for (const Line& line : lines) {
        std::cout << line.text << "\n";
        margins.push_back(line.margin);
    }
    if (lines.size() != 20 || lines.back().battle != 20)
        GTEST_SKIP() << "the campaign's 20 battles are not all in the assets yet (" << lines.size() << " found)";
    const std::vector<double> means = BlockMeans(margins);
    for (std::size_t i = 0; i < means.size(); ++i)
        std::cout << "block " << i + 1 << ": mean margin " << means[i] << "\n";
    for (std::size_t i = 1; i < means.size(); ++i) {
        EXPECT_LT(means[i], means[i - 1]) << "battles " << 5 * i + 1 << "-" << 5 * i + 5
                                          << " are not harder for the reference player than the five before";
    }
}

// The report on the test battles: the reference player plays each, and the margins have the sign
// of the result.
TEST(CampaignReferenceTest, TheReportPlaysEachBattleOfTheFolder)
{
    const std::vector<Line> lines = Report(TestBattlesAssets(), 20);
    ASSERT_EQ(lines.size(), 3u);
    for (const Line& line : lines) {
        std::cout << line.text << "\n";
        EXPECT_GE(line.margin, -1.0);
        EXPECT_LE(line.margin, 1.0);
        if (line.text.find("PLAYER_WIN") != std::string::npos) {
            EXPECT_GT(line.margin, 0.0) << line.text;
        }
        if (line.text.find("OPPONENT_WIN") != std::string::npos) {
            EXPECT_LT(line.margin, 0.0) << line.text;
        }
    }
    EXPECT_NE(lines[2].text.find("waves 3"), std::string::npos) << lines[2].text;
}

TEST(CampaignReferenceTest, MarginsAndBlockMeans)
{
    BattleRun win;
    win.result.result = WarResultType::PLAYER_WIN;
    win.commanderLife = 0.4f;
    BattleRun loss;
    loss.result.result = WarResultType::OPPONENT_WIN;
    loss.result.ticks = 600;
    BattleRun draw;
    draw.result.result = WarResultType::DRAW;
    EXPECT_NEAR(Margin(win), 0.4, 1e-6);
    EXPECT_NEAR(Margin(loss), -0.8, 1e-9);
    EXPECT_EQ(Margin(draw), 0.0);
    EXPECT_EQ(BlockMeans({1, 1, 1, 1, 1, 0.5, 0.5, 0.5, 0.5, 0.5, -1}), (std::vector<double>{1.0, 0.5, -1.0}));
    for (int battle = 1; battle <= 20; ++battle) {
        const auto problem = CampaignRoad::CheckArmy(ReferenceArmy(battle), battle);
        EXPECT_FALSE(problem) << *problem;
    }
    EXPECT_EQ(ReferenceArmy(1), "WB_ARMS,TROOP_CAVALRY");
    EXPECT_EQ(ReferenceArmy(2), "WB_ARMS,TROOP_CAVALRY,FORMATION_THREE_LINES_CAVALRY");
    EXPECT_EQ(ReferenceArmy(5),
              "WB_ARMS,TROOP_CAVALRY,TROOP_ARCHER,FORMATION_THREE_LINES_CAVALRY,"
              "FORMATION_THREE_LINES_CLOSE_ARCHER,FORMATION_THREE_LINES_V_CLOSE_ARCHER");
}

}  // namespace
