#include "online/sdk/PlatformAccountService.h"

#include <nlohmann/json.hpp>

#include "online/core/OnlineLog.h"
#include "online/core/URLTool.h"
#include "online/web/WebRequestUtil.h"

namespace {

using Json = nlohmann::ordered_json;

std::string TextOf(const Json& record, const char* key)
{
    const auto found = record.find(key);
    return found != record.end() && found->is_string() ? found->get<std::string>() : std::string();
}

std::optional<Json> Reply(const std::string& text)
{
    Json reply = Json::parse(text, nullptr, false);
    if (!reply.is_object() || !reply.contains("code") || !reply["code"].is_string()) return std::nullopt;
    return reply;
}

}  // namespace

std::optional<IPlatformKit::Account> PlatformAccountService::ParseIssued(const std::string& text, std::string& why)
{
    const std::optional<Json> reply = Reply(text);
    if (!reply) {
        why = "the reply is not the service's";
        return std::nullopt;
    }
    if ((*reply)["code"] != "0000") {
        why = "refused with code " + (*reply)["code"].get<std::string>();
        return std::nullopt;
    }
    const auto data = reply->find("data");
    if (data == reply->end() || !data->is_object()) {
        why = "the reply has no account";
        return std::nullopt;
    }
    IPlatformKit::Account account{TextOf(*data, "open_id"), TextOf(*data, "union_id"), TextOf(*data, "name"),
                                  std::nullopt};
    const auto token = data->find("access_token");
    if (account.openId.empty() || account.unionId.empty() || token == data->end() || !token->is_object() ||
        TextOf(*token, "access_token").empty()) {
        why = "the account lacks its ids or token";
        return std::nullopt;
    }
    account.accessTokenJson = token->dump();
    return account;
}

std::optional<bool> PlatformAccountService::ParseVerified(const std::string& text)
{
    const std::optional<Json> reply = Reply(text);
    if (!reply) return std::nullopt;
    return (*reply)["code"] == "0000";
}

LocalPlatformKit::AccountService PlatformAccountService::OverWeb()
{
    const std::string root = URLTool::mainland_root;
    if (root.empty()) return {};
    LocalPlatformKit::AccountService service;
    service.issue = [root](LocalPlatformKit::AccountService::Issued done) {
        WebRequestUtil::Post(root + kIssuePath, Json{{"name", "player"}}.dump(),
                             [done = std::move(done)](const WebRequestUtil::Reply& reply) {
                                 std::string why = reply.error;
                                 const auto account = reply.ok() ? ParseIssued(reply.text, why) : std::nullopt;
                                 done(account, why);
                             });
    };
    service.verify = [root](const IPlatformKit::Account& account, std::function<void(bool)> done) {
        const Json token = Json::parse(account.accessTokenJson.value_or(""), nullptr, false);
        WebRequestUtil::Post(root + kVerifyPath, Json{{"open_id", account.openId}, {"access_token", token}}.dump(),
                             [done = std::move(done)](const WebRequestUtil::Reply& reply) {
                                 const auto known = reply.ok() ? ParseVerified(reply.text) : std::nullopt;
                                 if (!known) OnlineLog::Warning("platform kit: the account check did not answer");
                                 done(known.value_or(true));
                             });
    };
    return service;
}
