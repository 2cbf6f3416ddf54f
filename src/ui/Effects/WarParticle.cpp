/*
 * Drives a single effect from set-up to take-down: a quad on a borrowed object, or a copied
 * particle system, which runs until isEnd is set. A quad goes through ResetQuad,
 * ApplyScaleAndRotation and StartAction in that order, since StartAction records the resulting
 * angle and clears the end flag left by the last use. Update_PerFrame then advances the kind's
 * animation and checks for the end, and DestroyObj gives up the shown object. Ends and quad
 * animations are measured in the battle time passed in.
 */
#include "ui/Effects/WarParticle.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "battle/ObjManager/ObjManager.h"
#include "engine/core/Random.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/object/Transform.h"
#include "engine/core/particles/ParticleSystem.h"
#include "engine/core/render/Renderer.h"
#include "engine/core/templates/Template.h"

WarParticle::~WarParticle() = default;

engine::Transform* WarParticle::ParticleTrans() const
{
    engine::GameObject* obj = particleObj.Get();
    return obj != nullptr ? obj->transform() : nullptr;
}

void WarParticle::ResetQuad(const WarParticleData& row, engine::GameObject* obj, engine::Vector3 worldPos,
                            float animTime, float warTime)
{
    data = &row;
    endTime = row.IsAutoDestroy ? warTime + row.Live : 0.0f;
    particleStartWorldPos = worldPos;
    particleObj = obj;
    // A Live below 0.01 means one material cycle: at warTime 12 with animTime 0.8 the effect ends
    // at 12.8, while an infinite animTime gives an end that is not reached. CheckAutoEnd ignores
    // endTime unless the row has IsAutoDestroy.
    if (row.Live < 0.01f) endTime = warTime + animTime;
    if (engine::Transform* trans = ParticleTrans()) {
        trans->SetPosition(worldPos);
        trans->SetRotation(engine::Quaternion::identity());
        trans->SetLocalScale(engine::Vector3::one());
    }
}

void WarParticle::ApplyScaleAndRotation(std::optional<engine::Vector2> scale, std::optional<float> rotation)
{
    engine::Transform* trans = ParticleTrans();
    if (trans == nullptr) return;
    if (scale) trans->SetLocalScale(engine::Vector3(scale->x, scale->y, 1.0f));
    if (rotation) trans->SetRotation(engine::Quaternion::FromZAngle(*rotation));
}

void WarParticle::StartAction(float warTime)
{
    // Read after any variant rotation is applied, so a shake swings about that angle. Without an
    // object the start position and angle 0 stand in.
    const engine::Transform* trans = ParticleTrans();
    originWorldPos = trans != nullptr ? trans->position() : particleStartWorldPos;
    originAnglesZ = trans != nullptr ? trans->eulerAngles().z : 0.0f;
    originLocalAnglesZ = originAnglesZ;
    InitActionDatas(warTime);
    isEnd = false;
}

void WarParticle::InitActionDatas(float) {}

void WarParticle::CheckAutoEnd(float warTime)
{
    if (data->IsAutoDestroy && warTime >= endTime) isEnd = true;
}

void WarParticle::Update_PerFrame(const WarParticleTime& time)
{
    CheckAutoEnd(time.warTime);
}

void WarParticle::DestroyObj(ObjManager* objs)
{
    engine::GameObject* obj = particleObj.Get();
    // Cleared before the object is given up, so a second call finds nothing to return.
    particleObj = nullptr;
    if (obj == nullptr) return;
    obj->transform()->SetParent(nullptr);
    // After the battle released its pools the object is the scene's to destroy.
    if (objs != nullptr && objs->IsPreloaded(ObjType::OBJ_RENDERER)) {
        objs->ReturnObj(ObjType::OBJ_RENDERER, obj);
    } else {
        engine::Object::Destroy(obj);
    }
}

void WarParticle::SetParticlesParent(engine::Transform* parent)
{
    engine::Transform* trans = ParticleTrans();
    if (trans == nullptr) return;
    trans->SetParent(parent);
    // The shake works in local angles, which depend on the parent, so its centre is read again
    // after the change.
    originLocalAnglesZ = trans->localEulerAngles().z;
}

void WarParticle::SetParticlesWorldPos(engine::Vector3 worldPos)
{
    if (engine::Transform* trans = ParticleTrans()) trans->SetPosition(worldPos);
}

// --- emitter ---

engine::ParticleSystem* WarParticle_Emitter::System() const
{
    engine::GameObject* obj = particleObj.Get();
    return obj != nullptr ? obj->GetComponentInChildren<engine::ParticleSystem>(true) : nullptr;
}

bool WarParticle_Emitter::ResetEmitter(const WarParticleData& row, const engine::Template* prefab,
                                       engine::Vector3 worldPos, std::optional<engine::Color> startColor,
                                       std::optional<float> startSize, float warTime)
{
    data = &row;
    particleStartWorldPos = worldPos;
    particleObj = prefab != nullptr ? prefab->Instantiate() : nullptr;
    if (engine::Transform* trans = ParticleTrans()) trans->SetPosition(worldPos);
    // StartAction clears isEnd from the last use. The colour and size below go in before Play, so
    // the first particles already have them.
    StartAction(warTime);
    if (engine::ParticleSystem* system = System()) {
        if (startColor) system->SetStartColor(*startColor);
        if (startSize) system->SetStartSize(*startSize);
        system->Play();
    }
    // There is no material cycle to fall back on as in ResetQuad: an auto-ending row with Live 0
    // ends at the first update it gets.
    endTime = row.IsAutoDestroy ? warTime + row.Live : 0.0f;
    return particleObj.Get() != nullptr;
}

