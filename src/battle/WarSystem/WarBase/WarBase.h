#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "battle/GameUtils/GameTexts.h"
#include "battle/PotencialField/PotencialMap.h"
#include "battle/WarSystem/Interfaces/IWarBase.h"
#include "battle/WarSystem/TroopAnim/ITroopAnimController.h"
#include "battle/WarSystem/TroopAnim/TroopAnimController.h"
#include "battle/WarSystem/Troops/TroopAttribute.h"
#include "battle/WarSystem/WarBase/WarBaseData.h"
#include "battle/WarSystem/WarContext.h"
#include "engine/core/math/Vector3.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Ref.h"

class Bullet;
class WarScene;

// A commander: the heart of its side. It fights from its side's attack map like a troop, takes
// hits (never knocked back), walks by its own rule toward its target cell (its troops walk there
// too), books no cells and warns the human player when it is hurt. A hidden commander is an
// invisible anchor: off the battlefield, never hurt, doing nothing. An immobile one is
// WarBase_NotMove.
//
// Made and owned by WarBaseManager, handed out as shared handles. After it ends (dying, then
// removed with its player) it stays a valid object: IsDying is true and TargetPos keeps its last
// value until the last holder lets it go.
class WarBase : public IWarBase {
public:
    static constexpr std::int64_t BEATTACKED_HINTS_MIN_INTERVAL_TICKS = 13;
    static constexpr int AUDIO_LEVEL = 1;
    static constexpr const char* LIVE_BAR_MAT_PATH = "Materials/ParticlesAndStuffs/LiveBar_WarBase";
    // The drawn parts of a commander object; the plate's colour id; the bar's place.
    static constexpr const char* BODY_CHILD = "Body";
    static constexpr const char* BACKGROUND_CHILD = "Background";
    static constexpr const char* LIVE_BAR_CHILD = "LiveBar";
    static constexpr std::int32_t BG_COLOR_ID = -7;
    static constexpr float LIVE_BAR_HEIGHT = 1.1f;
    static constexpr float LIVE_BAR_DEPTH = 38.0f;
    static constexpr const char* PROTECT_YOUR_COMMANDER_KEY = GameTexts::WAR_MSG_PROTECT_YOUR_COMMANDER;

    struct MovementInfos {
        WarUtils::WarPos targetPos;
        WarUtils::WarPos stepPos;
        // Tick at which it enters stepPos.
        std::int64_t nextUpdatePosTick = -1;
        // Tick of its next step decision; 0 when it stands still.
        std::int64_t nextUpdateMovementTick = 0;
    };

    // Who the commander is, from its player.
    struct Owner {
        std::int32_t id = 0;
        std::int32_t playerId = 0;
        bool isPlayer = true;
        bool isControlled = false;
        std::int32_t mainColorId = 0;
    };

    // Enters the battlefield at pos (unless hidden). data must not be null; body may be empty. The
    // context is its manager's: the battlefield, the clock, the attack rules and the object pool;
    // it is kept, since a commander may outlive its manager. Null fights in no battle.
    WarBase(const Owner& owner, std::shared_ptr<const WarBaseData> data, WarUtils::WarPos pos,
            engine::Ref<engine::GameObject> body, std::shared_ptr<const WarContext> context);
    ~WarBase() override;
    WarBase(const WarBase&) = delete;
    WarBase& operator=(const WarBase&) = delete;

    // --- IAttackableItem ---
    bool IsPlayer() const override { return isPlayer; }
    TroopType MTroopType() const override { return Data().MType; }
    TroopType RelateEnvTroopType() const override { return Data().MType; }
    void AddEnvEffect(const EnvironmentManager::EnvEffect& envEffect) override;
    void RemoveEnvEffect(const EnvironmentManager::EnvEffect& envEffect) override;
    WarUtils::WarPos GetTheBestAttackTargetPos(WarUtils::WarPos sourcePos) const override;
    void BeAttacked(const Bullet& bullet) override;
    void BeMagiced(const Bullet& bullet) override;
    void BeHeal(const Bullet& bullet) override;

    // --- IWarBase ---
    std::int32_t Id() const override { return id; }
    std::int32_t Score() const override { return Data().Score; }
    bool IsBuilding() const override { return !Data().CanMove; }
    WarUtils::WarPos CurPos() const override { return curPos; }
    std::int32_t PlayerId() const override { return playerId; }
    bool IsDying() const override { return isDying; }
    WarUtils::WarPos TargetPos() const override { return movementInfos.targetPos; }
    void SetupMoveTarget(WarUtils::WarPos target) override;
    bool IsLongTimeSinceLastResetTargetPos() const override;
    float NormalizeLive() const override;
    TroopAttribute GetTroopsAttrsAddition(TroopType troopType) const override;

