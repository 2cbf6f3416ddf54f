/*
 * Animates a unit's figure by moving two child transforms: the body lunges at a target cell, and
 * the plate behind it jitters after a hit. A state machine with an initial, an idle and an attack
 * state drives the lunge, and the first Reset takes it out of the initial state. The shake is no
 * state of its own but a flag and two counters, advanced from both the idle and the attack update,
 * so both movements can run together. UpdateAnims must be called each frame, and absent transforms
 * are skipped.
 */
#include "battle/WarSystem/TroopAnim/TroopAnimController.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "battle/Presentation/IObjLook.h"
#include "battle/WarScene/WarScene.h"
#include "engine/core/Random.h"
#include "engine/core/object/Transform.h"

namespace {

// Equal to the lunge length, so a target nearer than one lunge on both axes counts as the own
// cell.
constexpr float kOwnCellDist = ITroopAnimController::ATK_ANIM_DIST;
constexpr float kMinLunge = 1e-5f;

}  // namespace

TroopAnimController::TroopAnimController(Parts parts) : parts(std::move(parts))
{
    // The parameter has been moved from and hides the member, hence this->. The body's rest pose
    // is read before the machine is built.
    BindTransforms(this->parts.rootTrans, this->parts.bgTrans, this->parts.bodyTrans, this->parts.bgMeshFilter);
    fsmMachine.emplace(MachineTable(), *this, FSMState::TROOP_ANIMS_INIT);
}

// Call it while the body is at rest: the rotation read here is the one ResetBodyTrans restores
// after each lunge. Without a body, identity and depth 0 are used.
void TroopAnimController::BindTransforms(engine::Transform* rootTrans, engine::Transform* bgTrans,
                                         engine::Transform* bodyTrans, IObjLook* bgMeshFilter)
{
    parts.rootTrans = rootTrans;
    parts.bgTrans = bgTrans;
    parts.bodyTrans = bodyTrans;
    parts.bgMeshFilter = bgMeshFilter;
    bodyLocalRot = engine::Quaternion::identity();
    bodyDepth = 0.0f;
    if (bodyTrans != nullptr) {
        bodyLocalRot = bodyTrans->localRotation();
        bodyDepth = bodyTrans->localPosition().z;
    }
}

const FSMTableOf<TroopAnimController>& TroopAnimController::MachineTable()
{
    // One table for every unit: building it per unit cost several hash maps each.
    static const FSMTableOf<TroopAnimController> table = [] {
        using S = FSMState;
        using E = FSMEvent;
        using Self = TroopAnimController;
        FSMTableOf<Self> t;
        // There is no row for an attack before the first reset, nor for a stop while idle.
        t.AddTransitions({
            {S::TROOP_ANIMS_INIT, E::TROOP_ANIMS_RESET, S::TROOP_ANIMS_IDLE},
            {S::TROOP_ANIMS_IDLE, E::TROOP_ANIMS_ATTACK, S::TROOP_ANIMS_ATTACK},
            {S::TROOP_ANIMS_IDLE, E::TROOP_ANIMS_RESET, S::TROOP_ANIMS_IDLE},
            {S::TROOP_ANIMS_ATTACK, E::TROOP_ANIMS_ATTACK, S::TROOP_ANIMS_ATTACK},
            {S::TROOP_ANIMS_ATTACK, E::TROOP_ANIMS_STOP_ATTACK, S::TROOP_ANIMS_IDLE},
            {S::TROOP_ANIMS_ATTACK, E::TROOP_ANIMS_RESET, S::TROOP_ANIMS_IDLE},
        });
        // The initial state has no update work, so a shake does not advance before the first
        // reset.
        t.SetFunctions<&Self::OnInitStart, &Self::OnNothing, &Self::OnNothing>(S::TROOP_ANIMS_INIT);
        t.SetFunctions<&Self::OnNothing, &Self::OnIdleUpdate, &Self::OnNothing>(S::TROOP_ANIMS_IDLE);
        t.SetFunctions<&Self::OnAttackStart, &Self::OnAttackUpdate, &Self::OnAttackEnd>(S::TROOP_ANIMS_ATTACK);
        return t;
    }();
    return table;
}

