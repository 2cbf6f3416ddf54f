/*
 * Follows the notice table from the packaged file of the current region to a downloaded one that
 * takes its place. An HttpPeer hands out scripted answers while the test steps engine frames,
 * since answers are handled as frames pass. The tables, the address, the region and the request
 * pump are static state, so the fixture resets them around each test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <regex>
#include <thread>

#include "engine/core/resources/Paths.h"
#include "online/RuntimeEngineFixture.h"
#include "online/cfg/ConfigServer.h"
#include "online/core/URLTool.h"
#include "online/web/HttpPeer.h"
#include "record/LogicData.h"
#include "support/TempFolder.h"

namespace {

using zr::cfg::ConfigServer;

// The notice in a headless engine with packaged tables of its own and a web peer on loopback.
class ConfigServerNoticeTest : public RuntimeEngineFixture {
protected:
    void SetUp() override
    {
        RuntimeEngineFixture::SetUp();
        engine::Paths::SetAssetsFolder(assets.path());
        assets.Write("Config/notice.json", R"({"from":"packaged"})");
        assets.Write("Config/notice_en.json", R"({"from":"packaged_en"})");
        WebRequestPump::ResetForTest();
        ConfigServer::ClearForTest();
    }
    void TearDown() override
    {
        // Requests are shut down before the tables are cleared and the engine is torn down, so
        // none is still under way at that point.
        WebRequestUtil::Shutdown();
        ConfigServer::ClearForTest();
        URLTool::Area = 0;
        engine::Paths::RestoreSettings(saved);
        RuntimeEngineFixture::TearDown();
    }

    // "none" means there is no table or it is not an object; "?" means the table has no "from"
    // text.
    static std::string From()
    {
        const auto* table = dynamic_cast<const LogicData*>(ConfigServer::notice().get());
        return table == nullptr ? "none" : table->GetString("from").value_or("?");
    }
    // Frames until the web peer has answered `count` requests and the answers are handled.
    void FetchAndWait(std::size_t count)
    {
        ConfigServer::reqNotice();
        // Both conditions are needed: the peer has recorded a request before its answer has been
        // handled. The limit of 10000 rounds, each sleeping at least 1 ms, keeps a lost answer
        // from hanging the test.
        for (int i = 0; i < 10000 && (peer.Requests().size() < count || WebRequestUtil::Running() > 0); ++i) {
            StepFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // The count covers the whole test, not this call, so callers pass a running total.
        ASSERT_EQ(peer.Requests().size(), count);
    }

    // Taken when the fixture is constructed, before SetUp changes the assets folder.
    engine::Paths::Settings saved = engine::Paths::CurrentSettings();
    TempFolder assets;
    HttpPeer peer;
};

TEST_F(ConfigServerNoticeTest, WithoutAnAddressThePackagedTableOfTheRegionIsUsedAndNothingIsFetched)
{
    ConfigServer::reqNotice();
    StepFrames(3);
    EXPECT_TRUE(peer.Requests().empty());
    EXPECT_EQ(From(), "packaged");
    ConfigServer::ClearForTest();
    // Area 2 selects the "_en" names for both the packaged table and the cache path; the default 0
    // used above has no suffix.
    URLTool::Area = 2;
    EXPECT_EQ(From(), "packaged_en");
    EXPECT_EQ(ConfigServer::notice_cache(), "Cache/notice_en");
}

TEST_F(ConfigServerNoticeTest, ADownloadedNoticeReplacesTheOneInUseAndAFailedOneLeavesIt)
{
    ConfigServer::notice_url = peer.root() + "notice";
    EXPECT_EQ(From(), "packaged");

    // One answer per fetch, in this order. Only the first is usable; the others fail in turn by
    // status despite a valid body, by broken JSON and by an empty body.
    peer.Script({{200, R"({"from":"downloaded"})"}, {500, R"({"from":"error page"})"}, {200, "{not json"}, {200, ""}});
    FetchAndWait(1);
    // The number changes between requests, so only its digits are checked; "ramdon" is the
    // parameter name as sent.
    EXPECT_TRUE(std::regex_search(peer.Requests()[0], std::regex("^GET /notice\\?ramdon=[0-9]+ HTTP")))
        << peer.Requests()[0];
    EXPECT_EQ(ConfigServer::tempReqUrl.rfind(peer.root() + "notice?ramdon=", 0), 0u);
    EXPECT_EQ(From(), "downloaded");

    for (std::size_t answered = 2; answered <= 4; ++answered) {
        FetchAndWait(answered);
        EXPECT_EQ(From(), "downloaded") << "after answer " << answered;
    }
}

}  // namespace
