#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "battle/WarSystem/BulletType.h"
#include "battle/WarSystem/WarItem.h"
#include "battle/WarSystem/WarUtils.h"
#include "engine/core/math/Vector3.h"

class Bullet;

// The attack rules' controller as the battle controller, the attackers (troops, commanders, magic)
// and the projectiles reach it: a registered battle manager (its playing-phase enter hook takes the
// battlefield and the projectile manager). Unlike the other managers it is a new object at every
// reset of the battle managers; Current is the one made last.
class IAttackController : public WarItem {
public:
    using Factory = std::function<std::shared_ptr<IAttackController>()>;

    // A new controller from the installed factory; never null. The battle controller makes one per
    // battle and hands it out in its context.
    static std::shared_ptr<IAttackController> Create();
    // An empty factory puts the null one back.
    static void InstallFactory(Factory factory);

    // Aims at the unit targetId: attackTargetPos becomes the cell it offers an attacker at
    // sourcePos. False, attackTargetPos unchanged, when the id names no unit: the shot is skipped.
    virtual bool UpdateAttackInfos(WarUtils::WarPos /*sourcePos*/, std::int32_t /*targetId*/,
                                   WarUtils::WarPos& /*attackTargetPos*/)
    {
        return false;
    }
    // The same, answering the cell (sourcePos when the id names no unit; prefer the form above,
    // which tells that case apart).
    WarUtils::WarPos UpdateAttackInfos(WarUtils::WarPos sourcePos, std::int32_t targetId)
    {
        WarUtils::WarPos cell = sourcePos;
        UpdateAttackInfos(sourcePos, targetId, cell);
        return cell;
    }
    // Fires one projectile (the projectile manager's CreateBullet with the same values).
    virtual void TryToAttack(BulletType /*bulletType*/, int /*attack*/, int /*damage*/, int /*attackPeriod*/,
                             int /*chongjili*/, int /*strikeLevel*/, WarUtils::WarPos /*sourcePos*/,
                             engine::Vector3 /*sourceWorldPos*/, WarUtils::WarPos /*targetPos*/, int /*colorId*/,
                             bool /*isPlayer*/)
    {
    }
    // A projectile landed on a cell of the battlefield: its attack style applies it to the cell.
    virtual void DoAttack(Bullet&) {}

private:
    static Factory& FactorySlot()
    {
        static Factory factory;
        return factory;
    }
};

// Fires nothing and applies nothing.
class NullAttackController : public IAttackController {};

inline std::shared_ptr<IAttackController> IAttackController::Create()
{
    std::shared_ptr<IAttackController> made;
    if (const Factory& factory = FactorySlot()) made = factory();
    if (!made) made = std::make_shared<NullAttackController>();
    return made;
}

inline void IAttackController::InstallFactory(Factory factory)
{
    FactorySlot() = std::move(factory);
}
