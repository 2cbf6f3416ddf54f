/*
 * Reads the pay tables and turns them into store offers, prices and display texts. GoldOffers and
 * VoucherOffers walk a table, skip malformed or unsuitable entries, build the rest through Offer
 * and sort them by amount. The small lookup helpers pass an empty or wrongly typed value on as
 * empty, so nested lookups need one test at the end. Nothing is cached here: each call asks the
 * configuration again.
 */
#include "online/pay/PayOffers.h"

#include <algorithm>

#include "base/Format.h"
#include "online/cfg/ConfigServer.h"
#include "online/core/OnlineLog.h"
#include "record/LogicData.h"
#include "record/SArray.h"
#include "runtime/zr/utils/Tools.h"

namespace {

using zr::cfg::ConfigApp;
using zr::cfg::ConfigServer;

const LogicData* Object(const DataRef& value)
{
    return value && value->Type() == DTokenType::Object ? dynamic_cast<const LogicData*>(value.get()) : nullptr;
}

const SArray* Array(const DataRef& value)
{
    return value && value->Type() == DTokenType::Array ? dynamic_cast<const SArray*>(value.get()) : nullptr;
}

DataRef At(const SArray& array, std::int32_t index)
{
    return index >= 0 && index < array.Count() ? array.ChildAt(index) : DataRef();
}

DataRef Member(const DataRef& object, std::string_view name)
{
    const LogicData* record = Object(object);
    return record ? record->Item(name) : DataRef();
}

// An integer value, or fallback for none; a value of another kind is none too.
std::optional<std::int64_t> Whole(const DataRef& value)
{
    if (!value) return std::nullopt;
    if (value->Type() != DTokenType::Integer) return std::nullopt;
    return value->LongValue();
}

// Text that is present but null or empty also gives the fallback, so an icon written as "" shows
// the default one.
std::string TextOr(const DataRef& value, const std::string& fallback)
{
    if (!value || value->Type() != DTokenType::String) return fallback;
    const NullableText text = value->StringValue();
    return text && !text->empty() ? *text : fallback;
}

void Skip(std::string_view table, const std::string& id, std::string_view why)
{
    OnlineLog::Warning(Format("pay table {0}, entry \"{1}\": {2}; the offer is left out", table, id, why));
}

// Stable, so offers with equal amounts keep table order: 60a, 30, 60b becomes 30, 60a, 60b.
void SortByGet(std::vector<PayInfo>& offers)
{
    std::stable_sort(offers.begin(), offers.end(), [](const PayInfo& a, const PayInfo& b) { return a.get < b.get; });
}

// A platform table under "pf" replaces the shared one entirely; the two are not merged, so an id
// missing there is not looked up in the shared table.
DataRef GoldTable()
{
    DataRef table = ConfigServer::pay_config();
    const DataRef pf = Member(table, "pf");
    if (const DataRef own = Member(pf, ConfigApp::pf); Object(own)) table = own;
    return table;
}

// Element 9 hides an entry in two ways: an array hides it on the platforms it names, the number 0
// hides it everywhere. A missing element or another number leaves it shown. With ["a", "b"],
// platform "a" does not see the entry and "c" does.
bool HiddenHere(const SArray& entry)
{
    const DataRef filter = At(entry, 9);
    if (const SArray* platforms = Array(filter)) {
        for (std::int32_t i = 0; i < platforms->Count(); ++i) {
            if (TextOr(platforms->ChildAt(i), "") == ConfigApp::pf) return true;
        }
        return false;
    }
    const std::optional<std::int64_t> number = Whole(filter);
    return number && *number == 0;
}

// The fields both tables give alike: [0] price, [1] amount, [2] icon, [3] and [4] redbag, [5] text.
PayInfo Offer(const std::string& id, std::int32_t type, const SArray& c, std::int64_t price, std::int64_t amount)
{
    PayInfo info;
    info.id = id;
    info.type = type;
    info.cost_cfg = static_cast<std::int32_t>(price);
    // cost_cfg keeps the table price; cost may differ where the platform has a display price of
    // its own.
    info.cost = PayOffers::getPayMoney(id, info.cost_cfg);
    info.get = static_cast<std::int32_t>(amount);
    info.icon = TextOr(At(c, 2), PayOffers::kDefaultIcon);
    info.redbag = {At(c, 3), At(c, 4)};
    info.text = TextOr(At(c, 5), "");
    return info;
}

}  // namespace

