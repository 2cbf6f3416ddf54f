/*
 * Owns the game objects, keeps the component lists for the frame hooks and carries out destruction
 * in stages. Requests wait in a queue or, with a delay, in a second list until DestroyQueued or
 * DestroyDue passes them to DestroyNow. That runs the hooks, marks the life records dead and moves
 * the memory to a graveyard. Compact later drops dead components from the lists and frees the
 * graveyard, so raw pointers hold until then.
 */
#include "engine/core/object/ObjectStore.h"

#include <algorithm>
#include <string>
#include <unordered_set>

#include "engine/core/CoroutineScheduler.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/object/Component.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "engine/core/scene/SceneStore.h"

namespace engine {

namespace {

// Hooks may destroy (or create) more objects while a batch is destroyed; past this many rounds
// the rest waits for the next frame, so a hook that always adds more cannot hang the loop.
constexpr int kMaxRounds = 16;

}  // namespace

ObjectStore::ObjectStore(Engine& engine) : mEngine(engine) {}

ObjectStore::~ObjectStore()
{
    // DestroyEverything ran the hooks; whatever is left goes without them.
    for (auto& [object, owned] : mObjects) {
        // All are marked dead before the first is freed, so a destructor that checks another
        // object's life record sees it as gone.
        for (const auto& component : owned->mComponents) component->mLife->alive = false;
        owned->mLife->alive = false;
    }
    mComponents.clear();
    mAwaitingStart.clear();
    mUpdating.clear();
    mLateUpdating.clear();
    mObjects.clear();
    mGraveyard.clear();
}

GameObject* ObjectStore::Adopt(std::unique_ptr<GameObject> object)
{
    GameObject* raw = object.get();
    // The raw pointer is the key, which lets DestroyGameObject find the owning entry from the
    // object alone.
    mObjects.emplace(raw, std::move(object));
    return raw;
}

void ObjectStore::RegisterComponent(Component* component)
{
    mComponents.push_back(component);
    const FrameHooks hooks = component->mHooks;
    // A component with any frame hook waits for its start, and may be in the update lists at the
    // same time; one without hooks is only in mComponents.
    if (hooks != FrameHooks::None) mAwaitingStart.push_back(component);
    if (HasHook(hooks, FrameHooks::Update)) mUpdating.push_back(component);
    if (HasHook(hooks, FrameHooks::LateUpdate)) mLateUpdating.push_back(component);
}

void ObjectStore::RequestDestroy(Object* object, float delaySeconds)
{
    if (object == nullptr || object->IsDestroyed() || object->mDestroying) return;
    if (dynamic_cast<Transform*>(object) != nullptr) {
        Log::Error("Destroy: the Transform of '" + object->name() + "' cannot be destroyed; destroy its game object");
        return;
    }
    // Holds the life record beside the pointer, so a later pass can tell that the object is gone
    // without reading freed memory. Asking twice is harmless: the second entry finds the record
    // dead.
    Pending pending{object, object->life(), 0.0, mNextOrder++};
    if (delaySeconds > 0.0f) {
        // At game time 10 a delay of 2.5 gives 12.5, and the first DestroyDue with a time of at
        // least that takes the entry.
        pending.due = mEngine.time().time() + delaySeconds;
        mDelayed.push_back(std::move(pending));
    } else {
        mQueued.push_back(std::move(pending));
    }
}

void ObjectStore::DestroyNow(Object* object)
{
    // The mDestroying test stops a hook from starting the same destruction again while it is under
    // way.
    if (object == nullptr || object->IsDestroyed() || object->mDestroying) return;
    if (auto* gameObject = dynamic_cast<GameObject*>(object))
        DestroyGameObject(gameObject);
    else if (auto* component = dynamic_cast<Component*>(object))
        DestroyComponent(component);
}

void ObjectStore::DestroyDue(double gameTime)
{
    // Due entries leave mDelayed before anything is destroyed, because a hook may request another
    // delayed destruction and change that list.
    std::vector<Pending> due;
    for (auto it = mDelayed.begin(); it != mDelayed.end();) {
        if (it->due <= gameTime) {
            due.push_back(std::move(*it));
            it = mDelayed.erase(it);
        } else {
            ++it;
        }
    }
    // Stable, so entries due at the same time go in the order they were requested.
    std::stable_sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) { return a.due < b.due; });
    for (const Pending& pending : due) {
        // An earlier entry may have taken this object with it, for instance as its child.
        if (pending.life->alive) DestroyNow(pending.object);
    }
}

void ObjectStore::DestroyQueued()
{
    for (int round = 0; round < kMaxRounds && !mQueued.empty(); ++round) {
        // Takes the whole queue, so requests made by hooks gather in a fresh one and form the next
        // round.
        const std::vector<Pending> batch = std::exchange(mQueued, {});
        for (const Pending& pending : batch) {
            if (pending.life->alive) DestroyNow(pending.object);
        }
    }
}

void ObjectStore::Compact()
{
    // Freeing runs destructors, which may in turn destroy objects; their entries go first each round.
    for (int round = 0; round < kMaxRounds; ++round) {
        // The lists hold raw pointers and the test reads the component, so dead entries must go
        // before the graveyard is freed. The flag saves the scan when no component died.
        if (mComponentsDied) {
            mComponentsDied = false;
            const auto dead = [](const Component* component) { return component->IsDestroyed(); };
            std::erase_if(mComponents, dead);
            std::erase_if(mAwaitingStart, dead);
            std::erase_if(mUpdating, dead);
            std::erase_if(mLateUpdating, dead);
        }
        if (mGraveyard.empty()) break;
        // Moved out first, so that destructors can add to mGraveyard while this batch is freed.
        auto dead = std::exchange(mGraveyard, {});
        dead.clear();
    }
}

