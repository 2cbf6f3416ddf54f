/*
 * Drives LoginManager from the channel login through role creation and game entry to pushes,
 * errors and payments, with a recording link in place of the request layer. Server messages reach
 * it by direct calls of its handlers or, in one test, encoded through Network; JSON requests are
 * answered by their index in the link's record. LoginManager is a singleton and the account,
 * message and configuration tables are static, so the fixture resets what it sets and a test that
 * fills a table clears it again.
 */
#include "online/login/LoginManager.h"

#include <gtest/gtest.h>

#include <map>

#include "online/SdkFakes.h"
#include "online/cfg/ConfigServer.h"
#include "online/login/LoginDialogs.h"
#include "online/net/Network.h"
#include "online/net/protobuf.h"
#include "online/sdk/TapTapUtil.h"
#include "record/DataBase.h"
#include "record/JsonSettings.h"
#include "runtime/MsgData.h"
#include "runtime/zr/utils/Tools.h"
#include "support/LogCapture.h"

namespace {

using namespace GameCore::Message;

// The request layer as the login flow sees it: what was sent, and the listeners to fire.
class RecordingLoginLink : public ILoginLink {
public:
    void SendMessage(std::string_view cmd, const IMessageRaw& msg) override
    {
        // The name is kept for each message, but the body only for channel logins; it is copied
        // because msg is just a reference valid during the call.
        commands.emplace_back(cmd);
        if (const auto* login = dynamic_cast<const C2S_LoginForChannel*>(&msg)) channelLogins.push_back(*login);
    }
    void SendRequest(std::string_view method, const DataRef& params, Reply onReply) override
    {
        // The parameters are kept as text, so later changes to the record cannot alter what the
        // test compares.
        requests.push_back({std::string(method), params->ToString(Formatting::None), std::move(onReply)});
    }
    void SetOpenedListener(std::function<void()> listener) override { opened = std::move(listener); }
    void SetGaveUpListener(std::function<void()> listener) override { gaveUp = std::move(listener); }
    void Reconnect() override { ++reconnects; }
    // One listener per method: a second registration replaces the first.
    void ListenPush(std::string_view method, Reply onPush) override { pushes[std::string(method)] = std::move(onPush); }
    void RefuseConnections() override { refused = true; }
    void CheckServerTime(double ms) override { serverTimes.push_back(ms); }

    // Indexes count from 0 in the order of sending. An answered request stays in the list, so
    // numbers do not shift. at throws for a request never sent, which fails the test instead of
    // reading past the end.
    void Answer(std::size_t index, std::string_view reply)
    {
        MsgData data;
        data.receiveData = zr::cfg::ConfigServer::Parse(reply);
        requests.at(index).onReply(data);
    }
    void Push(const std::string& method, std::string_view params)
    {
        // Only receiveData is filled in; the other fields keep their defaults.
        MsgData data;
        data.receiveData = zr::cfg::ConfigServer::Parse(params);
        // Throws if nobody listens for this method, so a listener missing from the manager fails
        // the test.
        pushes.at(method)(data);
    }

    struct Request {
        std::string method;
        std::string params;
        Reply onReply;
    };
    std::vector<std::string> commands;
    std::vector<C2S_LoginForChannel> channelLogins;
    std::vector<Request> requests;
    std::function<void()> opened;
    std::function<void()> gaveUp;
    std::map<std::string, Reply> pushes;
    std::vector<double> serverTimes;
    int reconnects = 0;
    bool refused = false;
};

class LoginManagerTest : public ::testing::Test {
protected:
    LoginManagerTest()
    {
        IOnlineUi::Install(ui);
        TapTapUtil::ResetForTest();
        TapTapUtil::account_id = "open-1";
        TapTapUtil::account_name = "Red Fox";
        TapTapUtil::accesstokenJson = R"({"access_token":"tok-secret-7"})";
        // Drops a manager left by an earlier test, so that Instance starts with a new one.
        LoginManager::ResetForTest();
        manager = LoginManager::Instance();
        manager->mRecommendServer = "18001";
        manager->mSessionid = "sess-1";
        manager->mUserCode = "code-1";
        manager->mPlayer->SetString("name", "player-name");
        manager->onEnterGame = [this] { ++entered; };
        manager->onLoginBack = [this] { ++loginBacks; };
        manager->onQuit = [this] { ++quits; };
        // The manager gets its link only here. One test fires gaveUp with no further call, so that
        // listener must be registered by now.
        manager->SubscribeEvent(link);
    }
    ~LoginManagerTest() override
    {
        LoginManager::ResetForTest();
        // What a test registered with the network ends with it.
        Network::DestroyInstance();
        TapTapUtil::ResetForTest();
        IOnlineUi::Install(nullptr);
    }
    // Plays the server's message that the player is in the game, which makes the manager send its
    // JSON login request unless isLogin is already set.
    void EnterGame(const char* playerId = "p-9")
    {
        S2C_PlayerEnterGameSuccess enter;
        enter.PlayerId = playerId;
        manager->ResOnGameStartMessage(enter);
    }

