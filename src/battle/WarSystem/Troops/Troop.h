#pragma once

#include <cstdint>
#include <memory>

#include "battle/WarSystem/AudioType.h"
#include "battle/WarSystem/BulletType.h"
#include "battle/WarSystem/Input/MoveController.h"
#include "battle/WarSystem/Interfaces/ITroop.h"
#include "battle/WarSystem/TroopAnim/TroopAnimController.h"
#include "battle/WarSystem/Troops/TroopAttribute.h"
#include "battle/WarSystem/Troops/TroopData.h"
#include "engine/core/math/Vector3.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Ref.h"

class Bullet;
class IWarBase;
class PotencialMap;
class TroopsManager;
class WarScene;

// One unit on the battlefield grid: a soldier, or a building-like obstacle. It occupies one cell,
// walks toward its commander's target cell one cell at a time (the movement operations live in
// TroopMovement.cpp), joins formations, attacks what its side's attack map puts in reach, takes
// hits, magic and heals, can be knocked back, and dies.
//
// Troops are made and owned by their TroopsManager (its pool) and reused across deployments;
// other code names a troop by its Id and re-checks it (GetTroopById) before use across ticks. The
// commander it walks to is held by an owning handle, so a commander that died stays a valid move
// anchor until the battle ends. A troop whose side has no commander stands still on its walking
// step (joining a formation and evacuating a crowded cell still run).
//
// The body is the pooled TROOP_OBJ scene object when the object pool has that kind, else none; its
// glide between cells (a MoveController without an object) is kept in the troop either way, so a
// headless troop has a world position.
class Troop final : public ITroop {
public:
    static constexpr int AUDIO_LEVEL = 1;
    static constexpr std::int64_t BE_KNOCKED_USED_TICK = 1;
    static constexpr std::int64_t HALF_BE_KNOCKED_USED_TICK = 1;
    static constexpr std::int64_t VERTIGO_DURATION = 2;
    static constexpr float BUILDING_OBJ_Z_POS = 51.0f;
    static constexpr float TROOP_OBJ_Z_POS = 47.0f;
    // The drawn parts of a troop object and the plate's colour ids by look.
    static constexpr const char* BODY_CHILD = "Body";
    static constexpr const char* BG_CHILD = "Bg";
    static constexpr std::int32_t BG_NORMAL_COLOR_ID = -5;
    static constexpr std::int32_t BG_LIGHT_COLOR_ID = -6;
    static constexpr std::int32_t BG_SELECTED_COLOR_ID = -7;
    // Colour ids of the background plate.
    static constexpr std::int32_t BG_COLOR_NORMAL = -5;
    static constexpr std::int32_t BG_COLOR_STRATEGY_2 = -6;
    static constexpr std::int32_t BG_COLOR_CONTROLLED = -7;
    static constexpr std::int32_t REWARD_PARTICLE_COLOR_ID = -2;

    using TroopBgType = ITroop::TroopBgType;

    // The planned step: the cell, the tick of the next decision and the tick of the cell change.
    // Every Reset keeps the owner's per-tick cell-change counts in step.
    class MoveTarget {
    public:
        explicit MoveTarget(TroopsManager* troopsManager = nullptr) : troopsManager(troopsManager) {}
        // Lowers the old change tick's count (when it was set and differs), raises the new one's
        // (when not 0), then stores the three values.
        void Reset(WarUtils::WarPos targetPos, std::int64_t pfTick, std::int64_t sceneTick);

        WarUtils::WarPos TargetPos;
        std::int64_t TargetPFTick = 0;
        // 0 when no cell change is planned.
        std::int64_t TargetSceneTick = 0;

    private:
        TroopsManager* troopsManager = nullptr;
    };

    // What a landing projectile carries to the unit it hits.
    struct HitInfo {
        std::int32_t attack = 0;
        std::int32_t damage = 0;
        std::int64_t attackPeriod = 0;
        std::int32_t chongjili = 0;
        std::int32_t strikeLevel = 0;
        // Direction of flight, each component -1, 0 or 1.
        WarUtils::WarPos bulletDir;
    };

    // A pooled troop with no data; it caches its manager.
    explicit Troop(TroopsManager& troopsManager);
    Troop(const Troop&) = delete;
    Troop& operator=(const Troop&) = delete;
    ~Troop() override;

