/*
 * Walks the client from its local account to the login request, with the web reply and the game
 * server's messages supplied by the test. Installing the server list starts the account handover,
 * whose zone login reply fills the manager and brings the start view; a click then connects the
 * socket, and its opening sends the channel login. Player creation and game start messages are fed
 * straight into the manager. The configuration, kit, UI and socket are process-wide, so the
 * fixture installs them before the manager and the link and takes them down at the end.
 */
#include "online/login/LoginRoad.h"

#include <gtest/gtest.h>

#include "online/LoginFakes.h"
#include "online/SdkFakes.h"
#include "online/login/LoginDialogs.h"
#include "online/login/LoginManager.h"
#include "online/login/NetSocketLoginLink.h"
#include "online/net/Network.h"
#include "online/sdk/LocalPlatformKit.h"
#include "online/sdk/TapTapUtil.h"
#include "online/zone/ServerListManager.h"
#include "record/JsonSettings.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace {

using namespace login_test;
using zr::net::NetSocket;

// The client's login road on this machine's account, up to the "login" request, with the web
// layer and the game server played by the test.
class LoginRoadTest : public ::testing::Test {
protected:
    LoginRoadTest()
    {
        IOnlineUi::Install(ui);
        IPlatformKit::Install(std::make_shared<LocalPlatformKit>(folder.path()));
        TapTapUtil::ResetForTest();
        TapTapUtil::Init();
        NetSocket::ResetForTest([journal = journal] { return std::make_unique<JournalLink>(journal); });
        zr::cfg::ConfigServer::SetHttpZone(
            zr::cfg::ConfigServer::Parse(R"({"18001":["Zone One",["enciphered",7000],0,0,0,0,0,"",0,0,0,1,"",""]})"));
        zr::cfg::ConfigServer::Install();
        LoginManager::ResetForTest();
        manager = LoginManager::Instance();
        link = NetSocketLoginLink::Create();
        manager->SubscribeEvent(link);
        GameLoaderLogin::Ports web;
        web.isServerListOk = [] { return true; };
        // The reply is delivered inside the post itself, so the zone login has been answered by
        // the time the port returns; the failure callback is left unused.
        web.postZoneLogin = [this](const DataRef& pa, std::function<void(const std::string&)> onReply,
                                   std::function<void()>) {
            zoneLoginParams.push_back(pa->ToString(Formatting::None));
            onReply(R"({"code":"0000","sessionId":"s-1","user_code":"u-1","username":"name-1",)"
                    R"("zone_login":{"18001":{"login_time":5}}})");
        };
        // The ports need the manager and the link, and the hooks need the controller, hence this
        // order at the end of the set-up.
        controller.emplace(LoginRoad::MakePorts(std::move(web), manager, link));
        LoginRoad::HookFlow(*manager, *controller);
    }
    ~LoginRoadTest() override
    {
        // The hooks were given the controller, so they come off while it still exists.
        LoginRoad::UnhookFlow(*manager);
        controller.reset();
        zr::zone::ServerListManager::ResetForTest();
        link.reset();
        LoginManager::ResetForTest();
        Network::DestroyInstance();
        NetSocket::ResetForTest();
        zr::cfg::ServerConfigSource::SetCurrent(nullptr);
        zr::cfg::ConfigServer::SetHttpZone(nullptr);
        zr::cfg::ConfigServer::ClearForTest();
        TapTapUtil::ResetForTest();
        IPlatformKit::Install(nullptr);
        IOnlineUi::Install(nullptr);
    }
    void Open()
    {
        journal->connecting = false;
        journal->connected = true;
        journal->listener.onOpen();
    }
    int ChannelLogins() const
    {
        int count = 0;
        // The comparison adds 1 for a matching line and 0 for another, so a line counts once
        // however often it holds the text.
        for (const auto& line : log.lines()) count += line.text.find("req platform login") != std::string::npos;
        return count;
    }

