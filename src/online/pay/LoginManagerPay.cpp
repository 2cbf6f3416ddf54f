// LoginManager's wallet side: the offers, prices and the gold exchange over the pay tables.
#include "base/Format.h"
#include "online/cfg/ConfigServer.h"
#include "online/core/OnlineLog.h"
#include "online/login/LoginManager.h"
#include "online/pay/PayOffers.h"
#include "online/pay/TapTapIAPManager.h"
#include "online/ui/IOnlineUi.h"
#include "record/LogicData.h"
#include "runtime/MsgData.h"
#include "runtime/zr/utils/Tools.h"

// Type 0 lists gold offers and passes all on; any other type lists voucher offers with showAll
// false, whatever all says.
std::vector<PayInfo> LoginManager::getPayList(bool all, std::int32_t type) const
{
    return type == 0 ? getPayListIml(all) : getPayListIml2(false);
}

std::vector<PayInfo> LoginManager::getPayListIml(bool all) const
{
    return PayOffers::GoldOffers(all);
}

// The purchase records decide the first-purchase mark and the merge count picks the reward; both
// come from this manager's state.
std::vector<PayInfo> LoginManager::getPayListIml2(bool showAll) const
{
    return PayOffers::VoucherOffers(showAll, user.records, mergeNum());
}

void LoginManager::mbPay(const std::string& pids, const std::string& gids, bool salePid, std::function<void()> handler,
                         const std::string& ptype)
{
    toPay(pids, gids, salePid, std::move(handler), ptype);
}

// ptype comes second here but last in toPay. It, pids and gids are all strings, so a swapped pair
// would still compile.
void LoginManager::tryToPay(const std::string& pids, const std::string& ptype, const std::string& gids, bool salePid)
{
    toPay(pids, gids, salePid, nullptr, ptype);
}

// Checks the balance, then sends the exchange order. handler runs only when the link calls back;
// the shortage path and an absent link drop it.
void LoginManager::toPay(const std::string& pids, const std::string& gids, bool salePid, std::function<void()> handler,
                         const std::string& ptype)
{
    const DataRef entry = PayOffers::GoldEntry(pids);
    const std::int32_t need = PayOffers::GoldPrice(pids);
    // Having exactly the price is enough: at a price of 30, 30 vouchers pass and 29 open the store
    // instead.
    if (GetMaterial("voucher", 0) < need) {
        IOnlineUi::Instance()->ShowWarning(zr::utils::Tools::getMsgById(std::string("_jia0060a")));
        IOnlineUi::Instance()->ShowPayStore(1);
        return;
    }
    PayObject order;
    order.pid = pids;
    order.zone = recommendServer();
    order.uid = mUID_base;
    order.pf = order.channel = zr::cfg::ConfigApp::pf;
    order.cfg = entry;
    // A price of 6 gives 60.0.
    order.buyQuantity = static_cast<float>(need) * 10.0f;
    order.env = PayOffers::WxPayTest();
    // With salePid set, "p1" and "7" become "p1_7"; otherwise gids goes out unchanged.
    order.gids = salePid ? pids + "_" + gids : gids;
    order.mbPay = std::move(handler);
    order.ptype = ptype;
    // TransToLogicData leaves mbPay out, so the callback keeps its own copy beyond the local
    // order.
    SendRequest("exchange_coin", order.TransToLogicData(), [done = order.mbPay](const MsgData&) {
        if (done) done();
    });
}

void LoginManager::toPayVoucher(const std::string& pids, const std::string&, bool)
{
    TapTapIAPManager::Instance().OnPurchaseClicked(pids);
}

void LoginManager::PlayInEditor(const std::string& pids, const std::string&, bool)
{
    const auto params = LogicData::CreateEmpty();
    params->SetString("id", pids);
    // Held weakly, so a waiting request does not keep the manager alive and a reply after its end
    // is ignored.
    const std::weak_ptr<LoginManager> self = std::static_pointer_cast<LoginManager>(shared_from_this());
    SendRequest("gm_pay_voucher", params, [self](const MsgData& reply) {
        const auto manager = self.lock();
        if (manager && reply.receiveData && reply.receiveData->Type() == DTokenType::Object)
            manager->updateData(reply.receiveData);
    });
}

std::int32_t LoginManager::getPayMoney(const std::string& pid, std::int32_t base1) const
{
    return PayOffers::getPayMoney(pid, base1);
}

std::string LoginManager::getPayMoneyStr(std::int32_t n, bool useNum) const
{
    return PayOffers::getPayMoneyStr(n, useNum);
}

std::string LoginManager::getPayCurrency() const
{
    return PayOffers::getPayCurrency();
}

std::string LoginManager::getPayVoucherStr(std::int32_t n, bool useNum) const
{
    return PayOffers::getPayVoucherStr(n, useNum);
}

std::int32_t LoginManager::mergeNum() const
{
    return PayOffers::MergeCountOf(mergeZone());
}

// Without a link the request is logged and dropped, and onReply is not called.
void LoginManager::SendRequest(std::string_view method, const DataRef& params, ILoginLink::Reply onReply)
{
    if (mLink)
        mLink->SendRequest(method, params, std::move(onReply));
    else
        OnlineLog::Warning(Format("{0}: no game connection; not sent", method));
}
