/*
 * Runs one pooled battlefield unit from reset through deployment, ticks, hits and death to its
 * return to the pool. ResetDatas fills in the unit, then SendIntoWar puts it on a cell and sets
 * its first move and attack ticks. From then on Update_OnTick moves and attacks on the battle
 * clock, while Update_OnWarUpdate glides the body and animates it per frame. Hits come in as
 * HitInfo, and BeHurted may end in a knock-back or in GoToDying. Leaving happens in two stages:
 * GoToDying or GoToDisappear frees the cell and registers the troop with its manager, and Dead
 * later drops the body and references.
 */
#include "battle/WarSystem/Troops/Troop.h"

#include <algorithm>
#include <utility>

#include "base/MyRandom.h"
#include "base/NumberCast.h"
#include "battle/ObjManager/ObjManager.h"
#include "battle/Presentation/IObjLook.h"
#include "battle/Presentation/IWarAudio.h"
#include "battle/Presentation/IWarParticles.h"
#include "battle/WarScene/WarScene.h"
#include "battle/WarSystem/Attack/AttackController.h"
#include "battle/WarSystem/Bullets/Bullet.h"
#include "battle/WarSystem/Interfaces/IAttackController.h"
#include "battle/WarSystem/Interfaces/IStrategyManager.h"
#include "battle/WarSystem/Interfaces/IWarBase.h"
#include "battle/WarSystem/Interfaces/IWarBaseManager.h"
#include "battle/WarSystem/ScoreManager.h"
#include "battle/WarSystem/Troops/TroopsManager.h"
#include "engine/core/object/Transform.h"

// The three callbacks capture this, so they hold only while the troop stays at its address;
// copying is deleted in the class. No transforms are given here, ResetBodyLook binds them for each
// new body.
Troop::Troop(TroopsManager& troopsManager) : troopsManager(troopsManager), nextMoveTarget(&troopsManager)
{
    TroopAnimController::Parts parts;
    parts.rootWorldPos = [this] { return WorldPos(); };
    parts.sceneSource = [this]() -> const WarScene* { return Scene(); };
    // Goes through this because the constructor parameter of the same name hides the member.
    parts.scaledDeltaTime = [this] { return this->troopsManager.ScaledDeltaTime(); };
    animCtrl = std::make_unique<TroopAnimController>(std::move(parts));
}

Troop::~Troop() = default;

// --- life ---

void Troop::ResetDatas(std::int32_t newId, std::int32_t newPlayerId, bool newIsPlayer,
                       std::shared_ptr<const TroopData> newData, engine::Ref<engine::GameObject> body)
{
    // Stored before d is bound, since d refers to the stored object. Null data falls back to a
    // default TroopData, so the lines below need no null checks.
    data = std::move(newData);
    static const TroopData kNoData;
    const TroopData& d = data ? *data : kNoData;
    // Written directly and not through SetHandledByStrategyId, so a reset leaves the manager's
    // free counts alone.
    handledByStrategyId = -1;
    nextHealthTick = -1;
    nextUnlockBeknockedTick = -1;
    isDying = false;
    deployed = false;
    id = newId;
    playerId = newPlayerId;
    isPlayer = newIsPlayer;
    relateEnvTroopType = d.MType;
    curBType = d.BType;
    curAttackEffectSoundType = d.AttackEffectSound;
    curInjuredEffectSoundType = d.InjuredEffectSound;
    // A copy for this unit; the shared data stays unchanged and still gives BeHeal its life limit.
    dynamicAttr = d.BaseAttr;
    curPos = {};
    lastSelfDetectPos = {};
    isLastPosSelfDetect = false;
    attackTargetPos = {};
    nextAttackTick = 0;

    // The commander, side and colour are set before the calls at the end: ResetTroopObj draws with
    // the side and colour, and AddWBAttrsAddition needs the commander and the fresh attributes.
    myWB = troopsManager.Context().WarBases().GetWarBaseByPlayerId(playerId);
    audioStereo = isPlayer ? 1.0f : -1.0f;
    mMainColorId = troopsManager.MainColorIdOf(playerId);
    troopObj = std::move(body);
    troopObjZPos = d.IsBuilding ? BUILDING_OBJ_Z_POS : TROOP_OBJ_Z_POS;
    ResetTroopObj();
    AddWBAttrsAddition();
}

