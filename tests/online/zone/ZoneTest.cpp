/*
 * Drives the zone registry in ConfigServer and the login helpers in zr::zone with small JSON
 * tables. A test installs a zone table with Zones and, where needed, settings with Simple, then
 * calls the code under test and reads the answer or the shared list sAllZonesArr. Table, settings
 * and server clock are static state, so the fixture clears the registry on both sides of a test
 * and sets the clock to kNow, from which the opening times are counted.
 */
#include <gtest/gtest.h>

#include "base/Format.h"
#include "engine/core/Log.h"
#include "online/cfg/ConfigServer.h"
#include "online/zone/ZoneLogin.h"
#include "record/LogicData.h"
#include "support/LogCapture.h"

using zr::cfg::ConfigServer;

namespace {

// Both are in milliseconds, the unit of the server clock and of a zone's opening time.
constexpr double kNow = 1.7e12;
constexpr double kHour = 3600000.0;

// The registry with a server clock near kNow and the tables a test gives.
class ZoneTest : public ::testing::Test {
protected:
    ZoneTest()
    {
        engine::Log::InstallAsDebugerSink();
        ConfigServer::ClearForTest();
        ConfigServer::checkServerTime(kNow);
    }
    ~ZoneTest() override { ConfigServer::ClearForTest(); }

