/*
 * Sends NetHttp calls to a local HttpPeer and checks the request bytes, the retries and the single
 * outcome each accepted call gives its callback. Progress needs both clocks: frames poll the
 * transfers and run down the retry waits, while the peer's thread answers in real time. A call
 * gets up to four attempts, and a second call for a method still in progress is dropped. The root
 * URL, reply cap and config table are static, so the fixture puts them back after each test.
 */
#include "online/web/NetHttp.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/resources/Paths.h"
#include "online/RuntimeEngineFixture.h"
#include "online/cfg/ConfigServer.h"
#include "online/core/URLTool.h"
#include "online/web/HttpPeer.h"
#include "record/LogicData.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

using zr::net::NetHttp;
using zr::net::WebOutcome;

namespace {

constexpr const char* kOk = R"({"code":"0000","server_now":123456789000,"data":"abc"})";

// The web client in a headless engine: the transfers are polled once a frame and the retries
// wait on the game clock (1/60 s a frame).
class NetHttpTest : public RuntimeEngineFixture {
protected:
    void SetUp() override
    {
        RuntimeEngineFixture::SetUp();
        WebRequestPump::ResetForTest();
        NetHttp::ResetForTest();
        zr::cfg::ConfigServer::ClearForTest();
        // Points the client's requests at the peer, whose port differs from run to run.
        URLTool::mainland_root = peer.root();
    }
    void TearDown() override
    {
        NetHttp::ResetForTest();
        URLTool::mainland_root.clear();
        // One test lowers the cap, and the static value would carry over to the next.
        WebRequestUtil::replyCap = WebRequestUtil::kDefaultReplyCap;
        zr::cfg::ConfigServer::ClearForTest();
        RuntimeEngineFixture::TearDown();
    }