DataRef PayObject::TransToLogicData() const
{
    const auto record = LogicData::CreateEmpty();
    record->SetString("pid", pid);
    record->SetString("zone", zone);
    record->SetString("uid", uid);
    record->SetString("pf", pf);
    record->SetFloat("buyQuantity", buyQuantity);
    record->SetInt("env", env);
    record->SetDataBase("cfg", cfg);
    record->SetString("gids", gids);
    record->SetString("url", url);
    record->SetString("channel", channel);
    record->SetDataBase("pfcfg", pfcfg);
    record->SetBool("wx_pay", wx_pay);
    record->SetString("ptype", ptype);
    return record;
}

DataRef PayOffers::GoldEntry(const std::string& pid)
{
    return Member(GoldTable(), pid);
}

// 0 stands for an unknown id or a price that is not a whole number. This is the table price, not
// the one from getPayMoney.
std::int32_t PayOffers::GoldPrice(const std::string& pid)
{
    const SArray* entry = Array(GoldEntry(pid));
    return entry ? static_cast<std::int32_t>(Whole(At(*entry, 0)).value_or(0)) : 0;
}

std::vector<PayInfo> PayOffers::GoldOffers(bool all)
{
    std::vector<PayInfo> offers;
    const LogicData* table = Object(GoldTable());
    if (!table) return offers;
    for (const auto& property : table->Properties()) {
        const std::string id(property->Name());
        // The platform tables sit beside the offers under this key and are no offer.
        if (id == "pf") continue;
        const SArray* entry = Array(property->ValueToken());
        const std::optional<std::int64_t> price = entry ? Whole(At(*entry, 0)) : std::nullopt;
        const std::optional<std::int64_t> gold = entry ? Whole(At(*entry, 1)) : std::nullopt;
        if (!price || !gold) {
            Skip("pay_config", id, "[0] and [1] must be whole numbers");
            continue;
        }
        if (!all && *gold == 0) continue;
        if (HiddenHere(*entry)) continue;
        PayInfo info = Offer(id, 0, *entry, *price, *gold);
        info.salePayNum = 0;
        info.salePayID = std::string();
        offers.push_back(std::move(info));
    }
    SortByGet(offers);
    return offers;
}

