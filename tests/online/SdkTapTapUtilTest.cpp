/*
 * Tests the sign-in, age gate and payment flow of TapTapUtil, then the local platform kit and the
 * parsing of the account service's replies. In the first part a scripted kit holds each request
 * until the test answers it, and a hand clock drives the delayed hand-over and quit. TapTapUtil
 * keeps its state in statics, so each fixture resets it. The local kit works on a temporary
 * folder, first alone and then with a scripted service that issues and verifies accounts.
 */
#include "online/sdk/TapTapUtil.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "online/SdkFakes.h"
#include "online/sdk/LocalPlatformKit.h"
#include "online/sdk/PlatformAccountService.h"
#include "online/sdk/PlatformBridge.h"
#include "record/DataBase.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace {

using Status = TapTapUtil::AntiStatus;

class SdkTapTapUtilTest : public ::testing::Test {
protected:
    SdkTapTapUtilTest()
    {
        IPlatformKit::Install(kit);
        IOnlineUi::Install(ui);
        TapTapUtil::ResetForTest();
        // Init comes after both fakes are installed and the old state is reset, so that what it
        // sets up belongs to this test's kit.
        TapTapUtil::Init();
    }
    ~SdkTapTapUtilTest() override
    {
        // The destructor's body runs before the members are destroyed, so the statics are reset
        // and the fakes uninstalled while the timer and the log capture still exist.
        TapTapUtil::ResetForTest();
        IPlatformKit::Install(nullptr);
        IOnlineUi::Install(nullptr);
    }
    // checkLogin answered with the signed-in account.
    void SignIn(const IPlatformKit::Account& account)
    {
        TapTapUtil::checkLogin();
        ASSERT_FALSE(kit->accountQueries.empty());
        // A copy, because the answer can make the code ask for the account again. That adds to the
        // vector and may move its elements while the handler is still running.
        auto query = kit->accountQueries.back();
        query.onAccount(account);
    }

    LogCapture log;
    HandTimer timer;
    std::shared_ptr<ScriptedPlatformKit> kit = std::make_shared<ScriptedPlatformKit>();
    std::shared_ptr<RecordingOnlineUi> ui = std::make_shared<RecordingOnlineUi>();
    std::vector<std::string> handedOver;
};

TEST_F(SdkTapTapUtilTest, SignedInAccountIsHandedOverOneSecondLaterWithoutTheLoginPage)
{
    TapTapUtil::loginCall = [this](const std::string& data) { handedOver.push_back(data); };
    SignIn(ScriptedPlatformKit::SomeAccount());
    EXPECT_TRUE(kit->logins.empty()) << "an account already signed in never opens the login page";
    // The account fields are filled as soon as the answer arrives; only the hand-over waits for
    // the timer.
    EXPECT_EQ(TapTapUtil::account_id, "open-1");
    EXPECT_EQ(TapTapUtil::uniontId, "union-1");
    EXPECT_EQ(TapTapUtil::account_name, "Red Fox");
    EXPECT_EQ(TapTapUtil::sessionId(), "open-1");
    // The age is unknown, so the hand-over asked for the account again to start the compliance check.
    ASSERT_EQ(kit->accountQueries.size(), 2u);
    // The compliance check is started with the union id, not the open id.
    kit->accountQueries[1].onAccount(ScriptedPlatformKit::SomeAccount());
    EXPECT_EQ(kit->startups, (std::vector<std::string>{"union-1"}));

    // 999 ms is just short of the one-second delay, and the next 2 ms bring the clock to 1001.
    timer.Advance(999);
    EXPECT_TRUE(handedOver.empty());
    timer.Advance(2);  // the runtime's timer runs a new entry 1 ms after its delay
    ASSERT_EQ(handedOver.size(), 1u);
    // The token is nested as a JSON object and not as a quoted string, so the receiver can read
    // its fields directly.
    EXPECT_EQ(handedOver[0], R"({"openid":"open-1","unionid":"union-1","name":"Red Fox",)"
                             R"("accesstokenJson":{"kid":"k1","access_token":"tok-secret-1","mac_key":"mk-9"}})");
    // The token and its key reach the receiver but must not appear in any log line.
    EXPECT_FALSE(log.Contains("tok-secret-1")) << log.Dump();
    EXPECT_FALSE(log.Contains("mk-9"));
}

