#include "battle/Presentation/IWarMatManager.h"

#include <utility>

#include "battle/WarSystem/Interfaces/InterfaceSlot.h"

std::shared_ptr<IWarMatManager> IWarMatManager::Instance()
{
    return InterfaceSlot<IWarMatManager, NullWarMatManager>::Get();
}

void IWarMatManager::Install(std::shared_ptr<IWarMatManager> manager)
{
    InterfaceSlot<IWarMatManager, NullWarMatManager>::Install(std::move(manager));
}
