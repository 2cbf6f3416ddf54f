#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Callback.h"
#include "engine/core/scene/Scene.h"

namespace engine {

class Engine;
class GameObject;

// Engine internals: the scenes of one engine. The registered scene builders, the loaded scene (the
// active one) with its root objects in sibling order, the persistent scene "DontDestroyOnLoad",
// the pending load and the load notifications.
class SceneStore {
public:
    using Builder = std::function<void()>;
    using Listener = Callback<void(const Scene&)>;

    static constexpr const char* kPersistentSceneName = "DontDestroyOnLoad";

    SceneStore(Engine& engine, std::string firstSceneName);
    SceneStore(const SceneStore&) = delete;
    SceneStore& operator=(const SceneStore&) = delete;

    Scene active() const;
    Scene persistent() const;
    // The loaded scenes, the persistent one not included.
    std::vector<Scene> loaded() const;
    bool IsLoaded(int handle) const;
    // Invalid for a handle that is not loaded.
    Scene SceneOf(int handle) const;
    std::vector<GameObject*> Roots(int handle) const;
    // The roots of the loaded scenes in load order, then the persistent roots.
    std::vector<GameObject*> AllRoots() const;
    // The same into roots (cleared first), keeping its capacity.
    void AllRoots(std::vector<GameObject*>& roots) const;

    void AddRoot(int handle, GameObject* root);
    void RemoveRoot(GameObject* root);
    int RootIndex(const GameObject* root) const;
    void SetRootIndex(GameObject* root, int index);
    // Moves a root into the persistent scene.
    void MakePersistent(GameObject* root);

    void Register(std::string name, Builder builder);
    bool IsRegistered(std::string_view name) const;
    // False (logged) for an unknown name. The last request of a frame wins.
    bool RequestLoad(std::string_view name);
    bool hasPendingLoad() const { return mPending.has_value(); }
    // Destroys the objects of the loaded scenes (not the persistent ones), then builds the pending
    // scene with it active, then notifies.
    void LoadPending();

    void AddLoadedListener(Listener listener);
    void RemoveLoadedListener(const Listener& listener);
    void AddUnloadedListener(Listener listener);
    void RemoveUnloadedListener(const Listener& listener);

private:
    struct Slot {
        int handle = 0;
        std::string name;
        std::vector<GameObject*> roots;
    };

    static int NextHandle();
    Slot* FindSlot(int handle);
    const Slot* FindSlot(int handle) const;
    static void Notify(const std::vector<Listener>& listeners, const Scene& scene);

    Engine& mEngine;
    Slot mPersistent;
    std::vector<Slot> mLoaded;
    int mActiveHandle = 0;
    std::map<std::string, Builder, std::less<>> mBuilders;
    std::optional<std::string> mPending;
    std::vector<Listener> mLoadedListeners;
    std::vector<Listener> mUnloadedListeners;
};

}  // namespace engine
