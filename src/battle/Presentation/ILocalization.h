#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "battle/WarSystem/Interfaces/InterfaceSlot.h"

// The language lookup of the widget kit: a player-visible text by its key. The game's texts are
// written in English and English text is its own key, so the null lookup answers the key itself.
class ILocalization {
public:
    virtual ~ILocalization() = default;
    virtual std::string Get(std::string_view key) const = 0;

    // The lookup in use; never null (the null lookup until one is installed).
    static std::shared_ptr<ILocalization> Instance();
    // The same as a reference, valid until another lookup is installed.
    static const ILocalization& Current() { return *Instance(); }
    // Null puts the null lookup back.
    static void Install(std::shared_ptr<ILocalization> localization);
};

class NullLocalization final : public ILocalization {
public:
    std::string Get(std::string_view key) const override { return std::string(key); }
};

inline std::shared_ptr<ILocalization> ILocalization::Instance()
{
    return InterfaceSlot<ILocalization, NullLocalization>::Get();
}

inline void ILocalization::Install(std::shared_ptr<ILocalization> localization)
{
    InterfaceSlot<ILocalization, NullLocalization>::Install(std::move(localization));
}