// A direction of -1 gives a default lunge of (-0.8, 0, 0).
void TroopAnimController::Reset(float defaultATKDir)
{
    defaultATKVec = engine::Vector3(defaultATKDir * ATK_ANIM_DIST, 0.0f, 0.0f);
    defaultATKAngles = DEFAULT_ATK_ANGLES;
    ResetBodyTrans();
    ResetBg();
    isShaking = false;
    shakeAnimTimes = 0;
    shakeTime = 0.0f;
    fsmMachine->OnEvent(FSMEvent::TROOP_ANIMS_RESET);
}

void TroopAnimController::PlayAttack(WarUtils::WarPos targetWarPos)
{
    const WarScene* scene = Scene();
    const float depth = RootPos().z + bodyDepth;
    // Set before the event, because the attack's start turns the body by it. Without a scene the
    // target is the unit's own position, which leads to the default lunge.
    targetATKPos = scene != nullptr ? scene->ConvertScenePosToWorldPos(targetWarPos, depth) : RootPos();
    fsmMachine->OnEvent(FSMEvent::TROOP_ANIMS_ATTACK);
}

void TroopAnimController::StopAttack()
{
    fsmMachine->OnEvent(FSMEvent::TROOP_ANIMS_STOP_ATTACK);
}

void TroopAnimController::Hurt()
{
    // A hit during a shake restarts the count but not the running interval, so repeated hits
    // prolong the shake.
    shakeAnimTimes = 0;
    SetBgMesh(true);
    isShaking = true;
}

void TroopAnimController::UpdateAnims()
{
    fsmMachine->Update();
}

// Tests a square, not a circle: (0.7, 0.7) is inside although its length is about 0.99. Exactly
// 0.8 is outside.
bool TroopAnimController::IsAttackingStandingPos(float dirX, float dirY) const
{
    return std::fabs(dirX) < kOwnCellDist && std::fabs(dirY) < kOwnCellDist;
}

// Leaves the state and the shake flag as they are, so a movement in progress continues at the next
// update.
void TroopAnimController::ResetAll()
{
    ResetBodyTrans();
    ResetBg();
}

void TroopAnimController::OnIdleUpdate()
{
    UpdateShake();
}

void TroopAnimController::OnAttackStart()
{
    atkTime = 0.0f;
    atkAnimTimes = 0;
    const engine::Vector3 root = RootPos();
    const float dx = targetATKPos.x - root.x;
    const float dy = targetATKPos.y - root.y;
    if (IsAttackingStandingPos(dx, dy)) {
        startAngles = defaultATKAngles;
    } else {
        // Angle from the up direction (0, 1), positive toward the left.
        const float length = std::sqrt(dx * dx + dy * dy);
        // One component is at least 0.8 here, so length is not zero. Rounding could still carry
        // the quotient past 1, where acos gives NaN. An offset of (-1, 1) yields 45 degrees, (1,
        // 1) yields -45.
        const float cosine = std::clamp(dy / length, -1.0f, 1.0f);
        const float degrees = std::acos(cosine) * 180.0f / std::numbers::pi_v<float>;
        startAngles = dx <= 0.0f ? degrees : -degrees;
    }
    SetATKRot();
}

void TroopAnimController::OnAttackUpdate()
{
    UpdateShake();
    // The excess carries over: with 0.04 s frames, 0.12 becomes 0.02 of the next lunge. Each lunge
    // draws a new tilt.
    if (atkTime > ATK_INTERVAL) {
        ++atkAnimTimes;
        atkTime -= ATK_INTERVAL;
        SetATKRot();
    }
    if (atkAnimTimes >= TOTAL_ATK_ANIM_TIMES) {
        fsmMachine->OnEvent(FSMEvent::TROOP_ANIMS_STOP_ATTACK);
        // Leaving here keeps the code below from moving the body again after the attack has ended.
        return;
    }
    // The root is read anew each frame, so the lunge follows a moving unit while its target point
    // stays fixed.
    const engine::Vector3 root = RootPos();
    const float dx = targetATKPos.x - root.x;
    const float dy = targetATKPos.y - root.y;
    engine::Vector3 offset;
    if (IsAttackingStandingPos(dx, dy)) {
        offset = defaultATKVec;
    } else {
        const float length = std::sqrt(dx * dx + dy * dy);
        if (length > kMinLunge)
            offset = engine::Vector3(dx / length * ATK_ANIM_DIST, dy / length * ATK_ANIM_DIST, 0.0f);
    }
    // Half a sine wave carries the body out and back: 0 at the start, 1 at 0.05 s, 0 at 0.1 s.
    // After a long frame atkTime can still exceed the interval, where the sine is negative; the
    // clamp then holds the body at rest instead of moving it backwards.
    const float c = std::clamp(std::sin(std::numbers::pi_v<float> * atkTime / ATK_INTERVAL), 0.0f, 1.0f);
    bodyOffset = engine::Vector3(offset.x * c, offset.y * c, 0.0f);
    if (parts.bodyTrans != nullptr) {
        parts.bodyTrans->SetPosition(
            engine::Vector3(root.x + bodyOffset.x, root.y + bodyOffset.y, parts.bodyTrans->position().z));
    }
    // Advanced last, so the first frame of an attack shows the body at its starting point.
    atkTime += DeltaTime();
}

