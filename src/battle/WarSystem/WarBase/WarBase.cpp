/*
 * Runs one commander through its life: placing it, attacking, taking hits and heals, walking cell
 * by cell, and giving its body back at the end. Work is driven by Update_PerTick, which settles a
 * due step, then decides on an attack, then plans the next step, while Update_PerFrame advances
 * the animation. Hits arrive through BeAttacked and BeMagiced, pass through BeHurted and may end
 * in GoToDying. The methods share curPos, movementInfos, dynamicAttr and the flags isDying and
 * inScene. The scene holds a raw pointer to the commander, so it has to be taken out of its cell
 * before curPos changes and before the object goes away.
 */
#include "battle/WarSystem/WarBase/WarBase.h"

#include <algorithm>
#include <utility>

#include "base/NumberCast.h"
#include "battle/ObjManager/ObjManager.h"
#include "battle/Presentation/ILocalization.h"
#include "battle/Presentation/IObjLook.h"
#include "battle/Presentation/IWarAudio.h"
#include "battle/Presentation/IWarMessages.h"
#include "battle/WarScene/WarScene.h"
#include "battle/WarSystem/Attack/AttackController.h"
#include "battle/WarSystem/Bullets/Bullet.h"
#include "battle/WarSystem/Interfaces/IAttackController.h"
#include "battle/WarSystem/Interfaces/ITroopsManager.h"
#include "battle/WarSystem/TroopAnim/TroopAnimController.h"
#include "battle/WarSystem/WarBase/WarBaseManager.h"
#include "engine/core/object/Transform.h"

WarBase::WarBase(const Owner& owner, std::shared_ptr<const WarBaseData> warBaseData, WarUtils::WarPos pos,
                 engine::Ref<engine::GameObject> body, std::shared_ptr<const WarContext> warContext)
    : context(std::move(warContext)),
      id(owner.id),
      playerId(owner.playerId),
      data(std::move(warBaseData)),
      isPlayer(owner.isPlayer),
      isControlled(owner.isControlled),
      mMainColorId(owner.mainColorId),
      obj(std::move(body))
{
    // A null data is replaced by a default record, so Data() can be dereferenced everywhere else
    // without a check.
    if (!data) data = std::make_shared<const WarBaseData>();
    // A private copy: hits and terrain change dynamicAttr, while data stays shared and keeps the
    // full values that life is measured against.
    dynamicAttr = data->BaseAttr;
    audioStereo = isPlayer ? 1.0f : -1.0f;

    const std::int64_t tick = Context().CurTick();
    curPos = pos;
    movementInfos.targetPos = pos;
    movementInfos.stepPos = pos;
    lastResetTargetPosTime = tick;
    movementInfos.nextUpdatePosTick = -1;
    // The first decision is due on the current tick; with the target equal to curPos it normally
    // ends in StopMove.
    movementInfos.nextUpdateMovementTick = tick;
    nextAttackTick = -1;

    TroopAnimController::Parts parts;
    // These functions read the commander when they are called, so the animation follows later
    // changes of curPos. They capture this, which is sound because animCtrl is owned here and the
    // class cannot be copied.
    parts.rootWorldPos = [this] { return WorldPos(); };
    parts.sceneSource = [this]() -> const WarScene* { return Scene(); };
    parts.scaledDeltaTime = [this] { return Context().ScaledDeltaTime(); };
    // Has to come before parts is moved into the controller, which is the only way the drawn parts
    // reach it.
    ResetBodyLook(parts);
    animCtrl = std::make_unique<TroopAnimController>(std::move(parts));
    animCtrl->Reset(isPlayer ? -1.0f : 1.0f);
    protectMsg = ILocalization::Current().Get(PROTECT_YOUR_COMMANDER_KEY);

    if (engine::GameObject* bodyObj = obj.Get()) {
        bodyObj->transform()->SetPosition(WorldPos());
        // DestroyObj switches a hidden body on again before it goes back to the pool.
        if (IsHidden()) bodyObj->SetActive(false);
    }
    nextBeAttackHintsTick = -1;
    // Comes after data and curPos are set, since it reads the hidden flag and registers the
    // commander under its cell.
    AddSelfToScene();
    isDying = false;
}

WarBase::~WarBase()
{
    // A commander dropped without Destroy must not stay in its cell's lists.
    RemoveSelfFromScene();
    // After an earlier Destroy both calls do nothing, because inScene is already false and obj is
    // empty.
    DestroyObj();
}

PotencialMap* WarBase::AttackMap() const
{
    WarScene* scene = Scene();
    if (scene == nullptr) return nullptr;
    return isPlayer ? &scene->PlayerAttackMap() : &scene->OpponentAttackMap();
}

