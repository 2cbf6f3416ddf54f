#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/object/Object.h"

namespace engine {

class Component;
class Engine;
class GameObject;

// Engine internals: the owner of every GameObject of one engine, the flat list of components in
// creation order, the lists the frame walks (those still to start, those with Update, those with
// LateUpdate, each in creation order) and destruction (deferred, delayed and immediate).
//
// Destroyed objects leave the hierarchy and the lists at once but keep their memory until Compact
// at the end of the frame, so raw pointers taken during the frame stay valid and walks can skip
// dead entries.
class ObjectStore {
public:
    explicit ObjectStore(Engine& engine);
    ObjectStore(const ObjectStore&) = delete;
    ObjectStore& operator=(const ObjectStore&) = delete;
    ~ObjectStore();

    GameObject* Adopt(std::unique_ptr<GameObject> object);
    void RegisterComponent(Component* component);
    // In creation order; may still hold destroyed components until Compact.
    const std::vector<Component*>& components() const { return mComponents; }
    // Components with a frame hook that have not started; the Start walk takes out those it starts.
    std::vector<Component*>& awaitingStart() { return mAwaitingStart; }
    const std::vector<Component*>& updating() const { return mUpdating; }
    const std::vector<Component*>& lateUpdating() const { return mLateUpdating; }
    int objectCount() const { return static_cast<int>(mObjects.size()); }

    // Queued for the end of the frame, or until the game time has passed the delay.
    void RequestDestroy(Object* object, float delaySeconds);
    // Runs the hooks (OnDisable, then OnDestroy) of the object and, for a GameObject, of its subtree.
    void DestroyNow(Object* object);
    // The delayed destroys whose time has come (game time), in due order.
    void DestroyDue(double gameTime);
    // The destroys queued for the end of the frame, including those queued by their own hooks.
    void DestroyQueued();
    // Drops dead list entries and frees the memory of destroyed objects.
    void Compact();
    // Destroys every object, running its hooks: the scenes' roots in order, then anything left.
    void DestroyEverything();

private:
    struct Pending {
        Object* object = nullptr;
        std::shared_ptr<const ObjectLife> life;
        double due = 0.0;
        std::uint64_t order = 0;
    };

    void DestroyGameObject(GameObject* object);
    void DestroyComponent(Component* component);

    Engine& mEngine;
    std::unordered_map<const GameObject*, std::unique_ptr<GameObject>> mObjects;
    std::vector<Component*> mComponents;
    std::vector<Component*> mAwaitingStart;
    std::vector<Component*> mUpdating;
    std::vector<Component*> mLateUpdating;
    // A component was destroyed since the lists were last cleared of dead entries.
    bool mComponentsDied = false;
    std::vector<Pending> mQueued;
    std::vector<Pending> mDelayed;
    std::uint64_t mNextOrder = 0;
    std::vector<std::unique_ptr<Object>> mGraveyard;
};

}  // namespace engine
