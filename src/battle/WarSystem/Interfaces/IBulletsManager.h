#pragma once

#include <cstdint>
#include <memory>

#include "base/MFList.h"
#include "battle/WarSystem/BulletType.h"
#include "battle/WarSystem/Interfaces/InterfaceSlot.h"
#include "battle/WarSystem/WarItem.h"
#include "battle/WarSystem/WarUtils.h"
#include "engine/core/math/Vector3.h"

// The projectile manager as the battle controller, the tick pipeline, the unit data (which
// register their projectile kinds) and the magic items (which fire directly) reach it. A
// registered battle manager (its per-frame hooks move the projectiles).
class IBulletsManager : public WarItem {
public:
    static std::shared_ptr<IBulletsManager> Instance();
    static void Install(std::shared_ptr<IBulletsManager> manager);

    virtual void Reset() = 0;
    // A projectile kind the battle uses, in the colours of its shooters.
    virtual void RegisterBulletType(BulletType, const MFList<std::int32_t>&) {}
    // The same for one colour.
    void RegisterBulletType(BulletType bulletType, std::int32_t colorId)
    {
        MFList<std::int32_t> colorIds;
        colorIds.Add(colorId);
        RegisterBulletType(bulletType, colorIds);
    }
    virtual void ApplyWarDatas() = 0;
    // Fires one projectile from sourcePos at targetPos; false (logged) when the kind has no data.
    virtual bool CreateBullet(BulletType, int /*attack*/, int /*damage*/, int /*attackPeriod*/, int /*chongjili*/,
                              int /*strikeLevel*/, WarUtils::WarPos /*sourcePos*/, engine::Vector3 /*sourceWorldPos*/,
                              WarUtils::WarPos /*targetPos*/, int /*colorId*/, bool /*isPlayer*/)
    {
        return false;
    }
    virtual void UpdateBulletsFSM_PerTick(std::int64_t tick) = 0;
    // Removes the projectiles that have landed.
    virtual void DestroyBullets() = 0;
    virtual void UpdateBullets_PerFrame() {}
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
