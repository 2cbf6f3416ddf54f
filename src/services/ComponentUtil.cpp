#include "services/ComponentUtil.h"

#include <algorithm>
#include <utility>

#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "services/ICanvas.h"

using engine::GameObject;
using engine::Transform;

GameObject* ComponentUtil::CreateSceneObject(std::string name, std::string_view layer)
{
    GameObject* object = GameObject::Create(std::move(name));
    if (object == nullptr || layer.empty()) return object;
    const int number = engine::LayerMask::NameToLayer(layer);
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
    if (child->parent() == root) child->SetAsLastSibling();
}

void ComponentUtil::AddChild(Transform* parent, Transform* child, bool clearLocalPositon)
{
    if (child == nullptr) return;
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
    if (child->name().ends_with(exName)) return child->GetChild(0);
    return child;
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
    childs.clear();
    if (parent == nullptr) return;
    for (Transform* child : parent->children()) {
        if (child->CompareTag(tag)) childs.push_back(child);
    }
}

Transform* ComponentUtil::GetRoot(Transform* node)
{
    if (node == nullptr) return nullptr;
    while (node->parent() != nullptr && node->parent()->GetComponent<ICanvas>() == nullptr) node = node->parent();
    return node;
}

std::string ComponentUtil::GetFullHierarchyPath(const Transform* node)
{
    std::vector<const Transform*> chain;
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
    if (Transform* child = root->Find(childName)) child->gameObject()->SetActive(value);
}