    // --- life ---

    // Makes the pooled troop a new unit: data, side, attributes, commander, body.
    void ResetDatas(std::int32_t id, std::int32_t playerId, bool isPlayer, std::shared_ptr<const TroopData> data,
                    engine::Ref<engine::GameObject> body);
    // Puts the unit on its entrance cell; its first step decision falls on expectedMoveTick.
    void SendIntoWar(int row, int col, std::int64_t expectedMoveTick, std::int64_t expectedAttackTick);
    void Update_OnTick(std::int64_t tick);
    // Per frame: the body's glide and the animation.
    void Update_OnWarUpdate();
    // Life at or below 0: leaves its formation and cell, counts the kill, waits for removal.
    void GoToDying();
    // Removal without a kill.
    void GoToDisappear();
    // Called by the manager when it destroys the troop: body back to the object pool, references
    // cleared; the troop itself then goes back to the troop pool.
    void Dead();

    // --- combat ---

    void TryToAttack(std::int64_t tick);
    // Fires one projectile at attackTargetPos.
    void Attack();
    void StopAttack();
    // nextAttackTick = tick + AttackInterval (formations).
    void ResetNextAttackTick(std::int64_t tick) override;
    // The hit's building damage for a building, else its attack.
    std::int32_t GetDamage(const HitInfo& hit) const;
    // The shared hit formulas (AttackController): period x max(value - Defense, 1).
    void BeAttacked(const HitInfo& hit);
    // value x period; defence does not count.
    void BeMagiced(const HitInfo& hit);
    // Never lowers life: max(Live, min(Live + value x period, base Live)).
    void BeHeal(const HitInfo& hit);
    // The same for a landing projectile.
    void BeAttacked(const Bullet& bullet) override;
    void BeMagiced(const Bullet& bullet) override;
    void BeHeal(const Bullet& bullet) override;
    static HitInfo HitOf(const Bullet& bullet);
    void BeHurted(std::int32_t damage, const HitInfo& hit);
    void BeKnocked(WarUtils::WarPos direction);

    // --- attributes ---

    void AddBaseAttrValues(const TroopAttribute& values) override;
    void SubtractBaseAttrValues(const TroopAttribute& values) override;
    // The commander's addition for this type, only once the battle has started.
    void AddWBAttrsAddition();
    void AddEnvEffect(const EnvironmentManager::EnvEffect& envEffect) override;
    void RemoveEnvEffect(const EnvironmentManager::EnvEffect& envEffect) override;

    // --- look ---

    void ResetBg(TroopBgType bgType) override;
    void ResetAnims();

    // --- movement (TroopMovement.cpp) ---

    // Plans the next step when tick is the planning tick.
    void UpdateMoveTarget(std::int64_t tick);
    // Makes the planned cell change when it is due.
    void AdjustPos(std::int64_t tick) override;
    // A step set from outside (formations, knock-back).
    void SetMoveTarget(WarUtils::WarPos target, std::int64_t usedTick, std::int64_t halfUsedTick) override;
    void SetMoveTarget(WarUtils::WarPos target);
    // No planned change; plans again at targetTick.
    void StopMove(std::int64_t targetTick);
    // Also forgets the last searched cell and cancels a booking.
    void StopMoveUntilTargetTick(std::int64_t targetTick) override;
    bool CheckIsNeedToUpdateMovementTarget(std::int64_t tick) const override;
    // Leaves the old cell, enters the new one (the battlefield moves its attack-map influence).
    void UpdatePos(int row, int col);
    // Puts the body on the cell at once.
    void InitObjPos(int row, int col);
    // The body glides from CurPos to the planned cell over useTick ticks.
    void Move(std::int64_t useTick);

    // --- properties ---

