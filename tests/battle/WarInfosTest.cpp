/*
 * Tests the process-wide record of the chosen battle: its index, scene names, type, players and
 * last result. Opening a campaign battle fills the record and draws new random values, moving on
 * to the next battle swaps a few fields, and releasing empties it. The record and the random
 * stream outlive a single test, so the fixture resets them.
 */
#include "battle/WarSystem/WarInfos.h"

#include <gtest/gtest.h>

#include "base/MyRandom.h"
#include "battle/WarSystem/Interfaces/IPlayerManager.h"
#include "support/LogCapture.h"

namespace {

class WarInfosTest : public ::testing::Test {
protected:
    void SetUp() override { WarInfos::ResetInstance(); }
    void TearDown() override
    {
        WarInfos::ResetInstance();
        // Opening a battle replaces the shared random table, so the table has to be reset along
        // with the record.
        MyRandom::ResetForTest();
    }
};

TEST_F(WarInfosTest, StartsReleased)
{
    const WarInfos& infos = WarInfos::Instance();
    EXPECT_EQ(infos.CurWarIndex, -1);
    EXPECT_TRUE(infos.WarSceneName.empty());
    EXPECT_EQ(infos.PlayerMgr, nullptr);
    EXPECT_EQ(infos.BType, BattleType::CAMPAIGN);
    EXPECT_EQ(infos.LastWarResultType, WarResultType::NONE);
}

TEST_F(WarInfosTest, OpeningABattleFillsTheRecordWithNewRandomValues)
{
    WarInfos& infos = WarInfos::Instance();
    infos.PlayerMgr = std::make_shared<NullPlayerManager>();
    const auto before = MyRandom::RandomSeeds();
    ASSERT_TRUE(infos.OpenCampaignBattle(6));
    EXPECT_EQ(infos.CurWarIndex, 6);
    // The name counts battles from 1 while the index counts from 0, so index 6 is Campaign 7.
    EXPECT_EQ(infos.WarSceneName, "Campaign 7");
    EXPECT_EQ(infos.SourceSceneName, "WarSceneSelect");
    EXPECT_EQ(infos.BType, BattleType::CAMPAIGN);
    // A fresh battle keeps no players.
    EXPECT_EQ(infos.PlayerMgr, nullptr);
    EXPECT_NE(MyRandom::RandomSeeds(), before);
}

TEST_F(WarInfosTest, ReleaseForgetsTheBattleButKeepsItsType)
{
    WarInfos& infos = WarInfos::Instance();
    ASSERT_TRUE(infos.OpenCampaignBattle(0));
    // PVP differs from the starting value CAMPAIGN, so the last check can tell a kept type from a
    // reset one.
    infos.BType = BattleType::PVP;
    infos.PlayerMgr = std::make_shared<NullPlayerManager>();
    infos.LastWarResultType = WarResultType::DRAW;
    infos.Release();
    EXPECT_EQ(infos.CurWarIndex, -1);
    EXPECT_TRUE(infos.WarSceneName.empty());
    EXPECT_TRUE(infos.SourceSceneName.empty());
    EXPECT_EQ(infos.PlayerMgr, nullptr);
    EXPECT_EQ(infos.LastWarResultType, WarResultType::NONE);
    EXPECT_EQ(infos.BType, BattleType::PVP);
}

TEST_F(WarInfosTest, TheNextBattleChangesOnlyIndexNameAndPlayers)
{
    WarInfos& infos = WarInfos::Instance();
    ASSERT_TRUE(infos.OpenCampaignBattle(2));
    const auto seeds = MyRandom::RandomSeeds();
    auto players = std::make_shared<NullPlayerManager>();
    ASSERT_TRUE(infos.SetNextBattle(3, players));
    EXPECT_EQ(infos.CurWarIndex, 3);
    EXPECT_EQ(infos.WarSceneName, "Campaign 4");
    EXPECT_EQ(infos.PlayerMgr, players);
    EXPECT_EQ(infos.SourceSceneName, "WarSceneSelect");
    EXPECT_EQ(MyRandom::RandomSeeds(), seeds);
}

TEST_F(WarInfosTest, IndexesOutsideTheCampaignChangeNothing)
{
    WarInfos& infos = WarInfos::Instance();
    // Index 19 is the last valid one. With a battle already open, the loop can show that a refused
    // index leaves the earlier record in place.
    ASSERT_TRUE(infos.OpenCampaignBattle(19));
    // These are the nearest values outside the range on either side.
    for (int index : {-1, 20}) {
        SCOPED_TRACE(index);
        LogCapture log;
        EXPECT_FALSE(infos.OpenCampaignBattle(index));
        EXPECT_FALSE(infos.SetNextBattle(index, nullptr));
        EXPECT_TRUE(log.ContainsAt(LogLevel::Error, "lies outside 0 to 19"));
        EXPECT_EQ(infos.CurWarIndex, 19);
        EXPECT_EQ(infos.WarSceneName, "Campaign 20");
    }
}

}  // namespace
