#pragma once

#include <cstdint>
#include <memory>

#include "battle/WarSystem/Magic/MagicData.h"
#include "battle/WarSystem/WarContext.h"
#include "battle/WarSystem/WarUtils.h"

// One active magic effect on a cell: from its cast on tick N it sends a volley on every tick
// N + k x AttackInterval up to N + Live, one projectile per unit the attack map finds at the
// cell, and ends on tick N + Live. Fire and rock look in the caster side's own attack map (which
// holds the other side's units), heal in the other one (the caster's own units).
class Magic {
public:
    using WarPos = WarUtils::WarPos;

    // Depth of the effect shown on the cell.
    static constexpr float EFFECT_DEPTH = 29.0f;

    Magic(WarPos cell, std::int32_t playerId, bool isPlayer, std::int32_t mainColorId, const MagicData& magicData,
          std::int64_t curTick, std::shared_ptr<const WarContext> context);
    Magic(const Magic&) = delete;
    Magic& operator=(const Magic&) = delete;
    // Leaves the effect alone: the manager ends every magic with Destory before dropping it.
    ~Magic() = default;

    void Update_PerTick(std::int64_t tick);
    // One volley at the cell.
    void TryToAttack(std::int64_t tick);

    bool IsEnd() const { return isEnd; }
    void End() { isEnd = true; }
    // Ends it and stops its effect.
    void Destory();
    void ShowEffect();
    void HideEffect();

    const MagicData& Data() const { return data; }
    WarPos StartPos() const { return startPos; }
    std::int32_t PlayerId() const { return playerId; }
    bool IsPlayer() const { return isPlayer; }
    std::int64_t EndTick() const { return endTick; }
    std::int64_t NextActionTick() const { return nextActionTick; }
    // Searches the player side's attack map (else the opponent side's).
    bool UsesPlayerAttackMap() const { return usePlayerAttackMap; }
    // The volleys sent so far and the projectiles they held.
    int VolleyCount() const { return volleyCount; }
    int BulletCount() const { return bulletCount; }

private:
    MagicData data;
    WarPos startPos;
    std::int32_t playerId = 0;
    bool isPlayer = false;
    std::int64_t endTick = 0;
    bool usePlayerAttackMap = false;
    std::int64_t nextActionTick = 0;
    std::int32_t mMainColorId = 0;
    int effectParticle = 0;
    bool isEnd = false;
    int volleyCount = 0;
    int bulletCount = 0;
    // Its manager's: the battlefield, the attack rules and the projectiles (the manager drops its
    // magic before the battle goes).
    std::shared_ptr<const WarContext> context;
};