engine::Vector3 WarBase::WorldPos() const
{
    const WarScene* scene = Scene();
    // Outside a battle there is no cell grid to convert with, so the position falls back to the
    // origin.
    if (scene == nullptr) return engine::Vector3::zero();
    return scene->ConvertScenePosToWorldPos(curPos, WarUtils::WAR_BASE_WORLD_POS_Z);
}

// --- terrain and aiming ---

void WarBase::AddEnvEffect(const EnvironmentManager::EnvEffect& envEffect)
{
    dynamicAttr = dynamicAttr + envEffect.TroopAttrAdd;
}

// Undoes AddEnvEffect by subtraction, so it must be given the same values that were added; an
// unpaired call would shift the attributes for good.
void WarBase::RemoveEnvEffect(const EnvironmentManager::EnvEffect& envEffect)
{
    dynamicAttr = dynamicAttr - envEffect.TroopAttrAdd;
}

// The source cell is ignored because a commander stands in one cell, which is the best target from
// anywhere.
WarUtils::WarPos WarBase::GetTheBestAttackTargetPos(WarUtils::WarPos) const
{
    return curPos;
}

TroopAttribute WarBase::GetTroopsAttrsAddition(TroopType troopType) const
{
    const auto found = Data().TroopsAttrsAddDict.find(troopType);
    // A type without an entry yields a default-constructed attribute, so callers need no null
    // check, unlike with WarBaseData::GetTroopAttrAdd.
    return found != Data().TroopsAttrsAddDict.end() ? found->second : TroopAttribute{};
}

// --- hits ---

std::int32_t WarBase::GetDamage(const Bullet& bullet) const
{
    // Physical hits, magic hits and heals all take their value from here, so an override changes
    // all three.
    return bullet.Attack();
}

void WarBase::BeAttacked(const Bullet& bullet)
{
    if (isDying || IsHidden()) return;
    // Defense enters the calculation here; BeMagiced hands over no defense.
    BeHurted(AttackController::NormalHurt(GetDamage(bullet), dynamicAttr.Defense, bullet.AttackPeriod()));
}

void WarBase::BeMagiced(const Bullet& bullet)
{
    if (isDying || IsHidden()) return;
    BeHurted(AttackController::MagicHurt(GetDamage(bullet), bullet.AttackPeriod()));
}

void WarBase::BeHeal(const Bullet& bullet)
{
    if (isDying || IsHidden()) return;
    // The magic formula is reused for healing, so defense does not weaken a heal.
    const std::int32_t heal = AttackController::MagicHurt(GetDamage(bullet), bullet.AttackPeriod());
    dynamicAttr.Live = AttackController::HealedLive(dynamicAttr.Live, heal, Data().BaseAttr.Live);
    UpdateLiveBar();
}

// Does not check isDying or IsHidden itself; BeAttacked and BeMagiced do so first. Called directly
// on a dying commander whose life is spent, it would run GoToDying again.
void WarBase::BeHurted(std::int32_t damage)
{
    animCtrl->Hurt();
    // Subtracted in 64 bits and then clamped, so an extreme damage value cannot wrap. Life 100
    // with damage 30 leaves 70, and damage 130 leaves -30, which counts as dead below.
    dynamicAttr.Live = NumberCast::ClampToInt32(static_cast<std::int64_t>(dynamicAttr.Live) - damage);
    ShowBeAttackedParticles();
    IWarAudio::Current().Play_WarEffectSound(Data().InjuredEffectSound, AUDIO_LEVEL, audioStereo);
    if (dynamicAttr.Live <= 0) {
        // GoToDying empties the bar itself, so UpdateLiveBar is needed just for survivors.
        GoToDying();
    } else {
        UpdateLiveBar();
    }
}

void WarBase::ShowBeAttackedParticles()
{
    if (!isControlled) return;
    const std::int64_t tick = Context().CurTick();
    // Limits how often the warning appears: shown at tick 100, it sets the mark to 113, so hits on
    // ticks 101 to 113 stay silent and one on 114 warns again. The start value of -1 lets the
    // first hit through.
    if (nextBeAttackHintsTick >= tick) return;
    IWarMessages::Instance()->ShowWarMsg(protectMsg, isPlayer);
    nextBeAttackHintsTick = tick + BEATTACKED_HINTS_MIN_INTERVAL_TICKS;
}