    LogCapture log;
    std::shared_ptr<RecordingOnlineUi> ui = std::make_shared<RecordingOnlineUi>();
    std::shared_ptr<RecordingLoginLink> link = std::make_shared<RecordingLoginLink>();
    std::shared_ptr<LoginManager> manager;
    int entered = 0, loginBacks = 0, quits = 0;
};

TEST_F(LoginManagerTest, EachOpeningSendsExactlyOneChannelLoginWithoutLoggingTheToken)
{
    manager->loginSocket();
    // loginSocket sends the first login itself; the two openings fired below add one each, which
    // makes three.
    ASSERT_EQ(link->channelLogins.size(), 1u);
    ASSERT_TRUE(link->opened);
    link->opened();
    link->opened();
    ASSERT_EQ(link->channelLogins.size(), 3u) << "one more for each later opening";
    EXPECT_EQ(manager->State(), LoginState::Logining);

    const C2S_LoginForChannel& sent = link->channelLogins[0];
    EXPECT_EQ(sent.AccountId, "open-1");
    // The channel login carries the account id as its session id too. The manager's own
    // mSessionid, \"sess-1\", goes into the later JSON login instead.
    EXPECT_EQ(sent.SessionId, "open-1");
    EXPECT_EQ(sent.AccountName, "Red Fox");
    EXPECT_EQ(sent.ServerKey, "18001");
    EXPECT_EQ(sent.WebId, 800);
    EXPECT_EQ(sent.Channel, "taptap");
    EXPECT_EQ(sent.LoginType, 0);
    EXPECT_EQ(sent.Age, 18);
    EXPECT_EQ(sent.Lan, "cn");
    EXPECT_EQ(sent.Params, R"({"access_token":"tok-secret-7"})");
    EXPECT_FALSE(sent.BindAccountId.has_value());
    ASSERT_TRUE(sent.PhoneInfo.has_value());
    // Compares the first login with the third, so the id has to survive reopenings.
    EXPECT_EQ(sent.PhoneInfo, link->channelLogins[2].PhoneInfo) << "one stable device id";
    EXPECT_TRUE(log.Contains("req platform login C2S_ChannelLoginMessage :{\"userId\":\"0\"")) << log.Dump();
    // The whole log is searched: the token is sent in Params but must not be written anywhere, not
    // even by the line checked above.
    EXPECT_FALSE(log.Contains("tok-secret-7"));
}

TEST_F(LoginManagerTest, StatesThroughCreationAndAccountLogin)
{
    manager->loginSocket();
    S2C_CreatePlayer create;
    create.Country = 4;
    int createRoles = 0;
    manager->onCreateRole = [&] { ++createRoles; };
    manager->ResCreateCharacter(create);
    EXPECT_EQ(manager->State(), LoginState::CreatingPlayer);
    EXPECT_EQ(createRoles, 1);
    // False tells the caller that nothing was sent; the next call, with a text, returns true and
    // does send.
    EXPECT_FALSE(manager->CreatePlayer("")) << "an empty text sends nothing";
    EXPECT_TRUE(manager->CreatePlayer(R"({"uname":"RedFox"})"));
    EXPECT_EQ(link->commands.back(), "C2S_CreatePlayer");
    manager->ResOnCreatPlayerResultMessage({});
    EXPECT_EQ(manager->PreState(), LoginState::CreatingPlayer);
    EXPECT_EQ(manager->State(), LoginState::LoginSuccess);
    EXPECT_TRUE(manager->IsCreatePlayerSuccess);
    // If this counted as a change, PreState would become LoginSuccess and the state before it
    // would be lost.
    manager->ChangeState(LoginState::LoginSuccess);
    EXPECT_EQ(manager->PreState(), LoginState::CreatingPlayer) << "a change to the current state changes nothing";

    S2C_AccountLoginSuccess account;
    account.ServerCurTime = 1700000000;
    account.MergeCount = 2;
    account.MergeDay = 3;
    manager->ResLoginCompleteMessage(account);
    EXPECT_EQ(manager->loginResult, LoginResult::GameServerLoginSuccess);
    EXPECT_EQ(manager->MergeCount, 2);
    EXPECT_EQ(manager->MergeDay, 3);
    // The server gives 1700000000 seconds and CheckServerTime takes milliseconds, hence the factor
    // 1000.
    EXPECT_EQ(link->serverTimes, (std::vector<double>{1700000000000.0})) << "seconds become milliseconds";

    std::vector<std::string> names;
    manager->onRandomName = [&](const std::string& name) { names.push_back(name); };
    S2C_RandomName random;
    random.Uname = "Grey Wolf";
    manager->ResRandomNameMessage(random);
    EXPECT_EQ(names, (std::vector<std::string>{"Grey Wolf"}));
}

TEST_F(LoginManagerTest, EnterGameSendsLoginUntilAReplySetsIsLoginThenOnlyReLogin)
{
    int reLogins = 0;
    // Counts the event that takes the place of the login request once isLogin is set.
    manager->on(LoginManager::EVENT_RE_LOGIN, manager,
                runtime::utils::Callback("reLogin", {}, [&](std::span<const AnyValue>) {
                    ++reLogins;
                    return AnyValue();
                }));
    EnterGame();
    EXPECT_EQ(manager->State(), LoginState::GameStart);
    ASSERT_EQ(link->requests.size(), 1u);
    EXPECT_EQ(link->requests[0].method, "login");
    // The request gathers values from several places: uid from the message, sessionId, zone and
    // user_code from the manager's fields, and pf_key from the name in mPlayer.
    EXPECT_EQ(link->requests[0].params,
              R"({"uid":"p-9","sessionId":"sess-1","zone":"18001","user_code":"code-1","pf_data":{},)"
              R"("pf":"taptap","pf_key":"player-name"})");
    EXPECT_EQ(manager->mUID_base, "p-9");
    // The reply lets the player in but has no isLogin, so the manager does not yet count as logged
    // in and the next entry sends the request again.
    link->Answer(0, R"({"uname":"Red Fox","coin":50})");
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(manager->uname(), "Red Fox");
    EXPECT_EQ(loginBacks, 1);

    EnterGame();
    ASSERT_EQ(link->requests.size(), 2u) << "without isLogin every entry sends login again";
    link->Answer(1, R"({"isLogin":true,"coin":60})");
    EXPECT_EQ(entered, 2);
    EXPECT_TRUE(manager->isLogin());

    // Third entry, now with isLogin set: no request goes out and the event is raised instead.
    // onLoginBack still runs, so loginBacks is 3 from two replies and one re-login.
    EnterGame();
    EXPECT_EQ(link->requests.size(), 2u) << "after isLogin an entry sends nothing";
    EXPECT_EQ(reLogins, 1);
    EXPECT_EQ(loginBacks, 3) << "the shell hears the login is back on both roads";
    manager->SendPlatformGameStart();
    // The same message as in loginSocket, told apart by LoginType: 0 there, 1 here.
    EXPECT_EQ(link->channelLogins.back().LoginType, 1);
}

TEST_F(LoginManagerTest, ServerErrorsPushesAndMergeZone)
{
    // An error without a reason is logged all the same; only the warning to the player is left
    // out.
    manager->ResErrorMessage({});
    EXPECT_TRUE(log.ContainsAt(LogLevel::Error, "S2C_Error:"));
    EXPECT_TRUE(ui->warnings.empty()) << "an empty reason shows nothing";
    S2C_Error error;
    error.Reason = "bad name";
    manager->ResErrorMessage(error);
    EXPECT_EQ(ui->warnings, (std::vector<std::string>{"bad name"}));

    EnterGame();
    link->Answer(0, R"({"coin":1})");
    // The fields under \"user\" replace those of the user record, so coin goes from 1 to 500.
    link->Push("update_user", R"({"user":{"coin":500}})");
    EXPECT_EQ(manager->GetMaterial("coin", 0), 500);
    // The push carries no code, and that is treated like code 0: the top-up is announced.
    link->Push("get_coin", R"({"user":{}})");
    EXPECT_EQ(ui->warnings.back(), "充值成功");

    // With no entry for the zone in mZoneLogin, mergeZone falls back to the login zone; an entry's
    // merge_zone takes its place.
    EXPECT_EQ(manager->mergeZone(), "18001");
    manager->mZoneLogin = zr::cfg::ConfigServer::Parse(R"({"18001":{"login_time":1,"merge_zone":"18100"}})");
    EXPECT_EQ(manager->mergeZone(), "18100");
    // The merge changes mergeZone only; the recommended server is still the zone used at login.
    EXPECT_EQ(zr::login::LoginSessionSource::Current()->recommendServer(), "18001");
}

TEST_F(LoginManagerTest, GivingUpOffersRetryAndQuitAndALoginElsewhereOnlyQuit)
{
    ASSERT_TRUE(link->gaveUp);
    link->gaveUp();
    ASSERT_EQ(ui->dialogs.size(), 1u);
    EXPECT_EQ(ui->dialogs[0].text, LoginDialogs::TextOf(LoginDialogs::kReconnectGaveUp));
    ui->dialogs[0].onOk();
    // Retry goes through the link's Reconnect; the manager does not log in by itself here.
    EXPECT_EQ(link->reconnects, 1);
    ui->dialogs[0].onCancel();
    EXPECT_EQ(quits, 1);

    ui->dialogs.clear();
    // The table is needed only while the dialog is being made, so it can be cleared before the
    // checks.
    zr::utils::Tools::sMsgDic["login_elsewhere"] = "elsewhere-text";
    manager->ResSubstituteMessage({});
    zr::utils::Tools::sMsgDic.clear();
    EXPECT_TRUE(manager->isSubstitute());
    EXPECT_TRUE(link->refused);
    ASSERT_EQ(ui->dialogs.size(), 1u);
    EXPECT_EQ(ui->dialogs[0].text, "elsewhere-text") << "the message table's text of the key";
    EXPECT_EQ(ui->dialogs[0].cancelText, "") << "quit only";
    // This dialog has a single button, so OK is the one that quits: quits goes from 1 to 2.
    ui->dialogs[0].onOk();
    EXPECT_EQ(quits, 2);
    // Giving up after a login elsewhere must stay silent: the count stays at the one dialog
    // already shown, and no retry could push the other login out.
    link->gaveUp();
    EXPECT_EQ(ui->dialogs.size(), 1u) << "no retry once the account is taken elsewhere";
}

TEST_F(LoginManagerTest, TheServersMessagesReachTheirHandlersThroughTheNetwork)
{
    // Encodes the message and hands the bytes to Network as if they had arrived, so decoding and
    // the choice of the handler by id are tested too. The direct calls in the other tests skip
    // both.
    const auto receive = [](const IMessageRaw& message) {
        const std::vector<std::uint8_t> body = protobuf::encode(message);
        Network::Instance().OnReceivedMessage("addr", 7000, message.id(), body);
    };
    S2C_CreatePlayer create;
    create.Country = 5;
    receive(create);
    EXPECT_EQ(manager->State(), LoginState::CreatingPlayer);
    receive(S2C_CreatePlayerSuccess{});
    EXPECT_EQ(manager->State(), LoginState::LoginSuccess);
    S2C_PlayerEnterGameSuccess enter;
    enter.PlayerId = "p-3";
    receive(enter);
    EXPECT_EQ(manager->State(), LoginState::GameStart);
    ASSERT_EQ(link->requests.size(), 1u);
    S2C_Error error;
    error.Reason = "refused";
    receive(error);
    EXPECT_EQ(ui->warnings, (std::vector<std::string>{"refused"}));
    receive(S2C_Substiute{});
    EXPECT_TRUE(manager->isSubstitute());

    LoginManager::ResetForTest();
    // The test holds a reference of its own. Unless both are dropped, the old manager would stay
    // alive and could still take the message below.
    manager.reset();
    receive(create);  // the old manager's handlers find nobody
}

}  // namespace