void WarParticle_Emitter::DestroyObj(ObjManager*)
{
    if (engine::GameObject* obj = particleObj.Get()) engine::Object::Destroy(obj);
    particleObj = nullptr;
}

void WarParticle_Emitter::Update_PerFrame(const WarParticleTime& time)
{
    CheckAutoEnd(time.warTime);
}

void WarParticle_Emitter::Stop()
{
    WarParticle::Stop();
    if (engine::ParticleSystem* system = System()) system->Stop();
}

void WarParticle_Emitter::Pause()
{
    if (engine::ParticleSystem* system = System()) system->Pause();
}

void WarParticle_Emitter::Resume()
{
    // Only a paused system is played again, so one that was stopped is not restarted when the
    // battle resumes.
    if (engine::ParticleSystem* system = System(); system != nullptr && system->isPaused()) system->Play();
}

void WarParticle_Emitter::UpdateParticleSize(float size)
{
    if (engine::ParticleSystem* system = System()) system->SetStartSize(size);
}

// --- shake ---

void WarParticle_Shake::InitActionDatas(float warTime)
{
    shakeCount = data->ShakeCount;
    nextShakeTime = 0.0f;
    nextDoShakeTime = warTime;
}

void WarParticle_Shake::Update_PerFrame(const WarParticleTime& time)
{
    if (isEnd) return;
    const float now = time.warTime;
    if (shakeCount > 0) {
        if (now > nextDoShakeTime) {
            const float angle = originLocalAnglesZ + engine::Random::Range(-SHAKE_ANGLE, SHAKE_ANGLE);
            if (engine::Transform* trans = ParticleTrans())
                trans->SetLocalRotation(engine::Quaternion::FromZAngle(angle));
            --shakeCount;
            // Counted from now and not from the planned time, so a late frame delays the following
            // shakes instead of bunching them. With ShakeCount 3 and frequent updates they fall
            // about 0, 0.12 and 0.24 after the start, and a loop then waits ShakeInv after the
            // third.
            nextDoShakeTime = now + DO_SHAKE_INTERVAL;
            if (shakeCount == 0 && data->IsShakeLoop) nextShakeTime = now + data->ShakeInv;
        }
    } else if (data->IsShakeLoop && now > nextShakeTime) {
        // Only a finished cycle starts the next one, so the pause between cycles holds.
        shakeCount = data->ShakeCount;
        nextDoShakeTime = now;
    }
    CheckAutoEnd(now);
}

// --- scale ---

void WarParticle_Scale::InitActionDatas(float)
{
    startScale = engine::Vector3(data->StartScaleX, data->StartScaleY, 1.0f);
    targetScale = engine::Vector3(data->EndScaleX, data->EndScaleY, 1.0f);
    animTime = 0.0f;
}

void WarParticle_Scale::Update_PerFrame(const WarParticleTime& time)
{
    engine::Transform* trans = ParticleTrans();
    // An AnimDuration of 0 skips this branch, which keeps the division below from a zero divisor
    // and sets the target scale at once.
    if (animTime < data->AnimDuration) {
        // The quarter sine starts fast and eases out: with AnimDuration 0.4 and animTime 0.2 it is
        // sin(pi/4), so the scale is already about 71% of the way to the target.
        const float b =
            std::clamp(std::sin(animTime * std::numbers::pi_v<float> / (2.0f * data->AnimDuration)), 0.0f, 1.0f);
        if (trans != nullptr) trans->SetLocalScale(startScale + (targetScale - startScale) * b);
        animTime += time.scaledDelta;
    } else if (trans != nullptr) {
        trans->SetLocalScale(targetScale);
    }
    CheckAutoEnd(time.warTime);
}

// --- flash ---

void WarParticle_Flash::SetVisible(bool on)
{
    visible = on;
    engine::GameObject* obj = particleObj.Get();
    if (engine::Renderer* renderer = obj != nullptr ? obj->GetComponent<engine::Renderer>() : nullptr)
        renderer->SetEnabled(on);
}

void WarParticle_Flash::InitActionDatas(float warTime)
{
    flashCount = data->FlashCount;
    SetVisible(true);
    nextFlashTime = warTime + data->FlashSpeed;
}

void WarParticle_Flash::DestroyObj(ObjManager* objs)
{
    // The renderer goes back to a shared pool, so a quad taken down while hidden is shown again
    // first. The base call clears particleObj, after which SetVisible could no longer reach the
    // renderer.
    SetVisible(true);
    WarParticle::DestroyObj(objs);
}

void WarParticle_Flash::Update_PerFrame(const WarParticleTime& time)
{
    // With FlashCount 3 and FlashSpeed 0.1 from time 5, the quad hides at about 5.1, shows at 5.2,
    // hides at 5.3, and an auto-ending row ends at 5.4. Live and endTime play no part here.
    if (isEnd || time.warTime < nextFlashTime) return;
    if (flashCount <= 0) {
        if (data->IsAutoDestroy) isEnd = true;
    } else {
        SetVisible(!visible);
        --flashCount;
    }
    nextFlashTime = time.warTime + data->FlashSpeed;
}
