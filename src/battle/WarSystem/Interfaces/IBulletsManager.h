#pragma once

#include <cstdint>
#include <memory>

#include "battle/WarSystem/Interfaces/InterfaceSlot.h"
#include "battle/WarSystem/WarItem.h"

// The projectile manager as the battle controller and the tick pipeline reach it. A registered
// battle manager (its per-frame hooks move the projectiles).
class IBulletsManager : public WarItem {
public:
    static std::shared_ptr<IBulletsManager> Instance();
    static void Install(std::shared_ptr<IBulletsManager> manager);

    virtual void Reset() = 0;
    virtual void ApplyWarDatas() = 0;
    virtual void UpdateBulletsFSM_PerTick(std::int64_t tick) = 0;
    // Removes the projectiles that have landed.
    virtual void DestroyBullets() = 0;
    // Every projectile in flight ends without landing (the battle is over).
    virtual void ClearAllBullets() = 0;
    virtual void Clear() = 0;
};

class NullBulletsManager : public IBulletsManager {
public:
    void Reset() override {}
    void ApplyWarDatas() override {}
    void UpdateBulletsFSM_PerTick(std::int64_t) override {}
    void DestroyBullets() override {}
    void ClearAllBullets() override {}
    void Clear() override {}
};

inline std::shared_ptr<IBulletsManager> IBulletsManager::Instance()
{
    return InterfaceSlot<IBulletsManager, NullBulletsManager>::Get();
}

inline void IBulletsManager::Install(std::shared_ptr<IBulletsManager> manager)
{
    InterfaceSlot<IBulletsManager, NullBulletsManager>::Install(std::move(manager));
}
