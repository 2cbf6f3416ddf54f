/*
 * Feeds small tables to the shop offer functions and checks which entries become offers, in what
 * order, and how prices are worded. Gold and voucher offers come from different tables with
 * different entry layouts, yet both end as sorted lists of PayInfo, and an entry with a malformed
 * row is logged and skipped. Tables and message texts are static state, so the fixture sets the
 * messages and clears both afterwards, and a test can swap a table midway by installing it again.
 */
#include "online/pay/PayOffers.h"

#include <gtest/gtest.h>

#include "online/cfg/ConfigServer.h"
#include "record/DataBase.h"
#include "runtime/zr/utils/Tools.h"
#include "support/LogCapture.h"

namespace {

using zr::cfg::ConfigServer;

class PayOffersTest : public ::testing::Test {
protected:
    // The template {0}{1} gives 元6 from currency and amount, and 60金券 from amount and voucher
    // name.
    PayOffersTest() { zr::utils::Tools::sMsgDic = {{"193004", "{0}{1}"}, {"_lht86", "元"}, {"voucher_name", "金券"}}; }
    ~PayOffersTest() override
    {
        ConfigServer::ClearForTest();
        zr::utils::Tools::sMsgDic.clear();
    }
    static void Table(const char* name, const char* json)
    {
        ConfigServer::SetConfigForTest(name, ConfigServer::Parse(json));
    }
    static std::vector<std::string> Ids(const std::vector<PayInfo>& offers)
    {
        std::vector<std::string> ids;
        for (const PayInfo& offer : offers) ids.push_back(offer.id);
        return ids;
    }
    LogCapture log;
};

TEST_F(PayOffersTest, GoldOffersFollowThePlatformFilterTheGoldAndAStableOrder)
{
    // In a row, c[0] is the price, c[1] the gold and c[9] the platforms the offer is kept from.
    // Hence mine, which lists taptap, is dropped and others stays; an empty or absent list keeps
    // nobody out, while nowhere, with 0 in that place, is not offered at all.
    Table("pay_config", R"({
        "big":      [60, 700, "icon_b", 1, 2, "best", 0, 0, 0, []],
        "mine":     [10, 100, "", 0, 0, "", 0, 0, 0, ["taptap"]],
        "others":   [20, 100, "", 0, 0, "", 0, 0, 0, ["wx", "steam"]],
        "nowhere":  [30, 300, "", 0, 0, "", 0, 0, 0, 0],
        "free":     [0, 0],
        "same":     [25, 100],
        "badprice": ["10", 100]
    })");
    // Others and same both give 100 gold and big gives 700. Free costs 0 and appears only when the
    // argument is true.
    EXPECT_EQ(Ids(PayOffers::GoldOffers(false)), (std::vector<std::string>{"others", "same", "big"}))
        << "by gold received, equal ones in table order";
    EXPECT_EQ(Ids(PayOffers::GoldOffers(true)), (std::vector<std::string>{"free", "others", "same", "big"}));
    EXPECT_TRUE(log.ContainsAt(LogLevel::Warning, "pay table pay_config, entry \"badprice\""));
    const PayInfo big = PayOffers::GoldOffers(false).back();
    EXPECT_EQ(big.cost, 60);
    EXPECT_EQ(big.get, 700);
    EXPECT_EQ(big.icon, "icon_b");
    EXPECT_EQ(big.text, "best");
    EXPECT_EQ(big.type, 0);
    EXPECT_EQ(big.salePayNum, 0);
    EXPECT_EQ(PayOffers::GoldOffers(false).front().icon, PayOffers::kDefaultIcon);

    // The platform's own table replaces the whole table.
    Table("pay_config", R"({"a": [1, 1], "pf": {"taptap": {"t": [5, 50]}}})");
    // With pf.taptap present the outer entries no longer count: a is neither offered nor priced,
    // so its price reads 0.
    EXPECT_EQ(Ids(PayOffers::GoldOffers(true)), (std::vector<std::string>{"t"}));
    EXPECT_EQ(PayOffers::GoldPrice("t"), 5);
    EXPECT_EQ(PayOffers::GoldPrice("a"), 0);
}

