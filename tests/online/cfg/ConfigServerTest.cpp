/*
 * Checks how ConfigServer turns text into records and how it keeps the tables it loads. Parse
 * accepts only objects and arrays and answers anything else with null and one error line; the
 * named tables read files under the assets folder through a cache that keeps successes but not
 * failures. Message texts are copied from their table into the static Tools::sMsgDic. The fixture
 * points the assets at a temporary folder and clears this shared state for each test.
 */
#include "online/cfg/ConfigServer.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/resources/Paths.h"
#include "record/LogicData.h"
#include "record/SArray.h"
#include "runtime/zr/utils/Tools.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace {

using zr::cfg::ConfigServer;

class ConfigServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Log::InstallAsDebugerSink();
        engine::Paths::SetAssetsFolder(assets.path());
        ConfigServer::ClearForTest();
    }
    void TearDown() override
    {
        engine::Paths::RestoreSettings(saved);
        ConfigServer::ClearForTest();
        // The message texts live in Tools, so they are emptied here in addition to the tables.
        zr::utils::Tools::sMsgDic.clear();
    }

    engine::Paths::Settings saved = engine::Paths::CurrentSettings();
    TempFolder assets;
};

TEST_F(ConfigServerTest, OnlyObjectAndArrayDocumentsParse)
{
    EXPECT_NE(dynamic_cast<SArray*>(ConfigServer::Parse("[1,2]", {}, "list").get()), nullptr);
    // Leading blanks must not hide the bracket that decides between array and object.
    EXPECT_NE(dynamic_cast<SArray*>(ConfigServer::Parse(" \n[1]", {}, "list").get()), nullptr);
    EXPECT_NE(dynamic_cast<LogicData*>(ConfigServer::Parse("{\"a\":1}", {}, "table").get()), nullptr);

    struct Case {
        const char* name;
        std::string text;
        std::string_view line;
    };
    // Number, text and null are valid JSON but no object or array, so they are refused too. The
    // deeply nested text is balanced and would be valid; it must be turned down with an ordinary
    // error, not by running out of stack.
    const Case cases[] = {
        {"empty", "", "ParseData json is empty or null"},
        {"array cut short", "[1,", "invalid json:reply exp:"},
        {"object cut short", "{", "invalid json:reply exp:"},
        {"number", "123", "invalid json:reply exp:"},
        {"text", "\"x\"", "invalid json:reply exp:"},
        {"null", "null", "invalid json:reply exp:"},
        {"nested 100000 deep", std::string(100000, '[') + std::string(100000, ']'), "invalid json:reply exp:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case, so that the count of 1 covers this parse alone.
        LogCapture log;
        EXPECT_EQ(ConfigServer::Parse(c.text, {}, "reply").get(), nullptr);
        EXPECT_EQ(log.Count(LogLevel::Error), 1) << log.Dump();
        EXPECT_TRUE(log.ContainsAt(LogLevel::Error, c.line)) << log.Dump();
    }
    LogCapture log;
    // Well-formed text of the wrong kind: each of these two calls returns null and logs one error.
    EXPECT_EQ(ConfigServer::ParseArray("{}", {}, "reply"), nullptr);
    EXPECT_EQ(ConfigServer::ParseData("[]", {}, "reply"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 2) << log.Dump();
}

TEST_F(ConfigServerTest, WorkersParseAtOnceAndTheMainThreadReleasesTheRecords)
{
    // Sized up front so that each worker writes only its own slots and the vector never
    // reallocates; no lock is needed. Worker 3 at i = 7 writes slot 157, and 157 % 50 gives back 7
    // in the check below.
    std::vector<DataRef> parsed(8 * 50);
    std::vector<std::thread> workers;
    for (std::size_t w = 0; w < 8; ++w) {
        // The worker number is captured by value, because the loop changes it while threads are
        // running.
        workers.emplace_back([w, &parsed] {
            for (std::size_t i = 0; i < 50; ++i) {
                parsed[w * 50 + i] = ConfigServer::Parse(
                    "{\"Pid\":\"" + std::to_string(i) + "\",\"list\":[1,2,{\"a\":[]}]}", {}, "reply");
            }
        });
    }
    // After the joins the main thread may read the slots, and parsed outlives all uses by the
    // workers.
    for (std::thread& worker : workers) worker.join();
    for (std::size_t i = 0; i < parsed.size(); ++i) {
        ASSERT_NE(parsed[i].get(), nullptr);
        EXPECT_EQ(parsed[i]->GetString("Pid").value_or(""), std::to_string(i % 50));
    }
    // Drops the references on the main thread although the records were made on others.
    parsed.clear();
}

TEST_F(ConfigServerTest, TablesLoadOnceAndMissingOnesAreTriedAgain)
{
    // The file does not exist yet; this miss must not be remembered, or the load after the write
    // would fail too.
    EXPECT_EQ(ConfigServer::GetConfig("system_simple").get(), nullptr);
    assets.Write("Config/system_simple.json", "{\"deviation\": 480}");
    const DataRef table = ConfigServer::system_simple();
    ASSERT_NE(table.get(), nullptr);
    EXPECT_EQ(table->GetInt("deviation", 0), 480);
    assets.Write("Config/system_simple.json", "{\"deviation\": 1}");
    // The same object comes back although the file has changed on disk: once loaded, a table is
    // not read again.
    EXPECT_EQ(ConfigServer::GetConfig("system_simple").get(), table.get());

    assets.Write("Config/pay_config.json", "{");
    LogCapture log;
    EXPECT_EQ(ConfigServer::pay_config().get(), nullptr);
    EXPECT_TRUE(log.ContainsAt(LogLevel::Error, "invalid json:Config/pay_config.json exp:")) << log.Dump();
    // A file that failed to parse is treated like a missing one, so the repaired text is picked up
    // on the next request.
    assets.Write("Config/pay_config.json", "{\"pf\": {}}");
    EXPECT_NE(ConfigServer::pay_config().get(), nullptr);
}

TEST_F(ConfigServerTest, MessageTextsFollowTheTableAndARefillReplacesThem)
{
    // This entry is in no table and must vanish. The second InitMsgIml call shows that refilling
    // gives the same result as filling once.
    zr::utils::Tools::sMsgDic["stale"] = "gone";
    assets.Write("Config/return_msg.json", "{\"no_coin\": \"Not enough gold\", \"ok\": \"Done\"}");
    ConfigServer::InitMsgIml();
    ConfigServer::InitMsgIml();
    const zr::utils::Tools::MsgTable expected = {{"no_coin", "Not enough gold"}, {"ok", "Done"}};
    EXPECT_EQ(zr::utils::Tools::sMsgDic, expected);
}

}  // namespace
