/*
 * Keeps accounts, zone logins, characters, wallets and voucher orders in one SQLite database.
 * Calls that read or write rows hold the store's mutex for their whole run, and those that change
 * rows do it inside a Transaction whose destructor rolls back on an early return. ReadWallet and
 * AddToWallet take no lock and rely on their caller's. An order moves from paid to credited to
 * confirmed; the wallet changes only on the first of these steps, in the same commit as the
 * order's new state.
 */
#include "server/lib/Store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

#include "server/lib/Ciphers.h"

namespace gameserver {

namespace {

// Each entry moves the schema one version up; the database's user_version says how many ran.
const std::vector<const char*> kMigrations = {
    // 1: the platform accounts and the zone logins.
    "CREATE TABLE platform_accounts(open_id TEXT PRIMARY KEY, union_id TEXT NOT NULL, name TEXT NOT NULL,"
    " access_token TEXT NOT NULL, mac_key TEXT NOT NULL);"
    "CREATE TABLE zone_logins(open_id TEXT PRIMARY KEY, uid TEXT NOT NULL, session_id TEXT NOT NULL,"
    " user_code TEXT NOT NULL, login_time INTEGER NOT NULL);",
    // 2: characters, their profile rows and wallets.
    "CREATE TABLE characters(open_id TEXT PRIMARY KEY, player_id TEXT NOT NULL UNIQUE, uname TEXT NOT NULL);"
    "CREATE TABLE properties(player_id TEXT NOT NULL, key TEXT NOT NULL, value TEXT NOT NULL,"
    " PRIMARY KEY(player_id, key));"
    "CREATE TABLE levels(player_id TEXT NOT NULL, battle INTEGER NOT NULL, stars TEXT NOT NULL,"
    " PRIMARY KEY(player_id, battle));"
    "CREATE TABLE wallets(player_id TEXT PRIMARY KEY, merit INTEGER NOT NULL DEFAULT 0, coin INTEGER NOT NULL"
    " DEFAULT 0, food INTEGER NOT NULL DEFAULT 0, wood INTEGER NOT NULL DEFAULT 0, iron INTEGER NOT NULL DEFAULT 0,"
    " gold INTEGER NOT NULL DEFAULT 0, voucher INTEGER NOT NULL DEFAULT 0, coin2 INTEGER NOT NULL DEFAULT 0,"
    " food2 INTEGER NOT NULL DEFAULT 0, wood2 INTEGER NOT NULL DEFAULT 0, iron2 INTEGER NOT NULL DEFAULT 0,"
    " gold2 INTEGER NOT NULL DEFAULT 0, voucher2 INTEGER NOT NULL DEFAULT 0);",
    // 3: the store's orders of voucher products.
    "CREATE TABLE orders(order_id TEXT PRIMARY KEY, open_id TEXT NOT NULL, product TEXT NOT NULL,"
    " state TEXT NOT NULL, created_ms INTEGER NOT NULL, credited_ms INTEGER NOT NULL DEFAULT 0,"
    " confirmed_ms INTEGER NOT NULL DEFAULT 0);"
    "CREATE INDEX orders_by_account ON orders(open_id, state);",
};

// These words are what the orders table stores. The SQL in OpenOrders, ConfirmOrder, CreditOrder
// and VoucherPurchases spells them out again, so a changed word must change there and in existing
// rows too.
const char* StateText(OrderState state)
{
    switch (state) {
        case OrderState::Unpaid:
            return "unpaid";
        case OrderState::Paid:
            return "paid";
        case OrderState::Credited:
            return "credited";
        case OrderState::Confirmed:
            return "confirmed";
    }
    return "unpaid";
}

// Text that matches no state reads as Unpaid, which both CreditOrder and ConfirmOrder turn down,
// so an unknown state never leads to a credit.
OrderState StateOf(const std::string& text)
{
    if (text == "paid") return OrderState::Paid;
    if (text == "credited") return OrderState::Credited;
    if (text == "confirmed") return OrderState::Confirmed;
    return OrderState::Unpaid;
}

// Same order as kWalletFields: column i of a row read with this list is wallet[i], which
// ReadWallet and the fixed indexes in Exchange depend on.
constexpr const char* kWalletColumns =
    "merit, coin, food, wood, iron, gold, voucher, coin2, food2, wood2, iron2, gold2, voucher2";

}  // namespace

// One prepared statement with bound parameters.
class Statement {
public:
    // When preparing fails, stmt_ stays null: Bind then does nothing and Step returns
    // SQLITE_ERROR. Callers therefore need to check only Step or Run, not the construction.
    Statement(sqlite3* db, const char* sql)
    {
        if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) stmt_ = nullptr;
    }
    // Finalizing a null statement does nothing. Statements declared after a Transaction are
    // destroyed before it, so they are already finalized when its ROLLBACK runs.
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Each Bind fills the next placeholder, so calls must follow the order of the question marks
    // in the SQL. SQLite copies the text (SQLITE_TRANSIENT), so a temporary string may be passed.
    Statement& Bind(const std::string& text)
    {
        // SQLite numbers parameters from 1, hence the increment before use.
        if (stmt_) sqlite3_bind_text(stmt_, ++index_, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& Bind(std::int64_t value)
    {
        if (stmt_) sqlite3_bind_int64(stmt_, ++index_, value);
        return *this;
    }
    // SQLITE_ROW, SQLITE_DONE or an error.
    int Step() { return stmt_ ? sqlite3_step(stmt_) : SQLITE_ERROR; }
    // For statements that return no rows; a broken constraint, such as a duplicate key, gives
    // false.
    bool Run() { return Step() == SQLITE_DONE; }
    // Valid only after Step returned SQLITE_ROW. NULL gives an empty string, and taking the length
    // from SQLite keeps text with embedded zero bytes whole.
    std::string Text(int column) const
    {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column))) : std::string();
    }
    // NULL reads as 0, which SaveProperty uses for a sum over no rows.
    std::int64_t Int(int column) const { return sqlite3_column_int64(stmt_, column); }