    static void Zones(const std::string& json) { ConfigServer::SetHttpZone(ConfigServer::Parse(json)); }
    static void Simple(const std::string& json)
    {
        ConfigServer::SetConfigForTest("system_simple", ConfigServer::Parse(json));
    }
    // A public, unmerged zone record opening at the given time.
    static std::string Zone(const std::string& name, double opening, int merged = 0, int isPublic = 1)
    {
        // Fields count by position: opening time at index 2, merge value at 8, public flag at 11.
        // The cast makes the time print as whole digits.
        return Format(R"(["{0}",["addr",7000],{1},0,0,0,0,"",{2},0,0,{3}])", name, static_cast<std::int64_t>(opening),
                      merged, isPublic);
    }
    // A trailing * marks forceEnter, so one comparison checks membership, order and flag.
    static std::vector<std::string> Listed()
    {
        std::vector<std::string> ids;
        for (const auto& zone : ConfigServer::sAllZonesArr) ids.push_back(zone.id + (zone.forceEnter ? "*" : ""));
        return ids;
    }
};

TEST_F(ZoneTest, TheServerClockFollowsTheLastPositiveSetting)
{
    EXPECT_NEAR(ConfigServer::getServerTimer(), kNow, 5000.0);
    // A positive value is taken even if it turns the clock far back. The margin of 5000 ms covers
    // the time the test itself takes.
    ConfigServer::checkServerTime(1000.0);
    const double set = ConfigServer::getServerTimer();
    EXPECT_GE(set, 1000.0);
    EXPECT_LT(set, 6000.0);
    // Zero and negative values are ignored, so the clock runs on from 1000.
    ConfigServer::checkServerTime(0.0);
    ConfigServer::checkServerTime(-5.0);
    EXPECT_GE(ConfigServer::getServerTimer(), set);
    EXPECT_LT(ConfigServer::getServerTimer(), 6000.0);
}

TEST_F(ZoneTest, TheVisibleListShowsOpenAndSoonOpenZonesLatestFirst)
{
    // Counted from now, A opened 24 h ago, B 1 h ago, C opens in 10 minutes (kHour / 6), M opened
    // 1 h ago but is merged, and T opened 2 h ago but is not public.
    const std::string table = "{\"A\":" + Zone("a", kNow - 24 * kHour) + ",\"B\":" + Zone("b", kNow - kHour) +
                              ",\"C\":" + Zone("c", kNow + kHour / 6) + ",\"M\":" + Zone("m", kNow - kHour, 2) +
                              ",\"T\":" + Zone("t", kNow - 2 * kHour, 0, 0) + "}";
    Zones(table);
    struct Row {
        const char* name;
        const char* simple;
        bool seesAll;
        std::vector<std::string> listed;
    };
    // A lead of 30 minutes shows C, a lead of 5 does not. Seeing all zones adds C and T whatever
    // the lead, yet still leaves out the merged M. The star goes to the two latest zones already
    // open, so T takes it from A.
    const Row rows[] = {
        {"ThirtyMinutesAhead", R"({"sever_showtime_client":30})", false, {"C", "B*", "A*"}},
        {"FiveMinutesAhead", R"({"sever_showtime_client":5})", false, {"B*", "A*"}},
        {"WhiteListedSeesTestZones", R"({"sever_showtime_client":5})", true, {"C", "B*", "T*", "A"}},
        {"ShowNumKeepsTheLatest", R"({"sever_showtime_client":30,"sever_shownum":1})", false, {"C"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Simple(row.simple);
        // Rebuilds sAllZonesArr from the table and the current settings, so Simple has to run
        // first.
        ConfigServer::getAllZonesData(row.seesAll);
        EXPECT_EQ(Listed(), row.listed);
    }
}

TEST_F(ZoneTest, NamesAndTheForbidNewWindow)
{
    // An id that is not in the table gets this text as its name.
    EXPECT_EQ(ConfigServer::getServerName("18001"), "18001 zone ban");
    Zones("{\"18001\":" + Zone("First", 0) + "}");
    EXPECT_EQ(ConfigServer::getServerName("18001"), "First");

    Simple(R"({"forbid_new":30})");
    // The setting is in minutes: 30 * 60000 = 1800000 ms.
    EXPECT_DOUBLE_EQ(ConfigServer::getForbidNewTime(), 1800000.0);
    Simple(R"({"forbid_new":30,"forbid_new_pf":{"taptap":10}})");
    // The platform's own 10 minutes win over the general 30.
    EXPECT_DOUBLE_EQ(ConfigServer::getForbidNewTime(), 600000.0);

    // A list that is not an object removes the table rather than installing it.
    ConfigServer::SetHttpZone(ConfigServer::Parse("[1,2]"));
    EXPECT_EQ(ConfigServer::getServerName("18001"), "18001 zone ban");
}

TEST_F(ZoneTest, RememberedZonesComeFromZoneLoginOldestFirst)
{
    struct Row {
        const char* name;
        const char* zoneLogin;
        const char* zones;
        const char* szs;
    };
    // Filled zone_login data is sorted by login_time and the zones string is ignored: 1000 puts
    // 18001 ahead of 18003. An empty object falls back to the zones string, with its leading bar
    // dropped.
    const Row rows[] = {
        {"ByLoginTime", R"({"18003":{"login_time":2000},"18001":{"login_time":1000}})", "|9|9", "18001|18003"},
        {"EmptyZoneLoginUsesZones", "{}", "|18002|18005", "18002|18005"},
        {"NoZoneLogin", "null", "", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(zr::zone::FormatServerZones(
                      ConfigServer::Parse(std::string("{\"z\":") + row.zoneLogin + "}")->GetDataBase("z"), row.zones),
                  row.szs);
    }
}

TEST_F(ZoneTest, TheZoneChoiceTakesTheLatestKnownZoneElseTheTable)
{
    Zones("{\"18001\":" + Zone("a", kNow - kHour) + ",\"18005\":" + Zone("b", kNow - kHour) + "}");
    // The latest zone stands last, so the search runs from the end: 18009 is not in the table,
    // which leaves 18001.
    EXPECT_EQ(zr::zone::ChooseZone("18001|18009"), "18001");
    EXPECT_EQ(zr::zone::ChooseZone("18001|18005"), "18005");

    Zones("{\"18001\":" + Zone("tomorrow", kNow + 24 * kHour) + ",\"18002\":" + Zone("merged", kNow - kHour, 1) +
          ",\"18003\":" + Zone("yesterday", kNow - 24 * kHour) + "}");
    // With nothing remembered, the zone has to be open and unmerged: 18001 opens tomorrow and
    // 18002 is merged.
    EXPECT_EQ(zr::zone::ChooseZone(""), "18003");
    Zones("{\"18002\":" + Zone("merged", kNow - kHour, 1) + ",\"18001\":" + Zone("tomorrow", kNow + 24 * kHour) +
          ",\"18004\":" + Zone("later", kNow + 48 * kHour) + "}");
    // No zone is both open and unmerged here, so an unmerged one still to open is taken: the one
    // 24 h away rather than 48 h.
    EXPECT_EQ(zr::zone::ChooseZone(""), "18001");
    Zones("{}");
    // With an empty table even a remembered id is not chosen.
    EXPECT_EQ(zr::zone::ChooseZone("18001"), "");
}

TEST_F(ZoneTest, TheZoneLoginReplyIsKeptAndLoggedWithoutItsSecrets)
{
    Zones("{\"18001\":" + Zone("a", kNow - kHour) + "}");
    LogCapture log;
    zr::zone::ZoneLoginReply reply;
    EXPECT_FALSE(zr::zone::ZoneLoginReply::Apply(ConfigServer::Parse("[1]"), reply));
    EXPECT_TRUE(log.Contains("http_user_login re is null"));

    // The value of ucoin does not fit in 32 bits. Both zone_login and zones are filled, so szs
    // shows which of them wins.
    const DataRef re = ConfigServer::Parse(
        R"({"uid":"u7","sessionId":"sess-secret","user_code":"c9","pwd":"pwd-secret","username":"Ann","test":1,)"
        R"("bind":1,"zone_login":{"18001":{"login_time":5}},"zones":"|1","service_info":{"k":1},"ucoin":12345678901})");
    ASSERT_TRUE(zr::zone::ZoneLoginReply::Apply(re, reply));
    EXPECT_EQ(reply.mUID, "u7");
    EXPECT_EQ(reply.mSessionid, "sess-secret");
    EXPECT_EQ(reply.mUserCode, "c9");
    EXPECT_EQ(reply.username, "Ann");
    EXPECT_TRUE(reply.isInWhiteList);
    EXPECT_TRUE(reply.isBind);
    EXPECT_EQ(reply.szs, "18001");
    EXPECT_EQ(reply.ucoin, 12345678901LL);
    EXPECT_TRUE(ConfigServer::service_info);
    // The test never calls getAllZonesData itself; the list was filled as a side effect of the
    // calls above.
    EXPECT_EQ(ConfigServer::sAllZonesArr.size(), 1u);
    EXPECT_TRUE(log.Contains("http_user_login re:")) << log.Dump();
    // The session id is kept in the reply but must not reach the log line written for the same
    // record.
    EXPECT_FALSE(log.Contains("sess-secret")) << log.Dump();
    EXPECT_FALSE(log.Contains("pwd-secret")) << log.Dump();
    // The caller's record keeps its values.
    EXPECT_EQ(re->GetString("sessionId"), "sess-secret");
}

}  // namespace