    // Frames until the condition holds, at most 10 s of real time.
    bool FramesUntil(const std::function<bool()>& done)
    {
        // Each round steps 1/60 s of game time, so 10000 rounds also cover about 166 s of retry
        // waits; the sleep gives the peer's thread time to answer.
        for (int i = 0; i < 10000; ++i) {
            if (done()) return true;
            StepFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    // The callback writes into the fixture, so it may only run while the fixture exists.
    NetHttp::Callback Keep()
    {
        return [this](const WebOutcome& outcome) { outcomes.push_back(outcome); };
    }
    static DataRef Record(const std::string& json) { return zr::cfg::ConfigServer::Parse(json); }

    HttpPeer peer;
    std::vector<WebOutcome> outcomes;
};

TEST_F(NetHttpTest, AGetSendsAnEncodedQueryAndHandsOnTheData)
{
    peer.Script({{200, kOk}});
    NetHttp::instance().req("serverList", Record(R"({"zp":800,"q":"a b&c=d"})"), Keep());
    LogCapture log;
    // The first call for this method is still in progress, so this one is logged and dropped; its
    // callback never adds an outcome.
    NetHttp::instance().req("serverList", nullptr, Keep());
    EXPECT_TRUE(log.Contains("method:serverList in req")) << log.Dump();

    ASSERT_TRUE(FramesUntil([&] { return !outcomes.empty(); }));
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_TRUE(outcomes[0].ok);
    EXPECT_EQ(outcomes[0].data, "abc");
    // The space, & and = inside the value are escaped, or they would split the query. The
    // comparison stops at ramdon= and leaves the value behind it open.
    const std::string request = peer.Requests().at(0);
    EXPECT_EQ(request.rfind("GET /api/admin/ops/client?method=serverList&zp=800&q=a%20b%26c%3Dd&ramdon=", 0), 0u)
        << request;
    // The reply's server_now sets the server clock, which runs on afterwards; the tolerance covers
    // that.
    EXPECT_NEAR(zr::cfg::ConfigServer::getServerTimer(), 123456789000.0, 60000.0);
    EXPECT_FALSE(NetHttp::instance().InProgress("serverList"));
}

// How the attempts of one call go, by what the server answers each time.
TEST_F(NetHttpTest, FailedAttemptsAreRetriedAndTheCallerHearsOnce)
{
    struct Row {
        const char* name;
        std::vector<HttpPeer::Answer> answers;
        std::size_t attempts;
        bool ok;
        std::string data;
        std::string why;
    };
    // A bad status, a body that is not JSON and a reply that is not an object are tried again. A
    // well-formed reply with another code is the server's decision and ends the call on the first
    // attempt. An empty script makes the peer answer 500 each time, which uses up all four
    // attempts.
    const Row rows[] = {
        {"ServerErrorThenNotJsonThenOk", {{500, "x"}, {200, "<html>"}, {200, kOk}}, 3, true, "abc", ""},
        {"ObjectData", {{200, R"({"code":"0000","data":{"k":1}})"}}, 1, true, R"({"k":1})", ""},
        {"RefusedCodeIsNotRetried", {{200, R"({"code":"1001","data":{}})"}}, 1, false, "", "refused with code 1001"},
        {"FourFailures", {}, 4, false, "", "HTTP/1.1 500"},
        {"ScalarIsNotAReply",
         {{200, "7"}, {200, "7"}, {200, "7"}, {200, "7"}},
         4,
         false,
         "",
         "reply is not a JSON object"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        outcomes.clear();
        // The peer keeps the requests of earlier rows, so a row's attempts are the difference.
        const std::size_t before = peer.Requests().size();
        peer.Script(row.answers);
        NetHttp::instance().req("serverList", nullptr, Keep());
        ASSERT_TRUE(FramesUntil([&] { return !outcomes.empty(); }));
        // Two seconds of game time, in which an extra attempt or a second callback would show.
        StepFrames(120);
        ASSERT_EQ(outcomes.size(), 1u);
        EXPECT_EQ(peer.Requests().size() - before, row.attempts);
        EXPECT_EQ(outcomes[0].ok, row.ok);
        EXPECT_EQ(outcomes[0].data, row.data);
        EXPECT_EQ(outcomes[0].why, row.why);
    }
}

TEST_F(NetHttpTest, APostSendsTheEnvelopeAndAFailureMayStartItAgainAtOnce)
{
    peer.Script({{200, R"({"code":"2","data":{}})"}, {200, kOk}});
    int calls = 0;
    // The lambda captures itself by reference to start the call again, so the variable must stay
    // alive until the second outcome.
    NetHttp::Callback callback = [&](const WebOutcome& outcome) {
        ++calls;
        outcomes.push_back(outcome);
        // The failed call has ended, so its caller's retry is taken.
        if (!outcome.ok) NetHttp::instance().sendIml("user_zone_login", Record(R"({"open_id":"o"})"), callback);
    };
    NetHttp::instance().sendIml("user_zone_login", Record(R"({"open_id":"o"})"), callback);
    // Dropped because the first call is in progress; the open_id "o" and the total of two requests
    // confirm it.
    NetHttp::instance().sendIml("user_zone_login", Record(R"({"open_id":"other"})"), callback);
    ASSERT_TRUE(FramesUntil([&] { return outcomes.size() == 2; }));
    EXPECT_FALSE(outcomes[0].ok);
    EXPECT_TRUE(outcomes[1].ok);
    ASSERT_EQ(peer.Requests().size(), 2u);

    const std::string request = peer.Requests()[0];
    EXPECT_EQ(request.rfind("POST /api/admin/ops/client ", 0), 0u) << request;
    const auto body = nlohmann::json::parse(request.substr(request.find("\r\n\r\n") + 4));
    EXPECT_EQ(body["lan"], "cn");
    EXPECT_EQ(body["method"], "user_zone_login");
    EXPECT_EQ(body["app_id"], "yurb");
    EXPECT_EQ(body["phoneId"], "1_2");
    EXPECT_EQ(body["cfgVersion"], 1);
    // params is itself JSON text inside the JSON body, so it needs a second parse.
    const auto params = nlohmann::json::parse(body["params"].get<std::string>());
    EXPECT_EQ(params["open_id"], "o");
    // webId was not in the record passed in; the request layer adds it.
    EXPECT_EQ(params["webId"], 800);
}

TEST_F(NetHttpTest, AReplyPastTheCapFailsItsAttempt)
{
    // The scripted body has 125 bytes, well past 32. That attempt counts as failed and is retried,
    // and the three after it get the peer's 500, which makes four requests.
    WebRequestUtil::replyCap = 32;
    peer.Script({{200, std::string(R"({"code":"0000","data":")") + std::string(100, 'x') + "\"}"}});
    NetHttp::instance().req("serverList", nullptr, Keep());
    ASSERT_TRUE(FramesUntil([&] { return !outcomes.empty(); }));
    EXPECT_FALSE(outcomes[0].ok);
    EXPECT_EQ(peer.Requests().size(), 4u);
}

TEST_F(NetHttpTest, OnlyAGetFallsBackToAPackagedReply)
{
    TempFolder assets;
    // The assets folder is a global setting, so it is saved here and restored once both calls have
    // ended.
    const engine::Paths::Settings saved = engine::Paths::CurrentSettings();
    engine::Paths::SetAssetsFolder(assets.path());
    assets.Write("Cache/serverList.txt", "cached list");
    assets.Write("Cache/user_zone_login.txt", R"({"uid":"stale"})");

    NetHttp::instance().req("serverList", nullptr, Keep());
    NetHttp::instance().sendIml("user_zone_login", nullptr, Keep());
    ASSERT_TRUE(FramesUntil([&] { return outcomes.size() == 2; }));
    engine::Paths::RestoreSettings(saved);
    // The calls may end in either order, so each outcome may hold either value; the comparison
    // after the loop makes sure that only one has the cached text.
    for (const WebOutcome& outcome : outcomes) {
        EXPECT_FALSE(outcome.ok);
        EXPECT_TRUE(outcome.data == "cached list" || outcome.data.empty()) << outcome.data;
    }
    EXPECT_NE(outcomes[0].data, outcomes[1].data);
    // Two calls with four attempts each: the packaged reply is used only after the retries have
    // run out, and the outcome still counts as failed.
    EXPECT_EQ(peer.Requests().size(), 8u);
}

TEST(WebRequestUtilTest, PlainHttpOnlyToLoopback)
{
    const std::pair<const char*, bool> rows[] = {
        {"https://api.example.com/x", true},
        {"http://127.0.0.1:8080/x", true},
        {"http://localhost/x", true},
        {"http://[::1]:80/x", true},
        {"http://api.example.com/x", false},
        {"http://127.0.0.1.evil.com/x", false},
        {"http://evil.com@127.0.0.1/x", true},
        {"ftp://127.0.0.1/x", false},
        {"127.0.0.1/x", false},
    };
    for (const auto& [url, allowed] : rows) EXPECT_EQ(WebRequestUtil::Refusal(url).empty(), allowed) << url;
    // Escaping works on UTF-8 bytes, so é becomes %C3%A9; the slash is escaped too, while ~ stays.
    EXPECT_EQ(WebRequestUtil::Escape("a b/é~"), "a%20b%2F%C3%A9~");
}

}  // namespace
