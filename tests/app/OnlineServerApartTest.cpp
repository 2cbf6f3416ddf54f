#include <signal.h>

#include <algorithm>
#include <fstream>

#include <gtest/gtest.h>

#include "app/OnlineGameFixture.h"
#include "app/lib/GameStartup.h"
#include "online/login/LoginManager.h"
#include "online/net/Network.h"
#include "online/net/ShellRequestPort.h"
#include "record/DataBase.h"
#include "record/JsonSettings.h"
#include "server/support/ChildServer.h"
#include "shell/GameUser.h"

namespace {

using servertest::ChildServer;
using namespace std::chrono_literals;

// The game against veldoran-server started apart over the same data folder (so both read one
// settings file), reached with the --server web root.
class OnlineServerApartTest : public OnlineGameFixture {
protected:
    void TearDown() override
    {
        Network::receiveIdleLimitMs = Network::kReceiveIdleLimitMs;
        Network::heartbeatIntervalMs = ConnectServer::checkHeartbeatTime;
        OnlineGameFixture::TearDown();
        server.reset();
    }
    void StartServer(std::uint16_t tcp = 0, std::uint16_t http = 0)
    {
        server = std::make_unique<ChildServer>(data(), tcp, http);
        ASSERT_TRUE(server->running());
    }
    std::string Root() const { return "http://127.0.0.1:" + std::to_string(server->http) + "/"; }
    // Saves key=value; answers the report's code, or none when it did not reach the server.
    std::optional<int> Save(const std::string& key, const std::string& value)
    {
        const auto report = Request("minigame_yurb_property", R"({"key":")" + key + R"(","value":")" + value + R"("})");
        if (!report || report->outcome != zr::net::SendReport::Outcome::Answered) return std::nullopt;
        return report->code;
    }
    int Count(std::string_view text) const
    {
        int count = 0;
        for (const auto& line : log.lines()) count += line.text.find(text) != std::string::npos;
        return count;
    }
    std::string Records() { return client().login().user.minigame_records->ToString(Formatting::None); }

    void ExpectSilentServerLeft(std::chrono::milliseconds limit, std::chrono::milliseconds heartbeat);

