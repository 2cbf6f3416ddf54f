#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "online/sdk/IPlatformKit.h"

// The platform kit of a game with no platform around it: one account on this machine, kept in the
// owner-only file "platform-account.json" of the data folder, and compliance that always answers
// "adult, allowed": status 500 at start-up, age range 18, every payment allowed.
//
// With an account service (the game server's platform routes), the account is issued by it on
// first use, checked with it at each login, and issued anew when it no longer knows the stored
// one; answers then come when the service answers. Without one the account is made here (random
// open id, union id and access token) and answers come inside the call.
class LocalPlatformKit : public IPlatformKit {
public:
    static constexpr const char* kFileName = "platform-account.json";
    static constexpr std::int32_t kAdultAgeRange = 18;

    struct AccountService {
        using Issued = std::function<void(const std::optional<Account>& account, const std::string& error)>;
        // A new account, or none with why.
        std::function<void(Issued done)> issue;
        // Whether the service still knows the account (false only on its clear refusal).
        std::function<void(const Account& account, std::function<void(bool known)> done)> verify;
    };

    explicit LocalPlatformKit(std::filesystem::path dataFolder, AccountService service = {});
    LocalPlatformKit(const LocalPlatformKit&) = delete;
    LocalPlatformKit& operator=(const LocalPlatformKit&) = delete;

    void Init(const std::string& clientId, const std::string& clientToken) override;
    void RegisterComplianceCallback(ComplianceCallback callback) override { compliance = std::move(callback); }
    void GetCurrentAccount(AccountHandler onAccount, ErrorHandler onError) override;
    void LoginWithScopes(const std::vector<std::string>& scopes, AccountHandler onAccount,
                         std::function<void()> onCancel, ErrorHandler onError) override;
    void Logout() override { signedIn = false; }
    void ComplianceStartup(const std::string& userId) override;
    void GetAgeRange(IntHandler onResult, ErrorHandler onError) override;
    void GetRemainingTime(IntHandler onResult) override;
    void CheckPaymentLimit(std::int32_t amount, IntHandler onResult, ErrorHandler onError) override;
    void SubmitPayment(std::int64_t) override {}
    void ComplianceExit() override {}

    // The stored account, made here and stored first when the file is missing or unusable; none
    // when it cannot be stored (the message says why).
    std::optional<Account> LoadOrCreate(std::string& error);
    std::optional<Account> Stored() const;
    // Writes the account owner-only; false when it cannot be written.
    bool Store(const Account& account) const;
    // Forgets the stored account, so the next login makes a new one (the server no longer knows it).
    void ForgetAccount();

private:
    void IssueAndStore(const AccountHandler& onAccount, const ErrorHandler& onError);

    std::filesystem::path file;
    AccountService service;
    // The service's answers come later: they find the kit through this, gone with the kit.
    std::shared_ptr<LocalPlatformKit*> self = std::make_shared<LocalPlatformKit*>(this);
    ComplianceCallback compliance;
    bool signedIn = true;
};