    LogCapture log;
    TempFolder folder;
    HandTimer timer;
    std::shared_ptr<RecordingOnlineUi> ui = std::make_shared<RecordingOnlineUi>();
    std::shared_ptr<LinkJournal> journal = std::make_shared<LinkJournal>();
    std::shared_ptr<LoginManager> manager;
    std::shared_ptr<NetSocketLoginLink> link;
    std::optional<GameLoaderLogin> controller;
    std::vector<std::string> zoneLoginParams;
};

TEST_F(LoginRoadTest, FromTheLocalAccountToTheLoginRequest)
{
    zr::zone::ServerListManager::Instance().onListInstalled();
    EXPECT_TRUE(zoneLoginParams.empty()) << "the account is handed over a second later";
    // One millisecond beyond the second, since the runtime's timer runs a new entry 1 ms after its
    // delay.
    timer.Advance(1001);
    ASSERT_EQ(zoneLoginParams.size(), 1u);
    EXPECT_NE(zoneLoginParams[0].find(R"("sessionId":")" + TapTapUtil::account_id + "\""), std::string::npos);
    EXPECT_EQ(controller->view(), GameLoaderLogin::View::Start);
    EXPECT_EQ(manager->recommendServer(), "18001");
    EXPECT_EQ(controller->serverLabel(), "Zone One");
    EXPECT_EQ(manager->mSessionid, "s-1");

    controller->OnClickStartGame();
    controller->OnClickStartGame();
    EXPECT_EQ(journal->connects, (std::vector<std::string>{"enciphered"})) << "one connection while it opens";
    Open();
    EXPECT_EQ(ChannelLogins(), 1) << log.Dump();
    EXPECT_EQ(manager->State(), LoginState::Logining);

    GameCore::Message::S2C_CreatePlayer create;
    create.Country = 2;
    manager->ResCreateCharacter(create);
    EXPECT_EQ(controller->view(), GameLoaderLogin::View::CreateRole);
    GameCore::Message::S2C_RandomName random;
    random.Uname = "Grey Wolf";
    manager->ResRandomNameMessage(random);
    EXPECT_EQ(controller->nameField, "Grey Wolf");

    GameCore::Message::S2C_PlayerEnterGameSuccess enter;
    enter.PlayerId = "p-1";
    manager->ResOnGameStartMessage(enter);
    // This is the first step to leave an entry in journal->sent; the channel login is counted from
    // the log instead.
    ASSERT_EQ(journal->sent.size(), 1u);
    EXPECT_EQ(journal->sent[0].Method, "login");
    const DataRef params = zr::cfg::ConfigServer::Parse(journal->sent[0].Params.value_or(""));
    ASSERT_TRUE(params);
    EXPECT_EQ(params->GetString("user_code"), "u-1") << "the session of the zone login";
    EXPECT_EQ(params->GetString("pf_key"), "name-1");

    journal->connected = false;
    journal->listener.onClose("dropped");
    // The first wait is 1 s with up to 20 % of jitter, at most 1200 ms, so 1300 ms covers it
    // whatever the jitter.
    timer.Advance(1300);
    ASSERT_EQ(journal->connects.size(), 2u) << "the reconnect waits about a second";
    Open();
    EXPECT_EQ(ChannelLogins(), 2) << "each opening sends one more channel login";
    EXPECT_FALSE(log.Contains(TapTapUtil::accesstokenJson)) << "the token never reaches the log";
}

TEST_F(LoginRoadTest, AServerListThatFailsForGoodOffersRetryAndQuit)
{
    // The retry offer has to be in place before the failure is raised, as the dialog is its answer
    // to that event.
    LoginRoad::OfferServerListRetry();
    zr::zone::ServerListManager::Instance().onListFailed();
    ASSERT_EQ(ui->dialogs.size(), 1u);
    EXPECT_EQ(ui->dialogs[0].text, LoginDialogs::TextOf(LoginDialogs::kServerListFailed));
    // Cancel is the quit choice of this dialog. The ending is checked after 501 ms rather than
    // straight after the call, which leaves room for the timer to carry it out.
    ui->dialogs[0].onCancel();
    timer.Advance(501);
    EXPECT_EQ(ui->quits, 1) << "quit logs out and ends the game";
}

}  // namespace
