/*
 * Keeps one binding of battlefield and clock in a static slot and answers reads from it while it
 * is active, otherwise from WarManager and TickManager. Each clock source falls back on its own
 * when it is empty. A bound scene does not: a null one is returned as null even if a battle runs.
 */
#include "battle/WarSystem/Attack/WarRefs.h"

#include <utility>

#include "battle/WarScene/WarScene.h"
#include "battle/WarSystem/TickManager.h"
#include "battle/WarSystem/WarManager.h"

namespace {

struct Bound {
    std::shared_ptr<WarScene> scene;
    WarRefs::TickSource curTick;
    WarRefs::DeltaSource scaledDeltaTime;
    bool active = false;
};

Bound& Slot()
{
    static Bound bound;
    return bound;
}

}  // namespace

void WarRefs::Bind(std::shared_ptr<WarScene> scene, TickSource curTick, DeltaSource scaledDeltaTime)
{
    Bound& bound = Slot();
    bound.scene = std::move(scene);
    bound.curTick = std::move(curTick);
    bound.scaledDeltaTime = std::move(scaledDeltaTime);
    bound.active = true;
}

void WarRefs::Unbind()
{
    // Overwriting the whole struct also drops the held scene reference and both callables, so
    // nothing they captured stays alive through the slot.
    Slot() = Bound{};
}

WarScene* WarRefs::Scene()
{
    const Bound& bound = Slot();
    if (bound.active) return bound.scene.get();
    if (WarManager* war = WarManager::Instance()) return war->CurWarScene().get();
    return nullptr;
}

std::shared_ptr<WarScene> WarRefs::SharedScene()
{
    const Bound& bound = Slot();
    if (bound.active) return bound.scene;
    if (WarManager* war = WarManager::Instance()) return war->CurWarScene();
    return nullptr;
}

std::int64_t WarRefs::CurTick()
{
    const Bound& bound = Slot();
    if (bound.active && bound.curTick) return bound.curTick();
    return TickManager::Instance()->CurTick();
}

float WarRefs::ScaledDeltaTime()
{
    const Bound& bound = Slot();
    if (bound.active && bound.scaledDeltaTime) return bound.scaledDeltaTime();
    return TickManager::Instance()->ScaledWarDeltaTime();
}
