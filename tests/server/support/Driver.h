#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "server/lib/Json.h"
#include "server/lib/Messages.h"
#include "server/support/RawClient.h"

// The road a game client takes, driven over the server's own codec: a platform account and a zone
// login over HTTP, then the channel login, character creation and JSON requests over TCP.
namespace servertest {

struct Account {
    std::string openId, name, tokenJson;   // tokenJson: the access token object's JSON text
    std::string uid, sessionId, userCode;  // from the zone login
    std::string playerId;                  // from entering the game
};

// POSTs JSON to the web side; the reply's JSON, or none (no answer, not JSON).
std::optional<gameserver::Json> PostJson(std::uint16_t httpPort, const std::string& path, const std::string& body);
std::optional<gameserver::Json> GetJson(std::uint16_t httpPort, const std::string& pathAndQuery);

// Issues an account and posts its zone login; none on any failure.
std::optional<Account> NewAccount(std::uint16_t httpPort, const std::string& name = "tester");
bool ZoneLogin(std::uint16_t httpPort, Account& account);

gameserver::ChannelLogin ChannelLoginFor(const Account& account);
// Connects, logs in and enters the game, creating the character when asked (name "uname"); fills
// playerId. False on any step that does not come.
bool EnterGame(RawClient& client, std::uint16_t tcpPort, Account& account, const std::string& uname = "Hero");

struct Reply {
    std::string pid, method, params, code;
    gameserver::Json record;  // params parsed (null when not JSON)
};
// Sends one C2S_Common and waits for the S2C_Common of its Pid.
std::optional<Reply> Request(RawClient& client, const std::string& method, const gameserver::Json& params,
                             std::chrono::milliseconds timeout = 10s);
std::optional<Reply> DecodeReply(const std::string& body);
gameserver::Json LoginParams(const Account& account);

// The next push (package id 0) of method, skipping other frames; none when none comes in time.
std::optional<Reply> NextPush(RawClient& client, const std::string& method, std::chrono::milliseconds timeout = 5s);
// Buys product in the local store over the web side; the paid order's id, or none.
std::optional<std::string> BuyInStore(std::uint16_t httpPort, const Account& account, const std::string& product);

}  // namespace servertest
