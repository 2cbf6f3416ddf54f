/*
 * Keeps pools of ready-made game objects, one for each kind, so that play can borrow and return
 * them instead of creating and destroying them. A kind has to be preloaded first, which loads its
 * template and makes the first idle copies. BorrowObj wakes an idle copy, making more from the
 * template when none is left, and ReturnObj hides it and puts it back. A pool lists its idle
 * objects only and merely counts the copies made, so ReleaseAllObjs does not reach objects still
 * on loan.
 */
#include "battle/ObjManager/ObjManager.h"

#include <string>

#include "base/Format.h"
#include "battle/Presentation/IObjTemplates.h"
#include "engine/core/Log.h"
#include "engine/core/object/Object.h"
#include "engine/core/object/Transform.h"

namespace {

std::unique_ptr<ObjManager>& InstanceSlot()
{
    static std::unique_ptr<ObjManager> instance;
    return instance;
}

// A value without a name is shown as its number, so messages about a bad kind still say which one
// it was.
std::string KindName(ObjType objType)
{
    const std::string_view name = EnumName(objType);
    return name.empty() ? std::to_string(static_cast<int>(objType)) : std::string(name);
}

}  // namespace

// The manager is made on first use and again after ResetInstance, then without pools. A reference
// kept from before the reset is dangling.
ObjManager& ObjManager::Instance()
{
    auto& instance = InstanceSlot();
    if (!instance) instance = std::make_unique<ObjManager>();
    return *instance;
}

void ObjManager::ResetInstance()
{
    InstanceSlot().reset();
}

std::optional<std::size_t> ObjManager::KindIndex(ObjType objType)
{
    // The range is checked on a signed 64-bit value, before the cast to an unsigned index, where a
    // negative kind would turn into a huge number.
    const auto value = static_cast<std::int64_t>(objType);
    if (value < 0 || value >= static_cast<std::int64_t>(kKinds)) return std::nullopt;
    return static_cast<std::size_t>(value);
}

void ObjManager::PreLoadAllObjs()
{
    PreLoadObjs(ObjType::OBJ_EMPTY, FIRST_ALLOCATE_SIZE_OBJ_EMPTY);
    PreLoadObjs(ObjType::OBJ_RENDERER, FIRST_ALLOCATE_SIZE_OBJ_RENDERER);
    PreLoadObjs(ObjType::TROOP_OBJ, FIRST_ALLOCATE_SIZE_TROOP_OBJ);
    PreLoadObjs(ObjType::WB_OBJ, FIRST_ALLOCATE_SIZE_WB_OBJ);
}

void ObjManager::PreLoadObjs(ObjType objType, int size)
{
    const std::optional<std::size_t> kind = KindIndex(objType);
    if (!kind) {
        engine::Log::Error(Format("ObjManager: {0} is not a pooled object kind", static_cast<int>(objType)));
        return;
    }
    // A second preload would replace the pool and lose its references to the idle copies.
    if (mPools[*kind]) {
        engine::Log::Error(
            Format("ObjManager: {0} is already preloaded; the second preload is ignored", KindName(objType)));
        return;
    }
    const std::string path = std::string(PREFB_PATH_OBJ_RENDERER) + KindName(objType);
    engine::GameObject* objTemplate = IObjTemplates::Instance()->LoadTemplate(path);
    // The pool is made before the template is checked, so a kind whose template failed to load
    // still counts as preloaded, with nothing to lend.
    Pool& pool = mPools[*kind].emplace();
    pool.objTemplate = objTemplate;
    if (objTemplate == nullptr) {
        engine::Log::Error(
            Format("ObjManager: no template \"{0}\"; the {1} pool stays empty", path, KindName(objType)));
        return;
    }
    HideObj(*objTemplate);
    // Adds the copies really made, which can be fewer than asked for.
    pool.made += AllocateObjs(pool.waitingObjs, *objTemplate, size);
}

int ObjManager::AllocateObjs(ObjList& objs, const engine::GameObject& objTemplate, int size)
{
    const std::shared_ptr<IObjTemplates> templates = IObjTemplates::Instance();
    for (int i = 0; i < size; ++i) {
        engine::GameObject* obj = templates->Instantiate(objTemplate);
        if (obj == nullptr) {
            engine::Log::Error(Format("ObjManager: cannot copy the template \"{0}\"", objTemplate.name()));
            // The copies made so far stay in the list, and their number is returned so that the
            // pool's count stays right.
            return i;
        }
        HideObj(*obj);
        objs.Add(engine::Ref<engine::GameObject>(obj));
    }
    return size;
}

