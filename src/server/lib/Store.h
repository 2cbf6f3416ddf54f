#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "server/lib/ServerConfig.h"

struct sqlite3;

// The server's storage: one SQLite database in "db/" of the data folder (WAL, synchronous=FULL,
// schema version with migrations), bound parameters only, each change in its own transaction. A
// call that changes something returns after its COMMIT returned, so a reply built on its result
// acknowledges only what is on disk. One server per database: a lock file refuses a second.
namespace gameserver {

struct PlatformAccount {
    std::string open_id, union_id, name, access_token, mac_key;
};

struct ZoneLogin {
    std::string uid, session_id, user_code, username;
    std::int64_t login_time = 0;
};

struct Character {
    std::string player_id, uname;
};

// The thirteen amounts, in the user record's order.
constexpr const char* kWalletFields[13] = {"merit", "coin",  "food",  "wood",  "iron",  "gold",    "voucher",
                                           "coin2", "food2", "wood2", "iron2", "gold2", "voucher2"};

struct Profile {
    std::map<std::string, std::string> properties;
    std::map<int, std::string> levels;  // battle -> star array as JSON text
    std::int64_t wallet[13] = {};
};

// A voucher order of the local store: paid when made, credited once by its verification, confirmed
// when the game has taken it (only then does the store stop reporting it).
enum class OrderState { Unpaid, Paid, Credited, Confirmed };

struct Order {
    std::string order_id, open_id, product;
    OrderState state = OrderState::Unpaid;
};

// What one verification credits, chosen inside its transaction: first says no earlier order of the
// same account and product was credited.
using Wallet = std::int64_t[13];
using CreditRule = std::function<bool(const std::string& product, bool first, Wallet& add)>;

class Store {
public:
    enum class Change { Done, Refused, Failed };

    // The database under folder/"db"; none with error set when it cannot be opened or is in use.
    static std::unique_ptr<Store> Open(const std::filesystem::path& dataFolder, const ServerConfig& config,
                                       std::string& error);
    static std::unique_ptr<Store> OpenInMemory(const ServerConfig& config);
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    std::optional<PlatformAccount> IssueAccount(const std::string& name);
    bool VerifyToken(const std::string& openId, const std::string& accessToken);

    std::optional<ZoneLogin> RecordZoneLogin(const std::string& openId, std::int64_t nowMs);
    std::optional<ZoneLogin> FindZoneLogin(const std::string& openId);

    std::optional<Character> FindCharacter(const std::string& openId);
    std::optional<Character> CreateCharacter(const std::string& openId, const std::string& uname);

    std::optional<Profile> LoadProfile(const std::string& playerId);
    // Refused: past a per-account cap (keys, lengths, battle number).
    Change SaveProperty(const std::string& playerId, const std::string& key, const std::string& value);
    Change SaveLevel(const std::string& playerId, int battle, const std::string& starsJson);
    // coin >= 0 is charged only when the wallet holds it (Refused otherwise); coinAfter is the amount then.
    Change SpendCoin(const std::string& playerId, std::int64_t coin, std::int64_t& coinAfter);

    // Orders of the local store. state is Paid for a purchase (Unpaid only in tests).
    std::optional<std::string> CreateOrder(const std::string& openId, const std::string& product, OrderState state,
                                           std::int64_t nowMs);
    // The account's orders not yet confirmed, oldest first.
    std::vector<Order> OpenOrders(const std::string& openId);
    // Credited (or already confirmed) to confirmed; Refused for another account's, unknown or uncredited.
    Change ConfirmOrder(const std::string& openId, const std::string& orderId, std::int64_t nowMs);

    enum class Credit { Credited, AlreadyCredited, Unknown, Unpaid, Refused, Failed };
    // The verification: the account's paid order is credited to playerId once, in one transaction
    // (rule says how much; false refuses). walletAfter is the wallet after it (or as it stands).
    Credit CreditOrder(const std::string& openId, const std::string& playerId, const std::string& orderId,
                       const CreditRule& rule, std::int64_t nowMs, Wallet& walletAfter);
    // Credited or confirmed orders by product.
    std::map<std::string, std::int64_t> VoucherPurchases(const std::string& openId);

    // The exchange: price vouchers out (voucher2 first, then voucher), gold into coin; Refused when short.
    Change Exchange(const std::string& playerId, std::int64_t price, std::int64_t gold, Wallet& walletAfter);
    // Adds to the wallet (the developer grant).
    Change Grant(const std::string& playerId, const Wallet& add, Wallet& walletAfter);

    std::int64_t Commits() const;
    int SchemaVersion();

private:
    explicit Store(const ServerConfig& config) : config_(config) {}
    bool Setup(const std::string& path, std::string& error);
    bool ReadWallet(const std::string& playerId, Wallet& wallet);
    bool AddToWallet(const std::string& playerId, const Wallet& add);
    ServerConfig config_;
    sqlite3* db_ = nullptr;
    int lockFd_ = -1;
    mutable std::mutex mutex_;
    std::int64_t commits_ = 0;
    friend class Statement;
    friend class Transaction;
};

}  // namespace gameserver