void Troop::ResetTroopObj()
{
    // The glide is reset together with the body, so a reused troop does not carry on a movement
    // from its former life.
    bodyPos = engine::Vector3::zero();
    glide.ResetPos(bodyPos);
    if (engine::GameObject* obj = troopObj.Get()) {
        if (engine::Transform* root = obj->transform()) {
            root->SetLocalScale(engine::Vector3::one());
            root->SetLocalRotation(engine::Quaternion::identity());
        }
    }
    ResetBodyLook();
    ResetBg(TroopBgType::NORMAL);
}

void Troop::ResetBodyLook()
{
    // Presentation only: headless bodies have no drawn parts, so this binds nothing there.
    engine::GameObject* obj = troopObj.Get();
    engine::Transform* root = obj != nullptr ? obj->transform() : nullptr;
    engine::Transform* body = IObjLook::Child(root, BODY_CHILD);
    engine::Transform* bg = IObjLook::Child(root, BG_CHILD);
    const bool ignoreBg = data && data->IgnoreBG;
    if (body != nullptr) {
        // A body without a plate takes the plate's own scale of 1.3; with a plate it is 0.78,
        // which is 0.6 of 1.3.
        const float scale = ignoreBg ? 1.3f : 0.78f;
        body->SetLocalScale(engine::Vector3(scale, scale, scale));
        // Must be set before BindTransforms below, which reads the body's rotation as its rest
        // pose.
        body->SetLocalRotation(WarUtils::GetQuaternionByEulerAngles(isPlayer ? 90.0f : -90.0f));
        if (IObjLook* look = IObjLook::Of(body->gameObject())) {
            look->SetMesh(data ? data->TroopMeshType : WarMeshType::PLANE_MESH_ONE_ONE, isPlayer);
            look->SetMat(data ? data->IdleMatType : WarMatType::NONE, mMainColorId);
        }
    }
    IObjLook* bgLook = nullptr;
    if (bg != nullptr) {
        bg->SetLocalScale(engine::Vector3(1.3f, 1.3f, 1.3f));
        bgLook = IObjLook::Of(bg->gameObject());
    }
    // Only a drawn body is measured from its object; a headless one keeps its cell.
    animCtrl->BindTransforms(body != nullptr ? root : nullptr, bg, body, bgLook);
}

void Troop::SendIntoWar(int row, int col, std::int64_t expectedMoveTick, std::int64_t expectedAttackTick)
{
    nextAttackTick = expectedAttackTick;
    curPos = WarUtils::WarPos(row, col);
    // From here on WorldPos reports the body's place and LeaveScene has a cell to give up.
    deployed = true;
    InitObjPos(row, col);
    if (WarScene* scene = Scene()) scene->AddTroopToScenePos(this, row, col);
    lastSelfDetectPos = curPos;
    isLastPosSelfDetect = true;
    ResetAnims();
    // Planning only: no cell change, so no tick count to leave behind.
    nextMoveTarget = MoveTarget(&troopsManager);
    // The target equals the current cell, so HasBookingPos is false until a step is planned.
    nextMoveTarget.Reset(curPos, expectedMoveTick, 0);
}

void Troop::Update_OnTick(std::int64_t tick)
{
    if (isDying) return;
    // Buildings and troops held by a formation do not walk on their own. For the others a due cell
    // change comes before planning, so the next step is planned from the new cell, and the attack
    // afterwards also looks from there.
    if (!IsBuilding() && handledByStrategyId == -1) {
        AdjustPos(tick);
        UpdateMoveTarget(tick);
    }
    TryToAttack(tick);
}

void Troop::Update_OnWarUpdate()
{
    if (isDying || !deployed) return;
    // The body is placed before the animation runs, so rootWorldPos gives it this frame's
    // position.
    if (glide.IsMoving()) {
        glide.UpdateMovement(troopsManager.ScaledDeltaTime());
        PlaceBody(glide.CurPos());
    }
    animCtrl->UpdateAnims();
}

