#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/purchasing/Purchasing.h"

// The purchasing service of this machine: a stand-in for the platform's store, backed by the local
// game server's store routes at the web root. No money changes hands. A purchase makes a paid order
// for (account, product) and reports it with the order id as its transaction id; each
// initialisation lists the account's orders not yet confirmed and reports them again, so a purchase
// survives a killed client; a confirmation tells the server the game took the order. The account is
// the platform kit's (TapTapUtil). Without a web root, initialisation fails.
class LocalPurchasingService : public engine::purchasing::IPurchasingService,
                               public engine::purchasing::IStoreController {
public:
    static constexpr const char* kPurchasePath = "api/store/purchase";
    static constexpr const char* kPendingPath = "api/store/pending";
    static constexpr const char* kConfirmPath = "api/store/confirm";

    // The web root (".../"); empty: the settings' root at each call.
    explicit LocalPurchasingService(std::string webRoot = {});

    // --- IPurchasingService ---
    void Initialize(engine::purchasing::IStoreListener* listener,
                    std::vector<engine::purchasing::ProductDefinition> products) override;
    void Forget(engine::purchasing::IStoreListener* listener) override;

    // --- IStoreController ---
    const engine::purchasing::Product* WithID(const std::string& productId) const override;
    std::vector<engine::purchasing::Product> All() const override;
    void InitiatePurchase(const std::string& productId, const std::string& payload) override;
    void ConfirmPendingPurchase(const engine::purchasing::Product& product) override;

private:
    std::string Root() const;
    std::string Account() const;  // the account's fields of every body, as JSON members
    engine::purchasing::Product Reported(const std::string& productId, const std::string& orderId,
                                         const std::string& payload) const;

    std::string mRoot;
    engine::purchasing::IStoreListener* mListener = nullptr;
    // Bumped by every Initialize and Forget, so replies of an earlier listener are dropped.
    int mGeneration = 0;
    std::map<std::string, engine::purchasing::Product> mProducts;
};
