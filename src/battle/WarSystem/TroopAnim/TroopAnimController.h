#pragma once

#include <functional>
#include <optional>

#include "base/FSMMachine.h"
#include "battle/WarSystem/TroopAnim/ITroopAnimController.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector3.h"

namespace engine {
class Transform;
}
class IObjLook;
class WarScene;

// The headless troop animation: the state machine of the attack lunge and the hit shake, keeping
// the pose it would show (body offset and tilt, plate offset, tilt and look) in plain fields, and
// writing it to the unit's transforms only when the unit has them. Its timing is the tick clock's
// scaled frame time; its jitter comes from engine::Random, never the battle stream.
//
// Made once per unit object and reused across deployments (Reset). Main thread only.
class TroopAnimController final : public ITroopAnimController {
public:
    static constexpr float DEFAULT_ATK_ANGLES = 90.0f;

    // What the controller animates and reads; every member may be empty.
    struct Parts {
        engine::Transform* rootTrans = nullptr;
        engine::Transform* bgTrans = nullptr;
        engine::Transform* bodyTrans = nullptr;
        IObjLook* bgMeshFilter = nullptr;  // the plate's look
        // The unit's place when it has no root transform.
        std::function<engine::Vector3()> rootWorldPos;
        // Converts target cells; else sceneSource's; neither: every cell is the origin.
        const WarScene* warScene = nullptr;
        std::function<const WarScene*()> sceneSource;
        // The frame's scaled battle time (the owner's context clock); empty: no time passes.
        std::function<float()> scaledDeltaTime;
    };

    explicit TroopAnimController(Parts parts);
    TroopAnimController(const TroopAnimController&) = delete;
    // Takes the drawn parts of the unit's current object (null: none); the body's rest rotation and
    // depth are read from it as it is now. With a root, the lunge is measured from where the object is
    // drawn rather than from the unit's cell.
    void BindTransforms(engine::Transform* rootTrans, engine::Transform* bgTrans, engine::Transform* bodyTrans,
                        IObjLook* bgMeshFilter);
    TroopAnimController& operator=(const TroopAnimController&) = delete;

    void Reset(float defaultATKDir) override;
    void PlayAttack(WarUtils::WarPos targetWarPos) override;
    void StopAttack() override;
    void Hurt() override;
    void UpdateAnims() override;
    bool IsAttackingStandingPos(float dirX, float dirY) const override;
    void ResetAll() override;

    // --- the pose, for tests and a presentation layer reading it back ---
    FSMState State() const { return fsmMachine->State(); }
    // Body offset from the root (x, y) and its tilt in degrees.
    engine::Vector3 BodyOffset() const { return bodyOffset; }
    float BodyAngles() const { return bodyAngles; }
    float StartAngles() const { return startAngles; }
    int AtkAnimTimes() const { return atkAnimTimes; }
    engine::Vector3 BgOffset() const { return bgOffset; }
    float BgAngles() const { return bgAngles; }
    bool BgIsHurtLook() const { return bgHurtLook; }
    bool IsShaking() const { return isShaking; }
    int ShakeAnimTimes() const { return shakeAnimTimes; }
    engine::Vector3 TargetATKPos() const { return targetATKPos; }

private:
    static const FSMTableOf<TroopAnimController>& MachineTable();
    void OnInitStart() {}
    void OnNothing() {}
    void OnIdleUpdate();
    void OnAttackStart();
    void OnAttackUpdate();
    void OnAttackEnd();

    void ResetBodyTrans();
    void ResetBg();
    void SetATKRot();
    void UpdateShake();
    void SetBgMesh(bool hurt);
    engine::Vector3 RootPos() const;
    float DeltaTime() const;
    const WarScene* Scene() const;

    Parts parts;
    engine::Quaternion bodyLocalRot = engine::Quaternion::identity();
    float bodyDepth = 0.0f;
    engine::Vector3 targetATKPos;
    engine::Vector3 defaultATKVec{-ATK_ANIM_DIST, 0.0f, 0.0f};
    float defaultATKAngles = DEFAULT_ATK_ANGLES;
    float atkTime = 0.0f;
    int atkAnimTimes = 0;
    float startAngles = 0.0f;
    int shakeAnimTimes = 0;
    float shakeTime = 0.0f;
    bool isShaking = false;
    std::optional<FSMMachine> fsmMachine;

    engine::Vector3 bodyOffset;
    float bodyAngles = 0.0f;
    engine::Vector3 bgOffset;
    float bgAngles = 0.0f;
    bool bgHurtLook = false;
};