TEST_F(SdkTapTapUtilTest, WithoutASignedInAccountTheLoginPageOpensAndItsEndsAreOnlyLogged)
{
    TapTapUtil::loginCall = [this](const std::string& data) { handedOver.push_back(data); };
    struct Case {
        const char* name;
        std::function<void(ScriptedPlatformKit::LoginRequest&)> answer;
        const char* logLine;
    };
    const Case cases[] = {
        {"cancelled", [](auto& login) { login.onCancel(); }, "用户取消登录"},
        {"failed", [](auto& login) { login.onError("network down"); }, "登录失败，出现异常：network down"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TapTapUtil::checkLogin();
        // An empty account means that nobody is signed in, and this is what opens the login page.
        kit->accountQueries.back().onAccount(std::nullopt);
        ASSERT_FALSE(kit->logins.empty());
        EXPECT_EQ(kit->loginScopes, (std::vector<std::string>{"public_profile"}));
        c.answer(kit->logins.back());
        EXPECT_TRUE(log.Contains(c.logLine)) << log.Dump();
        // Twice the hand-over delay, so a hand-over scheduled by mistake would have run by now.
        timer.Advance(2000);
        EXPECT_TRUE(handedOver.empty());
        EXPECT_TRUE(ui->dialogs.empty()) << "nothing on screen";
    }
    // Cleared so that the size check below counts this query alone.
    kit->accountQueries.clear();
    TapTapUtil::checkLogin();
    kit->accountQueries.back().onError("no service");
    EXPECT_TRUE(log.Contains("获取用户信息失败 no service"));
    EXPECT_TRUE(kit->accountQueries.size() == 1u) << "a failed query does nothing more";
}

TEST_F(SdkTapTapUtilTest, AccountWithoutTokenOrWithoutReceiverIsKeptButNotHandedOver)
{
    // Without a token the error is logged and no hand-over is scheduled, yet the id is kept. The
    // receiver is set only afterwards, to show that nothing is waiting for one.
    SignIn(ScriptedPlatformKit::SomeAccount(false));
    EXPECT_TRUE(log.ContainsAt(LogLevel::Error, "accesstoken is null"));
    EXPECT_EQ(TapTapUtil::account_id, "open-1");
    TapTapUtil::loginCall = [this](const std::string& data) { handedOver.push_back(data); };
    timer.Advance(2000);
    EXPECT_TRUE(handedOver.empty());

    // The opposite case: the token is there but nobody receives it, so the timer passes quietly
    // and the token stays stored.
    TapTapUtil::loginCall = nullptr;
    SignIn(ScriptedPlatformKit::SomeAccount());
    timer.Advance(2000);
    EXPECT_EQ(TapTapUtil::accesstokenJson, *ScriptedPlatformKit::SomeAccount().accessTokenJson);

    TapTapUtil::loginSucess(std::nullopt);
    EXPECT_TRUE(log.ContainsAt(LogLevel::Error, "user is null"));
}

TEST_F(SdkTapTapUtilTest, ASecondBridgeLoginTakesOverTheWaitingHandOver)
{
    std::vector<std::string> seen;
    // Another method name must not start a sign-in, so the kit sees no account query.
    ToJava::sTools(
        "share", [&](const std::string&) { seen.push_back("share"); }, "x");
    EXPECT_TRUE(kit->accountQueries.empty()) << "only login is a bridge method";
    Platform::login([&](std::int32_t status, const DataRef&) { seen.push_back("first " + std::to_string(status)); },
                    "");
    // This answer starts the one-second wait on behalf of the first login.
    kit->accountQueries.back().onAccount(ScriptedPlatformKit::SomeAccount());
    // Replaces the receiver during the wait. Its own account query is never answered, so what it
    // gets is the hand-over started by the first login, and the first callback never runs.
    Platform::login(
        [&](std::int32_t status, const DataRef& data) {
            seen.push_back("second " + std::to_string(status) + " " + data->GetString("openid").value_or("?"));
        },
        "");
    timer.Advance(1001);
    EXPECT_EQ(seen, (std::vector<std::string>{"second 0 open-1"}));
}

TEST_F(SdkTapTapUtilTest, GateBlocksByAgeAndStatusAndHoldsSilentlyWhileTheAgeIsUnknown)
{
    // Says what the dialog's button should do: nothing as there is no dialog, quit at once, or log
    // out and quit after a delay.
    enum class Button { none, quitNow, logoutThenQuit };
    struct Case {
        const char* name;
        std::int32_t ageRange;
        Status status;
        bool blocked;
        const char* dialog;
        Button button;
    };
    // 16 passes and 15 does not, which fixes the age limit. The rows with age -1 show the order of
    // the checks: an unknown age alone blocks in silence, but an age-limit status still brings up
    // its dialog.
    const Case cases[] = {
        {"adult, allowed", 18, Status::LOGIN_SUCCESS, false, nullptr, Button::none},
        {"sixteen passes", 16, Status::LOGIN_SUCCESS, false, nullptr, Button::none},
        {"fifteen does not", 15, Status::LOGIN_SUCCESS, true, TapTapUtil::kUnder16Text, Button::quitNow},
        {"age unknown holds without a word", -1, Status::LOGIN_SUCCESS, true, nullptr, Button::none},
        {"period restricted", 18, Status::PERIOD_RESTRICT, true, TapTapUtil::kPeriodText, Button::logoutThenQuit},
        {"no play time left", 18, Status::DURATION_LIMIT, true, TapTapUtil::kDurationText, Button::logoutThenQuit},
        {"age limit", 18, Status::AGE_LIMIT, true, TapTapUtil::kUnder16Text, Button::quitNow},
        {"age limit while the age is unknown", -1, Status::AGE_LIMIT, true, TapTapUtil::kUnder16Text, Button::quitNow},
        {"network error alone", 18, Status::INVALID_CLIENT_OR_NETWORK_ERROR, false, nullptr, Button::none},
        {"real-name stop alone", 18, Status::REAL_NAME_STOP, false, nullptr, Button::none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui->dialogs.clear();
        ui->quits = 0;
        // The counters belong to the shared fakes, so they start from zero for each row.
        kit->logouts = kit->exits = 0;
        // Age and status are set directly, so the gate is tested apart from the callbacks that
        // normally fill them.
        TapTapUtil::ageRange = c.ageRange;
        TapTapUtil::antiStatus = c.status;
        EXPECT_EQ(TapTapUtil::CheckInvalidAge(), c.blocked);
        // A row without a dialog has no button to press, so it ends here.
        if (!c.dialog) {
            EXPECT_TRUE(ui->dialogs.empty());
            continue;
        }
        ASSERT_EQ(ui->dialogs.size(), 1u);
        EXPECT_EQ(ui->dialogs[0].text, c.dialog);
        EXPECT_EQ(ui->dialogs[0].okText, "退出");
        EXPECT_EQ(ui->dialogs[0].cancelText, "");
        ui->dialogs[0].onOk();
        if (c.button == Button::quitNow) {
            EXPECT_EQ(ui->quits, 1);
            EXPECT_EQ(kit->logouts, 0);
        } else {
            EXPECT_EQ(kit->logouts, 1);
            EXPECT_EQ(kit->exits, 1);
            EXPECT_EQ(ui->quits, 0) << "the quit waits 500 ms";
            // 499 ms is one short of the delay, and the 2 ms after it pass the mark at 501.
            timer.Advance(499);
            EXPECT_EQ(ui->quits, 0);
            timer.Advance(2);
            EXPECT_EQ(ui->quits, 1);
        }
    }
}

TEST_F(SdkTapTapUtilTest, ComplianceCodesFetchTheAgeOrRunTheGateAndALateAgeReopensTheGate)
{
    int reChecks = 0;
    // This hook must run only when an age actually arrives, and the counter shows that an error
    // does not set it off.
    TapTapUtil::onAgeRangeKnown = [&] { ++reChecks; };
    // Each of these codes must ask for the age exactly once, so the query list is emptied before
    // each.
    for (const std::int32_t code : {500, 1030, 1050}) {
        SCOPED_TRACE(code);
        kit->ageQueries.clear();
        kit->compliance(code, "m");
        EXPECT_EQ(static_cast<std::int32_t>(TapTapUtil::antiStatus), code);
        EXPECT_EQ(kit->ageQueries.size(), 1u);
    }
    // None of these asks for the age, and since it is still unknown no dialog appears either.
    for (const std::int32_t code : {1000, 1001, 1200, 9002, 4242}) {
        SCOPED_TRACE(code);
        kit->ageQueries.clear();
        kit->compliance(code, "m");
        EXPECT_EQ(static_cast<std::int32_t>(TapTapUtil::antiStatus), code) << "stored like the listed ones";
        EXPECT_TRUE(kit->ageQueries.empty());
        EXPECT_TRUE(ui->dialogs.empty());
    }
    kit->compliance(1100, "under age");
    EXPECT_EQ(ui->DialogTexts(), (std::vector<std::string>{TapTapUtil::kUnder16Text})) << "at once, from the callback";

    kit->compliance(500, "ok");
    EXPECT_EQ(TapTapUtil::ageRange, -1);
    kit->ageQueries.back().onError("later");
    EXPECT_EQ(TapTapUtil::ageRange, -1) << "a failed query keeps the age";
    EXPECT_EQ(reChecks, 0);
    // The age arrives after the status. It is stored and the hook runs once, so with status 500
    // and age 18 the gate is open.
    kit->ageQueries.front().onResult(18);
    EXPECT_EQ(TapTapUtil::ageRange, 18);
    EXPECT_EQ(reChecks, 1);
    EXPECT_FALSE(TapTapUtil::CheckInvalidAge());
}

TEST_F(SdkTapTapUtilTest, PaymentGoesOnOnlyWhenTheKitAllowsItAndIsReportedInFen)
{
    struct Case {
        const char* name;
        std::function<void(ScriptedPlatformKit::PaymentCheck&)> answer;
        bool runs;
    };
    // Only the answer 1 lets the payment run. Any other number, an error or silence keeps it back.
    const Case cases[] = {
        {"allowed", [](auto& check) { check.onResult(1); }, true},
        {"refused", [](auto& check) { check.onResult(0); }, false},
        {"status 2", [](auto& check) { check.onResult(2); }, false},
        {"error", [](auto& check) { check.onError("limit service down"); }, false},
        {"never answered", [](auto&) {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int runs = 0;
        TapTapUtil::CheckPaymentLimit(600, [&] { ++runs; });
        // The list grows by one each round, so its last entry is the check this row has just made.
        ASSERT_FALSE(kit->paymentChecks.empty());
        EXPECT_EQ(kit->paymentChecks.back().amount, 600);
        c.answer(kit->paymentChecks.back());
        EXPECT_EQ(runs, c.runs ? 1 : 0);
        EXPECT_TRUE(ui->dialogs.empty()) << "the game adds no message of its own";
    }
    // The amount is passed on unchanged, 600 in and 600 out, with no conversion on the way.
    TapTapUtil::SubmitPayment(600);
    EXPECT_EQ(kit->submitted, (std::vector<std::int64_t>{600}));
}

class SdkLocalPlatformKitTest : public ::testing::Test {
protected:
    ~SdkLocalPlatformKitTest() override
    {
        // Not every test here touches these statics, but clearing them in the fixture covers those
        // that do.
        TapTapUtil::ResetForTest();
        IPlatformKit::Install(nullptr);
        IOnlineUi::Install(nullptr);
    }
    TempFolder folder;
    HandTimer timer;
};

TEST_F(SdkLocalPlatformKitTest, OneOwnerOnlyAccountPerMachineThatAnUnusableFileReplaces)
{
    const std::filesystem::path file = folder.path() / LocalPlatformKit::kFileName;
    LocalPlatformKit kit(folder.path());
    std::string error;
    const auto first = kit.LoadOrCreate(error);
    ASSERT_TRUE(first) << error;
    // The mask keeps only the permission bits for owner, group and others. What is left must be
    // exactly read and write for the owner, since the file holds the token.
    EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    // A new kit object has nothing in memory, so equal ids prove that the account came from the
    // file.
    const auto again = LocalPlatformKit(folder.path()).LoadOrCreate(error);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->openId, first->openId);
    EXPECT_EQ(again->accessTokenJson, first->accessTokenJson);

    // An empty file, text that is not JSON, an object without a token, and an array instead of an
    // object: each must lead to a new account and not to a failure.
    for (const char* broken : {"", "not json", R"({"openid":"a","unionid":"b","name":"c"})", "[1,2]"}) {
        SCOPED_TRACE(broken);
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the kit reads it.
        std::ofstream(file, std::ios::trunc) << broken;
        LogCapture log;
        const auto replaced = kit.LoadOrCreate(error);
        ASSERT_TRUE(replaced);
        EXPECT_NE(replaced->openId, first->openId);
        EXPECT_TRUE(replaced->accessTokenJson.has_value());
    }
    kit.ForgetAccount();
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(SdkLocalPlatformKitTest, TheLocalAccountLogsInAsAnAllowedAdult)
{
    auto ui = std::make_shared<RecordingOnlineUi>();
    IOnlineUi::Install(ui);
    IPlatformKit::Install(std::make_shared<LocalPlatformKit>(folder.path()));
    TapTapUtil::ResetForTest();
    TapTapUtil::Init();
    DataRef received;
    Platform::login([&](std::int32_t, const DataRef& data) { received = data; }, "");
    // The age is already known although the clock has not moved, so the local kit answers within
    // the login call. Only the hand-over needs the timer.
    EXPECT_EQ(TapTapUtil::ageRange, LocalPlatformKit::kAdultAgeRange);
    EXPECT_FALSE(TapTapUtil::CheckInvalidAge());
    timer.Advance(1001);
    ASSERT_TRUE(received);
    EXPECT_EQ(received->GetString("openid"), TapTapUtil::account_id);
    EXPECT_FALSE(TapTapUtil::account_id.empty());
    EXPECT_TRUE(ui->dialogs.empty());
}

}  // namespace

namespace {

// The platform's back end as the test answers it.
struct ScriptedAccountService {
    // The returned functions point back to this object, so it must outlive every kit that is given
    // them.
    LocalPlatformKit::AccountService Service()
    {
        LocalPlatformKit::AccountService service;
        service.issue = [this](LocalPlatformKit::AccountService::Issued done) { issues.push_back(std::move(done)); };
        service.verify = [this](const IPlatformKit::Account& account, std::function<void(bool)> done) {
            // The id and its reply handler are added together, so the same index in both lists
            // means the same request.
            verified.push_back(account.openId);
            verifies.push_back(std::move(done));
        };
        return service;
    }
    static IPlatformKit::Account Issued(const char* openId)
    {
        return {openId, std::string("union-") + openId, "player", R"({"kid":"k","access_token":"t"})"};
    }
    std::vector<LocalPlatformKit::AccountService::Issued> issues;
    std::vector<std::function<void(bool)>> verifies;
    std::vector<std::string> verified;
};

TEST_F(SdkLocalPlatformKitTest, WithAServiceTheAccountIsIssuedThereCheckedAtEachLoginAndReissuedWhenUnknown)
{
    ScriptedAccountService backEnd;
    LocalPlatformKit kit(folder.path(), backEnd.Service());
    std::vector<std::string> accounts;
    std::vector<std::string> errors;
    const auto onAccount = [&](const std::optional<IPlatformKit::Account>& account) {
        accounts.push_back(account ? account->openId : "none");
    };
    const auto onError = [&](const std::string& error) { errors.push_back(error); };

    kit.GetCurrentAccount(onAccount, onError);
    EXPECT_TRUE(accounts.empty()) << "the answer waits for the service";
    ASSERT_EQ(backEnd.issues.size(), 1u);
    backEnd.issues[0](ScriptedAccountService::Issued("a1"), "");
    EXPECT_EQ(accounts, (std::vector<std::string>{"a1"}));
    EXPECT_EQ(std::filesystem::status(folder.path() / LocalPlatformKit::kFileName).permissions() &
                  std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

    // An account is now on file, so this request goes to verify, where the first went to issue.
    kit.GetCurrentAccount(onAccount, onError);
    ASSERT_EQ(backEnd.verified, (std::vector<std::string>{"a1"}));
    backEnd.verifies[0](true);
    EXPECT_EQ(accounts.back(), "a1");
    EXPECT_EQ(backEnd.issues.size(), 1u) << "a known account is kept";

    kit.GetCurrentAccount(onAccount, onError);
    // A refusal does not reach the caller. The kit asks for a new account and answers once that
    // one arrives.
    backEnd.verifies[1](false);
    ASSERT_EQ(backEnd.issues.size(), 2u) << "the server forgot it: a new one is asked for";
    backEnd.issues[1](ScriptedAccountService::Issued("a2"), "");
    EXPECT_EQ(accounts.back(), "a2");
    // A second kit without a service reads the file, which shows that the reissued account
    // replaced the old one on disk.
    EXPECT_EQ(LocalPlatformKit(folder.path()).Stored()->openId, "a2");

    // With the file gone there is nothing to verify, so the next request is an issue straight
    // away, the third in the list.
    kit.ForgetAccount();
    kit.GetCurrentAccount(onAccount, onError);
    backEnd.issues[2](std::nullopt, "connection refused");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("connection refused"), std::string::npos);
    // Still a1, a1 and a2: the failed issue went to the error handler alone.
    EXPECT_EQ(accounts.size(), 3u);

    // Held by pointer so that it can be destroyed between its request and the reply. The issue
    // before it failed and stored nothing, so this kit asks for a new account too.
    auto gone = std::make_unique<LocalPlatformKit>(folder.path(), backEnd.Service());
    gone->GetCurrentAccount(onAccount, onError);
    gone.reset();
    backEnd.issues.back()(ScriptedAccountService::Issued("a3"), "");
    EXPECT_EQ(accounts.size(), 3u) << "an answer after the kit is gone reaches nobody";
}

TEST(SdkPlatformAccountServiceTest, IssueAndVerifyRepliesAreReadStrictly)
{
    std::string why;
    const auto account = PlatformAccountService::ParseIssued(
        R"({"code":"0000","data":{"open_id":"o","union_id":"u","name":"n","access_token":{"kid":"k","access_token":"t","mac_key":"m"}}})",
        why);
    ASSERT_TRUE(account) << why;
    EXPECT_EQ(account->openId, "o");
    // The token object comes through as JSON text with its fields in the same order.
    EXPECT_EQ(account->accessTokenJson, R"({"kid":"k","access_token":"t","mac_key":"m"})");
    // Among these are an error code, a success without data, a token that is a string and not an
    // object, and a missing open id. Each must give no account and a reason.
    for (const char* bad : {"", "not json", R"({"code":"2004","data":{}})", R"({"code":"0000"})",
                            R"({"code":"0000","data":{"open_id":"o","union_id":"u","access_token":"t"}})",
                            R"({"code":"0000","data":{"union_id":"u","access_token":{"access_token":"t"}}})", "[1]"}) {
        SCOPED_TRACE(bad);
        why.clear();
        EXPECT_FALSE(PlatformAccountService::ParseIssued(bad, why));
        EXPECT_FALSE(why.empty());
    }
    // Three outcomes are kept apart: valid, refused, and a reply that cannot be read. The last
    // gives no value, so a broken reply is not taken for a server that has forgotten the account.
    EXPECT_EQ(PlatformAccountService::ParseVerified(R"({"code":"0000","data":{"valid":true}})"), true);
    EXPECT_EQ(PlatformAccountService::ParseVerified(R"({"code":"2001"})"), false);
    EXPECT_EQ(PlatformAccountService::ParseVerified("<html>"), std::nullopt);
}

}  // namespace
