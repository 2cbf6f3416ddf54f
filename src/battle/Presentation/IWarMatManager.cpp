/*
 * Gives access to the installed material manager and dresses an object's renderer from it,
 * whichever manager is in the slot.
 */
#include "battle/Presentation/IWarMatManager.h"

#include <utility>

#include "battle/WarSystem/Interfaces/InterfaceSlot.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/render/Material.h"
#include "engine/core/render/Renderer.h"

std::shared_ptr<IWarMatManager> IWarMatManager::Instance()
{
    return InterfaceSlot<IWarMatManager, NullWarMatManager>::Get();
}

void IWarMatManager::Install(std::shared_ptr<IWarMatManager> manager)
{
    InterfaceSlot<IWarMatManager, NullWarMatManager>::Install(std::move(manager));
}

void IWarMatManager::SetObjMat(engine::GameObject* obj, WarMatType mat, std::int32_t colorId)
{
    if (obj == nullptr) return;
    engine::Renderer* renderer = obj->GetComponent<engine::Renderer>();
    if (renderer == nullptr) return;
    // NullWarMatManager answers null here, as does a kind of NONE; the renderer then keeps the
    // material it had instead of being cleared.
    std::shared_ptr<engine::Material> material = Instance()->GetOrCreateMatByMatType(mat, colorId);
    if (material) renderer->SetSharedMaterial(std::move(material));
}
