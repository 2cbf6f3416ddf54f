// The client's pay side against the local game server on loopback, headless: the local store's web
// routes through WebRequestUtil, the game requests through the server tests' raw client, every
// wait bounded.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <thread>

#include "engine/core/purchasing/Purchasing.h"
#include "online/cfg/ConfigServer.h"
#include "online/core/URLTool.h"
#include "online/login/ILoginLink.h"
#include "online/login/LoginManager.h"
#include "online/net/MainThreadActionQueue.h"
#include "online/net/Network.h"
#include "online/pay/LocalPurchasingService.h"
#include "online/pay/TapTapIAPManager.h"
#include "online/sdk/TapTapUtil.h"
#include "online/web/WebRequestUtil.h"
#include "record/DataBase.h"
#include "record/JsonSettings.h"
#include "runtime/MsgData.h"
#include "server/support/Driver.h"
#include "server/support/ServerFixture.h"

namespace {

using gameserver::Json;
using namespace std::chrono_literals;

constexpr const char* kPack = "veldoran.voucher.6";  // 6 yuan, 60 vouchers, first-purchase flag

// The login flow's requests and pushes over the raw client: a request waits for its reply, then the
// pushes that follow it reach their listeners.
class RawClientLink : public ILoginLink {
public:
    // The client is held by reference, so the link must not outlive the RawClient it is given.
    explicit RawClientLink(servertest::RawClient& client) : client(client) {}
    void SendMessage(std::string_view, const GameCore::Message::IMessageRaw&) override {}
    // A missing reply or a code other than "0" returns without calling onReply, so to the caller a
    // failed request looks like one that never answers.
    void SendRequest(std::string_view method, const DataRef& params, Reply onReply) override
    {
        const auto reply = servertest::Request(client, std::string(method), Json::parse(params->ToString()));
        if (!reply || reply->code != "0") return;
        MsgData data;
        // The record goes through text because the server helpers and the client's records use
        // different JSON types.
        data.receiveData = zr::cfg::ConfigServer::Parse(reply->record.dump());
        if (onReply) onReply(data);
        // Each registered push is waited for up to 200 ms, and one that doesn't come is skipped.
        // Listeners run on the calling thread before SendRequest returns, so a test can check the
        // wallet straight after the call without pumping.
        for (const auto& [name, listener] : pushes) {
            if (const auto push = servertest::NextPush(client, name, 200ms)) {
                MsgData pushed;
                pushed.receiveData = zr::cfg::ConfigServer::Parse(push->record.dump());
                listener(pushed);
            }
        }
    }
    void SetOpenedListener(std::function<void()>) override {}
    void SetGaveUpListener(std::function<void()>) override {}
    void Reconnect() override {}
    void ListenPush(std::string_view method, Reply onPush) override
    {
        // Other push names are dropped. With one name kept, a request waits for at most one push.
        if (method == "update_user") pushes[std::string(method)] = std::move(onPush);
    }
    void RefuseConnections() override {}
    void CheckServerTime(double) override {}

    servertest::RawClient& client;
    std::map<std::string, Reply> pushes;
};

class PayLoopbackTest : public servertest::ServerFixture {
protected:
    // The order matters: the account is made on a running server, and EnterGame readies the raw
    // client that Login then uses. The static client state is reset before it is filled, so that
    // values left by an earlier test don't mix with this account.
    void SetUp() override
    {
        StartServer();
        std::optional<servertest::Account> made = servertest::NewAccount(http_);
        // A fatal failure here skips the test body, but gtest still runs TearDown, which must
        // therefore cope with a fixture that is only partly set up.
        ASSERT_TRUE(made);
        account = *made;
        ASSERT_TRUE(servertest::EnterGame(client, tcp_, account));
        TapTapUtil::ResetForTest();
        TapTapUtil::account_id = account.openId;
        TapTapUtil::accesstokenJson = account.tokenJson;
        LoginManager::ResetForTest();
        LoginManager::Instance()->initUserData(Record(Login()));
        StartClient();
    }
    void TearDown() override
    {
        TapTapIAPManager::ResetForTest();
        engine::purchasing::InstallService(nullptr);
        LoginManager::ResetForTest();
        TapTapUtil::ResetForTest();
        zr::cfg::ConfigServer::ClearForTest();
        ServerFixture::TearDown();
    }

