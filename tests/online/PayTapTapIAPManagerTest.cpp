/*
 * Checks a purchase from the click to its confirmation, with a scripted store and kit and a send
 * port that records requests. A click asks the kit whether the payment is allowed, then
 * initialises the store if needed and buys; the store's paid report starts a verification request
 * to the server. A good answer confirms the purchase with the store and submits the amount to the
 * kit, and until then it stays among the open purchases. The test moves this along by hand: it
 * answers the payment check, lets the store deliver its reports and ends the recorded request.
 */
#include "online/pay/TapTapIAPManager.h"

#include <gtest/gtest.h>

#include "online/SdkFakes.h"
#include "online/cfg/ConfigServer.h"
#include "online/login/LoginManager.h"
#include "online/sdk/TapTapUtil.h"
#include "record/DataBase.h"
#include "record/JsonSettings.h"
#include "support/LogCapture.h"
#include "support/ScriptedPurchasingService.h"

namespace {

using zr::net::SendReport;
using Script = ScriptedPurchasingService;

// The manager over a scripted store, a scripted kit and a recorded request port.
class PayIAPTest : public ::testing::Test {
protected:
    PayIAPTest()
    {
        IOnlineUi::Install(ui);
        IPlatformKit::Install(kit);
        engine::purchasing::InstallService(store);
        zr::cfg::ConfigServer::SetConfigForTest(
            "pay_voucher_config",
            zr::cfg::ConfigServer::Parse(R"({"v6": {"type": 0, "cnValue": [6, 60, "", 0, 0, "", 1]},
                                             "v30": {"type": 0, "cnValue": [30, 300]},
                                             "trial": {"type": 9, "cnValue": [1, 10]}})"));
        // The shown price differs from c[0]: the compliance amounts must not follow it.
        zr::cfg::ConfigServer::SetConfigForTest(
            "system_simple", zr::cfg::ConfigServer::Parse(R"({"pay_money": {"taptap": {"v6": 8}}})"));
        LoginManager::ResetForTest();
        RecordSends();
    }
    ~PayIAPTest() override
    {
        // The manager goes first, while the store, the kit and the UI it works with are still
        // installed.
        TapTapIAPManager::ResetForTest();
        LoginManager::ResetForTest();
        engine::purchasing::InstallService(nullptr);
        zr::cfg::ConfigServer::ClearForTest();
        IPlatformKit::Install(nullptr);
        IOnlineUi::Install(nullptr);
    }

public:
    // A fresh manager whose verifications are recorded.
    void RecordSends()
    {
        // Only the manager is reset. The list of sent requests, the store and the kit carry on,
        // which lets a test play a restart of the client with a payment still open.
        TapTapIAPManager::ResetForTest();
        TapTapIAPManager::send = [this](std::string_view method, const DataRef& params, zr::net::NetSocket::Handler,
                                        zr::net::NetSocket::Report report) {
            // Keeping the report callback leaves the request in flight until Answer or End calls
            // it.
            sent.push_back({std::string(method), params->ToString(Formatting::None), std::move(report)});
        };
    }
    TapTapIAPManager& iap() { return TapTapIAPManager::Instance(); }

    // A click the kit allows, then the store's reports.
    void Click(const std::string& id)
    {
        iap().OnPurchaseClicked(id);
        // A failed assertion returns from this helper only; the calling test runs on.
        ASSERT_FALSE(kit->paymentChecks.empty());
        kit->paymentChecks.back().onResult(1);
        store->Deliver();
        // With a store that is not ready, the first delivery is used up by the initialisation,
        // after which the purchase starts, and this one brings the payment. With a ready store the
        // first already brings it.
        store->Deliver();
    }
    void Ready()
    {
        iap().Init();
        store->Deliver();
        ASSERT_NE(iap().controller, nullptr);
    }
    // Ends the request at index with a server reply; a code other than 0 makes it a refusal. An
    // index without a request throws from at() instead of reading past the list.
    void Answer(std::size_t index, const char* reply, std::int32_t code = 0)
    {
        SendReport report;
        report.outcome = SendReport::Outcome::Answered;
        report.code = code;
        report.record = zr::cfg::ConfigServer::Parse(reply);
        sent.at(index).report(report);
    }
    // For ends without a reply: the report's code and record keep their defaults.
    void End(std::size_t index, SendReport::Outcome outcome)
    {
        SendReport report;
        report.outcome = outcome;
        sent.at(index).report(report);
    }