void WarBase::UpdateLiveBar()
{
    const std::int32_t base = Data().BaseAttr.Live;
    // The factor is the missing share of life: 75 left of 100 gives 0.25. A base of 0 or less
    // counts as empty, which also avoids a division by zero.
    liveBarFactor = base > 0 ? 1.0f - static_cast<float>(dynamicAttr.Live) / static_cast<float>(base) : 1.0f;
    ShowLiveBar();
}

void WarBase::ShowLiveBar() const
{
    // Without a body or a bar child the factor is still kept in liveBarFactor and just not drawn.
    if (IObjLook* look = IObjLook::OfChild(obj.Get(), LIVE_BAR_CHILD)) look->SetFactor(liveBarFactor);
}

void WarBase::ResetBodyLook(TroopAnimController::Parts& parts)
{
    // Presentation only: headless bodies have no drawn parts, so this binds nothing there.
    engine::Transform* root = obj.Get() != nullptr ? obj.Get()->transform() : nullptr;
    if (root == nullptr) return;
    // Bodies go back to a pool when a commander ends, so scale, rotation, mesh and material are
    // all set here and not assumed from the previous use.
    root->SetLocalScale(engine::Vector3::one());
    engine::Transform* body = IObjLook::Child(root, BODY_CHILD);
    engine::Transform* bg = IObjLook::Child(root, BACKGROUND_CHILD);
    if (body != nullptr) {
        body->SetLocalScale(engine::Vector3(0.96f, 0.96f, 0.96f));
        // The two sides are turned in opposite directions.
        body->SetLocalRotation(WarUtils::GetQuaternionByEulerAngles(isPlayer ? 90.0f : -90.0f));
        if (IObjLook* look = IObjLook::Of(body->gameObject())) {
            look->SetMesh(data->WBMeshType, isPlayer);
            look->SetMat(data->IdleMatType, mMainColorId);
        }
    }
    IObjLook* bgLook = nullptr;
    if (bg != nullptr) {
        bg->SetLocalScale(engine::Vector3(1.6f, 1.6f, 1.6f));
        bgLook = IObjLook::Of(bg->gameObject());
        if (bgLook != nullptr) bgLook->SetMat(WarMatType::BG_WB_NORMAL_MAT, BG_COLOR_ID);
    }
    // The root is handed over only together with a body; the parts below may be null.
    if (body != nullptr) parts.rootTrans = root;
    parts.bgTrans = bg;
    parts.bodyTrans = body;
    parts.bgMeshFilter = bgLook;
    if (engine::Transform* bar = IObjLook::Child(root, LIVE_BAR_CHILD)) {
        const float bodyY = body != nullptr ? body->localPosition().y : 0.0f;
        // The root already stands at WAR_BASE_WORLD_POS_Z, so subtracting that from the local
        // depth puts the bar at world depth 38 as long as the root is not rotated. A body at
        // height 0.2 puts the bar at 1.3.
        bar->SetLocalPosition(
            engine::Vector3(0.0f, bodyY + LIVE_BAR_HEIGHT, LIVE_BAR_DEPTH - WarUtils::WAR_BASE_WORLD_POS_Z));
        bar->SetLocalRotation(engine::Quaternion::identity());
        bar->SetLocalScale(engine::Vector3::one());
        if (IObjLook* look = IObjLook::Of(bar->gameObject())) look->SetMesh(WarMeshType::PLANE_LIVE_BAR_WAR_BASE, true);
    }
    ShowLiveBar();
}

float WarBase::NormalizeLive() const
{
    const std::int32_t base = Data().BaseAttr.Live;
    // The share of life left, not clamped: a lethal hit that leaves -30 of 100 gives -0.3.
    return base > 0 ? static_cast<float>(dynamicAttr.Live) / static_cast<float>(base) : 0.0f;
}

// --- the tick ---

void WarBase::Update_PerTick(std::int64_t tick)
{
    // Ticks must arrive one by one without gaps: both movement methods compare their due tick for
    // equality, so a skipped tick would lose the step or the decision planned for it.
    if (isDying || IsHidden()) return;
    // The step is settled first so that the attack and the next step decision start from the cell
    // just entered.
    TryToAdjustPos(tick);
    TryToAttack(tick);
    TryToMove(tick);
}

void WarBase::Update_PerFrame()
{
    if (isDying || IsHidden()) return;
    animCtrl->UpdateAnims();
}

