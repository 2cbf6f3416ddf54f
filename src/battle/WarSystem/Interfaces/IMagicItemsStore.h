#pragma once

#include <memory>
#include <string>
#include <utility>

#include "battle/WarSystem/Interfaces/InterfaceSlot.h"
#include "battle/WarSystem/MagicType.h"

// The paid packs of 20 spells in the device's store, as the spells reach them. The shell's
// IAPManager answers it once installed; nothing installs it in the game, so no purchase starts.
class IMagicItemsStore {
public:
    static constexpr const char* IAP_PRODUCT_ID_20_FIRE = "vd.fire";
    static constexpr const char* IAP_PRODUCT_ID_20_ROCK = "vd.rock";
    static constexpr const char* IAP_PRODUCT_ID_20_MEDKIT = "vd.medkit";

    virtual ~IMagicItemsStore() = default;

    static std::shared_ptr<IMagicItemsStore> Instance();
    static void Install(std::shared_ptr<IMagicItemsStore> store);

    // The product of a spell type's pack.
    static const char* ProductIdOf(MagicType magicType)
    {
        switch (magicType) {
            case MagicType::FIRE:
                return IAP_PRODUCT_ID_20_FIRE;
            case MagicType::HEAL:
                return IAP_PRODUCT_ID_20_MEDKIT;
            case MagicType::ROCK:
                return IAP_PRODUCT_ID_20_ROCK;
        }
        return "";
    }

    // True when the purchase has started; the store reports its end later.
    virtual bool PurchaseProductByProductId(const std::string& productId) = 0;
};

// No store: nothing can be bought.
class NullMagicItemsStore : public IMagicItemsStore {
public:
    bool PurchaseProductByProductId(const std::string&) override { return false; }
};

inline std::shared_ptr<IMagicItemsStore> IMagicItemsStore::Instance()
{
    return InterfaceSlot<IMagicItemsStore, NullMagicItemsStore>::Get();
}

inline void IMagicItemsStore::Install(std::shared_ptr<IMagicItemsStore> store)
{
    InterfaceSlot<IMagicItemsStore, NullMagicItemsStore>::Install(std::move(store));
}