std::vector<PayInfo> PayOffers::VoucherOffers(bool showAll, const DataRef& records, std::int32_t mergeNum)
{
    std::vector<PayInfo> offers;
    const LogicData* table = Object(ConfigServer::pay_voucher_config());
    if (!table) return offers;
    const DataRef bought = Member(records, "pay_voucher");
    for (const auto& property : table->Properties()) {
        const std::string id(property->Name());
        const DataRef entry = property->ValueToken();
        const SArray* c = Array(Member(entry, "cnValue"));
        const std::optional<std::int64_t> yuan = c ? Whole(At(*c, 0)) : std::nullopt;
        const std::optional<std::int64_t> vouchers = c ? Whole(At(*c, 1)) : std::nullopt;
        if (!Object(entry) || !yuan || !vouchers) {
            Skip("pay_voucher_config", id, "cnValue [0] and [1] must be whole numbers");
            continue;
        }
        const std::int64_t buyTimes = Whole(Member(entry, "buy_times")).value_or(0);
        const std::int64_t type = Whole(Member(entry, "type")).value_or(0);
        // On steam only entries with buy_times -1 and type 1 remain; elsewhere type 1 is dropped.
        // An entry without these members counts as 0 for both, so it can show elsewhere but not on
        // steam.
        if (ConfigApp::pf == "steam") {
            if (buyTimes != -1 || type != 1) continue;
        } else if (type == 1) {
            continue;
        }
        if (!showAll && type == 9) continue;
        PayInfo info = Offer(id, 1, *c, *yuan, *vouchers);
        info.limit = static_cast<std::int32_t>(buyTimes);
        if (const DataRef desc = Member(entry, "pay_desc"); desc && desc->Type() == DTokenType::String)
            info.pay_desc = desc->StringValue();
        if (const DataRef award = Member(entry, "award"); Object(award)) {
            DataRef reward = Member(award, std::to_string(mergeNum));
            // At merge count 2 the reward is looked up under "2"; without one, the entry under "0"
            // applies.
            info.reward = reward ? reward : Member(award, "0");
        }
        const bool flagged = Whole(At(*c, 6)).value_or(0) != 0;
        // The mark needs loaded records, no counted purchase and a non-zero element 6. With the
        // flag at 1, no count gives true and a count of 1 gives false; absent records give false.
        info.first = Object(records) && Whole(Member(bought, id)).value_or(0) == 0 && flagged;
        offers.push_back(std::move(info));
    }
    SortByGet(offers);
    return offers;
}

std::int32_t PayOffers::VoucherYuan(const std::string& productId)
{
    const SArray* c = Array(Member(Member(ConfigServer::pay_voucher_config(), productId), "cnValue"));
    return c ? static_cast<std::int32_t>(Whole(At(*c, 0)).value_or(0)) : 0;
}

// Looks under pay_money, then the platform, then the id. With a base1 of 30 and a whole number 35
// there, 35 is returned; a missing value or one of another kind gives base1.
std::int32_t PayOffers::getPayMoney(const std::string& pid, std::int32_t base1)
{
    const DataRef shown = Member(Member(Member(ConfigServer::system_simple(), "pay_money"), ConfigApp::pf), pid);
    const std::optional<std::int64_t> value = Whole(shown);
    return value ? static_cast<std::int32_t>(*value) : base1;
}

std::string PayOffers::getPayMoneyStr(std::int32_t n, bool useNum)
{
    if (useNum) return std::to_string(n);
    // The message takes the currency first, then the number; getPayVoucherStr fills the same
    // message with the number first, then the name.
    zr::utils::Tools::Args args{AnyValue(getPayCurrency()), AnyValue(std::to_string(n))};
    return zr::utils::Tools::getMsgById(std::string("193004"), &args);
}

// A configured string wins even when empty; the message text is used only when the setting is
// absent or not a string.
std::string PayOffers::getPayCurrency()
{
    const DataRef text = Member(Member(ConfigServer::system_simple(), "pay_currency"), ConfigApp::pf);
    if (text && text->Type() == DTokenType::String) return text->StringValue().value_or("");
    return zr::utils::Tools::getMsgById(std::string("_lht86"));
}

std::string PayOffers::getPayVoucherStr(std::int32_t n, bool useNum)
{
    if (useNum) return std::to_string(n);
    zr::utils::Tools::Args args{AnyValue(std::to_string(n)),
                                AnyValue(zr::utils::Tools::getMsgById(std::string("voucher_name")))};
    return zr::utils::Tools::getMsgById(std::string("193004"), &args);
}

std::int32_t PayOffers::WxPayTest()
{
    return static_cast<std::int32_t>(Whole(Member(ConfigServer::system_simple(), "wx_pay_test")).value_or(0));
}

// 0 stands for no zone id, an unknown zone and a row without a whole number in element 8, and
// leads VoucherOffers to the "0" reward.
std::int32_t PayOffers::MergeCountOf(const std::string& zoneId)
{
    if (zoneId.empty()) return 0;
    const SArray* zone = Array(ConfigServer::getZone(zoneId));
    return zone ? static_cast<std::int32_t>(Whole(At(*zone, 8)).value_or(0)) : 0;
}