void WarBase::TryToAttack(std::int64_t tick)
{
    // With an interval of 10, a commander whose first tick is 100 starts from -1 and decides on
    // every tick from 100 to 111; by then the counter is 119 and the normal rhythm begins.
    if (tick < nextAttackTick) return;
    // Counted on from the previous due tick: a lagging counter decides on every tick until it
    // catches up. An interval lowered below 1 by terrain still moves the counter on.
    nextAttackTick += std::max<std::int64_t>(dynamicAttr.AttackInterval, 1);

    const PotencialMap* attackMap = AttackMap();
    if (attackMap == nullptr) return;
    // The map is read at the commander's own cell: the item there names the dominant unit and its
    // strength. Id 0 means no target, and a strength below AttackablePFPoint is too weak to fire
    // at.
    const PotencialItem dominant = attackMap->GetCurItem(curPos.Row, curPos.Col);
    if (dominant.Id == 0 || dominant.Point < dynamicAttr.AttackablePFPoint) {
        StopAttack();
        return;
    }
    // An id that names no unit any more is skipped, never aimed at the previous cell.
    if (!Context().Attack().UpdateAttackInfos(curPos, dominant.Id, attackTargetPos)) {
        StopAttack();
        return;
    }
    Attack();
}

void WarBase::Attack()
{
    // Relies on attackTargetPos having just been filled by UpdateAttackInfos in TryToAttack; a
    // direct call would fire at whatever cell was stored last.
    Context().Attack().TryToAttack(
        Data().BType, dynamicAttr.Attack, dynamicAttr.BuildingDamage, static_cast<int>(dynamicAttr.AttackInterval),
        dynamicAttr.Chongjili, dynamicAttr.StrikeLevel, curPos, WorldPos(), attackTargetPos, mMainColorId, isPlayer);
    ++shotsCount;
    animCtrl->PlayAttack(attackTargetPos);
    IWarAudio::Current().Play_WarEffectSound(Data().StrikeEffectSound, AUDIO_LEVEL, audioStereo);
}

void WarBase::StopAttack()
{
    animCtrl->StopAttack();
}

// --- walking ---

void WarBase::SetupMoveTarget(WarUtils::WarPos target)
{
    if (isDying) return;
    // Compared unclamped: the same cell outside the field is taken again (timer and line renewed).
    if (target == movementInfos.targetPos) return;
    WarUtils::WarPos clamped = target;
    if (const WarScene* scene = Scene()) {
        // std::clamp needs an upper bound not below the lower one, so std::max guards an empty
        // field. On rows 0 to 9 a target row of 12 becomes 9.
        clamped.Row = std::clamp(target.Row, scene->MinWarRow(), std::max(scene->MinWarRow(), scene->MaxWarRow()));
        clamped.Col = std::clamp(target.Col, scene->MinWarCol(), std::max(scene->MinWarCol(), scene->MaxWarCol()));
    }
    movementInfos.targetPos = clamped;
    const std::int64_t tick = Context().CurTick();
    lastResetTargetPosTime = tick;
    // The decision waits for the next tick, since the equality test in TryToMove could already
    // have run in this one. It also replaces a decision still pending, so a new target takes
    // effect in the middle of a step.
    movementInfos.nextUpdateMovementTick = tick + 1;
    if (isControlled) ShowTargetLineObj();
}

bool WarBase::IsLongTimeSinceLastResetTargetPos() const
{
    // Measured with the current TicksPerGrid, which terrain may have changed. With 10 ticks per
    // cell and a target set at tick 100, the answer turns true at tick 121.
    return lastResetTargetPosTime + 2 * dynamicAttr.TicksPerGrid < Context().CurTick();
}

void WarBase::TryToMove(std::int64_t tick)
{
    if (tick != movementInfos.nextUpdateMovementTick) return;
    const std::int32_t key = Context().Troops().GetOrientationKey(curPos, movementInfos.targetPos);
    const WarScene* scene = Scene();
    if (key != 0 && scene != nullptr) {
        // At least one tick per cell, whatever terrain or data say.
        const std::int64_t ticksPerGrid = std::max<std::int64_t>(dynamicAttr.TicksPerGrid, 1);
        // Set before the search, so a successful step leaves the next decision scheduled; if no
        // step fits, StopMove overwrites it.
        movementInfos.nextUpdateMovementTick = tick + ticksPerGrid;
        const MFList<WarUtils::WarPos>& steps = Context().Troops().GetMovementCheckPointList(key);
        // The list order is the order of preference: the first cell that is on the field and can
        // be entered wins. From row 4, column 7 a step of (0, -1) tests row 4, column 6.
        for (int i = 0; i < steps.size; ++i) {
            const WarUtils::WarPos step = steps[i];
            const WarUtils::WarPos cell{curPos.Row + step.Row, curPos.Col + step.Col};
            if (!scene->CheckWarPosIsValid(cell.Row, cell.Col)) continue;
            if (!scene->CheckPosCanBeBooked(cell.Row, cell.Col, isPlayer, true, curPos.Row, curPos.Col, step.Row,
                                            step.Col)) {
                continue;
            }
            movementInfos.stepPos = cell;
            // The cell changes partway through the step, before the next decision. This tick must
            // lie ahead of the current one, because TryToAdjustPos has already run by now.
            movementInfos.nextUpdatePosTick = tick + WarUtils::CalHalfTick(ticksPerGrid);
            return;
        }
    }
    // Arrived or blocked: it stands and gives up its target.
    StopMove();
}