void Troop::GoToDying()
{
    if (isDying) return;
    // Set before anything else is called, so a nested or repeated call returns at once and the
    // kill is counted a single time.
    isDying = true;
    if (handledByStrategyId != -1) troopsManager.Context().Strategies().ReleaseTroop(handledByStrategyId, *this);
    CancelBooking();
    LeaveScene();
    if (ScoreManager* score = troopsManager.Context().score) score->TroopBeKill(isPlayer, IsBuilding(), KilledReward());
    // The reward effect shows when the fallen unit is not on the local player's side. WorldPos
    // still works after LeaveScene, because deployed is cleared in Dead.
    if (troopsManager.IsPlaying() && isPlayer != troopsManager.LocalPlayerIsPlayerSide()) {
        const engine::Vector3 at = WorldPos();
        IWarParticles::Instance()->CreateParticle(engine::Vector3(at.x, at.y, WarUtils::PARTICLE_WORLD_POS_Z),
                                                  WarParticleType::GET_REWARDS_PARTICLE, REWARD_PARTICLE_COLOR_ID, 1.0f,
                                                  1.0f);
    }
    troopsManager.RegisterDyingTroop(*this);
}

// Shares the isDying guard with GoToDying, so whichever runs first decides whether the removal
// counts as a kill.
void Troop::GoToDisappear()
{
    if (isDying) return;
    isDying = true;
    CancelBooking();
    LeaveScene();
    troopsManager.RegisterDyingTroop(*this);
}

void Troop::Dead()
{
    // A troop destroyed while still alive first gives up its booking and cell, which needs the
    // scene position that is dropped further down.
    if (!isDying) GoToDisappear();
    if (data && data->IsRelateEnv) {
        if (WarScene* scene = Scene()) scene->ResetPosEnvTypeToNormal(curPos.Row, curPos.Col);
    }
    if (engine::GameObject* obj = troopObj.Get()) {
        // The object goes back only if the pool has this kind preloaded; otherwise just the
        // reference is dropped.
        ObjManager* pool = troopsManager.Context().objs;
        if (pool != nullptr && pool->IsPreloaded(ObjType::TROOP_OBJ)) pool->ReturnObj(ObjType::TROOP_OBJ, obj);
    }
    troopObj.Reset();
    myWB.reset();
    deployed = false;
    // The planned change leaves the tick counts with the troop.
    if (nextMoveTarget.TargetSceneTick != 0) nextMoveTarget.Reset(curPos, nextMoveTarget.TargetPFTick, 0);
}

void Troop::LeaveScene()
{
    // A troop that was never sent out holds no cell, and its curPos is merely the reset value.
    if (!deployed) return;
    if (WarScene* scene = Scene()) scene->RemoveTroopFromScenePos(this, curPos.Row, curPos.Col);
}

void Troop::CancelBooking()
{
    // A booking is a planned cell other than the current one. The Reset below makes the two equal,
    // so a second call does nothing.
    if (!HasBookingPos()) return;
    if (WarScene* scene = Scene()) {
        scene->CancelBookPosForTroop(nextMoveTarget.TargetPos.Row, nextMoveTarget.TargetPos.Col, this);
    }
    // The booking is gone; keep the planning tick and drop the cell change.
    nextMoveTarget.Reset(curPos, nextMoveTarget.TargetPFTick, 0);
}

// --- combat ---

void Troop::TryToAttack(std::int64_t tick)
{
    if (tick < nextAttackTick) return;
    // Moved on before the other checks, so a failed attempt also costs a full interval: with an
    // interval of 5, a try at tick 20 that finds no target is repeated at 25.
    nextAttackTick = tick + dynamicAttr.AttackInterval;
    // Still dazed from a knock-back: one at tick 10 sets nextHealthTick to 12, so shots are
    // possible again from tick 12.
    if (tick < nextHealthTick) return;
    if (dynamicAttr.Attack <= 0 && handledByStrategyId != -1) return;
    PotencialMap* map = SideAttackMap();
    if (map == nullptr) return;
    const PotencialItem item = map->GetCurItem(curPos.Row, curPos.Col);
    // Id 0 or too low a Point means nothing is in reach, and the attack animation is told to stop.
    if (item.Id == 0 || item.Point < dynamicAttr.AttackablePFPoint) {
        StopAttack();
        return;
    }
    // An id that names no unit any more: skip the shot rather than reuse an old target.
    if (!troopsManager.AttackController().UpdateAttackInfos(curPos, item.Id, attackTargetPos)) return;
    Attack();
}

