/*
 * Turns the context's manager pointers, which may be empty, into references that callers can use
 * without a null test. Each accessor hands its pointer to OrNull, which answers the manager itself
 * or a shared null object. None supplies the empty context that WarContextUser falls back to when
 * it was given none.
 */
#include "battle/WarSystem/WarContext.h"

#include "battle/WarSystem/Interfaces/IAttackController.h"
#include "battle/WarSystem/Interfaces/IBulletsManager.h"
#include "battle/WarSystem/Interfaces/IMagicManager.h"
#include "battle/WarSystem/Interfaces/IPlayerItemManager.h"
#include "battle/WarSystem/Interfaces/IPlayerManager.h"
#include "battle/WarSystem/Interfaces/IStrategyManager.h"
#include "battle/WarSystem/Interfaces/ITroopsManager.h"
#include "battle/WarSystem/Interfaces/IWarBaseManager.h"
#include "battle/WarSystem/Interfaces/IWarInputController.h"

namespace {

// The null managers hold no state, so one of each serves every empty context.
template <class Null, class Interface>
Interface& OrNull(Interface* manager)
{
    // Created on the first call for this pair of types, even if a manager is present, since it
    // stands before the test.
    static Null none;
    return manager != nullptr ? *manager : none;
}

}  // namespace

ITroopsManager& WarContext::Troops() const
{
    return OrNull<NullTroopsManager>(troops);
}

IStrategyManager& WarContext::Strategies() const
{
    return OrNull<NullStrategyManager>(strategies);
}

IWarBaseManager& WarContext::WarBases() const
{
    return OrNull<NullWarBaseManager>(warBases);
}

IPlayerManager& WarContext::Players() const
{
    return OrNull<NullPlayerManager>(players);
}

IPlayerItemManager& WarContext::PlayerItems() const
{
    return OrNull<NullPlayerItemManager>(playerItems);
}

IMagicManager& WarContext::Magic() const
{
    return OrNull<NullMagicManager>(magic);
}

IBulletsManager& WarContext::Bullets() const
{
    return OrNull<NullBulletsManager>(bullets);
}

IAttackController& WarContext::Attack() const
{
    return OrNull<NullAttackController>(attack);
}

IWarInputController& WarContext::Input() const
{
    return OrNull<NullWarInputController>(input);
}

const WarContext& WarContext::None()
{
    // Lives until the program ends, so references from WarContextUser::Context to it stay valid.
    static const WarContext none;
    return none;
}
