/*
 * Creates scene objects, finds them by name, path or tag, and keeps each one's active state in
 * step with its parents. Creation hands the object to the engine's store, makes it a root of the
 * active scene and then attaches its Transform through AttachComponent, the way later components
 * arrive. SetActive records the object's own flag; RefreshActive derives the hierarchy flag from
 * it, running component hooks before going on to the children. The searches share CollectSubtree,
 * which walks the Transform tree.
 */
#include "engine/core/object/GameObject.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/object/Transform.h"

namespace engine {

namespace {

// Keeps empty pieces: "a//b" gives "a", "" and "b", and an empty path gives one empty piece, so
// the result has at least one part. The views point into the caller's text and must not outlive
// it.
std::vector<std::string_view> SplitPath(std::string_view path)
{
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = path.find('/', start);
        parts.push_back(path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return parts;
}

// Whether the object's parents, nearest first, carry the names before the last one.
bool MatchesParents(const GameObject* object, const std::vector<std::string_view>& parts, bool rooted)
{
    const Transform* current = object->transform();
    // Starts at the second-last name and climbs one parent per step: for "a/b/c" i is 1 ("b"),
    // then 0 ("a"). A single name skips the loop.
    for (std::size_t i = parts.size() - 1; i-- > 0;) {
        current = current->parent();
        if (current == nullptr || current->name() != parts[i]) return false;
    }
    // current now stands at the object matched by the first name, so rooted asks that this one has
    // no parent.
    return !rooted || current->parent() == nullptr;
}

}  // namespace

GameObject::GameObject(Engine& engine, std::string name) : Object(std::move(name)), mEngine(&engine) {}

GameObject::~GameObject()
{
    // Newest first, while the object is still whole for their destructors.
    while (!mComponents.empty()) mComponents.pop_back();
}

GameObject* GameObject::Create(std::string name)
{
    return CreateWithTransform(std::move(name), std::make_unique<Transform>());
}

GameObject* GameObject::CreateWithTransform(std::string name, std::unique_ptr<Transform> transform)
{
    Engine* engine = Engine::CurrentOrLog("GameObject.Create");
    if (engine == nullptr) return nullptr;
    if (transform == nullptr) transform = std::make_unique<Transform>();
    GameObject* object = engine->objects().Adopt(std::unique_ptr<GameObject>(new GameObject(*engine, std::move(name))));
    // Must be set before AttachComponent, which refuses a Transform other than the one mTransform
    // points to.
    object->mTransform = transform.get();
    engine->scenes().AddRoot(engine->scenes().active().handle(), object);
    // Raised before the attach, so that AttachComponent activates the Transform too.
    object->mActiveInHierarchy = true;
    object->AttachComponent(std::move(transform));
    return object;
}

GameObject* GameObject::Find(std::string_view nameOrPath)
{
    Engine* engine = Engine::CurrentOrLog("GameObject.Find");
    if (engine == nullptr || nameOrPath.empty()) return nullptr;
    const bool rooted = nameOrPath.front() == '/';
    if (rooted) nameOrPath.remove_prefix(1);
    const std::vector<std::string_view> parts = SplitPath(nameOrPath);
    // Turns down "/", "a/" and "a//b", whose split holds an empty name.
    for (std::string_view part : parts) {
        if (part.empty()) return nullptr;
    }
    std::vector<GameObject*> objects;
    for (GameObject* root : engine->scenes().AllRoots()) root->CollectSubtree(objects, false);
    for (GameObject* object : objects) {
        // The last name is compared first, so parents are climbed just for objects that already
        // match it. CollectSubtree lets through objects whose destruction has begun, hence the
        // test here.
        if (object->IsBeingDestroyed() || object->name() != parts.back()) continue;
        if (MatchesParents(object, parts, rooted)) return object;
    }
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag)
{
    const auto tagged = FindGameObjectsWithTag(tag);
    return tagged.empty() ? nullptr : tagged.front();
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag)
{
    std::vector<GameObject*> tagged;
    Engine* engine = Engine::CurrentOrLog("GameObject.FindGameObjectsWithTag");
    if (engine == nullptr) return tagged;
    std::vector<GameObject*> objects;
    for (GameObject* root : engine->scenes().AllRoots()) root->CollectSubtree(objects, false);
    for (GameObject* object : objects) {
        if (!object->IsBeingDestroyed() && object->CompareTag(tag)) tagged.push_back(object);
    }
    return tagged;
}

Scene GameObject::scene() const
{
    return mEngine->scenes().SceneOf(mSceneHandle);
}

void GameObject::SetTag(std::string tag)
{
    mTag = tag.empty() ? std::string(kUntagged) : std::move(tag);
}

void GameObject::SetLayer(int layer)
{
    if (layer < 0 || layer > 31) {
        Log::Error("GameObject.SetLayer: layer " + std::to_string(layer) + " of '" + name() + "' is outside 0..31");
        return;
    }
    mLayer = layer;
}

void GameObject::SetActive(bool active)
{
    if (IsDestroyed() || IsBeingDestroyed() || mActiveSelf == active) return;
    // Under an inactive parent only this flag changes: RefreshActive computes false again and runs
    // no hooks.
    mActiveSelf = active;
    RefreshActive();
}

// A refused component is freed on return, as the argument still owns it. The component returned
// may already be destroyed if its own hooks did so; its memory lasts until ObjectStore::Compact.
Component* GameObject::AttachComponent(std::unique_ptr<Component> component)
{
    if (component == nullptr || !CanTakeComponents()) return nullptr;
    if (component->mGameObject != nullptr) {
        Log::Error("AddComponent: the component already belongs to '" + component->name() + "'");
        return nullptr;
    }
    if (dynamic_cast<Transform*>(component.get()) != nullptr && component.get() != mTransform) {
        RefuseSecondTransform();
        return nullptr;
    }
    Component* added = component.get();
    added->mGameObject = this;
    added->mAttachOrder = mNextAttachOrder++;
    mComponents.push_back(std::move(component));
    // Owned, numbered and registered before Activate, because the hooks may add or destroy
    // components, this one included.
    mEngine->objects().RegisterComponent(added);
    if (mActiveInHierarchy) added->Activate();
    return added;
}

std::vector<Component*> GameObject::components() const
{
    // A separate list, so the caller can add or destroy components while walking it.
    std::vector<Component*> live;
    for (const auto& component : mComponents) {
        if (!component->IsDestroyed()) live.push_back(component.get());
    }
    return live;
}

bool GameObject::CanTakeComponents() const
{
    if (IsDestroyed() || IsBeingDestroyed()) {
        Log::Error("AddComponent: '" + name() + "' is destroyed");
        return false;
    }
    return true;
}

void GameObject::RefuseSecondTransform()
{
    Log::Error("AddComponent: an object has exactly one Transform and cannot take another");
}

void GameObject::RefreshActive()
{
    if (IsDestroyed() || IsBeingDestroyed()) return;
    const GameObject* parent = parentObject();
    const bool active = mActiveSelf && (parent == nullptr || parent->mActiveInHierarchy);
    // Ends the recursion at branches that do not change: a child with mActiveSelf false stays as
    // it is when its parent goes on or off.
    if (active == mActiveInHierarchy) return;
    // Stored before the hooks run, so they and nested calls see the new state.
    mActiveInHierarchy = active;

    // No copies of the lists (objects going to and from a pool come through here every frame), so
    // hooks may change them under the walk. Components: those attached before the walk, in order,
    // found again by attach order after any were taken out.
    const std::uint32_t attachedBefore = mNextAttachOrder;
    // next is the lowest attach order still to visit, at a guess at its place. With orders 0, 1,
    // 2, 3 and 1 just handled, next is 2 and at is 1; if the hook removed 0 and 1, the list is 2,
    // 3 and at steps back to 0, where 2 now is.
    std::uint32_t next = 0;
    std::size_t at = 0;
    while (true) {
        at = std::min(at, mComponents.size());
        while (at > 0 && mComponents[at - 1]->mAttachOrder >= next) --at;
        while (at < mComponents.size() && mComponents[at]->mAttachOrder < next) ++at;
        // Components attached by a hook during the walk have orders from attachedBefore up;
        // AttachComponent has already activated them if that was due.
        if (at == mComponents.size() || mComponents[at]->mAttachOrder >= attachedBefore) break;
        Component* component = mComponents[at].get();
        next = component->mAttachOrder + 1;
        // A hook changed the state back; that nested change has done the rest.
        if (mActiveInHierarchy != active) return;
        if (component->IsBeingDestroyed()) continue;
        if (active) {
            component->Activate();
        } else {
            component->Deactivate();
            // Comes after Deactivate, so routines its hooks start on the component stop as well.
            // The pointer still holds if a hook destroyed the component, since freeing waits for
            // Compact.
            mEngine->routines().StopAllOf(component);
        }
    }
    if (mActiveInHierarchy != active) return;
    // Children: a hook that took one out or moved one leaves the index unsure, so the walk starts
    // over; a child already in step with this object is passed over at once.
    const std::vector<Transform*>& children = mTransform->mChildren;
    std::size_t index = 0;
    while (index < children.size()) {
        Transform* child = children[index];
        // The child reads this object's current flag, so a change made by a hook further down is
        // not overwritten with an older value.
        child->gameObject()->RefreshActive();
        index = index < children.size() && children[index] == child ? index + 1 : 0;
    }
}

// Goes through the whole branch because each object stores its own handle, and scene() does not
// ask the parent.
void GameObject::SetSceneHandle(int handle)
{
    mSceneHandle = handle;
    for (Transform* child : mTransform->mChildren) child->gameObject()->SetSceneHandle(handle);
}

GameObject* GameObject::parentObject() const
{
    // mTransform is null from construction until CreateWithTransform assigns it.
    return mTransform != nullptr && mTransform->mParent != nullptr ? mTransform->mParent->gameObject() : nullptr;
}

void GameObject::CollectSubtree(std::vector<GameObject*>& out, bool includeInactive) const
{
    // An inactive object cuts off its whole branch, as its descendants count as inactive with it.
    // Objects still in the middle of their destruction pass; callers that mind test for them.
    if (IsDestroyed() || (!includeInactive && !mActiveInHierarchy)) return;
    out.push_back(const_cast<GameObject*>(this));
    for (const Transform* child : mTransform->mChildren) child->gameObject()->CollectSubtree(out, includeInactive);
}

}  // namespace engine