namespace {

// Mended: listeners hear a push whatever its code, so only a zero code is called a top-up.
TEST_F(LoginManagerTest, OnlyAGetCoinPushWithAZeroCodeSaysTheTopUpSucceeded)
{
    EnterGame();
    link->Answer(0, R"({"voucher":1})");
    // Counts this one text, so that other warnings do not disturb the result.
    const auto topUps = [&] { return std::count(ui->warnings.begin(), ui->warnings.end(), "充值成功"); };
    // Code 6 marks a failure: the listener still hears the push, but no success may be announced.
    link->Push("get_coin", R"({"user":{"voucher":61},"code":6})");
    EXPECT_EQ(topUps(), 0);
    link->Push("get_coin", R"({"user":{"voucher":61},"code":0})");
    EXPECT_EQ(topUps(), 1);
    EXPECT_EQ(manager->GetMaterial("voucher", 0), 61);
}

TEST_F(LoginManagerTest, TheGoldExchangeSendsTheOrderOnlyWhenTheVouchersSuffice)
{
    // The first number of an entry is the price in vouchers that the balance is checked against;
    // the whole entry is sent along as cfg.
    zr::cfg::ConfigServer::SetConfigForTest("pay_config",
                                            zr::cfg::ConfigServer::Parse(R"({"g50": [50, 600], "g51": [51, 610]})"));
    zr::utils::Tools::sMsgDic = {{"_jia0060a", "金券不足"}};
    EnterGame();
    // Both kinds of voucher count together: 30 + 20 = 50 pays for g50 exactly and falls one short
    // of g51.
    link->Answer(0, R"({"voucher":30,"voucher2":20})");
    int paid = 0;
    manager->mbPay(
        "g51", "", false, [&] { ++paid; }, "");
    // Still only the login request, so the shortage was found before anything was sent.
    EXPECT_EQ(link->requests.size(), 1u) << "nothing is sent when the vouchers are short";
    EXPECT_EQ(ui->warnings, (std::vector<std::string>{"金券不足"}));
    EXPECT_EQ(ui->payTabs, (std::vector<int>{1})) << "the store opens on the voucher tab";

    manager->mbPay(
        "g50", "sale", true, [&] { ++paid; }, "pt");
    ASSERT_EQ(link->requests.size(), 2u);
    EXPECT_EQ(link->requests[1].method, "exchange_coin");
    // The second argument is joined to the product id as gids, \"g50_sale\", and the last one
    // travels as ptype.
    EXPECT_EQ(link->requests[1].params,
              R"({"pid":"g50","zone":"18001","uid":"p-9","pf":"taptap","buyQuantity":500.0,"env":0,"cfg":[50,600],)"
              R"("gids":"g50_sale","url":"","channel":"taptap","pfcfg":null,"wx_pay":false,"ptype":"pt"})");
    EXPECT_EQ(paid, 0) << "the handler waits for the answer";
    // Even an empty answer completes the order and runs the handler.
    link->Answer(1, "{}");
    EXPECT_EQ(paid, 1);
    // The two kinds are added up here as well, and neither was lowered on the client when the
    // order was paid.
    EXPECT_EQ(manager->GetMaterial("voucher", 0), 50) << "the wallet changes only by the server's push";
    // Both tables are static and would otherwise still hold this test's prices and text in the
    // next.
    zr::cfg::ConfigServer::ClearForTest();
    zr::utils::Tools::sMsgDic.clear();
}

TEST_F(LoginManagerTest, TheDeveloperGrantMergesItsReplyIntoTheUserRecord)
{
    EnterGame();
    link->Answer(0, R"({"voucher":0})");
    // The grant is a plain request with the product id as its only parameter; no price is looked
    // up and no voucher balance is needed.
    manager->PlayInEditor("v30", "", false);
    ASSERT_EQ(link->requests.size(), 2u);
    EXPECT_EQ(link->requests[1].method, "gm_pay_voucher");
    EXPECT_EQ(link->requests[1].params, R"({"id":"v30"})");
    // The reply carries a \"user\" part and is merged as a push would be, so the balance rises
    // from 0 to 300 without a separate push.
    link->Answer(1, R"({"user":{"voucher":300}})");
    EXPECT_EQ(manager->GetMaterial("voucher", 1), 300);
}

}  // namespace
