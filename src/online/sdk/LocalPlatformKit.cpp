#include "online/sdk/LocalPlatformKit.h"

#include <fstream>
#include <sstream>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "battle/WarSystem/Interfaces/InterfaceSlot.h"
#include "online/core/OnlineLog.h"
#include "online/core/OwnerOnlyFile.h"
#include "online/core/RandomHex.h"
#include "online/sdk/PlatformAccountService.h"
#include "services/JsonUtil.h"

namespace {

bool IsText(const nlohmann::ordered_json& record, const char* key)
{
    const auto found = record.find(key);
    return found != record.end() && found->is_string() && !found->get<std::string>().empty();
}

std::optional<IPlatformKit::Account> FromFile(const std::filesystem::path& file)
{
    std::ifstream in(file);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    const auto record = nlohmann::ordered_json::parse(text.str(), nullptr, false);
    if (!record.is_object()) return std::nullopt;
    for (const char* key : {"openid", "unionid", "name"})
        if (!IsText(record, key)) return std::nullopt;
    const auto token = record.find("accessToken");
    if (token == record.end() || !token->is_object() || !IsText(*token, "access_token")) return std::nullopt;
    return IPlatformKit::Account{record["openid"].get<std::string>(), record["unionid"].get<std::string>(),
                                 record["name"].get<std::string>(), token->dump()};
}

}  // namespace

LocalPlatformKit::LocalPlatformKit(std::filesystem::path dataFolder, AccountService service)
    : file(std::move(dataFolder) / kFileName), service(std::move(service))
{
}

void LocalPlatformKit::Init(const std::string&, const std::string&)
{
    OnlineLog::Info("platform kit: the local account of this machine");
}

std::optional<IPlatformKit::Account> LocalPlatformKit::Stored() const
{
    auto stored = FromFile(file);
    if (!stored && std::filesystem::exists(file)) OnlineLog::Warning("platform kit: the stored account is unusable");
    return stored;
}

bool LocalPlatformKit::Store(const Account& account) const
{
    const auto token = nlohmann::ordered_json::parse(account.accessTokenJson.value_or(""), nullptr, false);
    if (!token.is_object()) return false;
    const nlohmann::ordered_json record = {
        {"openid", account.openId}, {"unionid", account.unionId}, {"name", account.name}, {"accessToken", token}};
    std::error_code ignored;
    std::filesystem::create_directories(file.parent_path(), ignored);
    return WriteOwnerOnlyFile(file, record.dump(2));
}

std::optional<IPlatformKit::Account> LocalPlatformKit::LoadOrCreate(std::string& error)
{
    if (auto stored = Stored()) return stored;
    const std::string openId = RandomHex(16);
    const std::string unionId = RandomHex(16);
    const std::string token = RandomHex(20);
    const std::string macKey = RandomHex(20);
    if (openId.empty() || unionId.empty() || token.empty() || macKey.empty()) {
        error = "platform kit: no random source for a new account";
        return std::nullopt;
    }
    const nlohmann::ordered_json accessToken = {{"kid", openId},
                                                {"access_token", token},
                                                {"token_type", "mac"},
                                                {"mac_key", macKey},
                                                {"mac_algorithm", "hmac-sha-1"}};
    const Account account{openId, unionId, "player-" + openId.substr(0, 6), accessToken.dump()};
    if (!Store(account)) {
        error = "platform kit: cannot write " + file.filename().string() + " in the data folder";
        return std::nullopt;
    }
    return account;
}

void LocalPlatformKit::ForgetAccount()
{
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
}

void LocalPlatformKit::IssueAndStore(const AccountHandler& onAccount, const ErrorHandler& onError)
{
    const std::weak_ptr<LocalPlatformKit*> alive = self;
    service.issue([alive, onAccount, onError](const std::optional<Account>& account, const std::string& error) {
        const auto kit = alive.lock();
        if (!kit) return;
        if (!account) {
            if (onError) onError("platform kit: no account issued: " + error);
            return;
        }
        if (!(*kit)->Store(*account)) {
            if (onError)
                onError("platform kit: cannot write " + (*kit)->file.filename().string() + " in the data folder");
            return;
        }
        if (onAccount) onAccount(account);
    });
}

void LocalPlatformKit::GetCurrentAccount(AccountHandler onAccount, ErrorHandler onError)
{
    if (!signedIn) {
        if (onAccount) onAccount(std::nullopt);
        return;
    }
    if (!service.issue) {
        std::string error;
        auto account = LoadOrCreate(error);
        if (!account) {
            if (onError) onError(error);
            return;
        }
        if (onAccount) onAccount(account);
        return;
    }
    const std::optional<Account> stored = Stored();
    if (!stored) {
        IssueAndStore(onAccount, onError);
        return;
    }
    if (!service.verify) {
        if (onAccount) onAccount(stored);
        return;
    }
    const std::weak_ptr<LocalPlatformKit*> alive = self;
    service.verify(*stored, [alive, stored, onAccount, onError](bool known) {
        const auto kit = alive.lock();
        if (!kit) return;
        if (known) {
            if (onAccount) onAccount(stored);
            return;
        }
        OnlineLog::Warning("platform kit: the server no longer knows the stored account; a new one");
        (*kit)->ForgetAccount();
        (*kit)->IssueAndStore(onAccount, onError);
    });
}

void LocalPlatformKit::LoginWithScopes(const std::vector<std::string>&, AccountHandler onAccount, std::function<void()>,
                                       ErrorHandler onError)
{
    signedIn = true;
    GetCurrentAccount(std::move(onAccount), std::move(onError));
}

void LocalPlatformKit::ComplianceStartup(const std::string&)
{
    if (compliance) compliance(500, "adult, allowed");
}

void LocalPlatformKit::GetAgeRange(IntHandler onResult, ErrorHandler)
{
    if (onResult) onResult(kAdultAgeRange);
}

void LocalPlatformKit::GetRemainingTime(IntHandler onResult)
{
    if (onResult) onResult(24 * 60);
}

void LocalPlatformKit::CheckPaymentLimit(std::int32_t, IntHandler onResult, ErrorHandler)
{
    if (onResult) onResult(1);
}

namespace {

// The kit of this machine's data folder, as the slot makes it.
class DataFolderPlatformKit : public LocalPlatformKit {
public:
    DataFolderPlatformKit() : LocalPlatformKit(JsonUtil::dataPath(), PlatformAccountService::OverWeb()) {}
};

}  // namespace

std::shared_ptr<IPlatformKit> IPlatformKit::Instance()
{
    return InterfaceSlot<IPlatformKit, DataFolderPlatformKit>::Get();
}

void IPlatformKit::Install(std::shared_ptr<IPlatformKit> kit)
{
    InterfaceSlot<IPlatformKit, DataFolderPlatformKit>::Install(std::move(kit));
}
