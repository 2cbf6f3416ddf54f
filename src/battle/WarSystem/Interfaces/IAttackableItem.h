#pragma once

#include "battle/TerrainAndEnv/EnvironmentManager.h"
#include "battle/WarSystem/TroopType.h"
#include "battle/WarSystem/WarUtils.h"

class Bullet;

// Everything that can be attacked and stands in the battlefield's per-cell side lists: troops and
// commanders. A landed projectile reaches the units of its cell through the three hit operations
// (the attack rules in AttackController pick which).
//
// The battlefield keeps non-owning pointers to these units; every unit added to a cell is removed
// from it before it dies or moves on.
class IAttackableItem {
public:
    virtual ~IAttackableItem() = default;

    virtual bool IsPlayer() const = 0;
    // The unit's type from its data.
    virtual TroopType MTroopType() const = 0;
    // The type under which terrain effects are looked up for it.
    virtual TroopType RelateEnvTroopType() const = 0;
    virtual void AddEnvEffect(const EnvironmentManager::EnvEffect& envEffect) = 0;
    virtual void RemoveEnvEffect(const EnvironmentManager::EnvEffect& envEffect) = 0;
    // The cell an attacker standing at sourcePos aims at.
    virtual WarUtils::WarPos GetTheBestAttackTargetPos(WarUtils::WarPos sourcePos) const = 0;

    // A normal hit, a magic hit, a heal. A unit that cannot be hurt keeps the defaults, which
    // ignore the projectile.
    virtual void BeAttacked(const Bullet&) {}
    virtual void BeMagiced(const Bullet&) {}
    virtual void BeHeal(const Bullet&) {}
};