    std::int32_t Id() const override { return id; }
    std::int32_t PlayerId() const { return playerId; }
    bool IsPlayer() const override { return isPlayer; }
    TroopType MTroopType() const override;
    TroopType RelateEnvTroopType() const override { return relateEnvTroopType; }
    bool IsBuilding() const override;
    std::int32_t Score() const override;
    std::int32_t KilledReward() const;
    std::int32_t BattleSpace() const;
    std::int32_t StrikeLevel() const { return dynamicAttr.StrikeLevel; }
    // At least 2, else 1.
    std::int64_t TicksPerGrid() const override;
    bool IsDying() const override { return isDying; }
    bool HasBookingPos() const { return nextMoveTarget.TargetPos != curPos; }
    WarUtils::WarPos CurPos() const override { return curPos; }
    // The body's place; zero when the troop is not deployed.
    engine::Vector3 WorldPos() const;
    std::int32_t HandledByStrategyId() const override { return handledByStrategyId; }
    // Keeps the manager's free counts.
    void SetHandledByStrategyId(std::int32_t strategyId) override;
    WarUtils::WarPos GetTheBestAttackTargetPos(WarUtils::WarPos sourcePos) const override;

    const TroopData* Data() const { return data.get(); }
    const TroopAttribute& DynamicAttr() const { return dynamicAttr; }
    const MoveTarget& NextMoveTarget() const { return nextMoveTarget; }
    std::int64_t NextAttackTick() const { return nextAttackTick; }
    std::int64_t NextHealthTick() const { return nextHealthTick; }
    std::int64_t NextUnlockBeknockedTick() const { return nextUnlockBeknockedTick; }
    WarUtils::WarPos AttackTargetPos() const { return attackTargetPos; }
    WarUtils::WarPos LastSelfDetectPos() const { return lastSelfDetectPos; }
    bool IsLastPosSelfDetect() const { return isLastPosSelfDetect; }
    bool IsDeployed() const { return deployed; }
    TroopBgType BgType() const { return bgType; }
    std::int32_t MainColorId() const { return mMainColorId; }
    float AudioStereo() const { return audioStereo; }
    const std::shared_ptr<IWarBase>& MyWB() const { return myWB; }
    engine::GameObject* TroopObj() const { return troopObj.Get(); }
    TroopAnimController& AnimCtrl() { return *animCtrl; }
    const TroopAnimController& AnimCtrl() const { return *animCtrl; }

private:
    PotencialMap* SideAttackMap() const;
    WarScene* Scene() const;
    std::int64_t CurTick() const;
    void LeaveScene();
    void CancelBooking();
    void ResetTroopObj();
    void ResetBodyLook();
    static std::int32_t BgColorId(TroopBgType type, std::int32_t mainColorId);
    engine::Vector3 CellWorldPos(WarUtils::WarPos pos) const;
    void PlaceBody(engine::Vector3 pos);
    // Plans a step toward c (booking it) from tick with a = ticks per cell.
    void PlanStep(WarUtils::WarPos c, std::int64_t tick, std::int64_t a);

    TroopsManager& troopsManager;
    WarUtils::WarPos curPos;
    std::int32_t id = 0;
    std::int32_t playerId = 0;
    std::shared_ptr<const TroopData> data;
    TroopType relateEnvTroopType = TroopType::DEFAULT;
    BulletType curBType = BulletType::NORMAL_SINGLE_NO_MAT_BULLET;
    AudioType curAttackEffectSoundType = AudioType::NONE;
    AudioType curInjuredEffectSoundType = AudioType::NONE;
    WarUtils::WarPos lastSelfDetectPos;
    bool isLastPosSelfDetect = false;
    std::int32_t handledByStrategyId = -1;
    bool isPlayer = false;
    MoveTarget nextMoveTarget;
    std::int64_t nextAttackTick = 0;
    WarUtils::WarPos attackTargetPos;
    std::int64_t nextHealthTick = -1;
    std::int64_t nextUnlockBeknockedTick = -1;
    std::shared_ptr<IWarBase> myWB;
    float audioStereo = 1.0f;
    std::int32_t mMainColorId = 0;
    engine::Ref<engine::GameObject> troopObj;
    float troopObjZPos = TROOP_OBJ_Z_POS;
    std::unique_ptr<TroopAnimController> animCtrl;
    bool isDying = false;
    TroopAttribute dynamicAttr;

    TroopBgType bgType = TroopBgType::NORMAL;
    bool deployed = false;
    // The body's place and its even-paced glide between cells, in world units.
    engine::Vector3 bodyPos;
    MoveController glide{nullptr, nullptr, MoveController::Easing::LINEAR};
};
