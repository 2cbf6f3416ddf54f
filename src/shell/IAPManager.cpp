/*
 * Sells spell packs as the listener of the engine's purchasing service. Initialize hands over the
 * product ids, OnInitialized keeps the controller, and from then on price queries and purchases go
 * through it. PurchaseProductByProductId merely starts a purchase; the spells are added later in
 * ProcessPurchase, while a failure arrives in OnPurchaseFailed. Until a controller is kept,
 * queries give fallback answers and no purchase starts.
 */
#include "shell/IAPManager.h"

#include "base/EnumNames.h"
#include "base/Format.h"
#include "battle/GameUtils/GameTexts.h"
#include "battle/Presentation/ILocalization.h"
#include "battle/WarSystem/Interfaces/IMagicManager.h"
#include "battle/WarSystem/PlayerItems/IPlayerItemHud.h"
#include "engine/core/Log.h"

namespace {

using namespace engine::purchasing;

// The one place the shared instance lives, created on first use, so Instance and ResetForTest work
// on the same pointer.
std::shared_ptr<IAPManager>& Slot()
{
    static std::shared_ptr<IAPManager> instance;
    return instance;
}

const char* ReasonName(InitializationFailureReason reason)
{
    switch (reason) {
        case InitializationFailureReason::PurchasingUnavailable:
            return "PurchasingUnavailable";
        case InitializationFailureReason::NoProductsAvailable:
            return "NoProductsAvailable";
        case InitializationFailureReason::AppNotKnown:
            return "AppNotKnown";
    }
    return "Unknown";
}

}  // namespace

std::shared_ptr<IAPManager> IAPManager::Instance()
{
    if (!Slot()) Slot() = std::make_shared<IAPManager>();
    return Slot();
}

void IAPManager::ResetForTest()
{
    // Drops only this reference: the destructor runs once no caller holds the instance any more.
    // The next Instance call makes a new object, which has no controller until it is initialized
    // itself.
    Slot().reset();
}

IAPManager::~IAPManager()
{
    // The service was given a raw pointer to this object, so it has to be told before the object
    // goes. An instance that never started listening skips the call.
    if (mListening) Service().Forget(this);
}

void IAPManager::Initialize()
{
    // Set before the service is called, so the destructor also withdraws a listener whose start-up
    // failed or has not finished.
    mListening = true;
    Service().Initialize(this, {{IAP_PRODUCT_ID_20_FIRE, ProductType::Consumable},
                                {IAP_PRODUCT_ID_20_ROCK, ProductType::Consumable},
                                {IAP_PRODUCT_ID_20_MEDKIT, ProductType::Consumable}});
}

void IAPManager::OnInitialized(IStoreController& controller)
{
    // Kept without ownership, so the controller must outlive its use here. A non-null pointer is
    // what IsInitialized tests.
    mStoreController = &controller;
}

void IAPManager::OnInitializeFailed(InitializationFailureReason reason, const std::string&)
{
    engine::Log::Error(Format("Purchase initialized failed : {0}", ReasonName(reason)));
}

PurchaseProcessingResult IAPManager::ProcessPurchase(const Product& product)
{
    const std::string& id = product.definition.id;
    // The id is compared with each spell type's product id. One that matches none adds nothing,
    // yet the purchase is still reported complete.
    for (const MagicType type : {MagicType::FIRE, MagicType::ROCK, MagicType::HEAL})
        if (id == ProductIdOf(type)) IMagicManager::Instance()->UpdateMagicItemCountByType(type, ITEMS_PER_PACK);
    return PurchaseProcessingResult::Complete;
}

void IAPManager::OnPurchaseFailed(const Product&, PurchaseFailureReason reason)
{
    const std::shared_ptr<IPlayerItemHud> hud = IPlayerItemHud::Instance();
    switch (reason) {
        case PurchaseFailureReason::PurchasingUnavailable:
            hud->ShowWarning(ILocalization::Current().Get(GameTexts::IAP_DISABLED));
            return;
        case PurchaseFailureReason::UserCancelled:
            hud->ShowHighlightMsg(ILocalization::Current().Get(GameTexts::IAP_CANCELLED));
            return;
        case PurchaseFailureReason::ProductUnavailable:
        case PurchaseFailureReason::SignatureInvalid:
        case PurchaseFailureReason::PaymentDeclined:
        case PurchaseFailureReason::Unknown:
            hud->ShowWarning(ILocalization::Current().Get(GameTexts::IAP_FAILED));
            return;
        // These two end without a message to the player.
        case PurchaseFailureReason::ExistingPurchasePending:
        case PurchaseFailureReason::DuplicateTransaction:
            return;
    }
}

std::string IAPManager::GetPriceStringByProductId(const std::string& productId) const
{
    if (!IsInitialized()) return ILocalization::Current().Get(GameTexts::IAP_CONTACTING_WITH_SERVER);
    const Product* product = mStoreController->WithID(productId);
    return product != nullptr ? product->metadata.localizedPriceString : std::string();
}

float IAPManager::GetPriceByProductId(const std::string& productId) const
{
    if (!IsInitialized()) return 0.0f;
    const Product* product = mStoreController->WithID(productId);
    // Zero means either that the store is not ready or that it does not list the product, so it
    // must not be read as a free price.
    return product != nullptr ? static_cast<float>(product->metadata.localizedPrice) : 0.0f;
}

bool IAPManager::PurchaseProductByProductId(const std::string& productId)
{
    if (!IsInitialized()) return false;
    const Product* product = mStoreController->WithID(productId);
    if (product == nullptr || !product->availableToPurchase) return false;
    mStoreController->InitiatePurchase(productId);
    // True says that the purchase was started, not that it was paid; the result comes through the
    // listener methods.
    return true;
}
