#include "online/pay/TapTapIAPManager.h"

#include <algorithm>

#include "base/Format.h"
#include "online/core/OnlineLog.h"
#include "online/login/LoginManager.h"
#include "online/pay/PayOffers.h"
#include "online/sdk/TapTapUtil.h"
#include "record/LogicData.h"
#include "record/runtime/Callback.h"
#include "runtime/Runtime.h"
#include "runtime/utils/Timer.h"

namespace {

namespace purchasing = engine::purchasing;
using zr::net::NetSocket;
using zr::net::SendReport;

std::shared_ptr<TapTapIAPManager>& Slot()
{
    static std::shared_ptr<TapTapIAPManager> instance;
    return instance;
}

// Identity of the manager's callbacks for the timer and the event (a repeat replaces the earlier).
const int kReLoginTarget = 0;
const int kResendTarget = 0;

// "status" of a verification reply: 0 when absent; a value that is not a whole number is not 0.
std::int32_t StatusOf(const DataRef& reply)
{
    const auto* record = dynamic_cast<const LogicData*>(reply.get());
    const DataRef status = record ? record->Item("status") : DataRef();
    if (!status) return 0;
    if (status->Type() != DTokenType::Integer) {
        OnlineLog::Warning("on_purchase: \"status\" is not a whole number; the purchase stays open");
        return -1;
    }
    return status->IntValue();
}

std::string Reason(purchasing::InitializationFailureReason reason)
{
    switch (reason) {
        case purchasing::InitializationFailureReason::PurchasingUnavailable:
            return "PurchasingUnavailable";
        case purchasing::InitializationFailureReason::NoProductsAvailable:
            return "NoProductsAvailable";
        case purchasing::InitializationFailureReason::AppNotKnown:
            return "AppNotKnown";
    }
    return "Unknown";
}

void DefaultSend(std::string_view method, const DataRef& params, NetSocket::Handler handler, NetSocket::Report report)
{
    NetSocket::instance().send(method, params, std::move(handler), std::nullopt, 0, std::move(report));
}

}  // namespace

TapTapIAPManager& TapTapIAPManager::Instance()
{
    auto& instance = Slot();
    if (!instance) instance = std::make_shared<TapTapIAPManager>();
    return *instance;
}

void TapTapIAPManager::ResetForTest()
{
    if (Slot()) {
        // Here rather than in the destructor, which may run after the service's own end at exit.
        purchasing::Service().Forget(Slot().get());
        if (const auto timer = runtime::Runtime::timer()) timer->clearAll(Slot());
    }
    Slot().reset();
    send = nullptr;
}

TapTapIAPManager::~TapTapIAPManager() = default;

void TapTapIAPManager::Init()
{
    if (controller) return;
    const std::vector<PayInfo> offers = LoginManager::Instance()->getPayListIml2(true);
    const auto self = std::static_pointer_cast<TapTapIAPManager>(Slot());
    LoginManager::Instance()->on(LoginManager::EVENT_RE_LOGIN, self,
                                 runtime::utils::Callback(
                                     "on_re_login", {},
                                     [](std::span<const AnyValue>) {
                                         if (Slot()) Slot()->on_re_login();
                                         return AnyValue();
                                     },
                                     &kReLoginTarget));
    OnlineLog::Info(Format("TapTapIAP count:{0}", offers.size()));
    std::vector<purchasing::ProductDefinition> products;
    for (const PayInfo& offer : offers) {
        products.push_back({offer.id, purchasing::ProductType::Consumable});
        OnlineLog::Info(Format("TapTapIAP id:{0}", offer.id));
    }
    OnlineLog::Info("MyIAPManager init! taptap init:local");
    purchasing::Service().Initialize(this, std::move(products));
}

void TapTapIAPManager::OnPurchaseClicked(const std::string& productId)
{
    _curProductId = productId;
    const std::int32_t amount = PayOffers::VoucherYuan(productId) * 100;
    TapTapUtil::CheckPaymentLimit(amount, [] {
        if (Slot()) Slot()->Buy();
    });
}

void TapTapIAPManager::Buy()
{
    if (!controller) {
        // The purchase follows the initialisation.
        mBuyWhenReady = true;
        Init();
        return;
    }
    OnlineLog::Info(Format("OnPurchaseClicked:{0}", _curProductId));
    const std::vector<Product> known = controller->All();
    OnlineLog::Info(Format("product count:{0}", known.size()));
    for (const Product& product : known) OnlineLog::Info(Format("product id:{0}", product.definition.id));
    controller->InitiatePurchase(_curProductId, kPayload);
}