void TroopAnimController::OnAttackEnd()
{
    ResetBodyTrans();
}

void TroopAnimController::ResetBodyTrans()
{
    bodyOffset = engine::Vector3::zero();
    bodyAngles = 0.0f;
    if (parts.bodyTrans != nullptr) {
        // The local depth is kept, since only x and y belong to the lunge.
        const float z = parts.bodyTrans->localPosition().z;
        parts.bodyTrans->SetLocalPosition(engine::Vector3(0.0f, 0.0f, z));
        parts.bodyTrans->SetLocalRotation(bodyLocalRot);
    }
}

// Unlike the body, the plate has no remembered pose: it returns to local zero and identity, and to
// its unhurt look.
void TroopAnimController::ResetBg()
{
    bgOffset = engine::Vector3::zero();
    bgAngles = 0.0f;
    if (parts.bgTrans != nullptr) {
        parts.bgTrans->SetLocalPosition(engine::Vector3::zero());
        parts.bgTrans->SetLocalRotation(engine::Quaternion::identity());
    }
    SetBgMesh(false);
}

void TroopAnimController::SetATKRot()
{
    // Up to 15 degrees either way around the aim. The result replaces the body's local rotation
    // and is not added to its rest rotation.
    bodyAngles = startAngles + engine::Random::Range(-SHAKE_ANGLES, SHAKE_ANGLES);
    if (parts.bodyTrans != nullptr) parts.bodyTrans->SetLocalRotation(WarUtils::GetQuaternionByEulerAngles(bodyAngles));
}

void TroopAnimController::UpdateShake()
{
    if (!isShaking) return;
    // The frame that completes the interval only adds its time; the step follows in the next one.
    // With 0.02 s frames, each third frame makes a step.
    if (shakeTime < SHAKE_INTERVAL) {
        shakeTime += DeltaTime();
        return;
    }
    // Of the four steps, three jitter the plate and the fourth puts it back.
    if (shakeAnimTimes >= TOTAL_SHAKE_ANIM_TIMES - 1) {
        isShaking = false;
        shakeTime = 0.0f;
        ResetBg();
        return;
    }
    bgOffset = engine::Vector3(engine::Random::Range(-SHAKE_DIST, SHAKE_DIST),
                               engine::Random::Range(-SHAKE_DIST, SHAKE_DIST), 0.0f);
    bgAngles = engine::Random::Range(-SHAKE_ANGLES, SHAKE_ANGLES);
    if (parts.bgTrans != nullptr) {
        parts.bgTrans->SetLocalPosition(bgOffset);
        parts.bgTrans->SetLocalRotation(WarUtils::GetQuaternionByEulerAngles(bgAngles));
    }
    ++shakeAnimTimes;
    shakeTime = 0.0f;
}

void TroopAnimController::SetBgMesh(bool hurt)
{
    bgHurtLook = hurt;
    if (parts.bgMeshFilter != nullptr) parts.bgMeshFilter->SetUnitBgMesh(hurt);
}

// A bound transform takes precedence over the position callback; with neither, the unit counts as
// standing at the origin.
engine::Vector3 TroopAnimController::RootPos() const
{
    if (parts.rootTrans != nullptr) return parts.rootTrans->position();
    if (parts.rootWorldPos) return parts.rootWorldPos();
    return engine::Vector3::zero();
}

// Without a time source, lunge and shake stay at their current point.
float TroopAnimController::DeltaTime() const
{
    return parts.scaledDeltaTime ? parts.scaledDeltaTime() : 0.0f;
}

// A fixed scene wins over the source, which is asked anew at each call and may answer null.
const WarScene* TroopAnimController::Scene() const
{
    if (parts.warScene != nullptr) return parts.warScene;
    return parts.sceneSource ? parts.sceneSource() : nullptr;
}
