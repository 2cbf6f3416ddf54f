#pragma once

#include <cstdint>

#include "base/FSMEvent.h"
#include "base/FSMState.h"
#include "battle/WarSystem/AttackStyle.h"
#include "battle/WarSystem/WarContext.h"
#include "battle/WarSystem/WarUtils.h"
#include "engine/core/math/Vector3.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Ref.h"

class BulletData;
class BulletsManager;

// One projectile, reused from its manager's pool: fired at a cell (perhaps thrown off by one cell),
// it flies a whole number of ticks and on its landing tick hands itself to the attack rules.
//
// Its two states are kept in place rather than in a machine built at every firing: BULLET_FLYING
// (initial; per frame the flying object moves, per tick it lands when due) and BULLET_END (entered
// through BULLET_HIT; its start applies the landing when the cell lies on the battlefield). Firing
// and landing therefore allocate nothing.
//
// Owned by BulletsManager; other code sees a projectile only during a call (a landing or a hit).
class Bullet {
public:
    // Seconds of battle time per flight tick on screen.
    static constexpr float FLY_SECONDS_PER_TICK = 0.2f;

    // What one firing carries.
    struct FireInfos {
        int attack = 0;
        int damage = 0;
        int attackPeriod = 0;
        int chongjili = 0;
        int strikeLevel = 0;
        WarUtils::WarPos sourcePos;
        engine::Vector3 sourceWorldPos;
        WarUtils::WarPos targetPos;
        int colorId = 0;
        bool isPlayer = false;
    };

    Bullet() = default;
    Bullet(const Bullet&) = delete;
    Bullet& operator=(const Bullet&) = delete;

    // Prepares a fired projectile: values, direction (before any aiming error), flight plan with
    // the owner's aiming error, flying object, state BULLET_FLYING. obj may be empty.
    void ResetDatas(const BulletData& bulletData, const FireInfos& infos, engine::Ref<engine::GameObject> obj,
                    BulletsManager& owner);
    void Update_PerFrame();
    void Update_PerTick(std::int64_t tick);
    // Gives the flying object back to the object pool and ends the flight.
    void Dead();

    const BulletData* Data() const { return data; }
    WarUtils::WarPos SourcePos() const { return sourcePos; }
    WarUtils::WarPos TargetPos() const { return targetPos; }
    WarUtils::WarPos BulletDir() const { return bulletDir; }
    int Attack() const { return attack; }
    void SetAttack(int value) { attack = value; }
    int Damage() const { return damage; }
    void SetDamage(int value) { damage = value; }
    int AttackPeriod() const { return attackPeriod; }
    int Chongjili() const { return chongjili; }
    int StrikeLevel() const { return strikeLevel; }
    bool IsPlayer() const { return isPlayer; }
    int ColorId() const { return colorId; }
    ::AttackStyle AttackStyle() const;
    FSMState CurState() const { return curState; }
    int CostTicksCount() const { return costTicksCount; }
    std::int64_t ExpectedHitTick() const { return expectedHitTick; }
    bool NeedFlyEffect() const { return needFlyEffect; }
    bool HasFlyObj() const { return obj.Get() != nullptr; }
    float FlyTime() const { return flyTime; }
    engine::Vector3 FlyFrom() const { return flyFrom; }
    engine::Vector3 FlyTo() const { return flyTo; }

private:
    void UpdateBulletDir();
    void MakeFlyPlan(BulletsManager& owner);
    void PlaceFlyObj(engine::Vector3 sourceWorldPos);
    void InitFSMMachine();
    void OnEvent(FSMEvent event);
    void OnFlyingStart();
    void OnFlyingUpdate();
    void OnFlyingTick(std::int64_t tick);
    void OnEndStart();
    void ReturnObj();
    // The context of the manager that fired it: the battlefield, the clock, the attack rules and the
    // object pool.
    const WarContext& Context() const;

    const BulletsManager* manager = nullptr;
    FSMState curState = FSMState::BULLET_END;
    const BulletData* data = nullptr;
    int colorId = 0;
    bool isPlayer = false;
    int attack = 0;
    int damage = 0;
    int attackPeriod = 0;
    int chongjili = 0;
    int strikeLevel = 0;
    WarUtils::WarPos sourcePos;
    WarUtils::WarPos targetPos;
    WarUtils::WarPos bulletDir;
    int costTicksCount = 0;
    std::int64_t expectedHitTick = 0;
    bool needFlyEffect = false;
    engine::Ref<engine::GameObject> obj;
    float flyTime = 0.0f;
    engine::Vector3 flyFrom;
    engine::Vector3 flyTo;
};
