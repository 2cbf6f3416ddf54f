/*
 * Edits and searches the scene hierarchy through Transform. AddChildAt and SwapChild share one
 * method: they record the children of root in tempList, arrange the records in the wanted order,
 * and let Rebuild detach the nodes and attach them again in that order. Both check the node types
 * beforehand, because a record without a target would be skipped in the rebuild. The searches by
 * tag look at direct children only, while GetRoot and GetFullHierarchyPath climb through the
 * parents.
 */
#include "services/ComponentUtil.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/object/LayerMask.h"
#include "engine/core/ui/UIRoot.h"
#include "services/ICanvas.h"

using engine::GameObject;
using engine::Transform;

GameObject* ComponentUtil::CreateSceneObject(std::string name, std::string_view layer)
{
    GameObject* object = GameObject::Create(std::move(name));
    if (object == nullptr || layer.empty()) return object;
    const int number = engine::LayerMask::NameToLayer(layer);
    // The object is still returned, so an unknown layer does not cost the caller the new object.
    if (number < 0) {
        engine::Log::Warning("CreateSceneObject: unknown layer " + std::string(layer) + " for " + object->name());
        return object;
    }
    object->SetLayer(number);
    return object;
}

void ComponentUtil::AddChild(Transform* root, Transform* child)
{
    if (root == nullptr || child == nullptr) return;
    child->SetParent(root, false);
    // The parent is read back, so the child is moved last only if it really is under root. For a
    // node that was already there, this call is what brings it to the end.
    if (child->parent() == root) child->SetAsLastSibling();
}

void ComponentUtil::AddChild(Transform* parent, Transform* child, bool clearLocalPositon)
{
    if (child == nullptr) return;
    // Unlike the overload above, a null parent is passed on here. World placement is kept first
    // and then partly overwritten: the scale becomes one even without clearLocalPositon, so under
    // a parent scaled by 2 the child ends up at twice its unit size.
    child->SetParent(parent, true);
    if (clearLocalPositon) {
        child->SetLocalPosition(engine::Vector3::zero());
        child->SetLocalRotation(engine::Quaternion::identity());
    }
    child->SetLocalScale(engine::Vector3::one());
}

void ComponentUtil::SetParentLocal(Transform* node, Transform* parent)
{
    if (node == nullptr) return;
    node->SetParent(parent, false);
}

Transform* ComponentUtil::GetChildEx(const Transform* node, int index, std::string_view exName)
{
    if (node == nullptr) return nullptr;
    Transform* child = node->GetChild(index);
    if (child == nullptr) return nullptr;
    // Every name ends with an empty exName, so that always selects the first child of the child.
    if (child->name().ends_with(exName)) return child->GetChild(0);
    return child;
}

// The records stay here after a call returns; each user clears the list before filling it.
std::vector<ComponentSwap> ComponentUtil::tempList;
std::vector<Transform*> ComponentUtil::cachedChildList;

// A null child counts as fine, which is how SwapChild checks root's children alone. The caller
// must have ruled out a null root.
bool ComponentUtil::AllLayoutNodes(const Transform* root, const Transform* child, const char* operation)
{
    bool ok = child == nullptr || dynamic_cast<const engine::RectTransform*>(child) != nullptr;
    for (const Transform* node : root->children())
        ok = ok && dynamic_cast<const engine::RectTransform*>(node) != nullptr;
    if (!ok)
        engine::Log::Error(std::string(operation) + ": the children of '" + root->name() + "' must be layout nodes");
    return ok;
}

void ComponentUtil::Rebuild(Transform* root)
{
    // All nodes leave root before the first one returns. A node still attached would keep its old
    // place, and the order of the list would not become the order of the children.
    for (const ComponentSwap& swap : tempList) {
        if (engine::RectTransform* node = swap.target.Get()) node->SetParent(nullptr, true);
    }
    for (const ComponentSwap& swap : tempList) swap.Reset(root);
}