    struct Sent {
        std::string method, params;
        zr::net::NetSocket::Report report;
    };
    HandTimer timer;
    LogCapture log;
    std::shared_ptr<RecordingOnlineUi> ui = std::make_shared<RecordingOnlineUi>();
    std::shared_ptr<ScriptedPlatformKit> kit = std::make_shared<ScriptedPlatformKit>();
    std::shared_ptr<Script> store = std::make_shared<Script>();
    std::vector<Sent> sent;
};

TEST_F(PayIAPTest, AClickBeforeTheStoreIsReadyInitialisesItAndTheVerifiedPurchaseIsConfirmedAndReported)
{
    iap().OnPurchaseClicked("v6");
    // The kit is asked before the store is touched; the initialisation waits for its consent.
    ASSERT_EQ(kit->paymentChecks.size(), 1u);
    EXPECT_EQ(kit->paymentChecks[0].amount, 600) << "c[0] x 100, not the shown price";
    kit->paymentChecks[0].onResult(1);
    ASSERT_EQ(store->initializations, 1);
    // The products come in ascending order of c[0], which is 1, 6 and 30, and not in the table's
    // order.
    std::vector<std::string> ids;
    for (const auto& product : store->products) ids.push_back(product.id);
    EXPECT_EQ(ids, (std::vector<std::string>{"trial", "v6", "v30"})) << "type 9 is bought too; sorted by amount";
    store->Deliver();  // initialised: the click's purchase starts at once
    ASSERT_EQ(store->bought, (std::vector<std::string>{"v6"}));
    EXPECT_EQ(store->payloads[0], TapTapIAPManager::kPayload);
    store->Deliver();  // paid
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].method, "req_taptap_purchase");
    EXPECT_EQ(sent[0].params, R"({"order_id":"T1"})");
    EXPECT_TRUE(store->confirmed.empty()) << "nothing is confirmed before the server verified it";
    EXPECT_FALSE(log.Contains("receipt-secret")) << "the receipt is never logged";

    Answer(0, R"({"status":0})");
    EXPECT_EQ(store->confirmed, (std::vector<std::string>{"T1"}));
    EXPECT_EQ(kit->submitted, (std::vector<std::int64_t>{600}));
    EXPECT_TRUE(iap().OpenPurchases().empty());
    EXPECT_EQ(store->initializations, 1);
    iap().Init();
    EXPECT_EQ(store->initializations, 1) << "a ready store is not initialised again";
}

TEST_F(PayIAPTest, APurchaseTheKitDoesNotAllowOrTheStoreDoesNotTakeEndsQuietly)
{
    Ready();
    struct Case {
        const char* name;
        std::function<void(ScriptedPlatformKit::PaymentCheck&)> answer;
        Script::BuyEnd buyEnd;
    };
    // The refused cases keep BuyEnd::Pay: had the click reached the store after all, a payment
    // would follow and sent would not stay empty.
    const Case cases[] = {
        {"limit refused (status 0)", [](auto& check) { check.onResult(0); }, Script::BuyEnd::Pay},
        {"limit refused (status 2)", [](auto& check) { check.onResult(2); }, Script::BuyEnd::Pay},
        {"limit check failed", [](auto& check) { check.onError("offline"); }, Script::BuyEnd::Pay},
        {"cancelled in the store", [](auto& check) { check.onResult(1); }, Script::BuyEnd::Cancel},
        {"declined in the store", [](auto& check) { check.onResult(1); }, Script::BuyEnd::Fail},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store->buyEnd = c.buyEnd;
        iap().OnPurchaseClicked("v30");
        c.answer(kit->paymentChecks.back());
        store->Deliver();
        EXPECT_TRUE(sent.empty());
        EXPECT_TRUE(iap().OpenPurchases().empty());
        EXPECT_TRUE(ui->warnings.empty()) << "the game shows nothing of its own";
    }
    // The two are the cancelled and the declined case; the three others stop at the kit.
    EXPECT_EQ(store->bought.size(), 2u) << "only the allowed clicks reached the store";
}

TEST_F(PayIAPTest, AFailedInitialisationIsLoggedAndTheNextClickTriesAgain)
{
    store->initEnd = Script::InitEnd::Fail;
    iap().OnPurchaseClicked("v6");
    kit->paymentChecks.back().onResult(1);
    store->Deliver();
    EXPECT_TRUE(log.ContainsAt(LogLevel::Error, "OnInitializeFailed:PurchasingUnavailable scripted"));
    EXPECT_TRUE(store->bought.empty());
    store->initEnd = Script::InitEnd::Succeed;
    Click("v6");
    EXPECT_EQ(store->initializations, 2);
    // The click whose initialisation failed is dropped, not kept for later: after the second click
    // v6 has been bought once, not twice.
    EXPECT_EQ(store->bought, (std::vector<std::string>{"v6"}));
}

TEST_F(PayIAPTest, ARepeatedReportIsOnePurchaseVerifiedOnce)
{
    Ready();
    store->buyEnd = Script::BuyEnd::PayTwice;
    // Both reports are in before the answer is given, so the repeat meets a purchase that is still
    // being verified.
    Click("v6");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(iap().OpenPurchases().size(), 1u);
    Answer(0, R"({"status":0})");
    EXPECT_EQ(store->confirmed.size(), 1u);
    EXPECT_EQ(kit->submitted.size(), 1u);
}

