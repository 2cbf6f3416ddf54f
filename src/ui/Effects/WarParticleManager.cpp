/*
 * Creates effects from table rows, advances them each frame and recycles their objects through one
 * pool per kind. A create call looks up the row, borrows an idle object, sets it up and issues a
 * handle, which puts it on the waiting list. The next update moves it to the live list, and once
 * it has ended TakeDown returns it to its pool. Effects point into the row map and the lists point
 * into allParticles, so effects must be taken down before rows are cleared, and lists emptied
 * before the objects are freed.
 */
#include "ui/Effects/WarParticleManager.h"

#include <algorithm>
#include <string>

#include "base/EnumNames.h"
#include "battle/ObjManager/ObjManager.h"
#include "battle/WarSystem/DataReport.h"
#include "battle/WarSystem/Interfaces/IPlayerManager.h"
#include "battle/WarSystem/WarParticleTypeNames.h"
#include "engine/core/Log.h"
#include "engine/core/render/MeshFilter.h"
#include "engine/core/render/MeshRenderer.h"
#include "ui/Effects/WarMatManager.h"

namespace {

// A handle: the generation of the use in the upper bits, the object's slot + 1 in the lower 16.
constexpr int kSlotBits = 16;
constexpr int kSlotMask = (1 << kSlotBits) - 1;
// Fifteen bits, so a generation shifted up by 16 leaves the sign bit clear; Find accepts positive
// handles only.
constexpr std::uint32_t kGenerationMask = 0x7FFF;

std::size_t KindIndex(WarParticleActionType kind)
{
    return static_cast<std::size_t>(kind);
}

}  // namespace

WarParticleManager::WarParticleManager(std::shared_ptr<WarMatManager> matManager_, MeshSource meshes_)
    : matManager(std::move(matManager_)), meshes(std::move(meshes_))
{
}

WarParticleManager::~WarParticleManager() = default;

// --- battle life ---

void WarParticleManager::Reset()
{
    Clear();
    // Clear leaves this set alone, so a bad request that was logged stays silent until the next
    // Reset.
    reportedRequests.clear();
}

void WarParticleManager::ApplyWarDatas()
{
    for (const WarParticleActionType kind :
         {WarParticleActionType::NONE, WarParticleActionType::EMITTER, WarParticleActionType::SHAKE,
          WarParticleActionType::SCALE, WarParticleActionType::FLASH})
        Allocate(kind, FIRST_ALLOCATE_PARTICLE_INSTANCES_COUNT);
    // Room for the whole first allocation, 100 effects on a fresh start, so the lists need not
    // grow during play until more than that are out.
    particleList.reserve(allParticles.size());
    waitingParticleList.reserve(allParticles.size());
    LoadTable();
}

void WarParticleManager::LoadTable()
{
    // Effects still out name rows of the table read before.
    TakeDownAll();
    // TakeDown reads each effect's kind through its row pointer, so the rows can go only now.
    particleDataDict.clear();
    DataReport report;
    bool missing = false;
    const std::optional<WarParticleTable> table = WarParticleTable::Load(report, &missing);
    if (missing) report.Add(WarParticleTable::PARTICLE_DATA_PATH, "", "is missing; the battle shows no effects");
    report.LogErrors();
    if (!table) return;

    std::vector<std::int32_t> playerColorIds = Context().Players().GetAllPlayerMainColorIdsList();
    for (const WarParticleTable::Row& row : table->rows) {
        // Map nodes keep their address, so effects can hold pointers to this data until the map is
        // cleared. A second row with the same MType overwrites the data of the first.
        Row& made = particleDataDict[row.data.MType];
        made.data = row.data;
        if (row.data.IsEmitter) {
            made.prefab = engine::Template::Load(row.data.ParticlePrefabPath);
        } else if (!row.special && matManager) {
            matManager->RegisterCurWarMatType(row.data.MatType, row.data.NeedAdditiveColor
                                                                    ? playerColorIds
                                                                    : std::vector<std::int32_t>{DEFAULT_COLOR_ID});
        }
    }
}

