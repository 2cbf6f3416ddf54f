/*
 * Checks how the scene manager loads battle records, finds them again and answers for those that
 * are absent, invalid or out of range. The loading tests set up the assets first, call LoadDatas
 * on the shared instance and then query it. Queries take a battle index that counts from 0, while
 * names and SetSceneInfos use battle numbers that count from 1.
 */
#include "battle/WarSystem/WarSceneManager.h"

#include <gtest/gtest.h>

#include "battle/BattleTestData.h"
#include "battle/BattleTestJson.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace {

// The manager is one shared instance, so it is reset before and after each test; otherwise records
// placed by one test would answer queries in the next.
class WarSceneManagerTest : public ::testing::Test {
protected:
    void SetUp() override { WarSceneManager::ResetInstance(); }
    void TearDown() override { WarSceneManager::ResetInstance(); }
};

TEST_F(WarSceneManagerTest, NamesRecordsByBattleNumber)
{
    EXPECT_EQ(WarSceneManager::SceneName(7), "Campaign 7");
    EXPECT_EQ(WarSceneManager::ResourcePath(7), "DB/Scenes/Campaign 7");
}

TEST_F(WarSceneManagerTest, BattleIndexZeroReadsTheRecordOfBattleOne)
{
    ScopedBattleTestAssets assets;
    LogCapture log;
    WarSceneManager::Instance().LoadDatas();
    EXPECT_EQ(WarSceneManager::Instance().LoadedCount(), 1);
    const WarSceneRecord* record = WarSceneManager::Instance().GetSceneInfos(0);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->Name, "Campaign 1");
    EXPECT_EQ(record->BG.Rows, 12);
}

TEST_F(WarSceneManagerTest, MissingRecordsAreLoggedAndSkipped)
{
    ScopedBattleTestAssets assets;
    LogCapture log;
    WarSceneManager::Instance().LoadDatas();
    // The fixture assets hold battle 1 alone. Absence is a warning while loading and becomes an
    // error once a caller asks for the record.
    EXPECT_TRUE(log.ContainsAt(LogLevel::Warning, "\"DB/Scenes/Campaign 2\" is missing")) << log.Dump();
    EXPECT_TRUE(log.ContainsAt(LogLevel::Warning, "\"DB/Scenes/Campaign 20\" is missing"));
    EXPECT_FALSE(WarSceneManager::Instance().HasSceneInfos(1));
    EXPECT_EQ(WarSceneManager::Instance().GetSceneInfos(1), nullptr);
    EXPECT_TRUE(log.ContainsAt(LogLevel::Error, "battle index 1 (\"Campaign 2\") has no valid scene record"));
}

TEST_F(WarSceneManagerTest, AnInvalidRecordIsRefusedWithItsProblemsLogged)
{
    TempFolder folder;
    nlohmann::ordered_json record = ReadFixtureJson("DB/Scenes/Campaign 1");
    folder.Write("DB/Scenes/Campaign 1.json", record.dump());
    // 12 rows do not divide by 5, so this copy is good JSON that breaks a record rule. The copy
    // for battle 1 was written before the change and stays valid.
    record["background"]["OAreaRows"] = 5;
    folder.Write("DB/Scenes/Campaign 2.json", record.dump());
    folder.Write("DB/Scenes/Campaign 3.json", "{ not json");
    ScopedBattleTestAssets assets(folder.path());
    LogCapture log;
    WarSceneManager::Instance().LoadDatas();

    EXPECT_TRUE(WarSceneManager::Instance().HasSceneInfos(0));
    EXPECT_FALSE(WarSceneManager::Instance().HasSceneInfos(1));
    EXPECT_FALSE(WarSceneManager::Instance().HasSceneInfos(2));
    EXPECT_TRUE(log.ContainsAt(
        LogLevel::Error, "DB/Scenes/Campaign 2: background.rows: must be a whole multiple of OAreaRows (5), found 12"))
        << log.Dump();
    EXPECT_TRUE(log.ContainsAt(LogLevel::Error, "\"DB/Scenes/Campaign 2\" is refused"));
    EXPECT_TRUE(log.ContainsAt(LogLevel::Error, "\"DB/Scenes/Campaign 3\" is refused"));
}

TEST_F(WarSceneManagerTest, IndexesOutsideTheCampaignAreRefusedAndLogged)
{
    ScopedBattleTestAssets assets;
    WarSceneManager::Instance().LoadDatas();
    for (int index : {-1, 20, 1000}) {
        SCOPED_TRACE(index);
        // A fresh capture for each index, so the message for -1 cannot satisfy the check for 20.
        LogCapture log;
        EXPECT_EQ(WarSceneManager::Instance().GetSceneInfos(index), nullptr);
        EXPECT_FALSE(WarSceneManager::Instance().HasSceneInfos(index));
        EXPECT_TRUE(log.ContainsAt(LogLevel::Error, "lies outside 0 to 19"));
    }
}

TEST_F(WarSceneManagerTest, SetSceneInfosPlacesARecordForTests)
{
    LogCapture log;
    WarSceneRecord record;
    record.Name = "Campaign 4";
    WarSceneManager::Instance().SetSceneInfos(4, record);
    ASSERT_NE(WarSceneManager::Instance().GetSceneInfos(3), nullptr);
    EXPECT_EQ(WarSceneManager::Instance().GetSceneInfos(3)->Name, "Campaign 4");
    WarSceneManager::Instance().SetSceneInfos(21, record);
    EXPECT_TRUE(log.ContainsAt(LogLevel::Error, "battle number 21 lies outside 1 to 20"));
    // The refused number 21 adds nothing to the count.
    EXPECT_EQ(WarSceneManager::Instance().LoadedCount(), 1);
}

}  // namespace
