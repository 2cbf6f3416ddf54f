/*
 * Fakes shared by the online tests: a platform kit that stores requests instead of answering them,
 * a UI that records what it is told to show, and a timer on a clock moved by hand. A test installs
 * the first two, lets the code under test make its requests, then calls the stored handlers in the
 * order it wants. HandTimer controls when delayed work runs, so no test has to sleep.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "online/sdk/IPlatformKit.h"
#include "online/ui/IOnlineUi.h"
#include "runtime/Runtime.h"
#include "runtime/TimeManager.h"
#include "runtime/utils/Timer.h"

// A platform kit whose answers wait until the test gives them: each request is kept with its
// handlers, so a test decides what comes back, when, or never.
class ScriptedPlatformKit : public IPlatformKit {
public:
    void Init(const std::string&, const std::string&) override { ++inits; }
    void RegisterComplianceCallback(ComplianceCallback callback) override { compliance = std::move(callback); }
    void GetCurrentAccount(AccountHandler onAccount, ErrorHandler onError) override
    {
        accountQueries.push_back({std::move(onAccount), std::move(onError)});
    }
    void LoginWithScopes(const std::vector<std::string>& scopes, AccountHandler onAccount,
                         std::function<void()> onCancel, ErrorHandler onError) override
    {
        // Holds the scopes of the latest request only, while the handlers of every request are
        // kept in logins.
        loginScopes = scopes;
        logins.push_back({std::move(onAccount), std::move(onCancel), std::move(onError)});
    }
    void Logout() override { ++logouts; }
    void ComplianceStartup(const std::string& userId) override { startups.push_back(userId); }
    void GetAgeRange(IntHandler onResult, ErrorHandler onError) override
    {
        ageQueries.push_back({std::move(onResult), std::move(onError)});
    }
    // Drops the handler, so this request is never answered.
    void GetRemainingTime(IntHandler) override {}
    void CheckPaymentLimit(std::int32_t amount, IntHandler onResult, ErrorHandler onError) override
    {
        paymentChecks.push_back({amount, std::move(onResult), std::move(onError)});
    }
    void SubmitPayment(std::int64_t amount) override { submitted.push_back(amount); }
    void ComplianceExit() override { ++exits; }

    // The token fields have distinctive values, so a test can search the log for them. Passing
    // false leaves the token empty, for the case of an account without one.
    static Account SomeAccount(bool withToken = true)
    {
        Account account{"open-1", "union-1", "Red Fox", std::nullopt};
        if (withToken) account.accessTokenJson = R"({"kid":"k1","access_token":"tok-secret-1","mac_key":"mk-9"})";
        return account;
    }

    struct AccountQuery {
        AccountHandler onAccount;
        ErrorHandler onError;
    };
    struct LoginRequest {
        AccountHandler onAccount;
        std::function<void()> onCancel;
        ErrorHandler onError;
    };
    struct AgeQuery {
        IntHandler onResult;
        ErrorHandler onError;
    };
    struct PaymentCheck {
        std::int32_t amount;
        IntHandler onResult;
        ErrorHandler onError;
    };

    int inits = 0;
    int logouts = 0;
    int exits = 0;
    ComplianceCallback compliance;
    std::vector<AccountQuery> accountQueries;
    std::vector<std::string> loginScopes;
    std::vector<LoginRequest> logins;
    std::vector<std::string> startups;
    std::vector<AgeQuery> ageQueries;
    std::vector<PaymentCheck> paymentChecks;
    std::vector<std::int64_t> submitted;
};

// Records what the online layer shows; a test presses a dialog's buttons itself.
class RecordingOnlineUi : public IOnlineUi {
public:
    struct Dialog {
        std::string text;
        std::string okText;
        std::string cancelText;
        // The buttons' actions are stored and not run, so nothing happens until a test calls them.
        Action onOk;
        Action onCancel;
    };
    void ShowConfirmation(const std::string& text, const std::string& okText, const std::string& cancelText,
                          Action onOk, Action onCancel) override
    {
        dialogs.push_back({text, okText, cancelText, std::move(onOk), std::move(onCancel)});
    }
    void ShowWarning(const std::string& text) override { warnings.push_back(text); }
    // The brackets let a test tell a translated text from a raw key.
    std::string Translate(const std::string& key) override { return "[" + key + "]"; }
    void SetInputEnabled(bool enabled) override
    {
        inputEnabled = enabled;
        // The history shows a block that was lifted again, which the current state alone would
        // miss.
        inputSwitches.push_back(enabled);
    }
    bool InputEnabled() const override { return inputEnabled; }
    void QuitApplication() override { ++quits; }
    void ShowPayStore(int tab) override { payTabs.push_back(tab); }

    std::vector<std::string> DialogTexts() const
    {
        std::vector<std::string> texts;
        for (const Dialog& dialog : dialogs) texts.push_back(dialog.text);
        return texts;
    }

    std::vector<Dialog> dialogs;
    std::vector<std::string> warnings;
    std::vector<bool> inputSwitches;
    std::vector<int> payTabs;
    bool inputEnabled = true;
    int quits = 0;
};

// The global timer on a hand clock that starts at 0.
class HandTimer {
public:
    HandTimer()
    {
        // The clock source reads this object's field, so the object must stay in place for as long
        // as the source is set. It is installed before the timer is created, so the timer starts
        // from 0 and not from real time.
        runtime::TimeManager::SetClockSource([this] { return now; });
        runtime::TimeManager::SystemTime();
        runtime::Runtime::InitTimer();
    }
    ~HandTimer()
    {
        // The timer goes first, then the clock source that points into this object.
        runtime::Runtime::Reset();
        runtime::TimeManager::SetClockSource(nullptr);
    }
    // A copy would leave the clock reading the first object's time, and its destructor would tear
    // down the runtime that both share.
    HandTimer(const HandTimer&) = delete;
    HandTimer& operator=(const HandTimer&) = delete;

    // Moves the clock on and runs one timer pass.
    void Advance(double ms)
    {
        now += ms;
        // The time is refreshed before the pass, or the timer would still see the old moment. One
        // call makes one pass, however large the step.
        runtime::TimeManager::Refresh();
        runtime::Runtime::timer()->Update();
    }

    double now = 0.0;
};