void WarParticleManager::TakeDownAll()
{
    while (!particleList.empty()) {
        TakeDown(*particleList.back());
        particleList.pop_back();
    }
    while (!waitingParticleList.empty()) {
        TakeDown(*waitingParticleList.back());
        waitingParticleList.pop_back();
    }
}

void WarParticleManager::Clear()
{
    // The order matters: taking down needs the rows, and it pushes the effects back into the
    // pools, which hold bare pointers to what allParticles owns. useCount is left running, so the
    // slots filled for the next battle do not start over with the same handles.
    TakeDownAll();
    particleDataDict.clear();
    for (auto& pool : warParticleInstancesDict) pool.clear();
    allParticles.clear();
}

void WarParticleManager::WarPause_Enter()
{
    for (auto it = particleList.rbegin(); it != particleList.rend(); ++it) (*it)->Pause();
}

void WarParticleManager::WarPause_Exit()
{
    for (auto it = particleList.rbegin(); it != particleList.rend(); ++it) (*it)->Resume();
}

WarParticleTime WarParticleManager::Now() const
{
    return {Context().WarTime(), Context().ScaledDeltaTime()};
}

void WarParticleManager::UpdateParticles_PerFrame()
{
    const WarParticleTime now = Now();
    // Runs backwards because an ended effect is replaced by the last one in the list. That one has
    // a higher index and has already been updated this frame, so nothing is skipped or advanced
    // twice; the order of the list is not kept.
    for (std::size_t i = particleList.size(); i-- > 0;) {
        WarParticle& particle = *particleList[i];
        particle.Update_PerFrame(now);
        if (!particle.IsEnd()) continue;
        TakeDown(particle);
        particleList[i] = particleList.back();
        particleList.pop_back();
    }
    // Joined only after the loop, so a new effect is not advanced in the update that follows its
    // creation but in the one after. One stopped while waiting is likewise taken down one update
    // later.
    particleList.insert(particleList.end(), waitingParticleList.begin(), waitingParticleList.end());
    waitingParticleList.clear();
}

// --- pools and handles ---

int WarParticleManager::PoolCount(WarParticleActionType kind) const
{
    return static_cast<int>(warParticleInstancesDict[KindIndex(kind)].size());
}

std::unique_ptr<WarParticle> WarParticleManager::MakeParticle(WarParticleActionType kind) const
{
    switch (kind) {
        case WarParticleActionType::EMITTER:
            return std::make_unique<WarParticle_Emitter>();
        case WarParticleActionType::SHAKE:
            return std::make_unique<WarParticle_Shake>();
        case WarParticleActionType::SCALE:
            return std::make_unique<WarParticle_Scale>();
        case WarParticleActionType::FLASH:
            return std::make_unique<WarParticle_Flash>();
        case WarParticleActionType::NONE:
            break;
    }
    return std::make_unique<WarParticle>();
}

void WarParticleManager::Allocate(WarParticleActionType kind, int count)
{
    std::vector<WarParticle*>& pool = warParticleInstancesDict[KindIndex(kind)];
    // The cap keeps slot + 1 within the handle's lower 16 bits: the last slot is 65534, stored as
    // 65535. At the cap fewer than count objects are made, possibly none.
    for (int i = 0; i < count && allParticles.size() < kSlotMask; ++i) {
        std::unique_ptr<WarParticle> made = MakeParticle(kind);
        made->slot = static_cast<int>(allParticles.size());
        pool.push_back(made.get());
        allParticles.push_back(std::move(made));
    }
}

