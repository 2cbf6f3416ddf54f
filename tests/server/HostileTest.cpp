/*
 * Sends the server broken, oversized, stalled and surplus traffic over its game and web ports and
 * checks how each connection ends. The game cases form a table run by one loop, which compares the
 * server's own count of closes by reason before and after, so a close for the wrong reason fails
 * too. Time is checked from both sides: a deadline must not fire early, and the connection must
 * not linger. The other tests cover the connection cap and the web limits.
 */
#include <gtest/gtest.h>

#include <httplib.h>

#include "server/lib/Messages.h"
#include "server/lib/Wire.h"
#include "server/support/Driver.h"
#include "server/support/ServerFixture.h"

namespace {

using gameserver::Json;
using servertest::RawClient;
using namespace std::chrono_literals;

// Short deadlines, each distinct, so the reason of a close shows which one fired.
gameserver::ServerConfig HostileConfig()
{
    gameserver::ServerConfig config = servertest::TestConfig();
    config.frame_deadline_ms = 300;
    config.login_deadline_ms = 1200;
    config.create_deadline_ms = 900;
    config.idle_deadline_ms = 600;
    config.http_read_timeout_ms = 300;
    // 1 << 20 is 1,048,576 bytes; the web test posts one byte more.
    config.http_payload_cap = 1 << 20;
    return config;
}

// Lowest byte first: 8 becomes 08 00 00 00.
std::string Le32(std::uint32_t v)
{
    std::string out;
    gameserver::AppendLe32(out, v);
    return out;
}

std::string Sign()
{
    // The length is given because the literal contains zero bytes; without it the string would end
    // after the first byte.
    return std::string("\x76\0\0\0", 4);
}

// Nested(2) is "[[]]". At a depth of 100,000 the text is 200,000 bytes, still below the 1 MiB
// caps, so it is the depth and not the size that gets it refused.
std::string Nested(std::size_t depth)
{
    return std::string(depth, '[') + std::string(depth, ']');
}

class ServerHostile : public servertest::ServerFixture {
protected:
    void SetUp() override { StartServer(HostileConfig()); }