void Troop::Attack()
{
    // Passes both the cell and the body's world place, which differ while the body is gliding
    // between cells.
    troopsManager.AttackController().TryToAttack(
        curBType, dynamicAttr.Attack, dynamicAttr.BuildingDamage, NumberCast::ClampToInt32(dynamicAttr.AttackInterval),
        dynamicAttr.Chongjili, dynamicAttr.StrikeLevel, curPos, WorldPos(), attackTargetPos, mMainColorId, isPlayer);
    animCtrl->PlayAttack(attackTargetPos);
    IWarAudio::Current().Play_WarEffectSound(curAttackEffectSoundType, AUDIO_LEVEL, audioStereo);
}

void Troop::StopAttack()
{
    animCtrl->StopAttack();
}

void Troop::ResetNextAttackTick(std::int64_t tick)
{
    nextAttackTick = tick + dynamicAttr.AttackInterval;
}

std::int32_t Troop::GetDamage(const HitInfo& hit) const
{
    return IsBuilding() ? hit.damage : hit.attack;
}

void Troop::BeAttacked(const HitInfo& hit)
{
    if (isDying) return;
    // With attack 30, Defense 12 and period 2 the damage is 2 x 18 = 36; with attack 10 the floor
    // of 1 applies and it is 2.
    BeHurted(AttackController::NormalHurt(GetDamage(hit), dynamicAttr.Defense, hit.attackPeriod), hit);
}

void Troop::BeMagiced(const HitInfo& hit)
{
    if (isDying) return;
    BeHurted(AttackController::MagicHurt(GetDamage(hit), hit.attackPeriod), hit);
}

void Troop::BeHeal(const HitInfo& hit)
{
    if (isDying) return;
    const std::int32_t heal = AttackController::MagicHurt(GetDamage(hit), hit.attackPeriod);
    // With a base life of 100, a heal of 30 takes 90 to 100 and leaves 120 at 120. Without data
    // the limit is the current life, so nothing changes.
    dynamicAttr.Live =
        AttackController::HealedLive(dynamicAttr.Live, heal, data ? data->BaseAttr.Live : dynamicAttr.Live);
}

// Copies the projectile's values, so the Bullet overloads share one path with the HitInfo ones.
Troop::HitInfo Troop::HitOf(const Bullet& bullet)
{
    HitInfo hit;
    hit.attack = bullet.Attack();
    hit.damage = bullet.Damage();
    hit.attackPeriod = bullet.AttackPeriod();
    hit.chongjili = bullet.Chongjili();
    hit.strikeLevel = bullet.StrikeLevel();
    hit.bulletDir = bullet.BulletDir();
    return hit;
}

void Troop::BeAttacked(const Bullet& bullet)
{
    BeAttacked(HitOf(bullet));
}

void Troop::BeMagiced(const Bullet& bullet)
{
    BeMagiced(HitOf(bullet));
}

void Troop::BeHeal(const Bullet& bullet)
{
    BeHeal(HitOf(bullet));
}