WarParticle* WarParticleManager::Borrow(WarParticleActionType kind)
{
    std::vector<WarParticle*>& pool = warParticleInstancesDict[KindIndex(kind)];
    if (pool.empty()) Allocate(kind, ALLOCATE_PARTICLE_INSTANCES_COUNT_PER_TIMES);
    // Still empty only when the slot cap stopped Allocate; the create call then returns 0. A
    // borrowed object is in no list until Issue, so a return between the two would lose it to its
    // pool.
    if (pool.empty()) return nullptr;
    WarParticle* particle = pool.back();
    pool.pop_back();
    return particle;
}

int WarParticleManager::Issue(WarParticle& particle)
{
    // The generation wraps from 0x7FFF to 1. For example, generation 3 and slot 4 give 3 * 65536 +
    // 5 = 196613, and Find gets slot 4 back from the lower bits.
    useCount = (useCount + 1) & kGenerationMask;
    if (useCount == 0) useCount = 1;
    particle.handle = static_cast<int>(useCount << kSlotBits) | (particle.slot + 1);
    waitingParticleList.push_back(&particle);
    return particle.handle;
}

void WarParticleManager::TakeDown(WarParticle& particle)
{
    particle.DestroyObj(Context().objs);
    // Handles still held by callers stop matching from here on, even before the object is used
    // again.
    particle.handle = 0;
    // The pool is chosen by the row's ParticleActionType, so that has to be the kind the object
    // was borrowed as. Callers remove the effect from the live or waiting list themselves.
    warParticleInstancesDict[KindIndex(particle.ActionType())].push_back(&particle);
}

WarParticle* WarParticleManager::Find(int handle) const
{
    const int slot = (handle & kSlotMask) - 1;
    // Handle 0, which the create calls return on failure, stops here, so it cannot match an idle
    // object, whose own handle is 0 too.
    if (handle <= 0 || slot < 0 || static_cast<std::size_t>(slot) >= allParticles.size()) return nullptr;
    WarParticle* particle = allParticles[static_cast<std::size_t>(slot)].get();
    return particle->handle == handle ? particle : nullptr;
}

void WarParticleManager::StopParticle(int handle)
{
    if (WarParticle* particle = Find(handle)) particle->Stop();
}

// --- creating ---

const WarParticleManager::Row* WarParticleManager::RowFor(WarParticleType type, bool emitterForm)
{
    const auto found = particleDataDict.find(type);
    const char* why = nullptr;
    if (found == particleDataDict.end()) {
        why = "the effects table has no usable row for it";
    } else if (found->second.data.IsEmitter != emitterForm) {
        why = emitterForm ? "it is a quad effect, asked for as an emitter" : "it is an emitter, asked for as a quad";
    }
    if (why == nullptr) return &found->second;
    // The key includes the form asked for, so one type can be logged once as a quad and once as an
    // emitter.
    if (reportedRequests.emplace(type, emitterForm).second)
        engine::Log::Error("WarParticleManager: no effect " + std::string(EnumName(type)) + ": " + why);
    return nullptr;
}

engine::GameObject* WarParticleManager::BorrowQuadObj(const WarParticleData& row) const
{
    ObjManager* objs = Context().objs;
    engine::GameObject* obj = objs != nullptr ? objs->BorrowObj(ObjType::OBJ_RENDERER).Get() : nullptr;
    if (obj == nullptr) return nullptr;
    auto* filter = obj->GetComponent<engine::MeshFilter>();
    if (filter == nullptr) filter = obj->AddComponent<engine::MeshFilter>();
    auto* renderer = obj->GetComponent<engine::MeshRenderer>();
    if (renderer == nullptr) renderer = obj->AddComponent<engine::MeshRenderer>();
    // Set on every borrow, even to null, because a pooled object may still carry the mesh of its
    // last use. The components added above stay on the object for later borrowers.
    if (filter != nullptr) filter->SetSharedMesh(meshes ? meshes(row.MeshType, true) : nullptr);
    if (renderer != nullptr) renderer->SetEnabled(true);
    return obj;
}

