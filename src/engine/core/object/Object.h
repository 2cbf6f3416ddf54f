#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Engine;

// The record behind Ref: shared by the object and its handles and outliving the object, so a handle
// can tell that its object is gone without touching it.
struct ObjectLife {
    bool alive = true;
};

// Base of every engine object (GameObject and the components). Objects are owned by the engine and
// handed out as raw pointers or Ref handles. A raw pointer stays valid until the end of the frame in
// which its object is destroyed; a Ref answers null from the moment of destruction.
//
// Destruction is deferred: Destroy takes effect at the end of the frame (or once a delay of game time
// has passed), DestroyImmediate at once. A destroyed object has run its OnDisable and OnDestroy
// hooks, is out of the hierarchy and IsDestroyed() answers true.
class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    virtual const std::string& name() const { return mName; }
    virtual void SetName(std::string name) { mName = std::move(name); }
    // Unique among the objects of the process, never reused.
    int InstanceId() const { return mInstanceId; }
    bool IsDestroyed() const { return !mLife->alive; }
    // True from the moment its destruction starts (while its OnDisable and OnDestroy run) onwards.
    bool IsBeingDestroyed() const { return mDestroying; }
    const std::shared_ptr<ObjectLife>& life() const { return mLife; }
    // The engine that owns the object; null for a component not added to an object yet.
    virtual Engine* engine() const = 0;

    // Null objects and objects already destroyed are ignored; destroying a Transform is refused
    // (destroy its game object). A negative or zero delay means the end of this frame.
    static void Destroy(Object* object, float delaySeconds = 0.0f);
    static void DestroyImmediate(Object* object);
    // Keeps a root object (or a component's object, moved to the root first) across scene loads.
    static void DontDestroyOnLoad(Object* object);

    // Over the loaded scenes, then the persistent objects: depth-first in child order, each object
    // before its components. Without includeInactive only objects active in the hierarchy count.
    template <class T>
    static T* FindObjectOfType(bool includeInactive = false)
    {
        for (Object* object : CollectAll(includeInactive)) {
            if (T* match = dynamic_cast<T*>(object)) return match;
        }
        return nullptr;
    }
    template <class T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false)
    {
        std::vector<T*> result;
        for (Object* object : CollectAll(includeInactive)) {
            if (T* match = dynamic_cast<T*>(object)) result.push_back(match);
        }
        return result;
    }
    // The same into out (cleared first), keeping its capacity: a caller that asks every frame
    // allocates nothing once its buffer has grown.
    template <class T>
    static void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false)
    {
        out.clear();
        for (Object* object : CollectAllShared(includeInactive)) {
            if (T* match = dynamic_cast<T*>(object)) out.push_back(match);
        }
    }

protected:
    explicit Object(std::string name = {});

private:
    friend class ObjectStore;

    static std::vector<Object*> CollectAll(bool includeInactive);
    static void CollectAll(std::vector<Object*>& found, bool includeInactive);
    // Into a buffer of the engine's own, valid until the next call.
    static const std::vector<Object*>& CollectAllShared(bool includeInactive);

    std::string mName;
    int mInstanceId = 0;
    std::shared_ptr<ObjectLife> mLife;
    bool mDestroying = false;
};

}  // namespace engine
