#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "battle/WarSystem/AttackStyle.h"
#include "battle/WarSystem/Interfaces/IAttackController.h"
#include "battle/WarSystem/Interfaces/IAttackableItem.h"
#include "battle/WarSystem/Interfaces/IBulletsManager.h"

class WarScene;

// The attack rules of a battle: attackers aim through it at the dominant unit of their cell's
// attack map and fire through the projectile manager; a landed projectile comes back to it and its
// attack style applies it to the units of the landing cell. The hit values themselves are the
// units' own rules (IAttackableItem), which use the shared formulas below.
//
// Construction: one per battle, made by the battle controller through
// `IAttackController::InstallFactory([] { return std::make_shared<AttackController>(); })`. The
// battlefield, the projectiles, the troops and the commanders come from the context it is handed
// (SetWarContext), by the controller or a test alike. Main thread only.
class AttackController : public IAttackController {
public:
    using AttackStyle = ::AttackStyle;
    using AttackStyleHandler = void (AttackController::*)(Bullet& bullet);

    // Attack-map points above this and up to MAX_ATTACKABLE_PF_POINT count as attackable.
    static constexpr int MIN_ATTACKABLE_PF_POINT_EXCLUSIVE = 300;
    static constexpr int MAX_ATTACKABLE_PF_POINT = 500;

    AttackController();

    using IAttackController::UpdateAttackInfos;
    bool UpdateAttackInfos(WarUtils::WarPos sourcePos, std::int32_t targetId,
                           WarUtils::WarPos& attackTargetPos) override;
    void TryToAttack(BulletType bulletType, int attack, int damage, int attackPeriod, int chongjili, int strikeLevel,
                     WarUtils::WarPos sourcePos, engine::Vector3 sourceWorldPos, WarUtils::WarPos targetPos,
                     int colorId, bool isPlayer) override;
    void DoAttack(Bullet& bullet) override;

    // True when 300 < pfPoint <= 500.
    static bool IsAttackableItem(int pfPoint);
    // The troop (ids from 10000000) or commander (50000 .. 9999999) with that id, null when none
    // or when it is dying. Use at once; never keep it.
    IAttackableItem* GetAttackableItemById(std::int32_t targetId) const;

    // --- the hit formulas shared by troops and commanders (saturating, never overflowing) ---
    // A normal hit: period x max(value - defense, 1).
    static std::int32_t NormalHurt(std::int64_t value, std::int64_t defense, std::int64_t period);
    // A magic hit: value x period; defence does not count.
    static std::int32_t MagicHurt(std::int64_t value, std::int64_t period);
    // A heal of heal points on live, capped at cap: max(live, min(live + heal, cap)), so a heal
    // never lowers life (not even a negative one, or a unit already above its cap).
    static std::int32_t HealedLive(std::int64_t live, std::int64_t heal, std::int64_t cap);

private:
    void SetupAttackStyleHandlers();
    void AttackStyleHandler_NormalSingle(Bullet& bullet);
    void AttackStyleHandler_SingleGrid(Bullet& bullet);
    void AttackStyleHandler_EnvMagicSingleGrid(Bullet& bullet);
    void AttackStyleHandler_EnvHealGrid(Bullet& bullet);
    // The terrain bonus of the landing cell for the projectile's kind, added to attack and damage.
    void AddEnvBonus(Bullet& bullet, const WarScene& scene) const;
    WarScene* Scene() const { return Context().scene; }
    IBulletsManager& Bullets() const { return Context().Bullets(); }

    std::array<AttackStyleHandler, 4> attackStyleHandlerDict{};
};
