/*
 * Runs the client against the game server it starts in its own process and checks what lasts
 * beyond a session. The tests enter the game, send requests, and often restart the client over the
 * same data folder, so that what they read next comes from a new login and not from memory. Others
 * bring in a second, bare client or search the logs of both sides.
 */
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "app/OnlineGameFixture.h"
#include "battle/WarSystem/Interfaces/IWarRequest.h"
#include "online/login/LoginDialogs.h"
#include "online/login/LoginManager.h"
#include "online/sdk/TapTapUtil.h"
#include "record/DataBase.h"
#include "record/JsonSettings.h"
#include "server/lib/GameServer.h"
#include "server/lib/ServerLog.h"
#include "server/support/Driver.h"

namespace {

// The game's own start-up against the local server it starts in this process.
using OnlineLocalServerTest = OnlineGameFixture;

// Reads the file whole, white space included; a file that cannot be opened gives an empty string.
std::string ReadFile(const std::filesystem::path& file)
{
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(OnlineLocalServerTest, AFirstStartCreatesTheAccountAndCharacterAndAReturnEntersDirectly)
{
    StartClient();
    ASSERT_NE(client().localServer(), nullptr);
    EXPECT_EQ(client().webRoot(), "http://127.0.0.1:" + std::to_string(client().localServer()->httpPort()) + "/");
    const std::string name = EnterGame();
    ASSERT_FALSE(name.empty()) << "a first start shows the create-role view with a random name";
    EXPECT_EQ(client().login().uname(), name);
    EXPECT_TRUE(client().login().isLogin());
    EXPECT_TRUE(log.Contains("entered the game as " + name)) << log.Dump();
    EXPECT_TRUE(std::filesystem::exists(data() / "platform-account.json"));
    EXPECT_TRUE(std::filesystem::exists(data() / "db"));
    EXPECT_EQ(ReadFile(data() / "online-settings.txt").find("web_root"), std::string::npos)
        << "the local server's port is not remembered as a server to play against";

    RestartClient();
    // An empty name means that the create-role view was passed by, so the name is compared through
    // the login instead.
    EXPECT_EQ(EnterGame(), "") << "the account and character are found again";
    EXPECT_EQ(client().login().uname(), name);
}

TEST_F(OnlineLocalServerTest, ALevelPassItsStarsAndAPropertySurviveAClientRestart)
{
    StartClient();
    EnterGame();
    const auto pass = Request("minigame_yurb_pass_level", R"({"curBattle":3,"star":[1,0,1]})");
    ASSERT_TRUE(pass);
    EXPECT_EQ(pass->outcome, zr::net::SendReport::Outcome::Answered);
    EXPECT_EQ(pass->code, 0);
    const auto saved = Request("minigame_yurb_property", R"({"key":"army","value":"WB_ARMS"})");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->code, 0);

    RestartClient();
    EnterGame();
    const DataRef records = client().login().user.minigame_records;
    ASSERT_TRUE(records);
    // Written without spaces or line breaks, so that the exact fragments below can be found. The
    // level passed becomes the key: curBattle 3 with stars 1, 0, 1 is stored as "3":[1,0,1].
    const std::string text = records->ToString(Formatting::None);
    EXPECT_NE(text.find(R"("3":[1,0,1])"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("army":"WB_ARMS")"), std::string::npos) << text;
}

TEST_F(OnlineLocalServerTest, AMagicPurchaseSpendsGoldAndACastSpendsNone)
{
    StartClient();
    EnterGame();
    const std::int64_t before = client().login().user.coin;
    ASSERT_GE(before, 50);
    struct Case {
        const char* name;
        std::int64_t coin;
        std::int64_t spent;
    };
    // Tracks the balance the server should report. From 1000 coins the rows give 950, 950 and 850:
    // the cast sends -50, which is accepted but must not add to the wallet.
    std::int64_t expected = before;
    for (const Case& row : {Case{"purchase", 50, 50}, Case{"cast", -50, 0}, Case{"purchase of two", 100, 100}}) {
        SCOPED_TRACE(row.name);
        std::optional<WarRequestReply> reply;
        IWarRequest::Instance()->Send(IWarRequest::MINI_GAME_BUY_SKILL, {{"coin", row.coin}},
                                      [&](const WarRequestReply& told) { reply = told; });
        ASSERT_TRUE(FramesUntil([&] { return reply.has_value(); }));
        ASSERT_TRUE(reply->IsAccepted()) << reply->Code << " " << reply->Message;
        expected -= row.spent;
        EXPECT_EQ(reply->Data["user"]["coin"], expected);
    }
    RestartClient();
    EnterGame();
    EXPECT_EQ(client().login().user.coin, expected) << "the server kept the wallet";
}

TEST_F(OnlineLocalServerTest, ASecondClientOfTheAccountMakesTheFirstShowLoggedInElsewhere)
{
    StartClient();
    EnterGame();
    servertest::Account account;
    // The second client signs in with the first one's own account data. It passes the zone login
    // over HTTP before it enters over TCP, as two separate connections to the same server.
    account.openId = TapTapUtil::account_id;
    account.name = TapTapUtil::account_name;
    account.tokenJson = TapTapUtil::accesstokenJson;
    ASSERT_TRUE(servertest::ZoneLogin(client().localServer()->httpPort(), account));
    servertest::RawClient second;
    ASSERT_TRUE(servertest::EnterGame(second, client().localServer()->tcpPort(), account));

    const std::string text = LoginDialogs::TextOf(LoginDialogs::kLoggedInElsewhere);
    // Searches all recorded dialogs, because others may have been shown before this one.
    const auto shown = [&] {
        for (const auto& dialog : ui->dialogs)
            if (dialog.text == text) return true;
        return false;
    };
    ASSERT_TRUE(FramesUntil(shown)) << log.Dump();
    for (const auto& dialog : ui->dialogs) {
        if (dialog.text != text) continue;
        EXPECT_TRUE(dialog.cancelText.empty()) << "quit is the only way on";
    }
    EXPECT_TRUE(client().login().isSubstitute());
    // Nothing connects again behind the dialog.
    FramesUntil([] { return false; }, std::chrono::milliseconds(1500));
    EXPECT_TRUE(servertest::Request(second, "minigame_yurb_property", {{"key", "k"}, {"value", "v"}}))
        << "the second client keeps the account";
}

// Every secret of a whole run, client and server: key texts, the account's token, the zone
// login's session, the user code.
TEST_F(OnlineLocalServerTest, TheLogsOfAWholeRunHoldNoSecretValue)
{
    // Switched on before the client starts, because the local server runs in this process and its
    // first lines count too.
    gameserver::ServerLog::Capture(true);
    StartClient();
    EnterGame();
    ASSERT_TRUE(Request("minigame_yurb_property", R"({"key":"k","value":"v"})"));
    // Gathered while the client is still running, since client() has nothing to refer to after
    // StopClient().
    std::vector<std::string> secrets = {TapTapUtil::accesstokenJson, client().login().mSessionid,
                                        client().login().mUserCode};
    const std::string settings = ReadFile(data() / "online-settings.txt");
    // Takes the value behind the first '=' of each line. "a=xyz" gives "xyz", while "b=" and a
    // line without '=' are passed over. At a last line without a line break, end is npos: substr()
    // then takes the rest and the loop finishes.
    for (std::size_t at = 0; at < settings.size();) {
        const std::size_t end = settings.find('\n', at);
        const std::string line = settings.substr(at, end - at);
        if (const std::size_t eq = line.find('='); eq != std::string::npos && eq + 1 < line.size())
            secrets.push_back(line.substr(eq + 1));
        at = end == std::string::npos ? settings.size() : end + 1;
    }
    StopClient();
    // Collected after the stop, so the lines written while shutting down are searched as well.
    std::vector<std::string> lines;
    for (const auto& line : log.lines()) lines.push_back(line.text);
    for (const std::string& line : gameserver::ServerLog::Captured()) lines.push_back(line);
    gameserver::ServerLog::Capture(false);
    // Three values come from the client, so at least seven must come from the settings file. An
    // unreadable file thus fails here instead of leaving little to search for.
    ASSERT_GE(secrets.size(), 10u);
    for (const std::string& secret : secrets) {
        // An empty value would be found in every line, and a very short one could match by chance.
        ASSERT_GE(secret.size(), 8u);
        for (const std::string& line : lines) EXPECT_EQ(line.find(secret), std::string::npos) << line;
    }
    // Without any captured lines the search above would pass without having compared anything.
    EXPECT_FALSE(lines.empty());
}

}  // namespace
