#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "record/DataRef.h"

// One offer of the top-up store: gold for vouchers (type 0) or vouchers for money (type 1), as
// the pay tables give it. The store window shows icon, cost, get and type and buys by id.
struct PayInfo {
    std::string id;
    std::int32_t cost = 0;      // shown: vouchers for gold, yuan for vouchers
    std::int32_t cost_cfg = 0;  // as the table gives it
    std::int32_t get = 0;
    std::string icon;
    std::array<DataRef, 2> redbag;
    std::string text;
    bool first = false;
    std::optional<std::int32_t> salePayNum;
    std::optional<std::string> salePayID;
    std::int32_t type = 0;
    std::int32_t limit = 0;
    std::optional<std::string> pay_desc;
    DataRef reward;
};

// The gold-exchange order "exchange_coin" carries; mbPay runs on its answer and is not sent.
struct PayObject {
    std::string pid, zone, uid, pf;
    float buyQuantity = 0.0f;
    std::int32_t env = 0;
    DataRef cfg;
    std::string gids, url, channel;
    std::function<void()> mbPay;
    DataRef pfcfg;
    bool wx_pay = false;
    std::string ptype;

    // The request's record: "pid" ... "ptype" in this order, without mbPay.
    DataRef TransToLogicData() const;
};