private:
    sqlite3_stmt* stmt_ = nullptr;
    int index_ = 0;
};

// BEGIN IMMEDIATE ... COMMIT; rolled back unless Commit returned true.
class Transaction {
public:
    // IMMEDIATE takes the database's write lock at the start, so what a method reads inside the
    // transaction is still true when it writes. A statement run after a failed BEGIN would commit
    // on its own, so callers test ok() before their first write.
    explicit Transaction(Store& store) : store_(store)
    {
        began_ = sqlite3_exec(store.db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~Transaction()
    {
        // Covers every early return between BEGIN and COMMIT, and also a COMMIT that failed.
        if (began_ && !committed_) sqlite3_exec(store_.db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    bool ok() const { return began_; }
    bool Commit()
    {
        if (!began_) return false;
        committed_ = sqlite3_exec(store_.db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
        // Migrations count too: opening a new database leaves the counter at 3, one for each entry
        // of kMigrations.
        if (committed_) ++store_.commits_;
        return committed_;
    }

private:
    Store& store_;
    bool began_ = false;
    bool committed_ = false;
};

// Takes the lock file before touching the database, so a second server stops before it could run
// migrations. On failure the unique_ptr destroys the half-built store, which closes whatever was
// opened.
std::unique_ptr<Store> Store::Open(const std::filesystem::path& dataFolder, const ServerConfig& config,
                                   std::string& error)
{
    const std::filesystem::path folder = dataFolder / "db";
    std::error_code ec;
    // A failure here is not reported by itself; it shows when the lock file cannot be opened
    // below.
    std::filesystem::create_directories(folder, ec);
    std::unique_ptr<Store> store(new Store(config));
    const std::string lockPath = (folder / "server.lock").string();
    // O_CLOEXEC keeps the descriptor out of programs this process starts; a copy held there would
    // keep the lock after the server ended.
    store->lockFd_ = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (store->lockFd_ < 0) {
        error = "The database folder " + folder.string() + " cannot be used (no lock file).";
        return nullptr;
    }
    // The lock belongs to the open descriptor, not to the file's existence: the system drops it
    // when the process ends, even by a crash, and a leftover server.lock does no harm. LOCK_NB
    // makes a second server fail at once instead of waiting.
    if (::flock(store->lockFd_, LOCK_EX | LOCK_NB) != 0) {
        error = "The database in " + folder.string() + " is in use by another server; one server per database.";
        return nullptr;
    }
    if (!store->Setup((folder / "veldoran.sqlite3").string(), error)) return nullptr;
    return store;
}

// Takes no lock file, because each ":memory:" connection has its own private database that ends
// with the store.
std::unique_ptr<Store> Store::OpenInMemory(const ServerConfig& config)
{
    std::unique_ptr<Store> store(new Store(config));
    std::string error;
    if (!store->Setup(":memory:", error)) return nullptr;
    return store;
}

Store::~Store()
{
    // The database is closed before the lock is released, so the next server cannot get in while
    // this one still has it open.
    if (db_) sqlite3_close(db_);
    if (lockFd_ >= 0) ::close(lockFd_);
}

bool Store::Setup(const std::string& path, std::string& error)
{
    // NOMUTEX turns off SQLite's own locking of the connection, so mutex_ is what keeps threads
    // apart. A failed open can still leave a handle in db_, which the destructor closes.
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        error = "The database " + path + " cannot be opened.";
        return false;
    }
    // Waits up to five seconds for a lock held by another connection before a statement fails as
    // busy.
    sqlite3_busy_timeout(db_, 5000);
    const char* pragmas = "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA foreign_keys=ON;";
    if (sqlite3_exec(db_, pragmas, nullptr, nullptr, nullptr) != SQLITE_OK) {
        error = "The database " + path + " refuses its settings.";
        return false;
    }
    int version = SchemaVersion();
    // A newer schema may have tables this code does not understand, so the database is left as it
    // is.
    if (version > static_cast<int>(kMigrations.size())) {
        error = "The database " + path + " has schema version " + std::to_string(version) +
                ", newer than this server knows.";
        return false;
    }
    // The version is also the index of the next entry: a database at version 1 runs kMigrations[1]
    // and then kMigrations[2], ending at 3.
    for (; version < static_cast<int>(kMigrations.size()); ++version) {
        // The tables and the new version number commit together. After a crash the migration has
        // either run and been counted or not run at all; otherwise its CREATE TABLE would fail on
        // the next start.
        Transaction transaction(*this);
        const std::string bump = "PRAGMA user_version=" + std::to_string(version + 1);
        if (!transaction.ok() || sqlite3_exec(db_, kMigrations[version], nullptr, nullptr, nullptr) != SQLITE_OK ||
            sqlite3_exec(db_, bump.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK || !transaction.Commit()) {
            error = "The database " + path + " cannot be moved to schema version " + std::to_string(version + 1) + ".";
            return false;
        }
    }
    return true;
}

int Store::SchemaVersion()
{
    Statement s(db_, "PRAGMA user_version");
    // A new database reads 0, so Setup runs the whole list on it.
    return s.Step() == SQLITE_ROW ? static_cast<int>(s.Int(0)) : -1;
}

std::int64_t Store::Commits() const
{
    std::lock_guard lock(mutex_);
    return commits_;
}

// Returns the account only after its row is committed. A clash of the random open_id with an
// existing one fails the INSERT and gives none; it never overwrites the other account.
std::optional<PlatformAccount> Store::IssueAccount(const std::string& name)
{
    PlatformAccount account{RandomHex(12), RandomHex(12), name, RandomHex(24), RandomHex(16)};
    // For example, an open_id beginning "3fa9c1" gives the name "player-3fa9c1".
    if (account.name.empty()) account.name = "player-" + account.open_id.substr(0, 6);
    std::lock_guard lock(mutex_);
    Transaction transaction(*this);
    Statement insert(db_, "INSERT INTO platform_accounts VALUES(?,?,?,?,?)");
    insert.Bind(account.open_id)
        .Bind(account.union_id)
        .Bind(account.name)
        .Bind(account.access_token)
        .Bind(account.mac_key);
    if (!transaction.ok() || !insert.Run() || !transaction.Commit()) return std::nullopt;
    return account;
}

// False for an unknown account and for an empty token, which is turned down before the query runs.
// The order of the conditions matters: Text may be read only once Step has returned a row.
bool Store::VerifyToken(const std::string& openId, const std::string& accessToken)
{
    std::lock_guard lock(mutex_);
    Statement s(db_, "SELECT access_token FROM platform_accounts WHERE open_id=?");
    s.Bind(openId);
    return !accessToken.empty() && s.Step() == SQLITE_ROW && s.Text(0) == accessToken;
}

// The uid and user_code are made at the first login and kept from then on; session_id and
// login_time are new each time, so a later login replaces the earlier session id. An open_id
// without a platform account gives none and writes nothing.
std::optional<ZoneLogin> Store::RecordZoneLogin(const std::string& openId, std::int64_t nowMs)
{
    std::lock_guard lock(mutex_);
    Statement name(db_, "SELECT name FROM platform_accounts WHERE open_id=?");
    name.Bind(openId);
    if (name.Step() != SQLITE_ROW) return std::nullopt;
    ZoneLogin login;
    login.username = name.Text(0);
    Statement old(db_, "SELECT uid, user_code FROM zone_logins WHERE open_id=?");
    old.Bind(openId);
    if (old.Step() == SQLITE_ROW) {
        login.uid = old.Text(0);
        login.user_code = old.Text(1);
    } else {
        login.uid = RandomHex(8);
        login.user_code = RandomHex(8);
    }
    login.session_id = RandomHex(16);
    login.login_time = nowMs;
    Transaction transaction(*this);
    // REPLACE drops the old row and inserts a whole new one, so the kept uid and user_code must be
    // bound again. The values follow the table's column order from the first migration.
    Statement put(db_, "INSERT OR REPLACE INTO zone_logins VALUES(?,?,?,?,?)");
    put.Bind(openId).Bind(login.uid).Bind(login.session_id).Bind(login.user_code).Bind(login.login_time);
    if (!transaction.ok() || !put.Run() || !transaction.Commit()) return std::nullopt;
    return login;
}

std::optional<ZoneLogin> Store::FindZoneLogin(const std::string& openId)
{
    std::lock_guard lock(mutex_);
    Statement s(db_, "SELECT uid, session_id, user_code, login_time FROM zone_logins WHERE open_id=?");
    s.Bind(openId);
    if (s.Step() != SQLITE_ROW) return std::nullopt;
    // The empty fourth member is username, which zone_logins does not store; only RecordZoneLogin
    // fills it.
    return ZoneLogin{s.Text(0), s.Text(1), s.Text(2), {}, s.Int(3)};
}

std::optional<Character> Store::FindCharacter(const std::string& openId)
{
    std::lock_guard lock(mutex_);
    Statement s(db_, "SELECT player_id, uname FROM characters WHERE open_id=?");
    s.Bind(openId);
    if (s.Step() != SQLITE_ROW) return std::nullopt;
    return Character{s.Text(0), s.Text(1)};
}

// The character and its wallet commit together, because LoadProfile, SpendCoin and AddToWallet all
// fail without a wallet row. An open_id that already has a character breaks the primary key, so
// the first character stays and the result is none.
std::optional<Character> Store::CreateCharacter(const std::string& openId, const std::string& uname)
{
    Character character{RandomHex(8), uname};
    std::lock_guard lock(mutex_);
    Transaction transaction(*this);
    Statement insert(db_, "INSERT INTO characters VALUES(?,?,?)");
    insert.Bind(openId).Bind(character.player_id).Bind(character.uname);
    Statement wallet(db_, "INSERT INTO wallets(player_id, coin) VALUES(?,?)");
    // The other twelve amounts take their column default of 0.
    wallet.Bind(character.player_id).Bind(config_.start_coin);
    if (!transaction.ok() || !insert.Run() || !wallet.Run() || !transaction.Commit()) return std::nullopt;
    return character;
}

std::optional<Profile> Store::LoadProfile(const std::string& playerId)
{
    std::lock_guard lock(mutex_);
    Profile profile;
    // A missing wallet means no such player and gives none, while a player without saved
    // properties or levels gets empty maps.
    if (!ReadWallet(playerId, profile.wallet)) return std::nullopt;
    Statement properties(db_, "SELECT key, value FROM properties WHERE player_id=?");
    properties.Bind(playerId);
    while (properties.Step() == SQLITE_ROW) profile.properties[properties.Text(0)] = properties.Text(1);
    Statement levels(db_, "SELECT battle, stars FROM levels WHERE player_id=?");
    levels.Bind(playerId);
    while (levels.Step() == SQLITE_ROW) profile.levels[static_cast<int>(levels.Int(0))] = levels.Text(1);
    return profile;
}

Store::Change Store::SaveProperty(const std::string& playerId, const std::string& key, const std::string& value)
{
    // Lengths are counted in bytes, not characters. An empty value is allowed, an empty key is
    // not.
    if (key.empty() || static_cast<std::int64_t>(key.size()) > config_.max_key_bytes ||
        static_cast<std::int64_t>(value.size()) > config_.max_value_bytes) {
        return Change::Refused;
    }
    std::lock_guard lock(mutex_);
    Transaction transaction(*this);
    if (!transaction.ok()) return Change::Failed;
    // Counts the player's keys and, in the same pass, whether this key is among them (1 or 0). For
    // a player with no rows the sum is NULL and reads as 0. The key is bound first because its
    // placeholder comes first.
    Statement count(db_, "SELECT COUNT(*), SUM(key=?) FROM properties WHERE player_id=?");
    count.Bind(key).Bind(playerId);
    if (count.Step() != SQLITE_ROW) return Change::Failed;
    // The cap stops only new keys. With the default of 256 and 256 keys stored, a new key is
    // refused but an existing one can still be overwritten.
    if (count.Int(1) == 0 && count.Int(0) >= config_.max_property_keys) return Change::Refused;
    Statement put(db_, "INSERT OR REPLACE INTO properties VALUES(?,?,?)");
    put.Bind(playerId).Bind(key).Bind(value);
    return put.Run() && transaction.Commit() ? Change::Done : Change::Failed;
}

Store::Change Store::SaveLevel(const std::string& playerId, int battle, const std::string& starsJson)
{
    // Battle numbers run from 1 to max_battle, both included, which also limits the rows per
    // player.
    if (battle < 1 || battle > config_.max_battle) return Change::Refused;
    std::lock_guard lock(mutex_);
    Transaction transaction(*this);
    // Saving a battle again replaces its earlier stars, whatever they were; starsJson is stored as
    // given.
    Statement put(db_, "INSERT OR REPLACE INTO levels VALUES(?,?,?)");
    put.Bind(playerId).Bind(static_cast<std::int64_t>(battle)).Bind(starsJson);
    return transaction.ok() && put.Run() && transaction.Commit() ? Change::Done : Change::Failed;
}

// Reads the balance, checks it and charges in one transaction, so two purchases cannot both spend
// the same coins. With 1000 coins, a charge of 300 gives Done and coinAfter 700; a charge of 1200
// gives Refused and coinAfter 1000.
Store::Change Store::SpendCoin(const std::string& playerId, std::int64_t coin, std::int64_t& coinAfter)
{
    std::lock_guard lock(mutex_);
    Transaction transaction(*this);
    if (!transaction.ok()) return Change::Failed;
    Statement read(db_, "SELECT coin FROM wallets WHERE player_id=?");
    read.Bind(playerId);
    if (read.Step() != SQLITE_ROW) return Change::Failed;
    coinAfter = read.Int(0);
    // Nothing to charge: the call only reports the balance, and the open transaction is rolled
    // back unchanged.
    if (coin <= 0) return Change::Done;
    if (coinAfter < coin) return Change::Refused;
    Statement spend(db_, "UPDATE wallets SET coin=coin-? WHERE player_id=?");
    spend.Bind(coin).Bind(playerId);
    if (!spend.Run() || !transaction.Commit()) return Change::Failed;
    // Lowered only after the commit. The row needs no second read, since the transaction kept
    // other writers out.
    coinAfter -= coin;
    return Change::Done;
}

}  // namespace gameserver

namespace gameserver {

bool Store::ReadWallet(const std::string& playerId, Wallet& wallet)
{
    // The temporary string lives until the constructor returns, by which time SQLite has prepared
    // the statement and no longer needs the text.
    Statement read(db_, (std::string("SELECT ") + kWalletColumns + " FROM wallets WHERE player_id=?").c_str());
    read.Bind(playerId);
    if (read.Step() != SQLITE_ROW) return false;
    for (int i = 0; i < 13; ++i) wallet[i] = read.Int(i);
    return true;
}

// Adds all thirteen amounts in one UPDATE; a negative amount takes away. It does not check for a
// balance below zero, so Exchange compares the price with the wallet first. The caller holds
// mutex_ and an open transaction.
bool Store::AddToWallet(const std::string& playerId, const Wallet& add)
{
    std::string sql = "UPDATE wallets SET ";
    // Builds "merit=merit+?, coin=coin+?, ..."; the names come from a constant table and only the
    // amounts are bound.
    for (int i = 0; i < 13; ++i) sql += std::string(i ? ", " : "") + kWalletFields[i] + "=" + kWalletFields[i] + "+?";
    sql += " WHERE player_id=?";
    Statement update(db_, sql.c_str());
    for (int i = 0; i < 13; ++i) update.Bind(add[i]);
    update.Bind(playerId);
    // An UPDATE that matches no row still ends in SQLITE_DONE, so the change count is what reveals
    // a missing wallet.
    return update.Run() && sqlite3_changes(db_) == 1;
}

std::optional<std::string> Store::CreateOrder(const std::string& openId, const std::string& product, OrderState state,
                                              std::int64_t nowMs)
{
    const std::string orderId = "L" + RandomHex(12);
    std::lock_guard lock(mutex_);
    Transaction transaction(*this);
    // credited_ms and confirmed_ms keep their default of 0 until the order reaches those states.
    Statement insert(db_, "INSERT INTO orders(order_id, open_id, product, state, created_ms) VALUES(?,?,?,?,?)");
    insert.Bind(orderId).Bind(openId).Bind(product).Bind(std::string(StateText(state))).Bind(nowMs);
    if (!transaction.ok() || !insert.Run() || !transaction.Commit()) return std::nullopt;
    return orderId;
}

std::vector<Order> Store::OpenOrders(const std::string& openId)
{
    std::lock_guard lock(mutex_);
    // Unpaid orders are left out as well as confirmed ones. The rowid keeps orders made in the
    // same millisecond in the order they were inserted.
    Statement s(db_,
                "SELECT order_id, product, state FROM orders WHERE open_id=? AND state IN ('paid','credited')"
                " ORDER BY created_ms, rowid");
    s.Bind(openId);
    std::vector<Order> orders;
    while (s.Step() == SQLITE_ROW) orders.push_back(Order{s.Text(0), openId, s.Text(1), StateOf(s.Text(2))});
    return orders;
}

Store::Change Store::ConfirmOrder(const std::string& openId, const std::string& orderId, std::int64_t nowMs)
{
    std::lock_guard lock(mutex_);
    Transaction transaction(*this);
    if (!transaction.ok()) return Change::Failed;
    Statement read(db_, "SELECT state FROM orders WHERE order_id=? AND open_id=?");
    read.Bind(orderId).Bind(openId);
    if (read.Step() != SQLITE_ROW) return Change::Refused;
    const OrderState state = StateOf(read.Text(0));
    // Confirming again succeeds without a write, so a game that lost the first reply can repeat
    // the call; confirmed_ms keeps the first time.
    if (state == OrderState::Confirmed) return Change::Done;
    // A paid order must not skip the credit: once confirmed it would leave OpenOrders, and
    // CreditOrder would answer AlreadyCredited without having added anything.
    if (state != OrderState::Credited) return Change::Refused;
    Statement put(db_, "UPDATE orders SET state='confirmed', confirmed_ms=? WHERE order_id=?");
    put.Bind(nowMs).Bind(orderId);
    return put.Run() && transaction.Commit() ? Change::Done : Change::Failed;
}

// Checks the order, asks the rule for the amounts, then writes wallet and state in one commit, so
// a repeated or interrupted verification cannot add the amounts twice. After Failed, walletAfter
// may hold amounts that were rolled back and must not be used.
Store::Credit Store::CreditOrder(const std::string& openId, const std::string& playerId, const std::string& orderId,
                                 const CreditRule& rule, std::int64_t nowMs, Wallet& walletAfter)
{
    std::lock_guard lock(mutex_);
    Transaction transaction(*this);
    if (!transaction.ok()) return Credit::Failed;
    Statement read(db_, "SELECT product, state FROM orders WHERE order_id=? AND open_id=?");
    read.Bind(orderId).Bind(openId);
    // Another account's order reads as unknown: its existence is not this account's business.
    if (read.Step() != SQLITE_ROW) return Credit::Unknown;
    const std::string product = read.Text(0);
    const OrderState state = StateOf(read.Text(1));
    // Read before the state is judged, so Unpaid, AlreadyCredited and Refused also report the
    // present wallet. Unknown leaves walletAfter untouched.
    if (!ReadWallet(playerId, walletAfter)) return Credit::Failed;
    if (state == OrderState::Unpaid) return Credit::Unpaid;
    if (state != OrderState::Paid) return Credit::AlreadyCredited;
    // This order is still 'paid' here and does not count itself, so a count of 0 means it is the
    // account's first of this product.
    Statement earlier(
        db_, "SELECT COUNT(*) FROM orders WHERE open_id=? AND product=? AND state IN ('credited','confirmed')");
    earlier.Bind(openId).Bind(product);
    if (earlier.Step() != SQLITE_ROW) return Credit::Failed;
    Wallet add = {};
    // The rule runs while mutex_ is held, so it must not call back into this store: the mutex is
    // not recursive. It starts from an all-zero wallet and needs to set only what it gives.
    if (!rule(product, earlier.Int(0) == 0, add)) return Credit::Refused;
    Statement put(db_, "UPDATE orders SET state='credited', credited_ms=? WHERE order_id=?");
    put.Bind(nowMs).Bind(orderId);
    // The wallet is read again before the COMMIT, inside the transaction, so it already shows the
    // added amounts.
    if (!AddToWallet(playerId, add) || !put.Run() || !ReadWallet(playerId, walletAfter) || !transaction.Commit())
        return Credit::Failed;
    return Credit::Credited;
}

// A product that was never credited has no entry in the map.
std::map<std::string, std::int64_t> Store::VoucherPurchases(const std::string& openId)
{
    std::lock_guard lock(mutex_);
    Statement s(db_,
                "SELECT product, COUNT(*) FROM orders WHERE open_id=? AND state IN ('credited','confirmed')"
                " GROUP BY product");
    s.Bind(openId);
    std::map<std::string, std::int64_t> counts;
    while (s.Step() == SQLITE_ROW) counts[s.Text(0)] = s.Int(1);
    return counts;
}

Store::Change Store::Exchange(const std::string& playerId, std::int64_t price, std::int64_t gold, Wallet& walletAfter)
{
    // Positions in kWalletFields; they must move with it.
    constexpr int kCoin = 1, kVoucher = 6, kVoucher2 = 12;
    std::lock_guard lock(mutex_);
    Transaction transaction(*this);
    if (!transaction.ok() || !ReadWallet(playerId, walletAfter)) return Change::Failed;
    // A negative price would add vouchers and a negative gold would take coins, so both are
    // refused. The two voucher amounts count together.
    if (price < 0 || gold < 0 || walletAfter[kVoucher] + walletAfter[kVoucher2] < price) return Change::Refused;
    // Given vouchers (the second amount) are spent before bought ones.
    Wallet add = {};
    // With price 50, voucher2 30 and voucher 100, this takes 30 from voucher2 and the next line
    // takes the other 20 from voucher, leaving 0 and 80. With voucher2 at 70, it takes all 50 here
    // and nothing from voucher.
    add[kVoucher2] = -std::min(price, walletAfter[kVoucher2]);
    add[kVoucher] = -(price + add[kVoucher2]);
    add[kCoin] = gold;
    if (!AddToWallet(playerId, add) || !ReadWallet(playerId, walletAfter) || !transaction.Commit())
        return Change::Failed;
    return Change::Done;
}

// Adds the amounts as given, without a balance check; a player without a wallet gives Failed. As
// in CreditOrder, walletAfter counts only when the result is Done.
Store::Change Store::Grant(const std::string& playerId, const Wallet& add, Wallet& walletAfter)
{
    std::lock_guard lock(mutex_);
    Transaction transaction(*this);
    if (!transaction.ok() || !AddToWallet(playerId, add) || !ReadWallet(playerId, walletAfter) || !transaction.Commit())
        return Change::Failed;
    return Change::Done;
}

}  // namespace gameserver