    // A fresh run of the client: a new manager and a new store over the server's web root.
    void StartClient(bool deliverReplies = true)
    {
        // Only the manager and the store are replaced. The account, the connection, LoginManager's
        // wallet and the verifications count carry over, so a second run in the same test counts
        // on from the first.
        TapTapIAPManager::ResetForTest();
        engine::purchasing::InstallService(
            std::make_shared<LocalPurchasingService>("http://127.0.0.1:" + std::to_string(http_) + "/"));
        // This stands in for the game connection. It captures the fixture by pointer and must not
        // be called once the fixture is gone.
        TapTapIAPManager::send = [this, deliverReplies](std::string_view method, const DataRef& params,
                                                        zr::net::NetSocket::Handler,
                                                        zr::net::NetSocket::Report report) {
            // Counted before the request goes out and before deliverReplies is looked at, so the
            // attempt of a killed client counts too.
            ++verifications;
            const auto reply = servertest::Request(client, std::string(method), Json::parse(params->ToString()));
            // A client killed between payment and verification never hears the reply.
            if (!deliverReplies) return;
            zr::net::SendReport told;
            told.outcome = reply ? zr::net::SendReport::Outcome::Answered : zr::net::SendReport::Outcome::TimedOut;
            if (reply) {
                told.code = std::stoi(reply->code);
                told.record = Record(reply->record);
                // A record without a status reads as -1 and is treated as not credited. The push
                // is merged before report runs, so the wallet already holds the vouchers when the
                // manager hears of the success.
                if (reply->record.value("status", -1) == 0) TakePush("get_coin");
            }
            report(told);
        };
    }
    static DataRef Record(const Json& json) { return zr::cfg::ConfigServer::Parse(json.dump()); }
    Json Login()
    {
        const auto login = servertest::Request(client, "login", servertest::LoginParams(account));
        return login ? login->record : Json::object();
    }
    // The push that follows a credit, merged as the login flow merges it.
    void TakePush(const char* method)
    {
        // If no push comes within 300 ms, the wallet stays as it was and no error is raised here.
        if (const auto push = servertest::NextPush(client, method, 300ms))
            LoginManager::Instance()->updateData(Record(push->record));
    }
    // Pumps the web transfers and the main-thread queue until done holds, at most 10 s.
    bool PumpUntil(const std::function<bool()>& done)
    {
        // The steady clock keeps the limit independent of changes to the system time. Since done
        // is tested before the deadline, a condition met by the last pump still counts. It runs
        // again on every turn, roughly each 2 ms, so it should be cheap and repeatable.
        const auto until = std::chrono::steady_clock::now() + 10s;
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            WebRequestUtil::Poll();
            MainThreadActionQueue::Process();
            std::this_thread::sleep_for(2ms);
        }
        return true;
    }
    // Asks the store over HTTP instead of trusting the client's own list. No reply gives false, so
    // PumpUntil simply asks again.
    bool StoreHasNothingOpen()
    {
        const Json body{{"open_id", account.openId}, {"access_token", account.tokenJson}};
        const auto reply = servertest::PostJson(http_, "/api/store/pending", body.dump());
        return reply && (*reply)["data"]["orders"].empty();
    }

    servertest::Account account;
    servertest::RawClient client;
    int verifications = 0;
};

TEST_F(PayLoopbackTest, APurchaseIsVerifiedAndCreditedOnceHoweverOftenItIsSent)
{
    TapTapIAPManager::Instance().OnPurchaseClicked(kPack);
    ASSERT_TRUE(PumpUntil([&] { return verifications == 1 && TapTapIAPManager::Instance().OpenPurchases().empty(); }));
    ASSERT_TRUE(PumpUntil([&] { return StoreHasNothingOpen(); })) << "the verified purchase is confirmed";
    EXPECT_EQ(LoginManager::Instance()->GetMaterial("voucher", 1), 60) << "by the server's push";
    // Index 0 gives both kinds together, 60 paid and 60 bonus, where index 1 gives the paid 60
    // alone.
    EXPECT_EQ(LoginManager::Instance()->GetMaterial("voucher", 0), 120) << "and the first-purchase bonus";

    // Sent again (a duplicate, a reconnect's re-send): answered 0, nothing more credited.
    const Json order = Json{{"order_id", servertest::BuyInStore(http_, account, kPack).value_or("")}};
    // This order is a second purchase, made directly in the store, so the first pass credits it
    // and the next two must add nothing while still answering 0.
    for (int i = 0; i < 3; ++i) {
        const auto again = servertest::Request(client, "req_taptap_purchase", order);
        ASSERT_TRUE(again);
        EXPECT_EQ(again->record["status"], 0);
    }
    // The fourth send goes to a restarted server, so the knowledge that the order was credited
    // must outlive the server process. The old connection belonged to the previous run, hence the
    // new RawClient.
    RestartServer();
    servertest::RawClient after;
    ASSERT_TRUE(servertest::EnterGame(after, tcp_, account));
    const auto late = servertest::Request(after, "req_taptap_purchase", order);
    ASSERT_TRUE(late);
    EXPECT_EQ(late->record["status"], 0);
    const auto login = servertest::Request(after, "login", servertest::LoginParams(account));
    ASSERT_TRUE(login);
    // The second order brings 60 more paid vouchers, 60 + 60 = 120. Were each of its four sends
    // credited, this would read 300.
    EXPECT_EQ(login->record["voucher"], 120) << "two paid orders, each credited once";
    EXPECT_EQ(login->record["records"]["pay_voucher"][kPack], 2);
}

