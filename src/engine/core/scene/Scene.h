#pragma once

#include <string>
#include <utility>
#include <vector>

namespace engine {

class GameObject;

// A handle to a loaded (or once loaded) scene of the current engine: a number never reused and the
// scene's name. Persistent objects live in a scene of their own, "DontDestroyOnLoad".
// A default Scene is invalid.
class Scene {
public:
    Scene() = default;

    int handle() const { return mHandle; }
    const std::string& name() const { return mName; }
    bool IsValid() const { return mHandle != 0; }
    // Still loaded in the current engine.
    bool isLoaded() const;
    int rootCount() const;
    // Root objects in sibling order; empty once unloaded.
    std::vector<GameObject*> GetRootGameObjects() const;

    friend bool operator==(const Scene& a, const Scene& b) { return a.mHandle == b.mHandle; }
    friend bool operator!=(const Scene& a, const Scene& b) { return !(a == b); }

private:
    friend class SceneStore;

    Scene(int handle, std::string name) : mHandle(handle), mName(std::move(name)) {}

    int mHandle = 0;
    std::string mName;
};

}  // namespace engine
