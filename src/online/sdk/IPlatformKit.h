#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The platform account and compliance kit the game logs in with, as calls of our own. Every
// answer arrives later, through its handler, on the main thread (the kit takes its results up
// there); a handler may never be called at all (an answer that never comes).
//
// Compliance status codes are the kit's (TapTapUtil::AntiStatus names those that matter); the
// age range is -1 while the kit knows no age for the player.
class IPlatformKit {
public:
    struct Account {
        std::string openId;
        std::string unionId;
        std::string name;
        // The access token as the kit writes it as JSON text; none when the account has none.
        std::optional<std::string> accessTokenJson;
    };
    using AccountHandler = std::function<void(const std::optional<Account>& account)>;
    using ErrorHandler = std::function<void(const std::string& message)>;
    using ComplianceCallback = std::function<void(std::int32_t code, const std::string& message)>;
    using IntHandler = std::function<void(std::int32_t value)>;

    virtual ~IPlatformKit() = default;

    // The kit in use; the local one until another is installed (null puts it back).
    static std::shared_ptr<IPlatformKit> Instance();
    static void Install(std::shared_ptr<IPlatformKit> kit);

    // Core and compliance set-up; the client id and token are the kit's settings.
    virtual void Init(const std::string& clientId, const std::string& clientToken) = 0;
    virtual void RegisterComplianceCallback(ComplianceCallback callback) = 0;

    // The account already signed in (none when nobody is); onError when the query fails.
    virtual void GetCurrentAccount(AccountHandler onAccount, ErrorHandler onError) = 0;
    // An interactive login: the account, or onCancel when the player gives up, or onError.
    virtual void LoginWithScopes(const std::vector<std::string>& scopes, AccountHandler onAccount,
                                 std::function<void()> onCancel, ErrorHandler onError) = 0;
    virtual void Logout() = 0;

    // Starts the real-name and play-time checks; the status comes through the compliance callback.
    virtual void ComplianceStartup(const std::string& userId) = 0;
    virtual void GetAgeRange(IntHandler onResult, ErrorHandler onError) = 0;
    virtual void GetRemainingTime(IntHandler onResult) = 0;
    // Amounts in fen. onResult gets the check's status: 1 allows the payment.
    virtual void CheckPaymentLimit(std::int32_t amount, IntHandler onResult, ErrorHandler onError) = 0;
    virtual void SubmitPayment(std::int64_t amount) = 0;
    virtual void ComplianceExit() = 0;
};
