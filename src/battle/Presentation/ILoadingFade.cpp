/*
 * Both functions use the same InterfaceSlot; Install moves its pointer in, and Current lends a
 * reference without ownership.
 */
#include "battle/Presentation/ILoadingFade.h"

#include <utility>

#include "battle/WarSystem/Interfaces/InterfaceSlot.h"

ILoadingFade& ILoadingFade::Current()
{
    return *InterfaceSlot<ILoadingFade, NullLoadingFade>::Get();
}

void ILoadingFade::Install(std::shared_ptr<ILoadingFade> fade)
{
    InterfaceSlot<ILoadingFade, NullLoadingFade>::Install(std::move(fade));
}