void WarBase::TryToAdjustPos(std::int64_t tick)
{
    if (tick != movementInfos.nextUpdatePosTick) return;
    Move(movementInfos.stepPos);
    // The scene is given just the pointer, so the commander is taken out while curPos still names
    // the cell it was added under, and put back once curPos is new.
    RemoveSelfFromScene();
    curPos = movementInfos.stepPos;
    AddSelfToScene();
}

// Places the drawn body alone, at once and without gliding; curPos and the scene's lists stay as
// they are.
void WarBase::Move(WarUtils::WarPos target)
{
    engine::GameObject* bodyObj = obj.Get();
    const WarScene* scene = Scene();
    if (bodyObj == nullptr || scene == nullptr) return;
    bodyObj->transform()->SetPosition(scene->ConvertScenePosToWorldPos(target, WarUtils::WAR_BASE_WORLD_POS_Z));
}

void WarBase::StopMove()
{
    // Ticks past 0 never equal this value, so no decision runs until SetupMoveTarget schedules
    // one.
    movementInfos.nextUpdateMovementTick = 0;
    // Giving up the target also lets the same cell be ordered again later; SetupMoveTarget ignores
    // a target equal to the stored one.
    movementInfos.targetPos = curPos;
    // A step already scheduled is not cancelled but now leads to curPos, so it just re-enters the
    // same cell.
    movementInfos.stepPos = curPos;
    DestroyTargetLineObj();
}

void WarBase::ShowTargetLineObj()
{
    hasTargetLine = true;
}

void WarBase::DestroyTargetLineObj()
{
    hasTargetLine = false;
}

// --- battlefield ---

void WarBase::AddSelfToScene()
{
    // The inScene flag keeps a commander from being listed twice, and lets removal be called at
    // any time. Without a scene the flag stays false, so there is nothing to undo.
    if (IsHidden() || inScene) return;
    WarScene* scene = Scene();
    if (scene == nullptr) return;
    scene->AddWarBaseToScene(this);
    inScene = true;
}

void WarBase::RemoveSelfFromScene()
{
    if (!inScene) return;
    inScene = false;
    if (WarScene* scene = Scene()) scene->RemoveWarBaseFromScene(this);
}

// Changes the cell alone: the drawn body and movementInfos are untouched, so a step already
// scheduled still goes to its old stepPos.
void WarBase::UpdateCurPos(int row, int col)
{
    RemoveSelfFromScene();
    curPos = {row, col};
    AddSelfToScene();
}

// --- life ---

void WarBase::GoToDying()
{
    isDying = true;
    // A static value shared by all commanders: the latest death replaces the one before.
    WarBaseManager::LAST_DEAD_WARBASE_WORLD_POS = WorldPos();
    liveBarFactor = 1.0f;
    ShowLiveBar();
    // The body stays with the commander after death, until Destroy or the destructor gives it
    // back.
    RemoveSelfFromScene();
}

void WarBase::Kill()
{
    // Leaves Live unchanged, so NormalizeLive can still report life after a kill; IsDying is what
    // tells the end.
    if (!isDying) GoToDying();
}

// Ends the commander without a death: neither the last death position nor the live bar is touched.
void WarBase::GoToDisappear()
{
    isDying = true;
    RemoveSelfFromScene();
}

void WarBase::Destroy()
{
    // A commander that is already dying left the scene on that path, so just its body remains to
    // be given back.
    if (!isDying) {
        isDying = true;
        RemoveSelfFromScene();
    }
    DestroyObj();
}

void WarBase::DestroyObj()
{
    DestroyTargetLineObj();
    if (engine::GameObject* bodyObj = obj.Get()) {
        if (IsHidden()) bodyObj->SetActive(true);
        // Without a pool in the context the body is simply let go.
        if (ObjManager* pool = Context().objs) pool->ReturnObj(ObjType::WB_OBJ, bodyObj);
    }
    // Clearing the handle keeps a second call from returning the same body twice, and makes later
    // drawing calls do nothing.
    obj = nullptr;
}