void TapTapIAPManager::OnInitialized(purchasing::IStoreController& storeController)
{
    controller = &storeController;
    OnlineLog::Info(Format("TapTapIAPManager OnInitialized:{0}", "True"));
    if (mBuyWhenReady && !_curProductId.empty()) {
        mBuyWhenReady = false;
        Buy();
    }
}

void TapTapIAPManager::OnInitializeFailed(purchasing::InitializationFailureReason reason, const std::string& message)
{
    mBuyWhenReady = false;
    OnlineLog::Error(message.empty() ? Format("OnInitializeFailed:{0}", Reason(reason))
                                     : Format("OnInitializeFailed:{0} {1}", Reason(reason), message));
}

purchasing::PurchaseProcessingResult TapTapIAPManager::ProcessPurchase(const Product& product)
{
    OnlineLog::Info(Format("taptap sdk ProcessPurchase:{0}", "True"));
    if (product.transactionID.empty()) {
        OnlineLog::Warning(Format("a purchase of {0} without a transaction id; ignored", product.definition.id));
        return purchasing::PurchaseProcessingResult::Pending;
    }
    // A repeated report of an open purchase is the same purchase.
    if (!Open(product.transactionID)) {
        mOpen.push_back(product);
        mRound.push_back(product.transactionID);
    }
    SendNext();
    return purchasing::PurchaseProcessingResult::Pending;
}

void TapTapIAPManager::OnPurchaseFailed(const Product& product, purchasing::PurchaseFailureReason reason)
{
    OnlineLog::Info(Format("OnPurchaseFailed:{0} reason:{1}", product.definition.id, static_cast<int>(reason)));
}

void TapTapIAPManager::onProcessPurchase()
{
    for (const Product& product : mOpen) {
        if (product.transactionID != mInFlight &&
            std::find(mRound.begin(), mRound.end(), product.transactionID) == mRound.end())
            mRound.push_back(product.transactionID);
    }
    SendNext();
}

void TapTapIAPManager::on_re_login()
{
    OnlineLog::Info(Format("断线重连 on_re_login 检查补单 是否有订单:{0}", mOpen.empty() ? "False" : "True"));
    const auto timer = runtime::Runtime::timer();
    if (!timer) {
        onProcessPurchase();
        return;
    }
    timer->once(kReLoginDelayMs, Slot(),
                runtime::utils::Callback(
                    "onProcessPurchase", {},
                    [](std::span<const AnyValue>) {
                        if (Slot()) Slot()->onProcessPurchase();
                        return AnyValue();
                    },
                    &kResendTarget));
}

const TapTapIAPManager::Product* TapTapIAPManager::Open(const std::string& transactionId) const
{
    const auto found = std::find_if(mOpen.begin(), mOpen.end(),
                                    [&](const Product& product) { return product.transactionID == transactionId; });
    return found == mOpen.end() ? nullptr : &*found;
}

void TapTapIAPManager::SendNext()
{
    while (!mInFlight && !mRound.empty()) {
        const std::string id = mRound.front();
        mRound.pop_front();
        const Product* product = Open(id);
        if (!product) continue;
        // The receipt is the store's secret and never logged.
        OnlineLog::Info(Format("onProcessPurchase product:{0} transaction:{1}", product->definition.id, id));
        const auto params = LogicData::CreateEmpty();
        params->SetString("order_id", id);
        OnlineLog::Info("req_taptap_purchase:" + params->ToString(Formatting::None));
        mInFlight = id;
        const std::weak_ptr<TapTapIAPManager> self = std::static_pointer_cast<TapTapIAPManager>(Slot());
        (send ? send : Send(DefaultSend))("req_taptap_purchase", params, {}, [self, id](const SendReport& report) {
            if (const auto manager = self.lock()) manager->OnVerifyEnded(id, report);
        });
    }
}

void TapTapIAPManager::OnVerifyEnded(const std::string& transactionId, const SendReport& report)
{
    if (mInFlight != transactionId) return;
    mInFlight.reset();
    const bool answered = report.outcome == SendReport::Outcome::Answered && report.code == 0;
    const std::int32_t status = answered ? StatusOf(report.record) : -1;
    OnlineLog::Info(Format("on_purchase:{0}", status));
    if (status == 0) {
        const auto found = std::find_if(mOpen.begin(), mOpen.end(),
                                        [&](const Product& product) { return product.transactionID == transactionId; });
        if (found != mOpen.end()) {
            const Product product = *found;
            mOpen.erase(found);
            if (controller) controller->ConfirmPendingPurchase(product);
            TapTapUtil::SubmitPayment(static_cast<std::int64_t>(PayOffers::VoucherYuan(product.definition.id)) * 100);
        }
    }
    // The next open purchase goes now, whatever became of this one.
    SendNext();
}
