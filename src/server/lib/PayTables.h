#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "server/lib/Json.h"

// The money tables the server sells by: the same "pay_config.json" and "pay_voucher_config.json" the
// game shows its offers from. Prices and amounts come only from here, never from a request.
namespace gameserver {

constexpr const char* kPayPlatform = "taptap";

struct GoldOffer {
    std::int64_t price = 0;  // vouchers
    std::int64_t gold = 0;
    bool hidden = false;  // [9] hides it on this platform, or everywhere
};

struct VoucherProduct {
    std::int64_t yuan = 0;
    std::int64_t vouchers = 0;
    bool firstBonus = false;
    // By merge count: wallet field -> amount.
    std::map<std::string, std::map<std::string, std::int64_t>> award;
};

struct PayTables {
    std::map<std::string, GoldOffer> gold;
    std::map<std::string, VoucherProduct> vouchers;
    // Empty when both tables read well; otherwise the file, the entry and the rule, and no sale is made.
    std::string error;
    bool usable() const { return error.empty(); }
};

// Reads the two tables from folder (the game's "Config" folder).
std::shared_ptr<const PayTables> LoadPayTables(const std::filesystem::path& folder);
// The same from texts (tests, the fuzz target).
PayTables ParsePayTables(std::string_view goldText, std::string_view voucherText);

}  // namespace gameserver
