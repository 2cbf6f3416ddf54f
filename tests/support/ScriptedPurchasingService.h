#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/purchasing/Purchasing.h"

// A purchasing service whose reports wait for the test: each one is queued and runs on Deliver(),
// never inside the call that caused it. The script says how initialising and buying end; purchases
// stay pending until confirmed, and every initialisation reports the pending ones again, as a store
// does after a restart.
class ScriptedPurchasingService : public engine::purchasing::IPurchasingService,
                                  public engine::purchasing::IStoreController {
public:
    enum class InitEnd { Succeed, Fail };
    // Pay: one report; PayTwice: the same purchase reported twice; Late: the report is held until
    // ReleaseLate(); Cancel and Fail: OnPurchaseFailed.
    enum class BuyEnd { Pay, PayTwice, Late, Cancel, Fail };
    using Product = engine::purchasing::Product;

    InitEnd initEnd = InitEnd::Succeed;
    BuyEnd buyEnd = BuyEnd::Pay;

    void Initialize(engine::purchasing::IStoreListener* newListener,
                    std::vector<engine::purchasing::ProductDefinition> definitions) override
    {
        listener = newListener;
        products = std::move(definitions);
        ++initializations;
        if (initEnd == InitEnd::Fail) {
            Queue([this] {
                listener->OnInitializeFailed(engine::purchasing::InitializationFailureReason::PurchasingUnavailable,
                                             "scripted");
            });
            return;
        }
        Queue([this] {
            listener->OnInitialized(*this);
            for (const Product& product : pending) listener->ProcessPurchase(product);
        });
    }
    void Forget(engine::purchasing::IStoreListener* gone) override
    {
        if (gone == listener) listener = nullptr;
    }

    const Product* WithID(const std::string& id) const override
    {
        for (const auto& definition : products) {
            if (definition.id == id) {
                shown.definition = definition;
                return &shown;
            }
        }
        return nullptr;
    }
    std::vector<Product> All() const override
    {
        std::vector<Product> all;
        for (const auto& definition : products) all.push_back(Product{definition, {}, true, {}, {}, {}});
        return all;
    }
    void InitiatePurchase(const std::string& id, const std::string& payload) override
    {
        payloads.push_back(payload);
        bought.push_back(id);
        Product product{{id, engine::purchasing::ProductType::Consumable}, {}, true, {}, {}, payload};
        if (buyEnd == BuyEnd::Cancel || buyEnd == BuyEnd::Fail) {
            const auto reason = buyEnd == BuyEnd::Cancel ? engine::purchasing::PurchaseFailureReason::UserCancelled
                                                         : engine::purchasing::PurchaseFailureReason::PaymentDeclined;
            Queue([this, product, reason] { listener->OnPurchaseFailed(product, reason); });
            return;
        }
        product.transactionID = "T" + std::to_string(++transactions);
        product.receipt = "receipt-secret-" + product.transactionID;
        pending.push_back(product);
        const auto report = [this, product] { listener->ProcessPurchase(product); };
        if (buyEnd == BuyEnd::Late) {
            late.push_back(report);
            return;
        }
        Queue(report);
        if (buyEnd == BuyEnd::PayTwice) Queue(report);
    }
    void ConfirmPendingPurchase(const Product& product) override
    {
        confirmed.push_back(product.transactionID);
        std::erase_if(pending, [&](const Product& held) { return held.transactionID == product.transactionID; });
    }

    // Runs the queued reports (and any they queue) while a listener is there.
    void Deliver()
    {
        while (!queue.empty() && listener != nullptr) {
            auto next = std::move(queue.front());
            queue.erase(queue.begin());
            next();
        }
    }
    void ReleaseLate()
    {
        for (auto& report : late) Queue(std::move(report));
        late.clear();
        Deliver();
    }

    engine::purchasing::IStoreListener* listener = nullptr;
    std::vector<engine::purchasing::ProductDefinition> products;
    std::vector<Product> pending;
    std::vector<std::string> bought, payloads, confirmed;
    int initializations = 0;

private:
    void Queue(std::function<void()> report) { queue.push_back(std::move(report)); }

    std::vector<std::function<void()>> queue;
    std::vector<std::function<void()>> late;
    mutable Product shown;
    int transactions = 0;
};