TEST_F(PayOffersTest, VoucherOffersByTypeWithTheFirstPurchaseFlagAndTheAwardOfTheMergeCount)
{
    // In cnValue, c[0] is the price in yuan, c[1] the amount received, and c[6] must be set for an
    // entry to count as a first purchase. Steam is left out of both lists below, trial with its
    // type 9 appears only when the argument is true, and broken lacks c[1].
    Table("pay_voucher_config", R"({
        "v30":   {"type": 0, "buy_times": 2, "cnValue": [30, 300, "i30", 0, 0, "", 0], "pay_desc": "d30"},
        "v6":    {"type": 0, "cnValue": [6, 60, "", 0, 0, "", 1], "award": {"0": {"coin": 1}, "2": {"coin": 2}}},
        "steam": {"type": 1, "buy_times": -1, "cnValue": [6, 60]},
        "trial": {"type": 9, "cnValue": [1, 10]},
        "v6b":   {"type": 0, "cnValue": [6, 60, "", 0, 0, "", 1]},
        "broken": {"type": 0, "cnValue": [6]}
    })");
    const DataRef none;
    EXPECT_EQ(Ids(PayOffers::VoucherOffers(false, none, 0)), (std::vector<std::string>{"v6", "v6b", "v30"}));
    EXPECT_EQ(Ids(PayOffers::VoucherOffers(true, none, 0)), (std::vector<std::string>{"trial", "v6", "v6b", "v30"}));
    EXPECT_TRUE(log.ContainsAt(LogLevel::Warning, "entry \"broken\""));

    const DataRef records = ConfigServer::Parse(R"({"pay_voucher": {"v6b": 1}})");
    struct Case {
        const char* name;
        DataRef records;
        std::int32_t merge;
        bool v6First, v6bFirst;
        std::int64_t reward;
    };
    // v6 has awards for merge counts 0 and 2. Count 2 gives its own 2 coins, while 5 has none and
    // falls back to the 1 coin of count 0. The first flag needs records that lack the id: without
    // records both flags are false, and with v6b recorded only v6 has it.
    const Case cases[] = {
        {"no records yet", none, 0, false, false, 1},
        {"v6b bought once", records, 0, true, false, 1},
        {"merge count with its own award", records, 2, true, false, 2},
        {"merge count without one takes 0's", records, 5, true, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<PayInfo> offers = PayOffers::VoucherOffers(false, c.records, c.merge);
        ASSERT_EQ(offers.size(), 3u);
        EXPECT_EQ(offers[0].first, c.v6First);
        EXPECT_EQ(offers[1].first, c.v6bFirst);
        ASSERT_TRUE(offers[0].reward);
        EXPECT_EQ(offers[0].reward->GetLong("coin", 0), c.reward);
        EXPECT_FALSE(offers[2].first) << "c[6] is 0";
    }
    const PayInfo v30 = PayOffers::VoucherOffers(false, none, 0)[2];
    // The type in PayInfo tells voucher offers (1) from gold offers (0); it is not the type in the
    // table, which is 0 for v30.
    EXPECT_EQ(v30.type, 1);
    EXPECT_EQ(v30.limit, 2);
    EXPECT_EQ(v30.pay_desc, "d30");
    EXPECT_FALSE(v30.salePayNum) << "not set for voucher offers";
    EXPECT_EQ(PayOffers::VoucherYuan("v30"), 30);
    EXPECT_EQ(PayOffers::VoucherYuan("nothing"), 0);
}

TEST_F(PayOffersTest, PricesAndPriceTexts)
{
    Table("system_simple", "{}");
    // Without a pay_money entry the price passed in comes back unchanged.
    EXPECT_EQ(PayOffers::getPayMoney("v6", 6), 6);
    EXPECT_EQ(PayOffers::getPayCurrency(), "元") << "the message _lht86 without a currency";
    EXPECT_EQ(PayOffers::getPayMoneyStr(6, false), "元6");
    Table("system_simple", R"({"pay_money": {"taptap": {"v6": 8, "bad": "9"}}, "pay_currency": {"taptap": "¥"},
                               "wx_pay_test": 3})");
    EXPECT_EQ(PayOffers::getPayMoney("v6", 6), 8);
    EXPECT_EQ(PayOffers::getPayMoney("bad", 9), 9) << "a text price is not a price";
    EXPECT_EQ(PayOffers::getPayMoneyStr(6, false), "¥6");
    EXPECT_EQ(PayOffers::getPayMoneyStr(6, true), "6");
    EXPECT_EQ(PayOffers::getPayVoucherStr(60, false), "60金券");
    EXPECT_EQ(PayOffers::WxPayTest(), 3);
}

}  // namespace
