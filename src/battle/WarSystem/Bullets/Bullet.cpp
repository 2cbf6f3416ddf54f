/*
 * Carries a projectile from firing to landing. ResetDatas copies the firing's values, then works
 * out direction, flight plan and flying object in that order and starts the flight. After that the
 * per-frame update only moves the picture, while the per-tick update compares the tick with
 * expectedHitTick and so decides the landing, which hands the projectile to the attack rules.
 * Clock, battlefield, rules and object pool are all reached through the manager given at firing.
 */
#include "battle/WarSystem/Bullets/Bullet.h"

#include <algorithm>

#include "base/NumberCast.h"

#include "battle/ObjManager/ObjManager.h"
#include "battle/Presentation/IObjLook.h"
#include "battle/WarScene/WarScene.h"
#include "battle/WarSystem/Bullets/BulletData.h"
#include "battle/WarSystem/Bullets/BulletsManager.h"
#include "battle/WarSystem/Interfaces/IAttackController.h"
#include "engine/core/object/Transform.h"

namespace {

using NumberCast::Sign;

// A shot at the shooter's own cell flies along its side's default direction.
WarUtils::WarPos OwnCellDirection(WarUtils::WarPos dir, bool isPlayer)
{
    // An offset of {0, 0} has no direction, so it becomes {0, -1} for the player's side and {0, 1}
    // for the other.
    if (dir.Row == 0 && dir.Col == 0) dir.Col = isPlayer ? -1 : 1;
    return dir;
}

}  // namespace

::AttackStyle Bullet::AttackStyle() const
{
    return data != nullptr ? data->AttackStyle : ::AttackStyle::NORMAL_SINGLE;
}

void Bullet::ResetDatas(const BulletData& bulletData, const FireInfos& infos, engine::Ref<engine::GameObject> flyObj,
                        BulletsManager& owner)
{
    // Set before the steps below, because MakeFlyPlan reads the clock and PlaceFlyObj the scene
    // through Context(), which goes by this pointer.
    manager = &owner;
    data = &bulletData;
    attack = infos.attack;
    damage = infos.damage;
    attackPeriod = infos.attackPeriod;
    chongjili = infos.chongjili;
    strikeLevel = infos.strikeLevel;
    colorId = infos.colorId;
    isPlayer = infos.isPlayer;
    sourcePos = infos.sourcePos;
    targetPos = infos.targetPos;
    obj = std::move(flyObj);

    // Runs before MakeFlyPlan, which may move targetPos; the direction keeps to the cell aimed at.
    UpdateBulletDir();
    MakeFlyPlan(owner);
    if (needFlyEffect) PlaceFlyObj(infos.sourceWorldPos);
    InitFSMMachine();
}

void Bullet::UpdateBulletDir()
{
    // Sign cuts each axis to -1, 0 or 1: a shot from {2, 5} to {4, 5} gives {1, 0}.
    bulletDir = OwnCellDirection({Sign(targetPos.Row - sourcePos.Row), Sign(targetPos.Col - sourcePos.Col)}, isPlayer);
}

void Bullet::MakeFlyPlan(BulletsManager& owner)
{
    int distance = WarScene::CalSceneDistance(sourcePos.Row, sourcePos.Col, targetPos.Row, targetPos.Col);
    // Shots at a distance of 2 or less stay exact. After a shift the distance is measured again,
    // so that the flight time fits the cell really hit.
    if (distance > 2 && data->AllowError) {
        const WarUtils::WarPos error = owner.GetBulletError(distance);
        targetPos = {targetPos.Row + error.Row, targetPos.Col + error.Col};
        distance = WarScene::CalSceneDistance(sourcePos.Row, sourcePos.Col, targetPos.Row, targetPos.Col);
    }
    // Whole division plus one: distance 7 at speed 3 takes 7 / 3 + 1 = 3 ticks. A speed of 0 would
    // divide by zero, so it takes one tick instead.
    costTicksCount = data->FlightSpeed <= 0 ? 1 : distance / data->FlightSpeed + 1;
    expectedHitTick = Context().CurTick() + costTicksCount;
    needFlyEffect = data->HaveFlyEffect && costTicksCount > 0;
}

