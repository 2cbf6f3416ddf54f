#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine::purchasing {

// The device's in-app purchasing service, as the game sees it: products by id, one listener, purchases
// that stay pending until the game confirms them. Every report reaches the listener on the main thread,
// never inside the call that caused it.

enum class ProductType { Consumable, NonConsumable };

struct ProductDefinition {
    std::string id;
    ProductType type = ProductType::Consumable;
};

struct ProductMetadata {
    std::string localizedPriceString;
    std::string localizedTitle;
    std::string localizedDescription;
    std::string isoCurrencyCode;
    double localizedPrice = 0.0;
};

struct Product {
    ProductDefinition definition;
    ProductMetadata metadata;
    bool availableToPurchase = false;
    // Set on a purchase report; the receipt is a secret of the store and is never logged.
    std::string transactionID;
    std::string receipt;
    std::string payload;
};

enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };

enum class PurchaseFailureReason {
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    SignatureInvalid,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,
    Unknown,
};

enum class PurchaseProcessingResult { Complete, Pending };

// Given to the listener once initialisation succeeds; lives as long as the service.
class IStoreController {
public:
    virtual ~IStoreController() = default;
    // Null for an id the store does not list.
    virtual const Product* WithID(const std::string& productId) const = 0;
    virtual std::vector<Product> All() const = 0;
    // Ends in ProcessPurchase or OnPurchaseFailed.
    virtual void InitiatePurchase(const std::string& productId, const std::string& payload = {}) = 0;
    // Ends a purchase that ProcessPurchase left pending; it is not reported again.
    virtual void ConfirmPendingPurchase(const Product& product) = 0;
};

class IStoreListener {
public:
    virtual ~IStoreListener() = default;
    virtual void OnInitialized(IStoreController& controller) = 0;
    virtual void OnInitializeFailed(InitializationFailureReason reason, const std::string& message) = 0;
    // Called for each new purchase and, after every initialisation, for each purchase still pending.
    virtual PurchaseProcessingResult ProcessPurchase(const Product& product) = 0;
    virtual void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) = 0;
};

class IPurchasingService {
public:
    virtual ~IPurchasingService() = default;
    // The listener must outlive the service's reports or call Forget first. A second Initialize
    // replaces the listener and reports again.
    virtual void Initialize(IStoreListener* listener, std::vector<ProductDefinition> products) = 0;
    virtual void Forget(IStoreListener* listener) = 0;
};

// The service in use: until one is installed, one that never finishes initialising (no store).
IPurchasingService& Service();
void InstallService(std::shared_ptr<IPurchasingService> service);

}  // namespace engine::purchasing