void Troop::BeHurted(std::int32_t damage, const HitInfo& hit)
{
    animCtrl->Hurt();
    // Subtracted in 64 bits and then clamped, so extreme values cannot wrap around.
    dynamicAttr.Live = NumberCast::ClampToInt32(static_cast<std::int64_t>(dynamicAttr.Live) - damage);
    IWarAudio::Current().Play_WarEffectSound(curInjuredEffectSoundType, AUDIO_LEVEL, audioStereo);
    // A unit that dies from the hit returns here and is not knocked back as well.
    if (dynamicAttr.Live <= 0) {
        GoToDying();
        return;
    }
    // Needs a strike level at least equal to the unit's own, and the knock-back lock must have run
    // out. The comparison is strict: a lock of 17 allows the next knock from tick 18.
    if (!(nextUnlockBeknockedTick < CurTick() && hit.strikeLevel >= dynamicAttr.StrikeLevel)) return;
    const int r = MyRandom::GetValue();
    bool knocked = false;
    if (handledByStrategyId == -1) {
        // For a free troop the chance grows with the damage: 300 damage knocks it back on a roll
        // of 150 or less.
        knocked = r <= (damage >> 1);
    } else {
        // In a formation the hit's chongjili is weighed against Stability: 30 against 20 gives 10
        // x 25 + 500 = 750, and 30 against 50 gives 0. The damage plays no part here.
        const std::int64_t chance = (static_cast<std::int64_t>(hit.chongjili) - dynamicAttr.Stability) * 25 + 500;
        knocked = chance >= r;
    }
    if (knocked) BeKnocked(hit.bulletDir);
}

void Troop::BeKnocked(WarUtils::WarPos direction)
{
    // The formation lets go and the daze below applies even if the cell behind turns out to be
    // blocked.
    if (handledByStrategyId != -1) troopsManager.Context().Strategies().ReleaseTroop(handledByStrategyId, *this);
    const std::int64_t t = CurTick();
    nextHealthTick = t + VERTIGO_DURATION;
    // The lock outlasts the daze by one attack interval: knocked at tick 10 with an interval of 5,
    // the unit is dazed until 12 and locked until 17.
    nextUnlockBeknockedTick = t + VERTIGO_DURATION + dynamicAttr.AttackInterval;
    WarScene* scene = Scene();
    if (scene == nullptr) return;
    const WarUtils::WarPos target(curPos.Row + direction.Row, curPos.Col + direction.Col);
    // The bounds are tested first, so the booking check is not asked about a cell off the grid.
    if (scene->CheckWarPosIsValid(target.Row, target.Col) &&
        scene->CheckPosCanBeBooked(target.Row, target.Col, isPlayer, true, curPos.Row, curPos.Col, direction.Row,
                                   direction.Col)) {
        // This step is forced, so the last position no longer counts as one the troop searched out
        // itself.
        isLastPosSelfDetect = false;
        SetMoveTarget(target, BE_KNOCKED_USED_TICK, HALF_BE_KNOCKED_USED_TICK);
    }
}

WarUtils::WarPos Troop::GetTheBestAttackTargetPos(WarUtils::WarPos) const
{
    return curPos;
}

// --- attributes ---

void Troop::AddBaseAttrValues(const TroopAttribute& values)
{
    // LiveLevel is saved and put back, so an addition changes the other attributes but not this
    // one; SubtractBaseAttrValues does the same.
    const std::int32_t liveLevel = dynamicAttr.LiveLevel;
    dynamicAttr = dynamicAttr + values;
    dynamicAttr.LiveLevel = liveLevel;
}

void Troop::SubtractBaseAttrValues(const TroopAttribute& values)
{
    const std::int32_t liveLevel = dynamicAttr.LiveLevel;
    dynamicAttr = dynamicAttr - values;
    dynamicAttr.LiveLevel = liveLevel;
}

void Troop::AddWBAttrsAddition()
{
    // Before the battle starts, or without a commander, the unit keeps its plain base attributes.
    if (!troopsManager.WarStarted() || !myWB) return;
    AddBaseAttrValues(myWB->GetTroopsAttrsAddition(MTroopType()));
}

void Troop::AddEnvEffect(const EnvironmentManager::EnvEffect& envEffect)
{
    AddBaseAttrValues(envEffect.TroopAttrAdd);
}

void Troop::RemoveEnvEffect(const EnvironmentManager::EnvEffect& envEffect)
{
    // Has to be paired with an earlier AddEnvEffect of the same values, or the unit's attributes
    // drift.
    SubtractBaseAttrValues(envEffect.TroopAttrAdd);
}

// --- look ---

