#pragma once

#include "battle/TerrainAndEnv/EnvironmentManager.h"
#include "battle/WarSystem/TroopType.h"
#include "battle/WarSystem/WarUtils.h"

// Everything that can be attacked and stands in the battlefield's per-cell side lists: troops and
// commanders. The projectile hits (taking a normal hit, a magic hit, a heal) join this interface
// with the projectiles.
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
};
