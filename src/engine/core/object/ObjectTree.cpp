/*
 * Turns a path from a field into an object of the tree being built, and tracks which tree that is.
 * Each Scope remembers the tree it replaced and puts it back, so nested scopes must end in reverse
 * order of their creation.
 */
#include "engine/core/object/ObjectTree.h"

#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"

namespace engine {

namespace {

ObjectTree* gCurrent = nullptr;

}  // namespace

GameObject* ObjectTree::Resolve(std::string_view path) const
{
    if (mKind == Kind::Template) {
        GameObject* root = mRoots.empty() ? nullptr : mRoots.front().Get();
        if (root == nullptr) return nullptr;
        if (path.empty() || path == ".") return root;
        Transform* found = root->transform()->Find(path);
        return found != nullptr ? found->gameObject() : nullptr;
    }
    const std::size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    // Several roots may share a name, so one whose subtree lacks the rest of the path does not end
    // the search: "A/B" goes on to a second root "A".
    for (const Ref<GameObject>& handle : mRoots) {
        GameObject* root = handle.Get();
        if (root == nullptr || root->name() != first) continue;
        if (slash == std::string_view::npos) return root;
        Transform* found = root->transform()->Find(path.substr(slash + 1));
        if (found != nullptr) return found->gameObject();
    }
    return nullptr;
}

ObjectTree* ObjectTree::Current()
{
    return gCurrent;
}

ObjectTree::Scope::Scope(ObjectTree& tree) : mPrevious(gCurrent)
{
    gCurrent = &tree;
}

ObjectTree::Scope::~Scope()
{
    gCurrent = mPrevious;
}

void ObjectTree::SetFieldError(std::string error)
{
    if (mFieldError.empty()) mFieldError = std::move(error);
}

}  // namespace engine