void ObjManager::HideObj(engine::GameObject& obj)
{
    // An object without a transform is only switched off.
    if (obj.transform() != nullptr) obj.transform()->SetPosition(OBJ_HIDE_POS);
    obj.SetActive(false);
}

// The answer is empty when the kind was never preloaded, or when the pool has run out and no copy
// can be made. A lent object is active but this code leaves it at the hiding position, so the
// borrower has to place it.
engine::Ref<engine::GameObject> ObjManager::BorrowObj(ObjType objType)
{
    const std::optional<std::size_t> kind = KindIndex(objType);
    if (!kind || !mPools[*kind]) {
        engine::Log::Error(Format("ObjManager: borrowing {0}, which was never preloaded", KindName(objType)));
        return {};
    }
    Pool& pool = *mPools[*kind];
    while (true) {
        if (pool.waitingObjs.size <= 0) {
            engine::GameObject* objTemplate = pool.objTemplate.Get();
            if (objTemplate == nullptr) {
                engine::Log::Error(Format("ObjManager: the {0} pool is empty and has no template", KindName(objType)));
                return {};
            }
            pool.made += AllocateObjs(pool.waitingObjs, *objTemplate, DEFAULT_ALLOCATE_SIZE);
            // If not one copy could be made, another turn of the loop would fail the same way, so
            // it gives up here.
            if (pool.waitingObjs.size <= 0) return {};
        }
        engine::Ref<engine::GameObject> obj = pool.waitingObjs.Pop();
        // An idle object destroyed with its scene is dropped; the next one is lent instead.
        if (engine::GameObject* live = obj.Get()) {
            live->SetActive(true);
            return obj;
        }
    }
}

void ObjManager::Reserve(ObjType objType, int idle)
{
    const std::optional<std::size_t> kind = KindIndex(objType);
    if (!kind || !mPools[*kind]) return;
    Pool& pool = *mPools[*kind];
    // With 12 idle and 20 asked for, 8 more are made; with enough idle already, none are.
    const int missing = idle - pool.waitingObjs.size;
    if (missing > 0) {
        if (const engine::GameObject* objTemplate = pool.objTemplate.Get())
            pool.made += AllocateObjs(pool.waitingObjs, *objTemplate, missing);
    }
    // The count of copies made includes those on loan, so the list is sized for all of them coming
    // back, not just for the idle ones.
    pool.waitingObjs.Allocate(pool.made);
}

void ObjManager::ReturnObj(ObjType objType, engine::GameObject* obj)
{
    if (obj == nullptr || obj->IsDestroyed()) {
        engine::Log::Error(Format("ObjManager: returning no object to the {0} pool", KindName(objType)));
        return;
    }
    // Hiding comes before the pool checks, so an object that no pool takes still leaves the field.
    HideObj(*obj);
    const std::optional<std::size_t> kind = KindIndex(objType);
    if (!kind || !mPools[*kind]) {
        engine::Log::Error(Format("ObjManager: returning \"{0}\" to {1}, which was never preloaded; it stays parked",
                                  obj->name(), KindName(objType)));
        return;
    }
    ObjList& waiting = mPools[*kind]->waitingObjs;
    const engine::Ref<engine::GameObject> handle(obj);
    // Listed twice, one object could be lent to two borrowers at the same time.
    if (waiting.Contains(handle)) {
        engine::Log::Error(
            Format("ObjManager: \"{0}\" is already idle in the {1} pool", obj->name(), KindName(objType)));
        return;
    }
    waiting.Add(handle);
}

void ObjManager::ReleaseAllObjs()
{
    for (std::optional<Pool>& pool : mPools) {
        if (!pool) continue;
        for (int i = pool->waitingObjs.size - 1; i >= 0; --i) {
            // Idle objects that were already destroyed with their scene give null here and are
            // passed over.
            if (engine::GameObject* obj = pool->waitingObjs[i].Get()) engine::Object::Destroy(obj);
        }
        if (engine::GameObject* objTemplate = pool->objTemplate.Get()) engine::Object::Destroy(objTemplate);
        // The kind now counts as not preloaded, so it can be preloaded afresh. An object returned
        // before that is hidden, but no pool keeps it.
        pool.reset();
    }
}

bool ObjManager::IsPreloaded(ObjType objType) const
{
    const std::optional<std::size_t> kind = KindIndex(objType);
    return kind && mPools[*kind].has_value();
}

// Zero stands both for a pool with nothing idle and for a kind never preloaded; IsPreloaded tells
// them apart.
int ObjManager::WaitingCount(ObjType objType) const
{
    const std::optional<std::size_t> kind = KindIndex(objType);
    if (!kind || !mPools[*kind]) return 0;
    return mPools[*kind]->waitingObjs.size;
}
