#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "online/cfg/ReturnMsg.h"
#include "server/lib/Json.h"
#include "server/lib/Messages.h"
#include "server/lib/PayTables.h"
#include "server/lib/ServerConfig.h"
#include "server/lib/Store.h"

// One client's road through the binary login and its JSON requests, free of sockets: a frame in,
// frames out and whether to close. The TCP server runs one per connection, the fuzz target one over
// an in-memory database.
namespace gameserver {

// Refusal codes of the JSON methods, each with its "return_msg" key: the client's own table of keys
// (a header of plain constants, no link to the client), so both sides read one list.
struct Refusal {
    const char* code;
    const char* msg;
};
using Msg = zr::cfg::ReturnMsg;
constexpr Refusal kBadParams{"1", Msg::BAD_PARAMS.data()};
constexpr Refusal kUnknownMethod{"2", Msg::UNKNOWN_METHOD.data()};
constexpr Refusal kLoginRefused{"3", Msg::SESSION_INVALID.data()};
constexpr Refusal kGoldShort{"4", Msg::NOT_ENOUGH_COIN.data()};
constexpr Refusal kCapReached{"5", Msg::CAP_REACHED.data()};
constexpr Refusal kStorageFailed{"6", Msg::SERVER_BUSY.data()};
constexpr Refusal kVouchersShort{"7", Msg::VOUCHERS_SHORT.data()};
constexpr Refusal kPayUnknown{"8", Msg::PAY_UNKNOWN.data()};
constexpr Refusal kGmRefused{"9", Msg::GM_REFUSED.data()};
constexpr Refusal kPayClosed{"10", Msg::PAY_CLOSED.data()};

// The "status" of a verification reply: 0 verified (now or before); the others credit nothing.
enum class VerifyStatus { Verified = 0, UnknownOrder = 1, Unpaid = 2, NotSold = 3 };

class GameSession {
public:
    enum class Phase { AwaitLogin, CreatingRole, InGame };
    struct Output {
        std::vector<std::string> frames;  // whole server frames, in order
        bool close = false;               // after the frames are written
        std::string closeReason;
        std::string claimedAccount;  // set when a channel login succeeded: older connections are substituted
    };
    using Clock = std::function<std::int64_t()>;  // milliseconds since 1970

    GameSession(Store& store, const ServerConfig& config, Clock clock = {});

    void OnFrame(int id, std::string_view body, Output& out);
    Phase phase() const { return phase_; }
    const std::string& account() const { return openId_; }

private:
    void ChannelLoginFrame(std::string_view body, Output& out);
    void CreatePlayerFrame(std::string_view body, Output& out);
    void CommonFrame(std::string_view body, Output& out);
    void EnterGame(bool newAccount, Output& out);
    void Error(std::string_view reason, bool close, std::string_view closeReason, Output& out);
    Json Login(const Json& params, const Refusal*& refusal);
    Json UserRecord(const Profile& profile) const;
    using Reply = std::function<void(const Json&, const Refusal*)>;
    void ExchangeCoin(const Json& params, const Reply& reply, Output& out);
    void VerifyPurchase(const Json& params, const Reply& reply, Output& out);
    void GrantVouchers(const Json& params, const Reply& reply);
    const PayTables* Pay() const;
    std::string RandomName();
    std::int64_t Now() const { return clock_(); }

    Store& store_;
    const ServerConfig& config_;
    Clock clock_;
    Phase phase_ = Phase::AwaitLogin;
    std::string openId_;
    std::optional<Character> character_;
    std::mt19937 random_;
};

}  // namespace gameserver
