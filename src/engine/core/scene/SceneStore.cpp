/*
 * Lists root objects by scene for one engine and swaps the loaded scene for another. A root's
 * mSceneHandle has to agree with the slot that lists it, since the root methods reach the list
 * through FindSlot on that handle. Register fills the table of builders, RequestLoad only notes a
 * name from it, and LoadPending later does the whole swap: destroy, replace the slot, tell the
 * unloaded listeners, build, tell the loaded listeners. The persistent slot sits outside mLoaded,
 * so a swap leaves it alone.
 */
#include "engine/core/scene/SceneStore.h"

#include <algorithm>
#include <exception>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/ObjectStore.h"

namespace engine {

namespace {

// Hooks of the objects going away may make new ones in the old scene; past this many rounds of
// destroying, the rest is left to the engine's shutdown.
constexpr int kMaxUnloadRounds = 16;

}  // namespace

SceneStore::SceneStore(Engine& engine, std::string firstSceneName) : mEngine(engine)
{
    mPersistent.handle = NextHandle();
    mPersistent.name = kPersistentSceneName;
    Slot first;
    first.handle = NextHandle();
    first.name = std::move(firstSceneName);
    mActiveHandle = first.handle;
    mLoaded.push_back(std::move(first));
}

int SceneStore::NextHandle()
{
    // Handles are never reused, even across engines, so a stale Scene never names a new scene.
    static int next = 0;
    // Counting up first makes 1 the lowest handle, so the 0 that a Slot starts with matches no
    // scene.
    return ++next;
}

Scene SceneStore::active() const
{
    const Slot* slot = FindSlot(mActiveHandle);
    return slot != nullptr ? Scene(slot->handle, slot->name) : Scene();
}

Scene SceneStore::persistent() const
{
    return Scene(mPersistent.handle, mPersistent.name);
}

std::vector<Scene> SceneStore::loaded() const
{
    std::vector<Scene> scenes;
    for (const Slot& slot : mLoaded) scenes.push_back(Scene(slot.handle, slot.name));
    return scenes;
}

// Also true for the persistent scene, which loaded() leaves out, because FindSlot looks there too.
bool SceneStore::IsLoaded(int handle) const
{
    return FindSlot(handle) != nullptr;
}

Scene SceneStore::SceneOf(int handle) const
{
    const Slot* slot = FindSlot(handle);
    return slot != nullptr ? Scene(slot->handle, slot->name) : Scene();
}

// Hands out a copy, so a caller may destroy or move roots while walking it.
std::vector<GameObject*> SceneStore::Roots(int handle) const
{
    const Slot* slot = FindSlot(handle);
    return slot != nullptr ? slot->roots : std::vector<GameObject*>{};
}

std::vector<GameObject*> SceneStore::AllRoots() const
{
    std::vector<GameObject*> roots;
    AllRoots(roots);
    return roots;
}

void SceneStore::AllRoots(std::vector<GameObject*>& roots) const
{
    roots.clear();
    for (const Slot& slot : mLoaded) roots.insert(roots.end(), slot.roots.begin(), slot.roots.end());
    roots.insert(roots.end(), mPersistent.roots.begin(), mPersistent.roots.end());
}

void SceneStore::AddRoot(int handle, GameObject* root)
{
    Slot* slot = FindSlot(handle);
    // An object whose scene went away (made during an unload) joins the active scene.
    if (slot == nullptr) slot = FindSlot(mActiveHandle);
    if (slot == nullptr) return;
    // Duplicates are not looked for, so the root must not be listed yet when it comes here.
    slot->roots.push_back(root);
    root->SetSceneHandle(slot->handle);
}

// Finds the list through mSceneHandle and leaves that handle as it is, so a caller that moves a
// root has to set the new one afterwards.
void SceneStore::RemoveRoot(GameObject* root)
{
    Slot* slot = FindSlot(root->mSceneHandle);
    if (slot == nullptr) return;
    std::erase(slot->roots, root);
}

// A root that is not listed also gives 0, so 0 alone does not prove that it comes first.
int SceneStore::RootIndex(const GameObject* root) const
{
    const Slot* slot = FindSlot(root->mSceneHandle);
    if (slot == nullptr) return 0;
    const auto it = std::find(slot->roots.begin(), slot->roots.end(), root);
    return it != slot->roots.end() ? static_cast<int>(it - slot->roots.begin()) : 0;
}

void SceneStore::SetRootIndex(GameObject* root, int index)
{
    Slot* slot = FindSlot(root->mSceneHandle);
    if (slot == nullptr) return;
    auto& roots = slot->roots;
    const auto it = std::find(roots.begin(), roots.end(), root);
    if (it == roots.end()) return;
    roots.erase(it);
    // The range is taken after the erase, so the size itself is a valid index and means last. With
    // roots A, B, C, moving A to 5 leaves B, C, clamps 5 to 2 and gives B, C, A.
    index = std::clamp(index, 0, static_cast<int>(roots.size()));
    roots.insert(roots.begin() + index, root);
}

void SceneStore::MakePersistent(GameObject* root)
{
    if (root->mSceneHandle == mPersistent.handle) return;
    // Must run before the handle changes, or the root would be looked up in the persistent list
    // and stay in its old one.
    RemoveRoot(root);
    mPersistent.roots.push_back(root);
    root->SetSceneHandle(mPersistent.handle);
}

void SceneStore::Register(std::string name, Builder builder)
{
    if (name.empty()) {
        Log::Error("SceneManager.RegisterScene: a scene needs a name");
        return;
    }
    // Registering a name again replaces its builder. An empty builder is kept too, and loads as a
    // scene without objects.
    mBuilders[std::move(name)] = std::move(builder);
}

bool SceneStore::IsRegistered(std::string_view name) const
{
    return mBuilders.find(name) != mBuilders.end();
}

bool SceneStore::RequestLoad(std::string_view name)
{
    if (!IsRegistered(name)) {
        Log::Error("SceneManager.LoadScene: unknown scene '" + std::string(name) + "'");
        return false;
    }
    // Only a known name gets here, so a refused request leaves an earlier pending one standing.
    mPending = std::string(name);
    return true;
}

void SceneStore::LoadPending()
{
    if (!mPending) return;
    const std::string name = std::move(*mPending);
    // Cleared before the work starts, so a load requested by a hook, a listener or the builder
    // stays pending for the next call.
    mPending.reset();
    const auto builder = mBuilders.find(name);
    if (builder == mBuilders.end()) return;

    // Taken by value, because the slots are gone by the time the unloaded listeners hear of them.
    std::vector<Scene> unloaded;
    for (Slot& slot : mLoaded) {
        unloaded.push_back(Scene(slot.handle, slot.name));
        for (int round = 0; round < kMaxUnloadRounds && !slot.roots.empty(); ++round) {
            // A copy, as destroying objects may change the slot's own list. The next round picks
            // up roots that were added meanwhile.
            const std::vector<GameObject*> roots = slot.roots;
            for (GameObject* root : roots) mEngine.objects().DestroyNow(root);
        }
        if (!slot.roots.empty()) {
            Log::Warning("SceneManager: objects kept being created while scene '" + slot.name + "' unloaded");
        }
    }
    mLoaded.clear();

    Slot next;
    next.handle = NextHandle();
    next.name = name;
    // The new scene is active before listeners and builder run, so AddRoot's fallback puts objects
    // with an outdated handle into it.
    mActiveHandle = next.handle;
    mLoaded.push_back(std::move(next));
    mEngine.time().MarkLevelLoaded();
    for (const Scene& scene : unloaded) Notify(mUnloadedListeners, scene);

    // A copy: the builder may register scenes.
    const Builder build = builder->second;
    // A builder that throws does not undo the swap: the new scene stays active with what was built
    // so far, and the loaded listeners still hear of it.
    try {
        if (build) build();
    } catch (const std::exception& error) {
        Log::Error("SceneManager: building scene '" + name + "' failed: " + error.what());
    } catch (...) {
        Log::Error("SceneManager: building scene '" + name + "' failed");
    }
    Notify(mLoadedListeners, active());
}

void SceneStore::AddLoadedListener(Listener listener)
{
    if (listener) mLoadedListeners.push_back(std::move(listener));
}

void SceneStore::RemoveLoadedListener(const Listener& listener)
{
    // Takes out the first match only, so a listener added twice has to be removed twice.
    const auto it = std::find(mLoadedListeners.begin(), mLoadedListeners.end(), listener);
    if (it != mLoadedListeners.end()) mLoadedListeners.erase(it);
}

void SceneStore::AddUnloadedListener(Listener listener)
{
    if (listener) mUnloadedListeners.push_back(std::move(listener));
}

void SceneStore::RemoveUnloadedListener(const Listener& listener)
{
    const auto it = std::find(mUnloadedListeners.begin(), mUnloadedListeners.end(), listener);
    if (it != mUnloadedListeners.end()) mUnloadedListeners.erase(it);
}

SceneStore::Slot* SceneStore::FindSlot(int handle)
{
    return const_cast<Slot*>(static_cast<const SceneStore*>(this)->FindSlot(handle));
}

// The pointer leads into mLoaded or mPersistent, so one into mLoaded must not be kept across a
// load.
const SceneStore::Slot* SceneStore::FindSlot(int handle) const
{
    if (handle == mPersistent.handle) return &mPersistent;
    for (const Slot& slot : mLoaded) {
        if (slot.handle == handle) return &slot;
    }
    return nullptr;
}

void SceneStore::Notify(const std::vector<Listener>& listeners, const Scene& scene)
{
    // A copy: listeners may add or remove listeners.
    const std::vector<Listener> copy = listeners;
    // A listener removed during the round is still called in it, and one added waits for the next.
    // A standard exception is logged and the remaining listeners still run.
    for (const Listener& listener : copy) {
        try {
            listener(scene);
        } catch (const std::exception& error) {
            Log::Error(std::string("SceneManager: a scene listener failed: ") + error.what());
        }
    }
}

}  // namespace engine
