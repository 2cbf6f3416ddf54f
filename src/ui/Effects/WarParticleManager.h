#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "battle/Presentation/IWarParticleManager.h"
#include "battle/Presentation/IWarParticles.h"
#include "battle/Presentation/WarMeshType.h"
#include "battle/Presentation/WarParticleData.h"
#include "engine/core/templates/Template.h"
#include "ui/Effects/WarParticle.h"

namespace engine {
class Mesh;
}

class WarMatManager;

// The battle's effects (reward sparkles, wave hints, area glows, the accepted-command marker, the
// spells' effects), as described by the effects table "DB/Particles", read anew at every
// ApplyWarDatas. Effects are pooled per kind (20 each, 3 more when a pool runs dry); quads borrow
// their objects from the battle's object pool and take their materials from the material manager,
// emitters copy their template each time.
//
// An effect is visible once created and first advanced at the next update; the update runs on
// battle time in the play, going-to-end, quick-tips and result states, and pausing the battle pauses
// the emitters (quads stand still as battle time does). Handles: see IWarParticles.
class WarParticleManager : public IWarParticleManager, public IWarParticles {
public:
    static constexpr int FIRST_ALLOCATE_PARTICLE_INSTANCES_COUNT = 20;
    static constexpr int ALLOCATE_PARTICLE_INSTANCES_COUNT_PER_TIMES = 3;
    // The main colour of every player, for rows that need a colour per player.
    static constexpr std::int32_t DEFAULT_COLOR_ID = -2;

    // The shared quad mesh of a kind and facing; none shows no mesh.
    using MeshSource = std::function<std::shared_ptr<engine::Mesh>(WarMeshType mesh, bool isLeft)>;

    WarParticleManager(std::shared_ptr<WarMatManager> matManager, MeshSource meshes);
    ~WarParticleManager() override;

    // --- battle life ---
    void Reset() override;
    void ApplyWarDatas() override;
    void Clear() override;

    void WarUpdate_Update() override { UpdateParticles_PerFrame(); }
    void WarGoingToEnd_Update() override { UpdateParticles_PerFrame(); }
    void WarQuickTips_B_Update() override { UpdateParticles_PerFrame(); }
    void WarResult_Update() override { UpdateParticles_PerFrame(); }
    void WarPause_Enter() override;
    void WarPause_Exit() override;

    void UpdateParticles_PerFrame();

    // --- quads ---
    int CreateParticle(engine::Vector3 worldPos, WarParticleType type, int colorId);
    int CreateParticle(engine::Vector3 worldPos, WarParticleType type, int colorId, float scaleX,
                       float scaleY) override;
    int CreateParticle(engine::Vector3 worldPos, WarParticleType type, int colorId, float rotation);
    int CreateParticle(engine::Vector3 worldPos, WarParticleType type, int colorId, float scaleX, float scaleY,
                       float rotation);

    // --- emitters ---
    int CreateEmitterParticle(engine::Vector3 worldPos, WarParticleType type) override;
    int CreateEmitterParticle(engine::Vector3 worldPos, engine::Color startColor, WarParticleType type) override;
    int CreateEmitterParticle(engine::Vector3 worldPos, engine::Color startColor, float startSize,
                              WarParticleType type) override;

    void StopParticle(int handle) override;
    // The effect a handle names while it is out of its pool; null for an empty or stale handle.
    WarParticle* Find(int handle) const;

    // --- what is alive, for tests ---
    int LiveCount() const { return static_cast<int>(particleList.size()); }
    int WaitingCount() const { return static_cast<int>(waitingParticleList.size()); }
    // Idle objects in the kind's pool.
    int PoolCount(WarParticleActionType kind) const;

private:
    struct Row {
        WarParticleData data;
        // Emitters only; none when the template is missing (logged at load).
        std::optional<engine::Template> prefab;
    };

    static constexpr std::size_t kKinds = 5;

    const Row* RowFor(WarParticleType type, bool emitterForm);
    int CreateQuad(engine::Vector3 worldPos, WarParticleType type, int colorId, std::optional<engine::Vector2> scale,
                   std::optional<float> rotation);
    int CreateEmitter(engine::Vector3 worldPos, WarParticleType type, std::optional<engine::Color> startColor,
                      std::optional<float> startSize);
    WarParticle* Borrow(WarParticleActionType kind);
    void Allocate(WarParticleActionType kind, int count);
    std::unique_ptr<WarParticle> MakeParticle(WarParticleActionType kind) const;
    int Issue(WarParticle& particle);
    void TakeDown(WarParticle& particle);
    void TakeDownAll();
    engine::GameObject* BorrowQuadObj(const WarParticleData& row) const;
    void LoadTable();
    WarParticleTime Now() const;

    std::shared_ptr<WarMatManager> matManager;
    MeshSource meshes;

    std::map<WarParticleType, Row> particleDataDict;
    std::vector<WarParticle*> particleList;
    std::vector<WarParticle*> waitingParticleList;
    // Idle objects by action kind; every object ever made is owned by allParticles at its slot.
    std::array<std::vector<WarParticle*>, kKinds> warParticleInstancesDict;
    std::vector<std::unique_ptr<WarParticle>> allParticles;
    // Counts every effect handed out, across battles, so a handle of an earlier use never matches.
    std::uint32_t useCount = 0;
    std::set<std::pair<WarParticleType, bool>> reportedRequests;
};