    std::unique_ptr<ChildServer> server;
};

TEST_F(OnlineServerApartTest, TheServerOptionPlaysAgainstIt)
{
    StartServer();
    StartClient(Root());
    EXPECT_EQ(client().localServer(), nullptr);
    EXPECT_FALSE(EnterGame().empty());
    EXPECT_FALSE(log.Contains("local game server listening"));
    EXPECT_EQ(Save("k", "v"), 0);
}

// The server killed and started again where it was: the connection drops, the client reconnects
// with back-off and logs in again on the road the server's reply sets, and the saves the player
// made while it was away (kept by the caller here; the profile keeps its own, below) go through. Nothing
// acknowledged before the kill is lost.
TEST_F(OnlineServerApartTest, AKilledServerIsReconnectedOnBothLoginRoadsAndLosesNoAcknowledgedSave)
{
    for (const bool isLogin : {true, false}) {
        SCOPED_TRACE(isLogin ? "re_login road" : "login again road");
        std::ofstream(data() / "server-settings.txt") << "send_is_login=" << (isLogin ? 1 : 0) << "\n";
        StartServer();
        StartClient(Root());
        EnterGame();
        int back = 0;
        client().login().onLoginBack = [&] { ++back; };
        ASSERT_EQ(Save("before", "1"), 0);

        log.Clear();
        const std::uint16_t tcp = server->tcp;
        const std::uint16_t http = server->http;
        server->Signal(SIGKILL);
        EXPECT_EQ(Save("while_away", "2"), std::nullopt);
        FramesUntil([] { return false; }, 2500ms);
        StartServer(tcp, http);
        ASSERT_TRUE(FramesUntil([&] { return back > 0; }, 20s)) << log.Dump();
        EXPECT_EQ(Save("while_away", "2"), 0);
        EXPECT_GE(Count("开始重新连接"), 2) << "a refused try, then another after the back-off";
        EXPECT_EQ(log.Contains("send login"), !isLogin) << "the road the server's record set";
        EXPECT_EQ(Save("after", "3"), 0);

        RestartClient(Root());
        EnterGame();
        const std::string records = Records();
        for (const char* kept : {R"("before":"1")", R"("while_away":"2")", R"("after":"3")"})
            EXPECT_NE(records.find(kept), std::string::npos) << kept << " in " << records;
        StopClient();
        server.reset();
        std::filesystem::remove_all(data() / "db");
        std::filesystem::remove(data() / "platform-account.json");
    }
}

// A client killed with saves the server never answered: the journal in the data folder holds them,
// the next start's first login of the account applies and sends them again in order, and nothing
// answered before is lost or sent twice.
TEST_F(OnlineServerApartTest, AKilledClientResendsItsUnansweredSavesFromTheJournalAtTheNextLogin)
{
    StartServer();
    StartClient(Root());
    EnterGame();
    const std::string account = client().login().mUID_base;
    ASSERT_FALSE(account.empty());
    auto profile =
        std::make_unique<InstalledProfile>(InstallGameProfile(std::make_shared<zr::net::ShellRequestPort>(), data()));
    profile->user->BeginSession(account);
    profile->user->Save("answered", "1");
    ASSERT_TRUE(FramesUntil([&] { return profile->user->Pending().Empty(); })) << log.Dump();

    const std::uint16_t tcp = server->tcp;
    const std::uint16_t http = server->http;
    server->Signal(SIGKILL);
    FramesUntil([] { return false; }, 2500ms);
    profile->user->Save("unsent", "2");
    profile->user->Save("answered", "3");
    FramesUntil([] { return false; }, 300ms);
    ASSERT_EQ(profile->user->Pending().properties.size(), 2U) << "nothing reached the server";
    // Killed: the profile goes without a word to anyone; only the journal on disk is left.
    UninstallGameProfile();
    profile.reset();

    StartServer(tcp, http);
    RestartClient(Root());
    EnterGame();
    profile =
        std::make_unique<InstalledProfile>(InstallGameProfile(std::make_shared<zr::net::ShellRequestPort>(), data()));
    profile->user->BeginSession(account);
    EXPECT_EQ(profile->user->GetString("unsent", ""), "2") << "applied to the record before it is read";
    ASSERT_TRUE(FramesUntil([&] { return profile->user->Pending().Empty(); })) << log.Dump();
    UninstallGameProfile();
    profile.reset();

    RestartClient(Root());
    EnterGame();
    const std::string records = Records();
    for (const char* kept : {R"("unsent":"2")", R"("answered":"3")"})
        EXPECT_NE(records.find(kept), std::string::npos) << kept << " in " << records;
}

// A server that stops answering (a half-open connection) is left once the receive limit passes,
// and the game comes back when the server does. The limit runs from the last frame heard, which
// may be up to two heartbeats before the stop; before the stop the heartbeat's replies keep the
// connection of a live server.
void OnlineServerApartTest::ExpectSilentServerLeft(std::chrono::milliseconds limit, std::chrono::milliseconds heartbeat)
{
    Network::receiveIdleLimitMs = static_cast<std::int32_t>(limit.count());
    Network::heartbeatIntervalMs = static_cast<double>(heartbeat.count());
    StartServer();
    StartClient(Root());
    EnterGame();
    int back = 0;
    client().login().onLoginBack = [&] { ++back; };
    FramesUntil([] { return false; }, std::max<std::chrono::milliseconds>(3s, heartbeat + 1s));
    ASSERT_FALSE(log.Contains("Network.OnDisconnect")) << "the heartbeat's replies keep the connection";
    server->Send(SIGSTOP);
    const auto stopped = std::chrono::steady_clock::now();
    ASSERT_TRUE(FramesUntil([&] { return log.Contains("Network.OnDisconnect"); }, limit + 8s)) << log.Dump();
    EXPECT_GE(std::chrono::steady_clock::now() - stopped, limit - 2 * heartbeat) << "not before the limit";
    server->Send(SIGCONT);
    EXPECT_TRUE(FramesUntil([&] { return back > 0; }, 20s)) << log.Dump();
    EXPECT_EQ(Save("k", "v"), 0);
}

// The limit and the heartbeat shortened from 35 s and 10 s in the same proportion.
TEST_F(OnlineServerApartTest, ASilentServerIsLeftAfterTheReceiveLimit)
{
    ExpectSilentServerLeft(1750ms, 500ms);
}

// The game's own figures; about 50 s, so it runs as its own test labelled "long".
TEST_F(OnlineServerApartTest, DISABLED_ASilentServerIsLeftAfterTheGamesReceiveLimit)
{
    ExpectSilentServerLeft(std::chrono::milliseconds(Network::kReceiveIdleLimitMs),
                           std::chrono::milliseconds(static_cast<int>(ConnectServer::checkHeartbeatTime)));
}

}  // namespace
