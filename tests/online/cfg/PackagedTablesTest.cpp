/*
 * Holds the tables in the repository's own assets folder to what the code expects of them, so that
 * a bad edit to the data fails here. One test looks up a text for each key in ReturnMsg::kAll, the
 * other checks the members and kinds in the general table. The caches are cleared first, so the
 * files are really read.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/resources/Paths.h"
#include "online/cfg/ConfigServer.h"
#include "online/cfg/ReturnMsg.h"
#include "record/DataBase.h"
#include "record/MathUtil.h"
#include "runtime/zr/utils/Tools.h"
#include "support/LogCapture.h"

namespace {

using zr::cfg::ConfigServer;

// The tables the game ships, read from the repository's assets.
class PackagedTablesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Log::InstallAsDebugerSink();
        // The two literals are joined at compile time, so the build must define
        // VELDORAN_SOURCE_DIR as a quoted string.
        engine::Paths::SetAssetsFolder(VELDORAN_SOURCE_DIR "/assets");
        ConfigServer::ClearForTest();
    }
    void TearDown() override
    {
        engine::Paths::RestoreSettings(saved);
        ConfigServer::ClearForTest();
        zr::utils::Tools::sMsgDic.clear();
    }

    engine::Paths::Settings saved = engine::Paths::CurrentSettings();
};

TEST_F(PackagedTablesTest, EveryMessageKeyInUseHasItsText)
{
    ConfigServer::InitMsgIml();
    // Stops here if the table did not load; otherwise each key would report a failure of its own.
    ASSERT_TRUE(MathUtil::IsObject(ConfigServer::return_msg()));
    // A key added to kAll without a text in the table fails in this loop under its own name.
    for (std::string_view key : zr::cfg::ReturnMsg::kAll) {
        SCOPED_TRACE(key);
        const auto text = zr::utils::Tools::sMsgDic.find(std::string(key));
        ASSERT_NE(text, zr::utils::Tools::sMsgDic.end());
        EXPECT_FALSE(text->second.empty());
        EXPECT_EQ(zr::utils::Tools::getMsgById2(std::string(key)), text->second);
    }
}

TEST_F(PackagedTablesTest, TheGeneralTableHoldsTheMembersTheLayerReads)
{
    // Starts before the first read, so the final count of zero errors covers loading the table as
    // well as getForbidNewTime.
    LogCapture log;
    const DataRef simple = ConfigServer::system_simple();
    ASSERT_TRUE(MathUtil::IsObject(simple)) << log.Dump();
    for (const char* member :
         {"server_time_zone", "deviation", "forbid_new", "sever_showtime_client", "sever_shownum"}) {
        SCOPED_TRACE(member);
        EXPECT_TRUE(simple->ContainsKey(member));
        // ContainsKey alone would accept a null or a quoted number; this asks for a real one.
        EXPECT_TRUE(MathUtil::IsNumber(simple->GetValue(member)));
    }
    EXPECT_TRUE(MathUtil::IsObject(simple->GetDataBase("forbid_new_pf")));
    EXPECT_EQ(simple->GetInt("server_time_zone"), 8);
    EXPECT_DOUBLE_EQ(ConfigServer::getForbidNewTime(), 0.0);
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << log.Dump();
}

}  // namespace
