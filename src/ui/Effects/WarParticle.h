#pragma once

#include <optional>

#include "battle/Presentation/WarParticleData.h"
#include "engine/core/math/Color.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Ref.h"

class ObjManager;

namespace engine {
class ParticleSystem;
class Renderer;
class Template;
class Transform;
}  // namespace engine

// What an effect reads of the battle clock in one update.
struct WarParticleTime {
    // Battle seconds so far (TickManager's WarTime).
    float warTime = 0.0f;
    // This frame's battle time at the battle's speed.
    float scaledDelta = 0.0f;
};

// One pooled effect: idle in its kind's pool -> created (waiting) -> live -> finished (by its own
// clock or by Stop) -> taken down and back in its pool. A plain quad uses this class directly; it
// ends by itself at endTime when its row says so. The effect owns the scene object that shows it
// while it is out of the pool.
class WarParticle {
public:
    WarParticle() = default;
    virtual ~WarParticle();
    WarParticle(const WarParticle&) = delete;
    WarParticle& operator=(const WarParticle&) = delete;

    // A quad shown on obj (null: nothing shown) at worldPos, unscaled and unrotated until the
    // variant's scale or rotation is applied; animTime is one cycle of its material (+infinity
    // without frame animation), its life when the row's Live is below 0.01.
    void ResetQuad(const WarParticleData& row, engine::GameObject* obj, engine::Vector3 worldPos, float animTime,
                   float warTime);
    void ApplyScaleAndRotation(std::optional<engine::Vector2> scale, std::optional<float> rotation);
    // Records the origin and starts the kind's animation.
    void StartAction(float warTime);

    virtual void InitActionDatas(float warTime);
    // Takes the shown object down: back to the object pool (or destroyed without one).
    virtual void DestroyObj(ObjManager* objs);
    virtual void Update_PerFrame(const WarParticleTime& time);
    // Ends the effect; the manager takes it down at its next update.
    virtual void Stop() { isEnd = true; }
    virtual void Pause() {}
    virtual void Resume() {}

    // Re-parents the shown object; its local z angle becomes the shake's origin.
    void SetParticlesParent(engine::Transform* parent);
    virtual void SetParticlesWorldPos(engine::Vector3 worldPos);

    bool IsEnd() const { return isEnd; }
    WarParticleActionType ActionType() const { return data->ParticleActionType; }
    const WarParticleData& Data() const { return *data; }
    engine::GameObject* ParticleObj() const { return particleObj.Get(); }
    float EndTime() const { return endTime; }

    // --- the manager's bookkeeping: the object's slot among all made, and the handle of its use ---
    int slot = 0;
    int handle = 0;

protected:
    void CheckAutoEnd(float warTime);
    engine::Transform* ParticleTrans() const;

    const WarParticleData* data = nullptr;
    engine::Vector3 particleStartWorldPos;
    float endTime = 0.0f;
    engine::Vector3 originWorldPos;
    float originAnglesZ = 0.0f;
    float originLocalAnglesZ = 0.0f;
    engine::Ref<engine::GameObject> particleObj;
    bool isEnd = false;
};

// An engine particle effect: a fresh copy of the row's template, its particle system paused and
// resumed with the battle and stopped with the effect.
class WarParticle_Emitter : public WarParticle {
public:
    // False when the template cannot be copied (the effect then shows nothing).
    bool ResetEmitter(const WarParticleData& row, const engine::Template* prefab, engine::Vector3 worldPos,
                      std::optional<engine::Color> startColor, std::optional<float> startSize, float warTime);

    void DestroyObj(ObjManager* objs) override;
    void Update_PerFrame(const WarParticleTime& time) override;
    void Stop() override;
    void Pause() override;
    void Resume() override;
    void UpdateParticleSize(float size);

    engine::ParticleSystem* System() const;

private:
    engine::Ref<engine::GameObject> systemObj;
};

// A quad that shakes ShakeCount times, DO_SHAKE_INTERVAL apart, about its origin angle; a looping
// row waits ShakeInv after a cycle's last shake before the next cycle.
class WarParticle_Shake : public WarParticle {
public:
    static constexpr float DO_SHAKE_INTERVAL = 0.12f;
    static constexpr float SHAKE_ANGLE = 2.0f;

    void InitActionDatas(float warTime) override;
    void Update_PerFrame(const WarParticleTime& time) override;

private:
    int shakeCount = 0;
    float nextShakeTime = 0.0f;
    float nextDoShakeTime = 0.0f;
};

// A quad scaled from the start to the end scale along a quarter sine over AnimDuration.
class WarParticle_Scale : public WarParticle {
public:
    void InitActionDatas(float warTime) override;
    void Update_PerFrame(const WarParticleTime& time) override;

private:
    engine::Vector3 startScale;
    engine::Vector3 targetScale;
    float animTime = 0.0f;
};

// A quad that toggles its visibility FlashCount times, FlashSpeed apart; an auto-ending row ends
// after the last toggle, another keeps its last visibility.
class WarParticle_Flash : public WarParticle {
public:
    void InitActionDatas(float warTime) override;
    void DestroyObj(ObjManager* objs) override;
    void Update_PerFrame(const WarParticleTime& time) override;

    bool Visible() const { return visible; }

private:
    void SetVisible(bool on);

    int flashCount = 0;
    float nextFlashTime = 0.0f;
    bool visible = true;
};
