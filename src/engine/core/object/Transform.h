#pragma once

#include <string_view>
#include <vector>

#include "engine/core/math/Matrix4x4.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector3.h"
#include "engine/core/object/Component.h"

namespace engine {

// Position, rotation and scale of a GameObject, and its place in the hierarchy: a parent and
// ordered children (non-owning: the engine owns every object). Every GameObject has exactly one,
// its first component; it cannot be removed.
//
// World values are composed through the parent chain on each call. The local accessors are virtual
// so a layout node (a 2D interface element) can derive its local placement from its own layout.
class Transform : public Component {
public:
    // A transform runs no frame hook; a derived one that overrides one says so here.
    explicit Transform(FrameHooks hooks = FrameHooks::None);
    ~Transform() override;

    // --- Hierarchy ---
    Transform* parent() const { return mParent; }
    // Null makes the object a root of the scene it is in. With worldPositionStays the world position,
    // rotation and scale are kept, else the local ones. The transform becomes the last child (also
    // when the parent does not change). A parent inside this object's own subtree,
    // in another engine, or an object being destroyed is refused with an error.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(mChildren.size()); }
    // Null when out of range.
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return mChildren; }
    // The place among the parent's children, or among the scene's roots for a root.
    int GetSiblingIndex() const;
    // Clamped to the sibling range.
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // Every child becomes a root, keeping its world placement.
    void DetachChildren();
    // A direct child by name, or a path of names ("a/b"), active or not. Null when nothing matches.
    Transform* Find(std::string_view nameOrPath) const;
    // The first descendant (not this) of that name, depth-first in child order.
    Transform* FindDeep(std::string_view name, bool includeInactive = false) const;
    Transform* root() const;
    // True for the transform itself too.
    bool IsChildOf(const Transform* ancestor) const;

    // --- Local placement ---
    virtual Vector3 localPosition() const { return mLocalPosition; }
    virtual void SetLocalPosition(Vector3 position) { mLocalPosition = position; }
    virtual Quaternion localRotation() const { return mLocalRotation; }
    virtual void SetLocalRotation(Quaternion rotation);
    virtual Vector3 localScale() const { return mLocalScale; }
    virtual void SetLocalScale(Vector3 scale) { mLocalScale = scale; }
    Vector3 localEulerAngles() const { return localRotation().EulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }

    // --- World placement ---
    Vector3 position() const;
    void SetPosition(Vector3 position);
    Quaternion rotation() const;
    void SetRotation(Quaternion rotation);
    Vector3 eulerAngles() const { return rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    // The product of the local scales up the chain (exact without rotated non-uniform scales).
    Vector3 lossyScale() const;
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    Vector3 forward() const { return rotation() * Vector3::forward(); }

    Vector3 TransformPoint(Vector3 point) const;
    // Local space to world space: the TRS matrices of the chain, root first.
    Matrix4x4 localToWorldMatrix() const;
    // A zero scale on the way maps that axis to 0.
    Vector3 InverseTransformPoint(Vector3 point) const;
    Vector3 TransformDirection(Vector3 direction) const { return rotation() * direction; }
    Vector3 InverseTransformDirection(Vector3 direction) const;
    Vector3 TransformVector(Vector3 vector) const;
    Vector3 InverseTransformVector(Vector3 vector) const;

    // Moves by delta along the local axes, or the world axes with worldSpace.
    void Translate(Vector3 delta, bool worldSpace = false);
    // Turns by Euler angles about the local axes, or the world axes with worldSpace.
    void Rotate(Vector3 eulerDegrees, bool worldSpace = false);

    // Scene-file fields: "localPosition", "localEulerAngles", "localScale" as arrays of 2 or 3 numbers.
    bool ApplyFields(const nlohmann::ordered_json& fields) override;

protected:
    // For layout nodes: after this transform got a new parent, and after a child came or went.
    virtual void OnParentChanged() {}
    virtual void OnChildrenChanged() {}

private:
    friend class GameObject;
    friend class ObjectStore;

    void RemoveChild(Transform* child);
    Vector3 LocalToParent(Vector3 point) const;
    Vector3 ParentToLocal(Vector3 point) const;

    Transform* mParent = nullptr;
    std::vector<Transform*> mChildren;
    Vector3 mLocalPosition;
    Quaternion mLocalRotation;
    Vector3 mLocalScale = Vector3::one();
};

}  // namespace engine
