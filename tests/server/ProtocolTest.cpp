/*
 * Talks to the running server as a game client would, over the web routes and the raw game
 * connection, and checks the answers down to frame ids and codes. The usual road is an account, a
 * zone login, a channel login, a character, then named requests whose replies carry a code and a
 * record. Tests that are about later requests let EnterGame take the steps into the game; those
 * about the entry itself send the frames by hand to check their order or to spoil one.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "server/lib/Ciphers.h"
#include "server/lib/Messages.h"
#include "server/support/Driver.h"
#include "server/support/ServerFixture.h"

namespace {

using gameserver::Json;
using servertest::RawClient;
using namespace std::chrono_literals;

class ServerProtocol : public servertest::ServerFixture {
protected:
    void SetUp() override { StartServer(); }

    // Hides the free function of the same name for these tests and unwraps its optional: a failure
    // is recorded by EXPECT and the test goes on with an empty account.
    servertest::Account NewAccount()
    {
        std::optional<servertest::Account> account = servertest::NewAccount(http_);
        EXPECT_TRUE(account);
        return account.value_or(servertest::Account{});
    }
};

std::string ErrorReason(const RawClient::Frame& frame)
{
    return gameserver::DecodeOneString(frame.body).value_or("?");
}

// Two layers are undone. The reply's data is Base64 over AES with dp1 and dp2 and holds the zones;
// inside, the address zone[1][0] is again Base64 over AES, this time with s1 and s2. The port
// beside it, zone[1][1], is a plain number and must be that of the game connection.
TEST_F(ServerProtocol, ServerListDeciphersToTheZoneWithTheGamePort)
{
    const std::optional<Json> reply =
        servertest::GetJson(http_, "/api/admin/ops/client?method=serverList&zp=800&ramdon=7");
    ASSERT_TRUE(reply);
    EXPECT_EQ((*reply)["code"], "0000");
    EXPECT_TRUE((*reply)["server_now"].is_number_integer());
    const std::optional<std::string> cipher = gameserver::Base64Decode((*reply)["data"].get<std::string>());
    ASSERT_TRUE(cipher);
    const std::optional<std::string> plain = gameserver::AesDecrypt(*cipher, config_.dp1, config_.dp2);
    ASSERT_TRUE(plain);
    const Json zones = Json::parse(*plain);
    const Json& zone = zones.at("18001");
    EXPECT_EQ(zone[1][1], tcp_);
    EXPECT_EQ(zone[11], 1);
    const std::optional<std::string> address = gameserver::Base64Decode(zone[1][0].get<std::string>());
    ASSERT_TRUE(address);
    EXPECT_EQ(gameserver::AesDecrypt(*address, config_.s1, config_.s2), "127.0.0.1");
}

// A call the server cannot use must still get a JSON object with a text code. The test fixes that
// form and that the code is not "0000", but not which code it is.
TEST_F(ServerProtocol, WebCallsThatAreNotUnderstoodGetARefusalCode)
{
    struct Case {
        const char* name;
        const char* path;
        std::string body;
    };
    // The zone login's params are JSON text inside the JSON body, so they can be broken while the
    // outer body still parses.
    const Case cases[] = {
        {"zone login body not JSON", "/api/admin/ops/client", "lan=cn&method=user_zone_login"},
        {"zone login body a JSON array", "/api/admin/ops/client", "[1,2]"},
        {"zone login params not JSON", "/api/admin/ops/client", R"({"method":"user_zone_login","params":"{x"})"},
        {"zone login unknown account", "/api/admin/ops/client",
         R"({"method":"user_zone_login","params":"{\"channelInfo\":{\"openid\":\"nobody\",\"accesstokenJson\":{\"access_token\":\"t\"}}}"})"},
        {"unknown web method", "/api/admin/ops/client", R"({"method":"nothing"})"},
        {"nested past the depth limit", "/api/admin/ops/client", std::string(1000, '[') + std::string(1000, ']')},
        {"account issue not JSON", "/api/platform/account/issue", "name=x"},
        {"verify a wrong token", "/api/platform/account/verify", R"({"open_id":"x","access_token":"y"})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<Json> reply = servertest::PostJson(http_, c.path, c.body);
        ASSERT_TRUE(reply && reply->is_object());
        ASSERT_TRUE((*reply)["code"].is_string());
        EXPECT_NE((*reply)["code"], "0000");
    }
    // The counterpart to the wrong token above: the same route must accept a real open id and
    // token, so it does not simply refuse all calls.
    const servertest::Account account = NewAccount();
    const std::optional<Json> verified =
        servertest::PostJson(http_, "/api/platform/account/verify",
                             Json{{"open_id", account.openId}, {"access_token", account.tokenJson}}.dump());
    ASSERT_TRUE(verified);
    EXPECT_EQ((*verified)["code"], "0000");
}

// Goes through a first entry one frame at a time. Next() is checked for its id at each step, which
// also fixes the order: an account without a character is asked to create one, and a good name
// brings create success, account login success and enter game.
TEST_F(ServerProtocol, FirstStartCreatesTheCharacterAndLoginGivesTheUserRecord)
{
    servertest::Account account = NewAccount();
    RawClient client;
    ASSERT_TRUE(client.Connect(tcp_));
    client.Send(gameserver::kC2S_LoginForChannel, gameserver::EncodeChannelLogin(servertest::ChannelLoginFor(account)));
    std::optional<RawClient::Frame> frame = client.Next();
    ASSERT_TRUE(frame);
    ASSERT_EQ(frame->id, gameserver::kS2C_CreatePlayer);

    client.Send(gameserver::kC2S_RandomName, gameserver::EncodeString(""));
    frame = client.Next();
    ASSERT_TRUE(frame && frame->id == gameserver::kS2C_RandomName);
    EXPECT_FALSE(gameserver::DecodeOneString(frame->body).value_or("").empty());

    // The system time is answered once the channel login is through, also before entering the game.
    client.Send(gameserver::kC2S_SystemTime, "");
    ASSERT_TRUE(client.NextOf(gameserver::kS2C_SystemTime));

    for (const char* bad : {R"({"uname":""})", R"({"uname":"a\u0001b"})", R"({"country":1})"}) {
        SCOPED_TRACE(bad);
        client.Send(gameserver::kC2S_CreatePlayer, gameserver::EncodeString(bad));
        frame = client.Next();
        ASSERT_TRUE(frame);
        EXPECT_EQ(frame->id, gameserver::kS2C_Error);
    }
    client.Send(gameserver::kC2S_CreatePlayer, gameserver::EncodeString(R"({"country":1,"uname":"红狐"})"));
    for (int id : {gameserver::kS2C_CreatePlayerSuccess, gameserver::kS2C_AccountLoginSuccess,
                   gameserver::kS2C_PlayerEnterGameSuccess}) {
        frame = client.Next();
        ASSERT_TRUE(frame);
        ASSERT_EQ(frame->id, id);
    }
    // frame now holds the last of the three, the enter-game frame. Its body is read in order, so
    // the leading integer has to be taken before the player id behind it, and the id must be in
    // the account before LoginParams is built.
    gameserver::BodyReader enter(frame->body);
    enter.Int();
    account.playerId = enter.String();

    const std::optional<servertest::Reply> login =
        servertest::Request(client, "login", servertest::LoginParams(account));
    ASSERT_TRUE(login);
    EXPECT_EQ(login->code, "0");
    EXPECT_EQ(login->method, "login");
    const Json& record = login->record;
    EXPECT_EQ(record["uname"], "红狐");
    EXPECT_EQ(record["coin"], config_.start_coin);
    EXPECT_EQ(record["isLogin"], true);
    EXPECT_TRUE(record["minigame_records"]["yurb"]["property"].is_object());
    EXPECT_TRUE(record["records"].is_object());
    for (const char* field : gameserver::kWalletFields) EXPECT_TRUE(record.contains(field)) << field;
}

// Writes a property, a level result and a purchase, then reads all three back from the restarted
// server. The gold must be start_coin - 100: the buy of 100 is charged, the request with -50
// changes nothing.
TEST_F(ServerProtocol, ChangesAreStoredAndComeBackAfterARestart)
{
    servertest::Account account = NewAccount();
    {
        RawClient client;
        ASSERT_TRUE(servertest::EnterGame(client, tcp_, account));
        const auto save =
            servertest::Request(client, "minigame_yurb_property", Json{{"key", "CUR_BATTLE_KEY"}, {"value", "3"}});
        ASSERT_TRUE(save);
        EXPECT_EQ(save->code, "0");
        const auto pass = servertest::Request(client, "minigame_yurb_pass_level",
                                              Json{{"curBattle", 2}, {"star", Json::array({1, 0, 1})}});
        ASSERT_TRUE(pass);
        EXPECT_EQ(pass->code, "0");
        // The reply to a level pass leaves the minigame records out of its user; the stars are
        // checked in the "login" after the restart, where level 2 is found under the text key "2".
        EXPECT_FALSE(pass->record["user"].contains("minigame_records"));
        const auto buy = servertest::Request(client, "mini_game_buy_skill", Json{{"coin", 100}});
        ASSERT_TRUE(buy);
        EXPECT_EQ(buy->code, "0");
        EXPECT_EQ(buy->record["user"]["coin"], config_.start_coin - 100);
        const auto cast = servertest::Request(client, "mini_game_buy_skill", Json{{"coin", -50}});
        ASSERT_TRUE(cast);
        EXPECT_EQ(cast->record["user"]["coin"], config_.start_coin - 100) << "a cast spends no gold";
    }
    RestartServer();
    RawClient client;
    ASSERT_TRUE(servertest::EnterGame(client, tcp_, account));
    const auto login = servertest::Request(client, "login", servertest::LoginParams(account));
    ASSERT_TRUE(login);
    ASSERT_EQ(login->code, "0") << "the zone login's session id survives the restart";
    const Json& yurb = login->record["minigame_records"]["yurb"];
    EXPECT_EQ(yurb["property"]["CUR_BATTLE_KEY"], "3");
    EXPECT_EQ(yurb["level"]["2"], Json::array({1, 0, 1}));
    EXPECT_EQ(login->record["coin"], config_.start_coin - 100);
}

// All cases share one connection, so a refusal, even of a "login", must leave it open for the next
// request. The wallet is read at the end, when any charge from a refused buy would show.
TEST_F(ServerProtocol, RequestsAreRefusedWithACodeAndAMessageKey)
{
    servertest::Account account = NewAccount();
    RawClient client;
    ASSERT_TRUE(servertest::EnterGame(client, tcp_, account));
    struct Case {
        const char* name;
        const char* method;
        Json params;
        const char* code;
    };
    // The buy amounts separate the rules: 75 is no multiple of 50; 50 * 1001 = 50050 is one but
    // lies past the bound and gets "1", although the wallet is short as well; 50 * 900 = 45000
    // passes both rules and fails on the wallet with "4".
    const Case cases[] = {
        {"unknown method", "w_fight_test", Json::object(), "2"},
        {"login with another session id", "login",
         Json{{"uid", account.playerId}, {"sessionId", "x"}, {"user_code", account.userCode}}, "3"},
        {"login with another uid", "login",
         Json{{"uid", "x"}, {"sessionId", account.sessionId}, {"user_code", account.userCode}}, "3"},
        {"property value not a text", "minigame_yurb_property", Json{{"key", "k"}, {"value", 3}}, "1"},
        {"property key too long", "minigame_yurb_property", Json{{"key", std::string(65, 'k')}, {"value", "v"}}, "5"},
        {"level past the cap", "minigame_yurb_pass_level", Json{{"curBattle", 1001}, {"star", {1, 1, 1}}}, "1"},
        {"level with two stars", "minigame_yurb_pass_level", Json{{"curBattle", 1}, {"star", {1, 1}}}, "1"},
        {"buy not a multiple of the price", "mini_game_buy_skill", Json{{"coin", 75}}, "1"},
        {"buy past the bound", "mini_game_buy_skill", Json{{"coin", 50 * 1001}}, "1"},
        {"buy more than the wallet", "mini_game_buy_skill", Json{{"coin", 50 * 900}}, "4"},
    };
    // The client shows a refusal by its key's text in the packaged table.
    std::ifstream table(std::string(VELDORAN_SOURCE_DIR) + "/assets/Config/return_msg.json");
    // With exceptions off, a missing or broken table gives a discarded value, which the is_object
    // check below catches.
    const Json texts = Json::parse(table, nullptr, false);
    ASSERT_TRUE(texts.is_object());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto reply = servertest::Request(client, c.method, c.params);
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->code, c.code);
        EXPECT_EQ(reply->method, c.method);
        ASSERT_TRUE(reply->record["msg"].is_string());
        EXPECT_TRUE(texts.contains(reply->record["msg"].get<std::string>())) << reply->record["msg"];
    }
    const auto login = servertest::Request(client, "login", servertest::LoginParams(account));
    ASSERT_TRUE(login);
    EXPECT_EQ(login->record["coin"], config_.start_coin) << "no refused purchase charged anything";
}

// The account enters twice with no logout between. The first connection must be sent the
// substitute frame and then be closed, while the second goes on in the game.
TEST_F(ServerProtocol, ASecondLoginOfTheAccountSubstitutesTheFirst)
{
    servertest::Account account = NewAccount();
    RawClient first;
    ASSERT_TRUE(servertest::EnterGame(first, tcp_, account));
    RawClient second;
    ASSERT_TRUE(servertest::EnterGame(second, tcp_, account));
    const std::optional<RawClient::Frame> substitute = first.Next();
    ASSERT_TRUE(substitute);
    EXPECT_EQ(substitute->id, gameserver::kS2C_Substiute);
    EXPECT_TRUE(first.WaitClosed(2s));
    // Served without a new "login" on this connection.
    const auto save = servertest::Request(second, "minigame_yurb_property", Json{{"key", "k"}, {"value", "v"}});
    ASSERT_TRUE(save);
    EXPECT_EQ(save->code, "0");
}

// Starts each case from a login that would pass and spoils it in one way. Each needs a client of
// its own, because the server closes the connection after the error.
TEST_F(ServerProtocol, ABadChannelLoginGetsAnErrorThenTheClose)
{
    const servertest::Account account = NewAccount();
    struct Case {
        const char* name;
        std::function<void(gameserver::ChannelLogin&)> spoil;
    };
    // The unknown account changes both ids together, so it is not refused merely because the
    // session id differs from the open id.
    const Case cases[] = {
        {"another token", [](auto& m) { m.Params = R"({"access_token":"nope"})"; }},
        {"token not JSON", [](auto& m) { m.Params = "nope"; }},
        {"session id not the open id", [](auto& m) { m.SessionId = "other"; }},
        {"unknown account", [](auto& m) { m.AccountId = m.SessionId = "nobody"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gameserver::ChannelLogin login = servertest::ChannelLoginFor(account);
        c.spoil(login);
        RawClient client;
        ASSERT_TRUE(client.Connect(tcp_));
        client.Send(gameserver::kC2S_LoginForChannel, gameserver::EncodeChannelLogin(login));
        const std::optional<RawClient::Frame> frame = client.Next();
        ASSERT_TRUE(frame);
        EXPECT_EQ(frame->id, gameserver::kS2C_Error);
        EXPECT_FALSE(ErrorReason(*frame).empty());
        EXPECT_TRUE(client.WaitClosed(2s));
    }
    // Anything but the channel login first is refused the same way.
    RawClient early;
    ASSERT_TRUE(early.Connect(tcp_));
    early.Send(gameserver::kC2S_SystemTime, "");
    const std::optional<RawClient::Frame> frame = early.Next();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->id, gameserver::kS2C_Error);
    EXPECT_TRUE(early.WaitClosed(2s));
}

// With the fixture's usual settings the record holds isLogin true, as the first-start test sees.
// With send_is_login at 0 the field must be missing, not false, so the check asks for its
// presence. The client connects after the second start, with the port that start leaves in tcp_.
TEST_F(ServerProtocol, TheOtherLoginRoadOmitsIsLogin)
{
    gameserver::ServerConfig config = servertest::TestConfig();
    config.send_is_login = 0;
    StartServer(config);
    servertest::Account account = NewAccount();
    RawClient client;
    ASSERT_TRUE(servertest::EnterGame(client, tcp_, account));
    const auto login = servertest::Request(client, "login", servertest::LoginParams(account));
    ASSERT_TRUE(login);
    EXPECT_FALSE(login->record.contains("isLogin"));
}

}  // namespace