void Troop::ResetBg(TroopBgType newBgType)
{
    // Stored before the look is fetched, so BgType is right for a headless troop too.
    bgType = newBgType;
    IObjLook* look = IObjLook::OfChild(troopObj.Get(), BG_CHILD);
    if (look == nullptr) return;
    const bool ignoreBg = data && data->IgnoreBG;
    look->SetVisible(!ignoreBg);
    if (ignoreBg) {
        look->SetMat(WarMatType::NONE, 0);
        return;
    }
    look->SetMat(WarMatType::BG_TROOP_NORMAL_MAT, BgColorId(newBgType, mMainColorId));
}

std::int32_t Troop::BgColorId(TroopBgType type, std::int32_t mainColorId)
{
    // A value outside the enum takes the normal colour through default.
    switch (type) {
        case TroopBgType::HANDLED_BY_STRATEGY:
            return mainColorId;
        case TroopBgType::HANDLED_BY_STRATEGY_2:
            return BG_LIGHT_COLOR_ID;
        case TroopBgType::BEING_CONTROLLED_BY_PLAYER:
            return BG_SELECTED_COLOR_ID;
        case TroopBgType::NORMAL:
        default:
            return BG_NORMAL_COLOR_ID;
    }
}

void Troop::ResetAnims()
{
    // The default attack direction is mirrored by side: -1 for the player's troops, 1 for the
    // others.
    animCtrl->Reset(isPlayer ? -1.0f : 1.0f);
}

// --- properties ---

TroopType Troop::MTroopType() const
{
    // Like the getters below, gives a neutral value when the pooled troop has no data.
    return data ? data->MType : TroopType::DEFAULT;
}

bool Troop::IsBuilding() const
{
    return data && data->IsBuilding;
}

std::int32_t Troop::Score() const
{
    return data ? data->Score : 0;
}

std::int32_t Troop::KilledReward() const
{
    return data ? data->KilledReward : 0;
}

std::int32_t Troop::BattleSpace() const
{
    return data ? data->BattleSpace : 0;
}

std::int64_t Troop::TicksPerGrid() const
{
    // Values of 0, 1 or below all give 1, so a step takes at least one tick.
    return dynamicAttr.TicksPerGrid < 2 ? 1 : dynamicAttr.TicksPerGrid;
}

engine::Vector3 Troop::WorldPos() const
{
    return deployed ? bodyPos : engine::Vector3::zero();
}

void Troop::SetHandledByStrategyId(std::int32_t strategyId)
{
    // Setting the same id again must not count the troop twice in the manager's free count.
    if (strategyId == handledByStrategyId) return;
    handledByStrategyId = strategyId;
    if (strategyId == -1) {
        troopsManager.IncreaseFreeTroopsCount(*this);
    } else {
        troopsManager.DecreaseFreeTroopCount(*this);
    }
}

// --- helpers ---

PotencialMap* Troop::SideAttackMap() const
{
    WarScene* scene = Scene();
    if (scene == nullptr) return nullptr;
    // Each side reads its own map; TryToAttack gives up when the scene, and so the map, is null.
    return isPlayer ? &scene->PlayerAttackMap() : &scene->OpponentAttackMap();
}

WarScene* Troop::Scene() const
{
    return troopsManager.CurWarScene();
}

std::int64_t Troop::CurTick() const
{
    return troopsManager.CurTick();
}

engine::Vector3 Troop::CellWorldPos(WarUtils::WarPos pos) const
{
    const WarScene* scene = Scene();
    // Without a scene the cell has no place, so the origin is used at the unit's depth.
    return scene != nullptr ? scene->ConvertScenePosToWorldPos(pos, troopObjZPos)
                            : engine::Vector3(0.0f, 0.0f, troopObjZPos);
}

void Troop::PlaceBody(engine::Vector3 pos)
{
    // Kept in the troop first, so a headless unit still has a position; the scene object follows
    // if there is one.
    bodyPos = pos;
    if (engine::GameObject* obj = troopObj.Get()) {
        if (engine::Transform* root = obj->transform()) root->SetPosition(pos);
    }
}