void ObjectStore::DestroyEverything()
{
    for (int round = 0; round < kMaxRounds && !mObjects.empty(); ++round) {
        // A hook may destroy a later root in this list; DestroyNow skips it, and the memory is
        // still there because Compact runs after the rounds.
        std::vector<GameObject*> roots = mEngine.scenes().AllRoots();
        // Roots outside every loaded scene (made by hooks during an unload) follow, oldest first.
        std::unordered_set<const GameObject*> known(roots.begin(), roots.end());
        std::vector<GameObject*> strays;
        for (const auto& [object, owned] : mObjects) {
            if (owned->mTransform->mParent == nullptr && known.count(object) == 0) strays.push_back(owned.get());
        }
        // The map's order says nothing about age, while instance ids rise with creation.
        std::sort(strays.begin(), strays.end(),
                  [](const GameObject* a, const GameObject* b) { return a->InstanceId() < b->InstanceId(); });
        roots.insert(roots.end(), strays.begin(), strays.end());
        for (GameObject* root : roots) DestroyNow(root);
    }
    if (!mObjects.empty()) {
        Log::Warning("Engine: objects kept being created while the engine shut down; " +
                     std::to_string(mObjects.size()) + " freed without their hooks");
    }
    mQueued.clear();
    mDelayed.clear();
    Compact();
}

void ObjectStore::DestroyGameObject(GameObject* root)
{
    // The subtree and the components still to go, marked first so that hooks cannot destroy, add or
    // re-parent anything in it while it goes.
    struct Doomed {
        GameObject* object;
        std::vector<Component*> components;
    };
    std::vector<Doomed> doomed;
    // A stack in place of recursion. Children are pushed last to first so that they come off in
    // child order: a root with children A and B, where A has child C, gives root, A, C, B.
    std::vector<GameObject*> pending{root};
    while (!pending.empty()) {
        GameObject* object = pending.back();
        pending.pop_back();
        if (object->mDestroying || object->IsDestroyed()) continue;
        object->mDestroying = true;
        Doomed entry{object, {}};
        for (const auto& component : object->mComponents) {
            // A component whose own destruction is already running is left out, so its hooks do
            // not run twice; the DestroyComponent call further up finishes it.
            if (component->mDestroying || component->IsDestroyed()) continue;
            component->mDestroying = true;
            entry.components.push_back(component.get());
        }
        doomed.push_back(std::move(entry));
        const auto& children = object->mTransform->mChildren;
        for (auto it = children.rbegin(); it != children.rend(); ++it) pending.push_back((*it)->gameObject());
    }

    // Each stage covers the whole subtree before the next begins, so no OnDestroy runs while a
    // listed component has yet to be deactivated. The life records stay alive until all hooks have
    // run.
    for (const Doomed& entry : doomed) {
        for (Component* component : entry.components) component->Deactivate();
        entry.object->mActiveInHierarchy = false;
    }
    for (const Doomed& entry : doomed) {
        for (Component* component : entry.components) mEngine.routines().StopAllOf(component);
    }
    for (const Doomed& entry : doomed) {
        for (Component* component : entry.components) {
            // A component that was never awoken gets no OnDestroy.
            if (component->mAwoken) component->Invoke(&Component::OnDestroy, "OnDestroy");
        }
    }

    // Only the root is unlinked. Links inside the subtree stay, as all of it dies together.
    Transform* transform = root->mTransform;
    if (Transform* parent = transform->mParent) {
        parent->RemoveChild(transform);
        transform->mParent = nullptr;
        if (!parent->IsBeingDestroyed()) parent->OnChildrenChanged();
    } else {
        mEngine.scenes().RemoveRoot(root);
    }

    mComponentsDied = true;
    for (const Doomed& entry : doomed) {
        // Components stay in their object's list and are freed with it; only the objects move to
        // the graveyard.
        for (Component* component : entry.components) component->mLife->alive = false;
        entry.object->mLife->alive = false;
        auto owned = mObjects.find(entry.object);
        if (owned != mObjects.end()) {
            mGraveyard.push_back(std::move(owned->second));
            mObjects.erase(owned);
        }
    }
}

void ObjectStore::DestroyComponent(Component* component)
{
    // Refused before mDestroying is set, so the Transform stays in use. RequestDestroy makes the
    // same check early; this one serves immediate destruction.
    if (dynamic_cast<Transform*>(component) != nullptr) {
        Log::Error("Destroy: the Transform of '" + component->name() +
                   "' cannot be destroyed; destroy its game object");
        return;
    }
    component->mDestroying = true;
    // The same order as for a whole object: deactivate, stop routines, OnDestroy, then mark dead.
    component->Deactivate();
    mEngine.routines().StopAllOf(component);
    if (component->mAwoken) component->Invoke(&Component::OnDestroy, "OnDestroy");
    component->mLife->alive = false;
    mComponentsDied = true;

    // The hooks may have destroyed the owner meanwhile. It then lies in the graveyard, still
    // allocated, so its list can be read and the component taken out.
    GameObject* owner = component->mGameObject;
    if (owner == nullptr) return;
    auto& owned = owner->mComponents;
    auto it = std::find_if(owned.begin(), owned.end(), [component](const auto& c) { return c.get() == component; });
    if (it != owned.end()) {
        // Moved out before the erase, which would otherwise free the component while the store's
        // lists still point to it.
        mGraveyard.push_back(std::move(*it));
        owned.erase(it);
    }
}

}  // namespace engine