    // --- per tick and per frame ---
    // Unless dying or hidden: TryToAdjustPos, TryToAttack, TryToMove.
    void Update_PerTick(std::int64_t tick);
    // Unless dying or hidden: the attack and hurt animation.
    void Update_PerFrame();
    virtual void TryToMove(std::int64_t tick);
    void TryToAdjustPos(std::int64_t tick);
    // The attack decision; a lagging counter (it starts at -1) decides on every tick until it
    // catches up.
    void TryToAttack(std::int64_t tick);
    // Fires one projectile at attackTargetPos.
    void Attack();
    void StopAttack();
    // The value a projectile's hit has on this commander: its attack.
    virtual std::int32_t GetDamage(const Bullet& bullet) const;

    // --- life ---
    void BeHurted(std::int32_t damage);
    void GoToDying();
    void Kill();
    void GoToDisappear();
    void Destroy();
    void DestroyObj();

    // --- battlefield ---
    void AddSelfToScene();
    void RemoveSelfFromScene();
    void UpdateCurPos(int row, int col);
    void Move(WarUtils::WarPos target);
    void StopMove();
    void ShowTargetLineObj();
    void UpdateTargetLineObj() {}
    void DestroyTargetLineObj();
    void ShowInputConfirmedEffect(WarUtils::WarPos) {}
    void ShowBeAttackedParticles();
    void UpdateLiveBar();
    void ShowLiveBar() const;
    // Shapes the drawn parts and hands them to the animation about to be made.
    void ResetBodyLook(TroopAnimController::Parts& parts);
    void ScaleUpHighlightParticle() {}
    void ScaleDownHightlightParticle() {}

    // --- state ---
    const WarBaseData& Data() const { return *data; }
    bool IsHidden() const { return Data().IsHidden; }
    bool IsControlled() const { return isControlled; }
    std::int32_t MainColorId() const { return mMainColorId; }
    const TroopAttribute& DynamicAttr() const { return dynamicAttr; }
    std::int32_t Live() const { return dynamicAttr.Live; }
    const MovementInfos& Movement() const { return movementInfos; }
    WarUtils::WarPos AttackTargetPos() const { return attackTargetPos; }
    std::int64_t NextAttackTick() const { return nextAttackTick; }
    std::int64_t NextBeAttackHintsTick() const { return nextBeAttackHintsTick; }
    std::int64_t LastResetTargetPosTime() const { return lastResetTargetPosTime; }
    float AudioStereo() const { return audioStereo; }
    // The live bar's fill factor: 0 full, 1 empty.
    float LiveBarFactor() const { return liveBarFactor; }
    bool HasTargetLine() const { return hasTargetLine; }
    bool IsInScene() const { return inScene; }
    // Shots fired so far (tests and traces).
    std::int32_t ShotsCount() const { return shotsCount; }
    // The centre of its cell at the commander's depth.
    engine::Vector3 WorldPos() const;
    const ITroopAnimController& AnimCtrl() const { return *animCtrl; }

protected:
    const WarContext& Context() const { return context ? *context : WarContext::None(); }
    // The battlefield of its battle; null outside a battle.
    WarScene* Scene() const { return Context().scene; }

private:
    PotencialMap* AttackMap() const;

    std::shared_ptr<const WarContext> context;

    std::int32_t id = 0;
    std::int32_t playerId = 0;
    std::shared_ptr<const WarBaseData> data;
    bool isPlayer = true;
    bool isControlled = false;
    TroopAttribute dynamicAttr;
    WarUtils::WarPos curPos;
    MovementInfos movementInfos;
    WarUtils::WarPos attackTargetPos;
    std::int64_t nextAttackTick = -1;
    std::int32_t mMainColorId = 0;
    engine::Ref<engine::GameObject> obj;
    std::unique_ptr<ITroopAnimController> animCtrl;
    std::int64_t nextBeAttackHintsTick = -1;
    bool isDying = false;
    std::int64_t lastResetTargetPosTime = 0;
    float audioStereo = 1.0f;
    float liveBarFactor = 0.0f;
    bool hasTargetLine = false;
    bool inScene = false;
    // The localised warning, looked up once.
    std::string protectMsg;
    std::int32_t shotsCount = 0;
};
