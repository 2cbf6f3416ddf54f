/*
 * Tests the paid side of the server: reading the price tables, turning purchases into vouchers and
 * vouchers into gold, the developer grant and the local store's web routes. Most tests run against
 * a live server with two small tables. A purchase takes two steps: an order is bought over the
 * web, then verified on the game connection, which credits the wallet and sends a push. Wallet
 * figures are read back through another "login". Tests that need other settings put them in
 * config_ and restart the server.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "server/lib/PayTables.h"
#include "server/support/Driver.h"
#include "server/support/ServerFixture.h"

namespace {

using gameserver::Json;
using servertest::RawClient;
using namespace std::chrono_literals;

// Small tables with every rule in sight: a first-purchase bonus and an award on "v6", none on "v30".
constexpr const char* kGold = R"({
  "g10": [10, 100, "icon", 0, 0, "", 0, 0, 0, []],
  "g50": [50, 600, "icon", 0, 0, "", 0, 0, 0, ["wx"]],
  "hidden": [5, 50, "icon", 0, 0, "", 0, 0, 0, ["taptap"]],
  "none": [5, 0]
})";
// cnValue[1] is the number of vouchers and cnValue[6] the first-purchase flag: v6 gives 60 and,
// the first time, 60 more, v30 a plain 300. The tests expect the 7 coins of award "0" on both v6
// purchases and the 99 of award "1" on neither.
constexpr const char* kVouchers = R"({
  "v6": {"type": 0, "cnValue": [6, 60, "icon", 0, 0, "", 1], "award": {"0": {"coin": 7}, "1": {"coin": 99}}},
  "v30": {"type": 0, "cnValue": [30, 300, "icon", 0, 0, "", 0]}
})";

// The test settings with the two tables above. In a gold row [0] is the price in vouchers, [1] the
// gold given and [9] the platform filter, so g10 sells 100 gold for 10 vouchers.
gameserver::ServerConfig PayConfig()
{
    gameserver::ServerConfig config = servertest::TestConfig();
    config.pay = std::make_shared<gameserver::PayTables>(gameserver::ParsePayTables(kGold, kVouchers));
    return config;
}

class ServerPay : public servertest::ServerFixture {
protected:
    void SetUp() override { StartServer(PayConfig()); }

    // A new account in the game with its "login" done.
    servertest::Account Enter(RawClient& client)
    {
        // The checks here are EXPECT because gtest's ASSERT returns void and does not fit a
        // function with a result. Without an account the helper returns an empty one early, since
        // the lines below dereference it.
        std::optional<servertest::Account> account = servertest::NewAccount(http_);
        EXPECT_TRUE(account);
        if (!account) return {};
        EXPECT_TRUE(servertest::EnterGame(client, tcp_, *account));
        const auto login = servertest::Request(client, "login", servertest::LoginParams(*account));
        EXPECT_TRUE(login && login->code == "0");
        return *account;
    }

    // Sends "login" again on a connection that is already in the game and takes the record of the
    // answer, so a test sees what the server holds and not what an earlier push said.
    Json Wallet(RawClient& client, const servertest::Account& account)
    {
        const auto login = servertest::Request(client, "login", servertest::LoginParams(account));
        EXPECT_TRUE(login && login->code == "0");
        return login ? login->record : Json();
    }

    // Takes the id as Json so that a test can also send a number. The reply has two levels: its
    // code tells whether the request was accepted, record["status"] what became of the order.
    std::optional<servertest::Reply> Verify(RawClient& client, const Json& orderId)
    {
        return servertest::Request(client, "req_taptap_purchase", Json{{"order_id", orderId}});
    }
};

// Each case spoils one table and leaves the other an empty object, so the error has one possible
// source. The message is searched for the place at fault: cnValue [6, 6.5] must be reported as
// "v".cnValue[1].
TEST(ServerPayTables, MalformedTablesAreRefusedNamingTheEntry)
{
    struct Case {
        const char* name;
        const char* gold;
        const char* vouchers;
        const char* says;
    };
    const Case cases[] = {
        {"gold not an object", "[1]", "{}", "pay_config.json: not a JSON object"},
        {"gold entry not an array", R"({"g": {"a": 1}})", "{}", "\"g\" must be an array"},
        {"gold price a text", R"({"g": ["10", 100]})", "{}", "\"g\"[0] must be a whole number"},
        {"gold amount missing", R"({"g": [10]})", "{}", "\"g\"[1] must be a whole number"},
        {"negative gold", R"({"g": [10, -1]})", "{}", "\"g\"[1]"},
        {"voucher without cnValue", "{}", R"({"v": {"type": 0}})", "\"v\".cnValue must be an array"},
        {"voucher amount a float", "{}", R"({"v": {"cnValue": [6, 6.5]}})", "\"v\".cnValue[1]"},
        {"award of a non-wallet field", "{}", R"({"v": {"cnValue": [6, 60], "award": {"0": {"hero": 1}}}})",
         "award.0.hero is not a wallet field"},
        {"award amount a text", "{}", R"({"v": {"cnValue": [6, 60], "award": {"0": {"coin": "1"}}}})",
         "award.0.coin must be a whole number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const gameserver::PayTables tables = gameserver::ParsePayTables(c.gold, c.vouchers);
        EXPECT_FALSE(tables.usable());
        EXPECT_NE(tables.error.find(c.says), std::string::npos) << tables.error;
        EXPECT_TRUE(tables.gold.empty() && tables.vouchers.empty()) << "nothing of a bad table is sold";
    }
}

TEST(ServerPayTables, ThePlatformsOwnGoldTableAndItsFilterAndTheGamesTablesRead)
{
    // The rows under "pf" for "taptap" take the place of the outer ones, so g is dropped and t is
    // read. A hidden row stays in the table with its flag set, which is why at("t") finds it.
    const gameserver::PayTables own = gameserver::ParsePayTables(
        R"({"g": [1, 1], "pf": {"taptap": {"t": [20, 200, "", 0, 0, "", 0, 0, 0, 0]}}})", "{}");
    ASSERT_TRUE(own.usable()) << own.error;
    EXPECT_FALSE(own.gold.contains("g")) << "the platform's member replaces the whole table";
    EXPECT_TRUE(own.gold.at("t").hidden) << "[9] of 0 hides an offer everywhere";

    // Here [9] is a list: one that names "taptap" hides the offer, one with "wx" alone does not.
    const gameserver::PayTables mine = gameserver::ParsePayTables(kGold, kVouchers);
    EXPECT_TRUE(mine.gold.at("hidden").hidden);
    EXPECT_FALSE(mine.gold.at("g50").hidden) << "a filter of other platforms keeps it";

    const auto shipped = gameserver::LoadPayTables(VELDORAN_SOURCE_DIR "/assets/Config");
    ASSERT_TRUE(shipped->usable()) << shipped->error;
    EXPECT_FALSE(shipped->gold.empty());
    EXPECT_FALSE(shipped->vouchers.empty());
}

// Follows two orders of v6 through repeated verification. They must leave voucher at 60 + 60 =
// 120, voucher2 at 60 from the first alone and coin at 7 + 7 = 14 above the start, however often
// the first order is sent again.
TEST_F(ServerPay, APurchaseIsCreditedOnceAndEveryLaterVerificationAnswersZero)
{
    RawClient client;
    const servertest::Account account = Enter(client);
    const std::optional<std::string> order = servertest::BuyInStore(http_, account, "v6");
    ASSERT_TRUE(order);

    const auto first = Verify(client, *order);
    ASSERT_TRUE(first);
    ASSERT_EQ(first->code, "0");
    EXPECT_EQ(first->record["status"], 0);
    const auto push = servertest::NextPush(client, "get_coin");
    ASSERT_TRUE(push) << "the credit is followed by the push";
    EXPECT_EQ(push->code, "0");
    const Json& user = push->record["user"];
    EXPECT_EQ(user["voucher"], 60);
    EXPECT_EQ(user["voucher2"], 60) << "a first purchase of a flagged product gives as many again";
    EXPECT_EQ(user["coin"], config_.start_coin + 7) << "the award of merge count 0";
    EXPECT_EQ(user["records"]["pay_voucher"]["v6"], 1);

    // Again, after a second purchase of the same product (no bonus now), and after a restart.
    const std::optional<std::string> second = servertest::BuyInStore(http_, account, "v6");
    ASSERT_TRUE(second);
    ASSERT_TRUE(Verify(client, *second));
    ASSERT_TRUE(servertest::NextPush(client, "get_coin"));
    for (int i = 0; i < 3; ++i) {
        // Status 0 stands for credited, now or earlier, so the answer does not tell a repeat from
        // the first time. The missing push and the wallet further down do.
        const auto again = Verify(client, *order);
        ASSERT_TRUE(again);
        EXPECT_EQ(again->record["status"], 0);
    }
    // What was credited has to outlive the process: the first order is verified once more on a new
    // connection to the restarted server.
    RestartServer();
    RawClient after;
    servertest::Account same = account;
    ASSERT_TRUE(servertest::EnterGame(after, tcp_, same));
    const auto late = Verify(after, *order);
    ASSERT_TRUE(late);
    EXPECT_EQ(late->record["status"], 0);
    EXPECT_FALSE(servertest::NextPush(after, "get_coin", 300ms)) << "no second credit, no push";
    const Json wallet = Wallet(after, same);
    EXPECT_EQ(wallet["voucher"], 120);
    EXPECT_EQ(wallet["voucher2"], 60);
    EXPECT_EQ(wallet["coin"], config_.start_coin + 14);
    EXPECT_EQ(wallet["records"]["pay_voucher"]["v6"], 2);
}

// Status 1 covers both an unknown order and one of another account, so the answer does not tell
// them apart; 2 is an order not yet paid. An id that is not a filled string gets code "1", and its
// status is not looked at.
TEST_F(ServerPay, OrdersThatAreNotTheAccountsPaidOnesCreditNothing)
{
    RawClient other;
    const servertest::Account stranger = Enter(other);
    const std::optional<std::string> foreign = servertest::BuyInStore(http_, stranger, "v30");
    ASSERT_TRUE(foreign);
    RawClient client;
    const servertest::Account account = Enter(client);
    // Written straight into the store, because an order from BuyInStore is already paid.
    const std::optional<std::string> unpaid =
        server_->store().CreateOrder(account.openId, "v30", gameserver::OrderState::Unpaid, 1);
    ASSERT_TRUE(unpaid);

    struct Case {
        const char* name;
        Json orderId;
        const char* code;
        int status;  // when the code is "0"
    };
    const Case cases[] = {
        {"unknown order", "L000000000000", "0", 1},
        {"another account's order", *foreign, "0", 1},
        {"unpaid order", *unpaid, "0", 2},
        {"order id a number", 17, "1", 0},
        {"order id empty", "", "1", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto reply = Verify(client, c.orderId);
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->code, c.code);
        if (std::string(c.code) == "0") {
            EXPECT_EQ(reply->record["status"], c.status);
        }
    }
    const auto noId = servertest::Request(client, "req_taptap_purchase", Json::object());
    ASSERT_TRUE(noId);
    EXPECT_EQ(noId->code, "1");
    const Json wallet = Wallet(client, account);
    EXPECT_EQ(wallet["voucher"], 0);
    EXPECT_EQ(wallet["voucher2"], 0);
    EXPECT_TRUE(wallet["records"]["pay_voucher"].empty());
    // The stranger's order is still theirs to verify.
    const auto theirs = Verify(other, *foreign);
    ASSERT_TRUE(theirs);
    EXPECT_EQ(theirs->record["status"], 0);
}

// Two exchanges of g50 at 50 vouchers each. The first takes voucher2 from 60 to 10; the second
// takes those 10 and the other 40 from voucher, 60 to 20. A third would need 50 with 20 left and
// is refused with "7".
TEST_F(ServerPay, AnExchangeSpendsGivenVouchersFirstAndPushesTheWallet)
{
    RawClient client;
    const servertest::Account account = Enter(client);
    const std::optional<std::string> order = servertest::BuyInStore(http_, account, "v6");
    ASSERT_TRUE(order);
    ASSERT_TRUE(Verify(client, *order));  // voucher 60, voucher2 60
    ASSERT_TRUE(servertest::NextPush(client, "get_coin"));

    // The order's own price and quantity are ignored: g50 costs 50 and gives 600 whatever they say.
    const Json exchange{{"pid", "g50"}, {"cfg", Json::array({1, 999999})}, {"buyQuantity", 10.0}, {"zone", "18001"}};
    const auto reply = servertest::Request(client, "exchange_coin", exchange);
    ASSERT_TRUE(reply);
    ASSERT_EQ(reply->code, "0");
    auto push = servertest::NextPush(client, "update_user");
    ASSERT_TRUE(push);
    // Compares the whole object, so the push must hold these three fields and no others.
    EXPECT_EQ(push->record["user"], (Json{{"coin", config_.start_coin + 7 + 600}, {"voucher", 60}, {"voucher2", 10}}));

    ASSERT_TRUE(servertest::Request(client, "exchange_coin", Json{{"pid", "g50"}}));
    push = servertest::NextPush(client, "update_user");
    ASSERT_TRUE(push);
    EXPECT_EQ(push->record["user"]["voucher2"], 0) << "the second amount runs out first";
    EXPECT_EQ(push->record["user"]["voucher"], 20);

    struct Case {
        const char* name;
        Json params;
        const char* code;
    };
    // The 20 vouchers left would pay the price of 5 for "hidden" and "none", so those two are
    // refused for the offer itself and not for want of vouchers.
    const Case cases[] = {
        {"short of vouchers", Json{{"pid", "g50"}}, "7"},     {"hidden on this platform", Json{{"pid", "hidden"}}, "8"},
        {"no gold in the offer", Json{{"pid", "none"}}, "8"}, {"unknown offer", Json{{"pid", "nothing"}}, "8"},
        {"offer id a number", Json{{"pid", 10}}, "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto refused = servertest::Request(client, "exchange_coin", c.params);
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->code, c.code);
    }
    const Json wallet = Wallet(client, account);
    EXPECT_EQ(wallet["voucher"], 20) << "no refused exchange spent anything";
    EXPECT_EQ(wallet["coin"], config_.start_coin + 7 + 1200);
}

// An ordinary account is refused with "9" and gains nothing. The flagged one has to exist before
// the setting can name its open id, so it is created on the running server, which is then
// restarted with the new list.
TEST_F(ServerPay, TheDeveloperGrantServesOnlyFlaggedAccounts)
{
    RawClient plain;
    const servertest::Account unflagged = Enter(plain);
    const auto refused = servertest::Request(plain, "gm_pay_voucher", Json{{"id", "v30"}});
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->code, "9");
    EXPECT_EQ(Wallet(plain, unflagged)["voucher"], 0);

    RawClient client;
    std::optional<servertest::Account> flagged = servertest::NewAccount(http_);
    ASSERT_TRUE(flagged);
    gameserver::ServerConfig config = PayConfig();
    std::string error;
    // The setting is a comma-separated list; the other name in front shows that an entry after the
    // first counts too.
    ASSERT_TRUE(gameserver::ApplyServerSettingLine(config, "gm_accounts=someone," + flagged->openId, error));
    // The restart takes its settings from config_, so they must be there before the call.
    config_ = config;
    RestartServer();
    ASSERT_TRUE(servertest::EnterGame(client, tcp_, *flagged));
    const auto granted = servertest::Request(client, "gm_pay_voucher", Json{{"id", "v30"}});
    ASSERT_TRUE(granted);
    ASSERT_EQ(granted->code, "0");
    EXPECT_EQ(granted->record["user"]["voucher"], 300);
    const auto unknown = servertest::Request(client, "gm_pay_voucher", Json{{"id", "nothing"}});
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->code, "8");
}

// Walks orders through paid, credited and confirmed. v6 is verified, can be confirmed and then
// leaves the pending list; v30 is paid but not credited, so its confirmation gets "3005" and it
// stays the one pending order.
TEST_F(ServerPay, TheLocalStoreListsOrdersUntilTheGameConfirmsThem)
{
    RawClient client;
    const servertest::Account account = Enter(client);
    const auto call = [&](const char* route, Json body) {
        body["open_id"] = account.openId;
        body["access_token"] = account.tokenJson;
        return servertest::PostJson(http_, std::string("/api/store/") + route, body.dump()).value_or(Json());
    };
    const std::optional<std::string> credited = servertest::BuyInStore(http_, account, "v6");
    const std::optional<std::string> paid = servertest::BuyInStore(http_, account, "v30");
    ASSERT_TRUE(credited && paid);
    ASSERT_TRUE(Verify(client, *credited));

    EXPECT_EQ(call("confirm", Json{{"order_id", *paid}})["code"], "3005")
        << "a paid order is confirmed only once credited";
    EXPECT_EQ(call("confirm", Json{{"order_id", *credited}})["code"], "0000");
    const Json pending = call("pending", Json::object());
    ASSERT_EQ(pending["code"], "0000");
    EXPECT_EQ(pending["data"]["orders"], (Json::array({Json{{"order_id", *paid}, {"product", "v30"}}})));

    EXPECT_EQ(call("purchase", Json{{"product", "nothing"}})["code"], "3003");
    Json wrongToken{{"open_id", account.openId}, {"access_token", "nope"}, {"product", "v6"}};
    EXPECT_EQ(servertest::PostJson(http_, "/api/store/purchase", wrongToken.dump()).value_or(Json())["code"], "3001");
    EXPECT_EQ(servertest::PostJson(http_, "/api/store/pending", "not json").value_or(Json())["code"], "3002");
}

// SetUp has already started a server with good tables, so the bad ones need a restart. "[" is not
// complete JSON and leaves the tables unusable: a player can still log in, but an exchange gets
// "10" and the store gives no order.
TEST_F(ServerPay, UnusableTablesCloseTheShopWithACode)
{
    gameserver::ServerConfig config = servertest::TestConfig();
    config.pay = std::make_shared<gameserver::PayTables>(gameserver::ParsePayTables("[", "{}"));
    config_ = config;
    RestartServer();
    RawClient client;
    const servertest::Account account = Enter(client);
    const auto exchange = servertest::Request(client, "exchange_coin", Json{{"pid", "g10"}});
    ASSERT_TRUE(exchange);
    EXPECT_EQ(exchange->code, "10");
    EXPECT_FALSE(servertest::BuyInStore(http_, account, "v6"));
}

// Many clients buy and exchange at once: every credit is one paid order's, exactly.
TEST_F(ServerPay, ManyClientsBuyingAndExchangingAtOnceAddUp)
{
    constexpr int kClients = 200;
    std::atomic<int> errors{0};
    // Totals over the clients, expected at 200 * 410 = 82000 vouchers and 200 * 107 = 21400 gold,
    // so one lost or doubled credit shows.
    std::atomic<long long> vouchersLeft{0}, goldGained{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kClients; ++t) {
        threads.emplace_back([&] {
            RawClient client;
            std::optional<servertest::Account> account = servertest::NewAccount(http_);
            // A failing thread counts itself and stops; the main thread checks the count after the
            // join. The cast to void drops the counter's value, as the lambda returns nothing.
            if (!account || !servertest::EnterGame(client, tcp_, *account)) return void(++errors);
            for (const char* product : {"v30", "v6"}) {
                const std::optional<std::string> order = servertest::BuyInStore(http_, *account, product);
                // Without an order this is empty, and the next line returns before *order is read
                // again.
                const auto verified = order ? Verify(client, *order) : std::nullopt;
                if (!verified || verified->record["status"] != 0) return void(++errors);
                // A duplicate send credits nothing.
                const auto duplicate = Verify(client, *order);
                if (!duplicate || duplicate->record["status"] != 0) return void(++errors);
            }
            const auto exchange = servertest::Request(client, "exchange_coin", Json{{"pid", "g10"}});
            if (!exchange || exchange->code != "0") return void(++errors);
            const auto login = servertest::Request(client, "login", servertest::LoginParams(*account));
            if (!login || login->code != "0") return void(++errors);
            // Adds both voucher amounts, so the sum does not depend on which of them the exchange
            // spent.
            vouchersLeft += login->record["voucher"].get<long long>() + login->record["voucher2"].get<long long>();
            goldGained += login->record["coin"].get<long long>() - config_.start_coin;
        });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(errors, 0);
    // Each client: 300 + 60 bought, 60 first-purchase bonus, 10 spent; 7 gold of award, 100 bought.
    EXPECT_EQ(vouchersLeft, kClients * (300 + 60 + 60 - 10));
    EXPECT_EQ(goldGained, kClients * (7 + 100));
}

}  // namespace
