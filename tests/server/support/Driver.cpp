/*
 * Walks a test through the login sequence and wraps the request traffic that follows. NewAccount
 * and ZoneLogin fill an Account over HTTP, EnterGame uses it over TCP and adds the player id, and
 * LoginParams needs the results of both. Request and NextPush share one receive loop and differ
 * only in the reply they accept. Failures come back as an empty optional or false, so a test can
 * assert on each step.
 */
#include "server/support/Driver.h"

#include <httplib.h>

#include <atomic>
#include <functional>

#include "server/lib/Wire.h"

namespace servertest {

using gameserver::Json;

namespace {

// No connection, a timeout and any status but 200 all end as none, so callers need a single check
// before they look at the JSON.
std::optional<Json> Parsed(const httplib::Result& result)
{
    if (!result || result->status != 200) return std::nullopt;
    return gameserver::ParseJson(result->body);
}

httplib::Client MakeClient(std::uint16_t port)
{
    httplib::Client client("127.0.0.1", port);
    client.set_connection_timeout(15, 0);
    client.set_read_timeout(30, 0);
    return client;
}

}  // namespace

std::optional<Json> PostJson(std::uint16_t httpPort, const std::string& path, const std::string& body)
{
    httplib::Client client = MakeClient(httpPort);
    return Parsed(client.Post(path, body, "application/json;charset=utf-8"));
}

std::optional<Json> GetJson(std::uint16_t httpPort, const std::string& pathAndQuery)
{
    httplib::Client client = MakeClient(httpPort);
    return Parsed(client.Get(pathAndQuery));
}

std::optional<Account> NewAccount(std::uint16_t httpPort, const std::string& name)
{
    const std::optional<Json> issued = PostJson(httpPort, "/api/platform/account/issue", Json{{"name", name}}.dump());
    // The body carries its own result code, and "0000" means success. An HTTP 200 alone is
    // therefore not enough.
    if (!issued || issued->value("code", "") != "0000") return std::nullopt;
    const Json& data = (*issued)["data"];
    Account account;
    account.openId = data.value("open_id", "");
    account.name = data.value("name", "");
    // The token object is kept as text because it is sent in two shapes: parsed back into an
    // object for the zone login, and as a plain string for the channel login and the store.
    account.tokenJson = data["access_token"].dump();
    if (!ZoneLogin(httpPort, account)) return std::nullopt;
    return account;
}

bool ZoneLogin(std::uint16_t httpPort, Account& account)
{
    const Json channelInfo{{"openid", account.openId},
                           {"unionid", ""},
                           {"name", account.name},
                           {"accesstokenJson", Json::parse(account.tokenJson)}};
    const Json params{{"channel", "taptap"},
                      {"sessionId", account.openId},
                      {"channelInfo", channelInfo},
                      {"webId", 800},
                      {"serverId", ""}};
    // The params field is a string holding JSON, not a nested object, so its content is encoded
    // twice: once by the inner dump and again with the envelope.
    const Json envelope{{"lan", "cn"},
                        {"method", "user_zone_login"},
                        {"params", params.dump(2)},
                        {"cfgVersion", 1},
                        {"appVersion", 1},
                        {"phoneId", "1_2"},
                        {"app_id", "yurb"}};
    const std::optional<Json> reply = PostJson(httpPort, "/api/admin/ops/client", envelope.dump());
    if (!reply || reply->value("code", "") != "0000") return false;
    const Json& data = (*reply)["data"];
    account.uid = data.value("uid", "");
    account.sessionId = data.value("sessionId", "");
    account.userCode = data.value("user_code", "");
    // A success code without a session id still counts as failure, since LoginParams has to send
    // that id later.
    return !account.sessionId.empty();
}

gameserver::ChannelLogin ChannelLoginFor(const Account& account)
{
    gameserver::ChannelLogin login;
    login.AccountId = account.openId;
    login.AccountName = account.name;
    login.ServerKey = "18001";
    login.WebId = 800;
    login.Channel = "taptap";
    login.Age = 18;
    login.Lan = "cn";
    login.PhoneInfo = "test-device";
    // This field takes the open id, not the session id from the zone login, which goes out in
    // LoginParams instead.
    login.SessionId = account.openId;
    login.Params = account.tokenJson;
    return login;
}

bool EnterGame(RawClient& client, std::uint16_t tcpPort, Account& account, const std::string& uname)
{
    if (!client.Connect(tcpPort)) return false;
    client.Send(gameserver::kC2S_LoginForChannel, gameserver::EncodeChannelLogin(ChannelLoginFor(account)));
    std::optional<RawClient::Frame> frame = client.Next(20s);
    if (!frame) return false;
    // A new account is asked for a character and answers with one; an account that has one skips
    // this block. Both paths then expect the account login and the game entry as the very next
    // frames, so any other frame in between makes this return false.
    if (frame->id == gameserver::kS2C_CreatePlayer) {
        const Json create{
            {"country", 1}, {"uname", uname}, {"pf_data", Json::object()}, {"pf", "taptap"}, {"ad_country", 1}};
        client.Send(gameserver::kC2S_CreatePlayer, gameserver::EncodeString(create.dump()));
        frame = client.Next(20s);
        if (!frame || frame->id != gameserver::kS2C_CreatePlayerSuccess) return false;
        frame = client.Next(20s);
    }
    if (!frame || frame->id != gameserver::kS2C_AccountLoginSuccess) return false;
    frame = client.Next(20s);
    if (!frame || frame->id != gameserver::kS2C_PlayerEnterGameSuccess) return false;
    gameserver::BodyReader reader(frame->body);
    // The leading number is read only to move the reader on to the player id behind it.
    reader.Int();
    account.playerId = reader.String();
    return reader.ok();
}

std::optional<Reply> DecodeReply(const std::string& body)
{
    gameserver::BodyReader reader(body);
    Reply reply;
    // The reads follow the field order on the wire. The reader is checked once after the last of
    // them, so a body cut short in any field gives none.
    reply.pid = reader.String();
    reply.method = reader.String();
    reply.params = reader.String();
    reply.code = reader.String();
    if (!reader.ok()) return std::nullopt;
    // Params that are not JSON leave the record null but do not fail the decode, so their raw text
    // can still be examined.
    reply.record = gameserver::ParseJson(reply.params).value_or(Json());
    return reply;
}

namespace {

// The next S2C_Common that wanted accepts, skipping the others.
std::optional<Reply> NextCommon(RawClient& client, std::chrono::milliseconds timeout,
                                const std::function<bool(const Reply&)>& wanted)
{
    // The deadline is fixed once, so a steady run of unwanted frames cannot stretch the wait.
    const auto until = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < until) {
        std::optional<RawClient::Frame> frame = client.NextOf(
            gameserver::kS2C_Common,
            std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now()));
        if (!frame) return std::nullopt;
        std::optional<Reply> reply = DecodeReply(frame->body);
        // A reply that is not wanted is dropped, not queued. A push that arrives while Request
        // waits for its answer is gone, and a later NextPush will not find it.
        if (reply && wanted(*reply)) return reply;
    }
    return std::nullopt;
}

}  // namespace