void ComponentUtil::AddChildAt(Transform* root, Transform* child, int index)
{
    if (root == nullptr || child == nullptr) return;
    if (index < 0) {
        engine::Log::Error("AddChildAt: index " + std::to_string(index) + " is negative");
        return;
    }
    // Comes before the layout checks, so appending works for nodes of other kinds too, and a node
    // already under root is moved to the end instead of being refused.
    if (index >= root->childCount()) {
        AddChild(root, child);
        return;
    }
    // Putting a node under its own descendant would close a loop in the hierarchy.
    if (child->parent() == root || root->IsChildOf(child)) {
        engine::Log::Error("AddChildAt: '" + child->name() + "' is already a child of '" + root->name() +
                           "' or above it");
        return;
    }
    if (!AllLayoutNodes(root, child, "AddChildAt")) return;
    tempList.clear();
    // The layouts are all read before any node moves, since Rebuild changes the very list walked
    // here. With children A, B, C and index 1, a new X gives A, X, B, C.
    for (Transform* node : root->children()) tempList.push_back(ComponentSwap::Create(node));
    tempList.insert(tempList.begin() + index, ComponentSwap::Create(child));
    Rebuild(root);
}

void ComponentUtil::SwapChild(Transform* root, int oldIndex, int newIndex)
{
    if (root == nullptr) return;
    const int count = root->childCount();
    if (oldIndex < 0 || oldIndex >= count || newIndex < 0 || newIndex >= count) {
        engine::Log::Error("SwapChild: indices " + std::to_string(oldIndex) + " and " + std::to_string(newIndex) +
                           " must lie in 0.." + std::to_string(count - 1));
        return;
    }
    if (!AllLayoutNodes(root, nullptr, "SwapChild")) return;
    tempList.clear();
    for (Transform* node : root->children()) tempList.push_back(ComponentSwap::Create(node));
    // A copy, because erase removes the slot it comes from. Moving 0 to 2 in A, B, C, D leaves B,
    // C, D and then gives B, C, A, D. The highest newIndex, 3, is then the end of the shortened
    // list and still a valid place to insert.
    ComponentSwap moved = tempList[static_cast<std::size_t>(oldIndex)];
    tempList.erase(tempList.begin() + oldIndex);
    tempList.insert(tempList.begin() + newIndex, moved);
    Rebuild(root);
}

int ComponentUtil::GetChildIndex(const Transform* root, const Transform* child)
{
    if (root == nullptr || child == nullptr) return -1;
    const auto& children = root->children();
    const auto found = std::find(children.begin(), children.end(), child);
    return found == children.end() ? -1 : static_cast<int>(found - children.begin());
}

int ComponentUtil::GetIndexInParent(const Transform* node)
{
    if (node == nullptr || node->parent() == nullptr) return 0;
    return GetChildIndex(node->parent(), node);
}

Transform* ComponentUtil::FindChildWithTag(std::string_view tag, const Transform* parent)
{
    if (parent == nullptr) return nullptr;
    for (Transform* child : parent->children()) {
        if (child->CompareTag(tag)) return child;
    }
    return nullptr;
}

void ComponentUtil::FindChildsWithTag(std::string_view tag, const Transform* parent, std::vector<Transform*>& childs)
{
    // Cleared before the null check, so a null parent never leaves the results of an earlier
    // search.
    childs.clear();
    if (parent == nullptr) return;
    for (Transform* child : parent->children()) {
        if (child->CompareTag(tag)) childs.push_back(child);
    }
}

// The test looks at the parent, never at node itself, so a canvas can be the starting point. For
// Canvas, Window, Panel, Button the climb from Button stops at Window; with nested canvases the
// nearest one above ends it.
Transform* ComponentUtil::GetRoot(Transform* node)
{
    if (node == nullptr) return nullptr;
    // The widget kit's root counts as a canvas too.
    while (node->parent() != nullptr && node->parent()->GetComponent<ICanvas>() == nullptr &&
           node->parent()->GetComponent<engine::UIRoot>() == nullptr) {
        node = node->parent();
    }
    return node;
}

std::string ComponentUtil::GetFullHierarchyPath(const Transform* node)
{
    std::vector<const Transform*> chain;
    // Gathered from the node upwards and written out in reverse, as in "Root-Panel-Button". A null
    // node gives an empty chain and so an empty string.
    for (const Transform* at = node; at != nullptr; at = at->parent()) chain.push_back(at);
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (it != chain.rbegin()) path += '-';
        path += (*it)->name();
    }
    return path;
}

void ComponentUtil::SetActive(const Transform* root, std::string_view childName, bool value)
{
    if (root == nullptr || childName.empty()) return;
    // A path that finds nothing is not logged here, so a misspelled name passes silently.
    if (Transform* child = root->Find(childName)) child->gameObject()->SetActive(value);
}
