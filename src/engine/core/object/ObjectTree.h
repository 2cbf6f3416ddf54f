#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object/Ref.h"

namespace engine {

class GameObject;

// The objects built from one template or scene file, while their fields are read: references in
// the fields name objects of this tree by path. In a template the path is below the template's root
// ("" or "." is the root itself, "Panel/OKBtn" a descendant); in a scene file the first name is a
// root of the file ("Boot/Camera").
//
// A builder makes its tree current for the time it hands fields to components, so a component's
// ApplyFields reads references through FieldReader without any extra argument.
class ObjectTree {
public:
    enum class Kind { Template, Scene };

    explicit ObjectTree(Kind kind) : mKind(kind) {}

    void AddRoot(GameObject* root) { mRoots.emplace_back(root); }
    // Null when nothing of the tree lies at the path.
    GameObject* Resolve(std::string_view path) const;
    Kind kind() const { return mKind; }

    // The tree whose fields are being read; null outside a build.
    static ObjectTree* Current();

    // Makes a tree current for its lifetime (and the previous one current again after).
    class Scope {
    public:
        explicit Scope(ObjectTree& tree);
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        ~Scope();

    private:
        ObjectTree* mPrevious;
    };

    // The first error a field reader met while this tree was current ("onClick[0].method: ...").
    const std::string& fieldError() const { return mFieldError; }
    void SetFieldError(std::string error);
    void ClearFieldError() { mFieldError.clear(); }

private:
    Kind mKind;
    std::vector<Ref<GameObject>> mRoots;
    std::string mFieldError;
};

}  // namespace engine
