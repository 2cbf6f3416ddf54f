/*
 * Gives each object its id and life record, and passes the static calls on to the engine that owns
 * the object. Destruction goes to the object store and persistence to the scene store. The type
 * searches rest on CollectAll, which flattens the scene trees into one list for the templates to
 * filter by cast.
 */
#include "engine/core/object/Object.h"

#include <atomic>

#include "engine/core/Engine.h"
#include "engine/core/object/Component.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"

namespace engine {

namespace {

int NextInstanceId()
{
    // Atomic, so objects constructed on different threads get different ids. The first id is 1.
    static std::atomic<int> next{0};
    return ++next;
}

}  // namespace

Object::Object(std::string name)
    : mName(std::move(name)), mInstanceId(NextInstanceId()), mLife(std::make_shared<ObjectLife>())
{
}

Object::~Object()
{
    // Covers objects that go without passing through the store's destruction, such as a component
    // AttachComponent refused.
    mLife->alive = false;
}

void Object::Destroy(Object* object, float delaySeconds)
{
    if (object == nullptr) return;
    // A component not yet on an object has no engine, so the request is dropped. The object is
    // read here before the store checks its life, so the pointer must still be allocated.
    if (Engine* engine = object->engine()) engine->objects().RequestDestroy(object, delaySeconds);
}

void Object::DestroyImmediate(Object* object)
{
    if (object == nullptr) return;
    if (Engine* engine = object->engine()) engine->objects().DestroyNow(object);
}

void Object::DontDestroyOnLoad(Object* object)
{
    if (object == nullptr || object->IsDestroyed()) return;
    GameObject* gameObject = dynamic_cast<GameObject*>(object);
    if (gameObject == nullptr) {
        if (auto* component = dynamic_cast<Component*>(object)) gameObject = component->gameObject();
    }
    if (gameObject == nullptr || gameObject->IsBeingDestroyed()) return;
    // A child leaves its parent first, so that MakePersistent gets a root; its own children come
    // along.
    if (gameObject->transform()->parent() != nullptr) gameObject->transform()->SetParent(nullptr, true);
    gameObject->engine()->scenes().MakePersistent(gameObject);
}

std::vector<Object*> Object::CollectAll(bool includeInactive)
{
    std::vector<Object*> found;
    CollectAll(found, includeInactive);
    return found;
}

const std::vector<Object*>& Object::CollectAllShared(bool includeInactive)
{
    // One buffer for all callers, refilled by each call, so a result must be used up before the
    // next. It is never freed, so no destructor runs on it at exit.
    static auto* found = new std::vector<Object*>();
    CollectAll(*found, includeInactive);
    return *found;
}

void Object::CollectAll(std::vector<Object*>& found, bool includeInactive)
{
    // Cleared before the engine check, so a call without an engine leaves an empty list and not
    // the previous results.
    found.clear();
    Engine* engine = Engine::CurrentOrLog("Object.FindObjectsOfType");
    if (engine == nullptr) return;
    // Kept between calls: asked every frame (hit tests), the walk allocates nothing.
    static auto* roots = new std::vector<GameObject*>();
    // Shared by both ways into this method, so two calls must not overlap.
    static auto* objects = new std::vector<GameObject*>();
    engine->scenes().AllRoots(*roots);
    objects->clear();
    for (GameObject* root : *roots) root->CollectSubtree(*objects, includeInactive);
    for (GameObject* object : *objects) {
        if (object->IsBeingDestroyed()) continue;
        found.push_back(object);
        for (const auto& component : object->mComponents) {
            if (!component->IsDestroyed() && !component->IsBeingDestroyed()) found.push_back(component.get());
        }
    }
}

}  // namespace engine