int WarParticleManager::CreateQuad(engine::Vector3 worldPos, WarParticleType type, int colorId,
                                   std::optional<engine::Vector2> scale, std::optional<float> rotation)
{
    const Row* row = RowFor(type, false);
    // Checked before anything is borrowed, so an unknown type or an emitter row leaves the pools
    // as they were.
    if (row == nullptr) return 0;
    WarParticle* particle = Borrow(row->data.ParticleActionType);
    if (particle == nullptr) return 0;
    const WarParticleTime now = Now();
    engine::GameObject* obj = BorrowQuadObj(row->data);
    // Stays infinite without a material manager; a row with Live below 0.01 then has no cycle to
    // end after and lasts until it is stopped.
    float animTime = std::numeric_limits<float>::infinity();
    std::shared_ptr<engine::Material> mat =
        matManager ? matManager->GetOrCreateMatByMatType(row->data.MatType, colorId, animTime) : nullptr;
    // Without an object the effect still runs and gets a handle, it just shows nothing. A null
    // material is assigned as well, which replaces the one left from the object's last use.
    if (obj != nullptr) {
        if (auto* renderer = obj->GetComponent<engine::MeshRenderer>()) renderer->SetSharedMaterial(std::move(mat));
    }
    particle->ResetQuad(row->data, obj, worldPos, animTime, now.warTime);
    particle->ApplyScaleAndRotation(scale, rotation);
    particle->StartAction(now.warTime);
    return Issue(*particle);
}

int WarParticleManager::CreateParticle(engine::Vector3 worldPos, WarParticleType type, int colorId)
{
    return CreateQuad(worldPos, type, colorId, std::nullopt, std::nullopt);
}

int WarParticleManager::CreateParticle(engine::Vector3 worldPos, WarParticleType type, int colorId, float scaleX,
                                       float scaleY)
{
    return CreateQuad(worldPos, type, colorId, engine::Vector2(scaleX, scaleY), std::nullopt);
}

int WarParticleManager::CreateParticle(engine::Vector3 worldPos, WarParticleType type, int colorId, float rotation)
{
    return CreateQuad(worldPos, type, colorId, std::nullopt, rotation);
}

int WarParticleManager::CreateParticle(engine::Vector3 worldPos, WarParticleType type, int colorId, float scaleX,
                                       float scaleY, float rotation)
{
    return CreateQuad(worldPos, type, colorId, engine::Vector2(scaleX, scaleY), rotation);
}

int WarParticleManager::CreateEmitter(engine::Vector3 worldPos, WarParticleType type,
                                      std::optional<engine::Color> startColor, std::optional<float> startSize)
{
    const Row* row = RowFor(type, true);
    if (row == nullptr) return 0;
    // The cast holds because Allocate fills the EMITTER pool with WarParticle_Emitter objects, and
    // it relies on TakeDown putting no other kind there.
    auto* particle = static_cast<WarParticle_Emitter*>(Borrow(WarParticleActionType::EMITTER));
    if (particle == nullptr) return 0;
    // The result is not needed: an emitter without a copy still gets a handle and ends by its
    // row's clock or by StopParticle, like any other.
    particle->ResetEmitter(row->data, row->prefab ? &*row->prefab : nullptr, worldPos, startColor, startSize,
                           Now().warTime);
    return Issue(*particle);
}

int WarParticleManager::CreateEmitterParticle(engine::Vector3 worldPos, WarParticleType type)
{
    return CreateEmitter(worldPos, type, std::nullopt, std::nullopt);
}

int WarParticleManager::CreateEmitterParticle(engine::Vector3 worldPos, engine::Color startColor, WarParticleType type)
{
    return CreateEmitter(worldPos, type, startColor, std::nullopt);
}

int WarParticleManager::CreateEmitterParticle(engine::Vector3 worldPos, engine::Color startColor, float startSize,
                                              WarParticleType type)
{
    return CreateEmitter(worldPos, type, startColor, startSize);
}
