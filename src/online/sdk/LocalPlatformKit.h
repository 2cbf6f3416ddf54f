#pragma once

#include <filesystem>
#include <optional>

#include "online/sdk/IPlatformKit.h"

// The platform kit of a game with no platform around it: one account on this machine, kept in the
// owner-only file "platform-account.json" of the data folder and made on first use (random open
// id, union id and access token), and compliance that always answers "adult, allowed": status 500
// at start-up, age range 18, every payment allowed. Answers come inside the call.
class LocalPlatformKit : public IPlatformKit {
public:
    static constexpr const char* kFileName = "platform-account.json";
    static constexpr std::int32_t kAdultAgeRange = 18;

    explicit LocalPlatformKit(std::filesystem::path dataFolder);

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

    // The stored account, made and stored first when the file is missing or unusable; none when it
    // cannot be stored (the message says why).
    std::optional<Account> LoadOrCreate(std::string& error);
    // Forgets the stored account, so the next login makes a new one (the server no longer knows it).
    void ForgetAccount();

private:
    std::filesystem::path file;
    ComplianceCallback compliance;
    bool signedIn = true;
};
