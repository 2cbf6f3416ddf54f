/*
 * Runs purchases against the store routes under a web root and reports the outcomes to one
 * listener. Initialize fills the product map, fetches the pending orders, announces readiness and
 * then replays those orders; InitiatePurchase and ConfirmPendingPurchase post follow-up requests.
 * Bodies start from Account, replies go through Data, and products handed to the listener are
 * built by Reported. Initialization and purchase callbacks compare their captured generation with
 * mGeneration, so a reply to a replaced or forgotten listener does nothing.
 */
#include "online/pay/LocalPurchasingService.h"

#include <nlohmann/json.hpp>

#include "base/Format.h"
#include "online/core/OnlineLog.h"
#include "online/core/URLTool.h"
#include "online/net/MainThreadActionQueue.h"
#include "online/sdk/TapTapUtil.h"
#include "online/web/WebRequestUtil.h"

namespace {

namespace purchasing = engine::purchasing;
using Json = nlohmann::ordered_json;

// The reply's "data" when its code is "0000"; none (with why) otherwise.
std::optional<Json> Data(const WebRequestUtil::Reply& reply, std::string& why)
{
    if (!reply.ok()) {
        why = reply.error.empty() ? "no answer" : reply.error;
        return std::nullopt;
    }
    const Json parsed = Json::parse(reply.text, nullptr, false);
    if (!parsed.is_object() || !parsed.contains("code") || !parsed["code"].is_string()) {
        why = "the reply is not the store's";
        return std::nullopt;
    }
    if (parsed["code"] != "0000") {
        why = "refused with code " + parsed["code"].get<std::string>();
        return std::nullopt;
    }
    // A successful reply without "data" yields an empty object, so callers can tell acceptance
    // from refusal and find the missing member themselves.
    const auto data = parsed.find("data");
    return data != parsed.end() ? *data : Json::object();
}

// Empty stands for a missing member, a member that is not a string, and a value that is not an
// object; callers test only for empty.
std::string Text(const Json& object, const char* name)
{
    const auto found = object.is_object() ? object.find(name) : object.end();
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

}  // namespace

LocalPurchasingService::LocalPurchasingService(std::string webRoot) : mRoot(std::move(webRoot)) {}

std::string LocalPurchasingService::Root() const
{
    return mRoot.empty() ? URLTool::mainland_root : mRoot;
}

// A token text that does not parse goes out as null instead of throwing. The result is serialized,
// so callers adding members parse it again.
std::string LocalPurchasingService::Account() const
{
    const Json token = Json::parse(TapTapUtil::accesstokenJson, nullptr, false);
    return Json{{"open_id", TapTapUtil::account_id}, {"access_token", token.is_discarded() ? Json() : token}}.dump();
}

void LocalPurchasingService::Initialize(purchasing::IStoreListener* listener,
                                        std::vector<purchasing::ProductDefinition> products)
{
    mListener = listener;
    // Taken before any request goes out; a second Initialize makes this call's callbacks stale.
    const int generation = ++mGeneration;
    mProducts.clear();
    for (const purchasing::ProductDefinition& definition : products) {
        purchasing::Product product;
        product.definition = definition;
        product.availableToPurchase = true;
        // Of two definitions with the same id, the later one stays.
        mProducts[definition.id] = product;
    }
    const std::string root = Root();
    if (root.empty()) {
        // Reported later, never inside the call.
        MainThreadActionQueue::Add([this, generation] {
            if (generation == mGeneration && mListener)
                mListener->OnInitializeFailed(purchasing::InitializationFailureReason::PurchasingUnavailable,
                                              "no web root for the local store");
        });
        return;
    }
    WebRequestUtil::Post(root + kPendingPath, Account(), [this, generation](const WebRequestUtil::Reply& reply) {
        if (generation != mGeneration || !mListener) return;
        std::string why;
        const std::optional<Json> data = Data(reply, why);
        const auto orders = data ? data->find("orders") : Json::const_iterator();
        // !data is tested first, because the default iterator belongs to no container and must not
        // be compared. An accepted reply without an order array leaves why empty, hence the
        // separate text.
        if (!data || orders == data->end() || !orders->is_array()) {
            mListener->OnInitializeFailed(purchasing::InitializationFailureReason::PurchasingUnavailable,
                                          "local store: " + (why.empty() ? "no order list" : why));
            return;
        }
        // OnInitialized or ProcessPurchase may call Forget or Initialize. The local pointer then
        // stays as it was, and the generation test skips the remaining orders.
        purchasing::IStoreListener* listener = mListener;
        listener->OnInitialized(*this);
        for (const Json& order : *orders) {
            const std::string id = Text(order, "order_id");
            const std::string product = Text(order, "product");
            if (id.empty() || product.empty() || generation != mGeneration) continue;
            listener->ProcessPurchase(Reported(product, id, {}));
        }
    });
}

void LocalPurchasingService::Forget(purchasing::IStoreListener* listener)
{
    // A listener replaced by a later Initialize cannot unhook its successor.
    if (listener != mListener) return;
    mListener = nullptr;
    ++mGeneration;
}

// Null for an unknown id. The pointer leads into mProducts and ends with the next Initialize,
// which clears the map.
const purchasing::Product* LocalPurchasingService::WithID(const std::string& productId) const
{
    const auto found = mProducts.find(productId);
    return found == mProducts.end() ? nullptr : &found->second;
}

std::vector<purchasing::Product> LocalPurchasingService::All() const
{
    std::vector<purchasing::Product> all;
    for (const auto& [id, product] : mProducts) all.push_back(product);
    return all;
}

purchasing::Product LocalPurchasingService::Reported(const std::string& productId, const std::string& orderId,
                                                     const std::string& payload) const
{
    purchasing::Product product;
    // An order may name a product missing from the current list; it is still reported, with the id
    // but default details.
    if (const purchasing::Product* known = WithID(productId)) product = *known;
    product.definition.id = productId;
    product.transactionID = orderId;
    product.receipt = orderId;
    product.payload = payload;
    return product;
}

void LocalPurchasingService::InitiatePurchase(const std::string& productId, const std::string& payload)
{
    Json body = Json::parse(Account());
    body["product"] = productId;
    // Read, not bumped: several purchases may be under way for the same listener.
    const int generation = mGeneration;
    WebRequestUtil::Post(Root() + kPurchasePath, body.dump(),
                         [this, generation, productId, payload](const WebRequestUtil::Reply& reply) {
                             if (generation != mGeneration || !mListener) return;
                             std::string why;
                             const std::optional<Json> data = Data(reply, why);
                             const std::string orderId = data ? Text(*data, "order_id") : std::string();
                             if (orderId.empty()) {
                                 OnlineLog::Warning(Format("local store: the purchase of {0} failed: {1}", productId,
                                                           why.empty() ? "no order id" : why));
                                 // An accepted reply without an order id is Unknown; a failed or
                                 // refused one is ProductUnavailable.
                                 mListener->OnPurchaseFailed(
                                     Reported(productId, {}, payload),
                                     data ? purchasing::PurchaseFailureReason::Unknown
                                          : purchasing::PurchaseFailureReason::ProductUnavailable);
                                 return;
                             }
                             mListener->ProcessPurchase(Reported(productId, orderId, payload));
                         });
}

void LocalPurchasingService::ConfirmPendingPurchase(const purchasing::Product& product)
{
    Json body = Json::parse(Account());
    body["order_id"] = product.transactionID;
    // Only the id is captured: the callback just logs, so it needs neither the listener nor a
    // generation check.
    const std::string id = product.transactionID;
    WebRequestUtil::Post(Root() + kConfirmPath, body.dump(), [id](const WebRequestUtil::Reply& reply) {
        std::string why;
        // An unconfirmed order is only reported again at the next start, where it is verified (0) again.
        if (!Data(reply, why)) OnlineLog::Warning(Format("local store: order {0} not confirmed: {1}", id, why));
    });
}