std::optional<Reply> Request(RawClient& client, const std::string& method, const Json& params,
                             std::chrono::milliseconds timeout)
{
    // One counter serves all clients in the process, so package ids do not repeat. It starts above
    // 0 because "0" marks a push, which must not be taken for an answer.
    static std::atomic<long> nextPid{2};
    gameserver::CommonRequest request;
    request.Pid = std::to_string(nextPid++);
    request.Lan = "cn";
    request.Method = method;
    request.Params = params.dump(2);
    request.CfgVersionVersion = request.AppVersionVersion = request.PlatformType = "1";
    request.PhoneIdId = "test1";
    request.AppIdId = "test2";
    if (!client.Send(gameserver::kC2S_Common, gameserver::EncodeCommon(request))) return std::nullopt;
    // Answers are matched by package id, not by arrival order, so a late reply to an earlier
    // request that timed out is skipped.
    return NextCommon(client, timeout, [&](const Reply& reply) { return reply.pid == request.Pid; });
}

Json LoginParams(const Account& account)
{
    // The uid sent here is the player id from EnterGame, not the account's own uid field, so
    // entering the game must come first.
    return Json{{"uid", account.playerId},       {"sessionId", account.sessionId}, {"zone", "18001"},
                {"user_code", account.userCode}, {"pf_data", Json::object()},      {"pf", "taptap"},
                {"pf_key", account.name}};
}

std::optional<Reply> NextPush(RawClient& client, const std::string& method, std::chrono::milliseconds timeout)
{
    return NextCommon(client, timeout, [&](const Reply& reply) { return reply.pid == "0" && reply.method == method; });
}

std::optional<std::string> BuyInStore(std::uint16_t httpPort, const Account& account, const std::string& product)
{
    const Json body{{"open_id", account.openId}, {"access_token", account.tokenJson}, {"product", product}};
    const std::optional<Json> reply = PostJson(httpPort, "/api/store/purchase", body.dump());
    // Calling value() on JSON that is not an object throws, so the type is tested before the code
    // is read.
    if (!reply || !reply->is_object() || reply->value("code", "") != "0000") return std::nullopt;
    const Json& data = (*reply)["data"];
    if (!data.is_object() || !data["order_id"].is_string()) return std::nullopt;
    return data["order_id"].get<std::string>();
}

}  // namespace servertest