    // A reason that has not occurred yet has no entry in the map and counts as 0.
    std::int64_t Closes(const std::string& reason)
    {
        const auto counters = server_->Counters();
        const auto found = counters.closes.find(reason);
        return found == counters.closes.end() ? 0 : found->second;
    }
};

struct Case {
    const char* name;
    std::function<void(RawClient&, ServerHostile&)> act;  // after connecting
    const char* reason;                                   // the close counted
    std::chrono::milliseconds notBefore;                  // the deadline that should fire, or 0
};

TEST_F(ServerHostile, EachIsClosedWithinItsDeadline)
{
    // EnterGame makes its own connection, so the one opened by the loop is closed first. A failed
    // ASSERT in here leaves the lambda, not the test.
    const auto inGame = [this](RawClient& client) {
        servertest::Account account = *servertest::NewAccount(http_);
        client.Close();
        ASSERT_TRUE(servertest::EnterGame(client, tcp_, account));
    };
    // A new account's channel login: the server waits on the create-role step.
    const auto creatingRole = [this](RawClient& client) {
        const servertest::Account account = *servertest::NewAccount(http_);
        // Stops after this message and doesn't wait for a reply, so a create-role frame sent next
        // follows on the same connection.
        client.Send(gameserver::kC2S_LoginForChannel,
                    gameserver::EncodeChannelLogin(servertest::ChannelLoginFor(account)));
    };
    // Takes the parameters as raw text, so that they need not be valid JSON.
    const auto common = [](RawClient& client, const std::string& params) {
        gameserver::CommonRequest request;
        request.Pid = "2";
        request.Method = "minigame_yurb_property";
        request.Params = params;
        client.Send(gameserver::kC2S_Common, gameserver::EncodeCommon(request));
    };
    // The length cases send little or nothing after the length, yet must end as bad_length and not
    // as frame_deadline: the length is judged as soon as it arrives. The half frame and half head
    // are acceptable as far as they go, so there the deadline has to end them.
    const Case cases[] = {
        {"length 0xFFFFFFFF", [](RawClient& c, auto&) { c.SendRaw(Sign() + Le32(0xFFFFFFFF)); }, "bad_length", 0ms},
        {"length below the head", [](RawClient& c, auto&) { c.SendRaw(Sign() + Le32(8) + Le32(16001)); }, "bad_length",
         0ms},
        {"length over the cap", [](RawClient& c, auto&) { c.SendRaw(Sign() + Le32((1 << 20) + 1)); }, "bad_length",
         0ms},
        {"wrong sign", [](RawClient& c, auto&) { c.SendRaw(std::string("\x76\x01\0\0", 4) + Le32(12)); }, "bad_sign",
         0ms},
        {"unknown id", [](RawClient& c, auto&) { c.SendRaw(gameserver::ClientFrame(5008, "")); }, "unknown_id", 0ms},
        {"half a frame",
         [](RawClient& c, auto&) { c.SendRaw(gameserver::ClientFrame(16004, std::string(90, 'x')).substr(0, 40)); },
         "frame_deadline", 300ms},
        {"half a head", [](RawClient& c, auto&) { c.SendRaw(Sign() + "\x20"); }, "frame_deadline", 300ms},
        {"idle before the channel login", [](RawClient&, auto&) {}, "login_deadline", 1200ms},
        {"idle in the game", [&](RawClient& c, auto&) { inGame(c); }, "idle", 600ms},
        {"garbage Params",
         [&](RawClient& c, auto&) {
             inGame(c);
             common(c, "{\"key\": nope");
         },
         "bad_params", 0ms},
        {"Params a JSON array",
         [&](RawClient& c, auto&) {
             inGame(c);
             common(c, "[]");
         },
         "bad_params", 0ms},
        {"Params nested 100,000 deep",
         [&](RawClient& c, auto&) {
             inGame(c);
             common(c, Nested(100'000));
         },
         "bad_params", 0ms},
        {"a body shorter than its fields",
         [&](RawClient& c, auto&) {
             inGame(c);
             c.Send(gameserver::kC2S_Common, gameserver::EncodeString("2"));
         },
         "bad_body", 0ms},
        {"create-role Params nested 100,000 deep",
         [&](RawClient& c, auto&) {
             creatingRole(c);
             c.Send(gameserver::kC2S_CreatePlayer, gameserver::EncodeString(Nested(100'000)));
         },
         "bad_params", 0ms},
        {"idle on the create-role step", [&](RawClient& c, auto&) { creatingRole(c); }, "create_deadline", 900ms},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One server handles all the cases and reasons repeat, bad_length three times, so the
        // check is on the increase and not on the total.
        const std::int64_t before = Closes(c.reason);
        RawClient client;
        ASSERT_TRUE(client.Connect(tcp_));
        // The clock starts before act, so the time spent entering the game counts as well. That
        // can't make the lower bound fail wrongly.
        const auto start = std::chrono::steady_clock::now();
        c.act(client, *this);
        ASSERT_TRUE(client.WaitClosed(c.notBefore + 3s)) << "still open";
        const auto took = std::chrono::steady_clock::now() - start;
        // Allows 20 ms for timer differences. With a notBefore of 0 the bound is negative and
        // holds for any close.
        EXPECT_GE(took, c.notBefore - 20ms);
        // The close is counted on the server's thread just after the socket closes.
        for (int i = 0; i < 100 && Closes(c.reason) == before; ++i) std::this_thread::sleep_for(5ms);
        EXPECT_EQ(Closes(c.reason), before + 1);
    }
    // A frame that claimed 0xFFFFFFFF bytes must not have made the server set aside room for them.
    EXPECT_LE(server_->Counters().largestBuffer, 1 << 20);
}

TEST_F(ServerHostile, ConnectionsPastTheCapAreClosedAtOnce)
{
    gameserver::ServerConfig config = HostileConfig();
    config.max_connections = 3;
    StartServer(config);
    std::vector<RawClient> open(3);
    for (RawClient& client : open) ASSERT_TRUE(client.Connect(tcp_));
    // A connect can succeed before the server has accepted it, so this waits up to half a second
    // for all three to be counted.
    for (int i = 0; i < 100 && server_->Counters().open < 3; ++i) std::this_thread::sleep_for(5ms);
    RawClient extra;
    // The connect itself succeeds even past the cap; the refusal shows as a close right after it.
    ASSERT_TRUE(extra.Connect(tcp_));
    EXPECT_TRUE(extra.WaitClosed(1s));
    // False means still open after 100 ms, a wait well short of the 1200 ms login deadline that
    // would close this silent client anyway.
    EXPECT_FALSE(open[0].WaitClosed(100ms)) << "the others stay";
    EXPECT_EQ(server_->Counters().closes["over_connection_cap"], 1);
}

TEST_F(ServerHostile, WebBodiesNestedDeepOrPastTheCapAreRefused)
{
    const std::optional<Json> nested = servertest::PostJson(http_, "/api/admin/ops/client", Nested(100'000));
    ASSERT_TRUE(nested);
    EXPECT_NE((*nested)["code"], "0000");

    httplib::Client client("127.0.0.1", http_);
    client.set_read_timeout(5, 0);
    const auto list = client.Get("/api/admin/ops/client?method=serverList&zp=800&ramdon=1");
    ASSERT_TRUE(list);
    EXPECT_EQ(list->get_header_value("Connection"), "close") << "one request per connection";
    const auto big = client.Post("/api/platform/account/issue", std::string((1 << 20) + 1, ' '), "application/json");
    ASSERT_TRUE(big);
    EXPECT_EQ(big->status, 413);

    // A connection that sends nothing is let go after the read time-out.
    RawClient silent;
    // The read time-out is 300 ms here, so three seconds leave ample room on a slow machine.
    ASSERT_TRUE(silent.Connect(http_));
    EXPECT_TRUE(silent.WaitClosed(3s));
}

}  // namespace
