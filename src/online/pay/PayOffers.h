#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "online/pay/PayInfo.h"
#include "record/DataRef.h"

// The two offer lists and the prices, read afresh from the configuration tables on every call:
// "pay_config" (gold for vouchers), "pay_voucher_config" (vouchers for money) and "system_simple"'s
// "pay_money", "pay_currency" and "wx_pay_test". An entry that is not of the table's shape is
// skipped with a log line naming the table and the entry. Main thread only.
class PayOffers {
public:
    static constexpr const char* kDefaultIcon = "n_icon_zsd1";

    PayOffers() = delete;

    // Gold offers: without all, those giving no gold are left out; [9] hides by platform.
    static std::vector<PayInfo> GoldOffers(bool all);
    // Voucher offers for the platform; "type" 9 only with showAll. records is the user record's
    // "records" (none before the login), mergeNum the login zone's merge count.
    static std::vector<PayInfo> VoucherOffers(bool showAll, const DataRef& records, std::int32_t mergeNum);

    // The gold table entry of pid (the platform's own table when it has one); none when absent.
    static DataRef GoldEntry(const std::string& pid);
    // [0] of that entry (vouchers), 0 when absent or not a whole number.
    static std::int32_t GoldPrice(const std::string& pid);
    // c[0] of the voucher entry (yuan), 0 when absent: the compliance amounts are this x 100.
    static std::int32_t VoucherYuan(const std::string& productId);

    static std::int32_t getPayMoney(const std::string& pid, std::int32_t base1);
    static std::string getPayMoneyStr(std::int32_t n, bool useNum);
    static std::string getPayCurrency();
    static std::string getPayVoucherStr(std::int32_t n, bool useNum);
    static std::int32_t WxPayTest();
    // Position 8 of zoneId's record in the "zone" table; 0 for none.
    static std::int32_t MergeCountOf(const std::string& zoneId);
};