void Bullet::PlaceFlyObj(engine::Vector3 sourceWorldPos)
{
    flyFrom = {sourceWorldPos.x, sourceWorldPos.y, WarUtils::BULLET_WORLD_POS_Z};
    const WarScene* scene = Context().scene;
    flyTo = scene != nullptr ? scene->ConvertScenePosToWorldPos(targetPos, WarUtils::BULLET_WORLD_POS_Z) : flyFrom;
    engine::GameObject* flying = obj.Get();
    if (flying == nullptr) return;
    engine::Transform* trans = flying->transform();
    trans->SetPosition(flyFrom);
    trans->SetLocalScale({data->ScaleX, data->ScaleY, 0.0f});
    // Takes the full offset to the shifted target, not the signs in bulletDir, so the picture
    // points at the landing cell.
    const WarUtils::WarPos facing =
        OwnCellDirection({targetPos.Row - sourcePos.Row, targetPos.Col - sourcePos.Col}, isPlayer);
    trans->SetLocalRotation(WarUtils::GetQuaternionByEulerAngles(WarUtils::CalDirectionAngle(facing)));
    if (IObjLook* look = IObjLook::Of(flying)) {
        look->SetMesh(data->FlyMeshType, true);
        look->SetMat(data->FlyMatType, colorId);
    }
}

void Bullet::InitFSMMachine()
{
    curState = FSMState::BULLET_FLYING;
    OnFlyingStart();
}

void Bullet::OnEvent(FSMEvent event)
{
    if (curState == FSMState::BULLET_FLYING && event == FSMEvent::BULLET_HIT) {
        // Changed before the landing runs, so a further BULLET_HIT finds the flight over and
        // cannot attack twice.
        curState = FSMState::BULLET_END;
        OnEndStart();
    }
}

void Bullet::Update_PerFrame()
{
    if (curState == FSMState::BULLET_FLYING && needFlyEffect) OnFlyingUpdate();
}

void Bullet::Update_PerTick(std::int64_t tick)
{
    if (curState == FSMState::BULLET_FLYING) OnFlyingTick(tick);
}

void Bullet::OnFlyingStart()
{
    flyTime = 0.0f;
}

void Bullet::OnFlyingUpdate()
{
    const float duration = static_cast<float>(costTicksCount) * FLY_SECONDS_PER_TICK;
    // With 3 ticks the flight lasts 0.6 seconds, so t is 0.5 after 0.3; the clamp holds the
    // picture at flyTo if the landing tick comes later.
    const float t = duration > 0.0f ? std::clamp(flyTime / duration, 0.0f, 1.0f) : 1.0f;
    if (engine::GameObject* flying = obj.Get()) {
        flying->transform()->SetPosition(
            {flyFrom.x + (flyTo.x - flyFrom.x) * t, flyFrom.y + (flyTo.y - flyFrom.y) * t, flyFrom.z});
    }
    flyTime += Context().ScaledDeltaTime();
}

void Bullet::OnFlyingTick(std::int64_t tick)
{
    if (tick >= expectedHitTick) OnEvent(FSMEvent::BULLET_HIT);
}

void Bullet::OnEndStart()
{
    const WarScene* scene = Context().scene;
    // The aiming error can push the target off the battlefield; such a shot ends without an
    // attack.
    if (scene == nullptr || !scene->CheckScenePosIsValid(targetPos.Row, targetPos.Col)) return;
    Context().Attack().DoAttack(*this);
}

void Bullet::Dead()
{
    // Must come before data is cleared, since the pool needs BulletObjType from it.
    ReturnObj();
    curState = FSMState::BULLET_END;
    data = nullptr;
}

const WarContext& Bullet::Context() const
{
    return manager != nullptr ? manager->Context() : WarContext::None();
}

void Bullet::ReturnObj()
{
    if (engine::GameObject* flying = obj.Get()) {
        ObjManager* pool = Context().objs;
        if (data != nullptr && pool != nullptr) pool->ReturnObj(data->BulletObjType, flying);
    }
    obj = nullptr;
}