TEST_F(PayLoopbackTest, AClientKilledBetweenPaymentAndVerificationGetsItsVouchersAfterTheNextStart)
{
    // Replaces the client that SetUp started with one whose verification replies are swallowed.
    StartClient(/*deliverReplies=*/false);
    TapTapIAPManager::Instance().OnPurchaseClicked(kPack);
    ASSERT_TRUE(PumpUntil([&] { return verifications == 1; }));
    // The verification reached the server and was credited, but the client ended before the reply;
    // the order is unconfirmed in the store.
    EXPECT_FALSE(StoreHasNothingOpen());

    StartClient();
    // StartClient leaves LoginManager alone, so the wallet is put to zero by hand. The amounts at
    // the end come from a fresh login reply, not from this local copy.
    LoginManager::Instance()->updateData(Record(Json{{"user", Json{{"voucher", 0}, {"voucher2", 0}}}}));
    TapTapIAPManager::Instance().Init();  // after the next "login" reply
    ASSERT_TRUE(PumpUntil([&] { return verifications == 2 && TapTapIAPManager::Instance().OpenPurchases().empty(); }))
        << "the unconfirmed order is reported again and verified";
    ASSERT_TRUE(PumpUntil([&] { return StoreHasNothingOpen(); }));
    // Two verifications reached the server for one order, so a double credit would show here as
    // 120.
    const Json wallet = Login();
    EXPECT_EQ(wallet["voucher"], 60) << "credited once across both runs";
    EXPECT_EQ(wallet["voucher2"], 60);
}

TEST_F(PayLoopbackTest, AnExchangeSpendsVouchersAndTheWalletFollowsThePush)
{
    TapTapIAPManager::Instance().OnPurchaseClicked(kPack);
    ASSERT_TRUE(PumpUntil([&] { return verifications == 1 && TapTapIAPManager::Instance().OpenPurchases().empty(); }));
    ASSERT_EQ(LoginManager::Instance()->GetMaterial("voucher", 0), 120);
    // Subscribed after the purchase, whose push was taken by TakePush. From here on the link
    // delivers update_user.
    LoginManager::Instance()->SubscribeEvent(std::make_shared<RawClientLink>(client));
    // gold_1 of the shipped tables: 10 vouchers for 100 gold.
    const std::int64_t coin = LoginManager::Instance()->GetMaterial("coin", 0);
    int answered = 0;
    LoginManager::Instance()->mbPay(
        "gold_1", "", false, [&] { ++answered; }, "");
    // No pumping is needed, because the link runs the reply and the push inside SendRequest.
    EXPECT_EQ(answered, 1);
    EXPECT_EQ(LoginManager::Instance()->GetMaterial("coin", 0), coin + 100);
    // The price of 10 comes off the 120 in total. It is taken wholly from voucher2, 60 - 10 = 50,
    // and the 60 paid vouchers stay.
    EXPECT_EQ(LoginManager::Instance()->GetMaterial("voucher", 0), 110);
    EXPECT_EQ(LoginManager::Instance()->GetMaterial("voucher2", 0), 50) << "given vouchers are spent first";
    // TearDown doesn't touch Network, so the test that uses it ends it here.
    Network::DestroyInstance();
}

}  // namespace