// Mended: a purchase reported while another is verified is kept and sent after the reply in flight.
TEST_F(PayIAPTest, APurchaseReportedDuringAVerificationIsVerifiedNextWithoutAReconnect)
{
    Ready();
    Click("v6");
    // Late holds the payment back until ReleaseLate, so this click ends without a report and T1
    // stays the one request in flight.
    store->buyEnd = Script::BuyEnd::Late;
    Click("v30");
    store->ReleaseLate();  // paid while T1's verification is in flight
    ASSERT_EQ(sent.size(), 1u) << "one verification in flight at a time";
    EXPECT_EQ(iap().OpenPurchases().size(), 2u);
    // T2 goes out within this call, with no timer advanced and no re-login.
    Answer(0, R"({"status":0})");
    ASSERT_EQ(sent.size(), 2u) << "the waiting purchase goes as soon as the reply is in";
    EXPECT_EQ(sent[1].params, R"({"order_id":"T2"})");
    Answer(1, R"({"status":0})");
    EXPECT_EQ(store->confirmed, (std::vector<std::string>{"T1", "T2"}));
    // The amounts follow the order of the confirmations: 6 x 100 = 600 for T1, then 30 x 100 =
    // 3000 for T2.
    EXPECT_EQ(kit->submitted, (std::vector<std::int64_t>{600, 3000}));
}

TEST_F(PayIAPTest, OnlyAZeroStatusConfirmsAndTheRestIsSentAgainASecondAfterReLogin)
{
    Ready();
    struct Case {
        const char* name;
        // The fixture is passed in, and the helpers it calls have to be public: a derived test may
        // not reach protected members through a PayIAPTest reference.
        std::function<void(PayIAPTest&, std::size_t)> end;
        bool confirmed;
    };
    // A missing status counts as 0, but the text "0" does not, and a non-zero code refuses even
    // though its reply has no status.
    const Case cases[] = {
        {"status 0", [](PayIAPTest& t, std::size_t i) { t.Answer(i, R"({"status":0})"); }, true},
        {"no status", [](PayIAPTest& t, std::size_t i) { t.Answer(i, R"({})"); }, true},
        {"status 1", [](PayIAPTest& t, std::size_t i) { t.Answer(i, R"({"status":1})"); }, false},
        {"status a text", [](PayIAPTest& t, std::size_t i) { t.Answer(i, R"({"status":"0"})"); }, false},
        {"refused with a code", [](PayIAPTest& t, std::size_t i) { t.Answer(i, R"({"msg":"x"})", 6); }, false},
        {"timed out", [](PayIAPTest& t, std::size_t i) { t.End(i, SendReport::Outcome::TimedOut); }, false},
        {"not sent", [](PayIAPTest& t, std::size_t i) { t.End(i, SendReport::Outcome::NotSent); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The store's list grows from case to case, so the difference counts this case alone.
        const std::size_t confirmedBefore = store->confirmed.size();
        Click("v6");
        ASSERT_FALSE(sent.empty());
        c.end(*this, sent.size() - 1);
        EXPECT_EQ(store->confirmed.size() - confirmedBefore, c.confirmed ? 1u : 0u);
        EXPECT_EQ(iap().OpenPurchases().empty(), c.confirmed);
        if (c.confirmed) continue;
        // Open: sent again 1000 ms after the next re_login, not before, and confirmed then.
        const std::size_t before = sent.size();
        LoginManager::Instance()->SendEvent(LoginManager::EVENT_RE_LOGIN);
        timer.Advance(999);
        EXPECT_EQ(sent.size(), before);
        timer.Advance(2);  // the runtime's timer runs a new entry 1 ms after its delay
        ASSERT_EQ(sent.size(), before + 1);
        EXPECT_EQ(sent.back().params, sent[before - 1].params);
        // Settles the purchase, so that the next case starts with no open one.
        Answer(sent.size() - 1, R"({"status":0})");
        EXPECT_TRUE(iap().OpenPurchases().empty());
    }
}

TEST_F(PayIAPTest, APaidPurchaseOfAKilledClientIsReportedAgainAtTheNextStartAndVerified)
{
    Ready();
    Click("v30");
    ASSERT_EQ(sent.size(), 1u);
    // The client ends before the reply: a fresh manager, a fresh initialisation.
    RecordSends();
    iap().Init();
    // The unconfirmed payment is still with the store, which reports it again after the
    // initialisation; nobody has clicked on the fresh manager.
    store->Deliver();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].params, R"({"order_id":"T1"})");
    // Request 0 belongs to the manager that was reset and is left unanswered.
    Answer(1, R"({"status":0})");
    EXPECT_EQ(store->confirmed, (std::vector<std::string>{"T1"}));
    // The amount is found without a click on this manager: 30 x 100 = 3000 for v30.
    EXPECT_EQ(kit->submitted, (std::vector<std::int64_t>{3000}));
}

}  // namespace
