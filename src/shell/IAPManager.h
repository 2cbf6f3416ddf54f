#pragma once

#include <memory>
#include <string>

#include "battle/WarSystem/Interfaces/IMagicItemsStore.h"
#include "engine/core/purchasing/Purchasing.h"

// The three packs of 20 spells in the device's store, over the engine's purchasing service. Nothing
// calls Initialize in the game, so the store controller stays absent: prices read "Contacting with
// server..." and every purchase answers false. Wired, a purchase would add its 20 spells through the
// spell manager, whose stock change also charges 50 gold a spell ("mini_game_buy_skill") on top of
// the paid product; that is why it stays unwired. Main thread only.
class IAPManager : public engine::purchasing::IStoreListener, public IMagicItemsStore {
public:
    static constexpr int ITEMS_PER_PACK = 20;

    static std::shared_ptr<IAPManager> Instance();
    static void ResetForTest();

    IAPManager() = default;
    ~IAPManager() override;

    // Registers the three consumable products and starts the service with this as its listener.
    void Initialize();
    bool IsInitialized() const { return mStoreController != nullptr; }

    // --- IStoreListener ---
    void OnInitialized(engine::purchasing::IStoreController& controller) override;
    void OnInitializeFailed(engine::purchasing::InitializationFailureReason reason,
                            const std::string& message) override;
    // Adds the pack's spells; always complete, never left pending.
    engine::purchasing::PurchaseProcessingResult ProcessPurchase(const engine::purchasing::Product& product) override;
    void OnPurchaseFailed(const engine::purchasing::Product& product,
                          engine::purchasing::PurchaseFailureReason reason) override;

    // Not ready: the translated "Contacting with server..."; a product the store does not list: "".
    std::string GetPriceStringByProductId(const std::string& productId) const;
    // No caller.
    float GetPriceByProductId(const std::string& productId) const;
    bool PurchaseProductByProductId(const std::string& productId) override;

private:
    bool mListening = false;
    engine::purchasing::IStoreController* mStoreController = nullptr;
};
