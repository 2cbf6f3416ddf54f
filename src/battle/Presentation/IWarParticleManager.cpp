/*
 * Passes the effect manager in and out of its slot; callers of Instance share ownership, so a
 * replaced manager lives until they let go.
 */
#include "battle/Presentation/IWarParticleManager.h"

#include <utility>

#include "battle/WarSystem/Interfaces/InterfaceSlot.h"

std::shared_ptr<IWarParticleManager> IWarParticleManager::Instance()
{
    return InterfaceSlot<IWarParticleManager, NullWarParticleManager>::Get();
}

void IWarParticleManager::Install(std::shared_ptr<IWarParticleManager> manager)
{
    InterfaceSlot<IWarParticleManager, NullWarParticleManager>::Install(std::move(manager));
}
