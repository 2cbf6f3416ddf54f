/*
 * Keeps the parent and child links of the hierarchy and converts placement between local, parent
 * and world space. A link has two sides, mParent and the parent's mChildren, while a transform
 * without a parent is listed among its scene's roots instead; SetParent changes these together.
 * Conversions repeat a single step, LocalToParent or ParentToLocal, along the parent chain. They
 * read placement through the virtual local accessors, so an override in a layout node carries
 * through to the world values of its whole subtree.
 */
#include "engine/core/object/Transform.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/object/GameObject.h"

namespace engine {

namespace {

float DivideOrZero(float value, float by)
{
    return by != 0.0f ? value / by : 0.0f;
}

Vector3 DivideOrZero(Vector3 value, Vector3 by)
{
    return {DivideOrZero(value.x, by.x), DivideOrZero(value.y, by.y), DivideOrZero(value.z, by.z)};
}

// Matches parts[index] among the direct children and recurses for the rest. Siblings may share a
// name, so a dead end under one of them moves on to the next. The index must be below
// parts.size().
const Transform* FindPath(const Transform* from, const std::vector<std::string_view>& parts, std::size_t index)
{
    for (const Transform* child : from->children()) {
        if (child->name() != parts[index]) continue;
        if (index + 1 == parts.size()) return child;
        if (const Transform* found = FindPath(child, parts, index + 1)) return found;
    }
    return nullptr;
}

// Clamped into the float range, since converting a larger double is undefined.
float ToFloat(const nlohmann::ordered_json& number)
{
    const double value = number.get<double>();
    // Clamping compares false against NaN and would pass it through, so NaN is turned into 0
    // first.
    if (std::isnan(value)) return 0.0f;
    return static_cast<float>(std::clamp(value, -static_cast<double>(FLT_MAX), static_cast<double>(FLT_MAX)));
}

// [x, y] or [x, y, z] of numbers; z keeps its fallback when left out.
bool ReadVector(const nlohmann::ordered_json& value, Vector3& out)
{
    if (!value.is_array() || value.size() < 2 || value.size() > 3) return false;
    // Every item is checked before the first write, so a failed read leaves the output untouched.
    for (const auto& item : value) {
        if (!item.is_number()) return false;
    }
    out.x = ToFloat(value[0]);
    out.y = ToFloat(value[1]);
    if (value.size() == 3) out.z = ToFloat(value[2]);
    return true;
}

}  // namespace

Transform::Transform(FrameHooks hooks) : Component(hooks) {}

Transform::~Transform() = default;

void Transform::SetParent(Transform* parent, bool worldPositionStays)
{
    GameObject* object = gameObject();
    if (object == nullptr) return;
    if (object->IsBeingDestroyed() || object->IsDestroyed()) {
        Log::Warning("SetParent: '" + name() + "' is being destroyed");
        return;
    }
    // Parenting again under the same parent makes the transform the last child, as a new parent would.
    if (parent == mParent) {
        SetAsLastSibling();
        return;
    }
    if (parent != nullptr) {
        // A loop in the parent chain would make every walk to the root endless. IsChildOf also
        // answers true for the transform itself, which covers parenting to itself.
        if (parent->IsChildOf(this)) {
            Log::Error("SetParent: '" + name() + "' cannot become a child of itself or of its descendant '" +
                       parent->name() + "'");
            return;
        }
        if (parent->gameObject() == nullptr || parent->IsBeingDestroyed() || parent->IsDestroyed() ||
            parent->gameObject()->IsBeingDestroyed()) {
            Log::Warning("SetParent: the new parent of '" + name() + "' is being destroyed");
            return;
        }
        if (parent->engine() != engine()) {
            Log::Error("SetParent: '" + name() + "' and '" + parent->name() + "' belong to different engines");
            return;
        }
    }

    // World values are composed through mParent, so they must be taken before the links change.
    const Vector3 worldPosition = position();
    const Quaternion worldRotation = rotation();
    const Vector3 worldScale = lossyScale();

    SceneStore& scenes = engine()->scenes();
    Transform* oldParent = mParent;
    if (oldParent != nullptr)
        oldParent->RemoveChild(this);
    else
        scenes.RemoveRoot(object);
    mParent = parent;
    if (parent != nullptr) {
        parent->mChildren.push_back(this);
        object->SetSceneHandle(parent->gameObject()->mSceneHandle);
    } else {
        scenes.AddRoot(object->mSceneHandle, object);
    }

    if (worldPositionStays) {
        // The setters are the virtual ones, so a layout node can turn the value into its own
        // fields. Without worldPositionStays the stored local values simply take on a new meaning
        // under the new parent.
        SetLocalPosition(parent != nullptr ? parent->InverseTransformPoint(worldPosition) : worldPosition);
        SetLocalRotation(parent != nullptr ? Quaternion::Inverse(parent->rotation()) * worldRotation : worldRotation);
        if (parent != nullptr) {
            const Vector3 parentScale = parent->lossyScale();
            const Vector3 local = localScale();
            // A world scale of 2 under a parent scale of 4 becomes a local 0.5. Where the parent's
            // scale is 0 no quotient exists, so that axis keeps its local scale.
            SetLocalScale({parentScale.x != 0.0f ? worldScale.x / parentScale.x : local.x,
                           parentScale.y != 0.0f ? worldScale.y / parentScale.y : local.y,
                           parentScale.z != 0.0f ? worldScale.z / parentScale.z : local.z});
        } else {
            SetLocalScale(worldScale);
        }
    }

    // The hooks run once links and placement are final, so an override that reads the hierarchy
    // sees the new state.
    OnParentChanged();
    if (oldParent != nullptr) oldParent->OnChildrenChanged();
    if (parent != nullptr) parent->OnChildrenChanged();
    object->RefreshActive();
}

Transform* Transform::GetChild(int index) const
{
    if (index < 0 || index >= childCount()) return nullptr;
    return mChildren[static_cast<std::size_t>(index)];
}

int Transform::GetSiblingIndex() const
{
    if (mParent != nullptr) {
        const auto& siblings = mParent->mChildren;
        const auto it = std::find(siblings.begin(), siblings.end(), this);
        return it != siblings.end() ? static_cast<int>(it - siblings.begin()) : 0;
    }
    const GameObject* object = gameObject();
    return object != nullptr ? object->engine()->scenes().RootIndex(object) : 0;
}

void Transform::SetSiblingIndex(int index)
{
    if (mParent != nullptr) {
        auto& siblings = mParent->mChildren;
        const auto it = std::find(siblings.begin(), siblings.end(), this);
        if (it == siblings.end()) return;
        siblings.erase(it);
        // The index counts places with this transform already taken out. Moving A to 2 in A, B, C
        // erases it first and then appends it after B and C, so it does end at 2. Clamping after
        // the erase also lets INT_MAX mean the last place.
        index = std::clamp(index, 0, static_cast<int>(siblings.size()));
        siblings.insert(siblings.begin() + index, this);
        mParent->OnChildrenChanged();
        return;
    }
    if (GameObject* object = gameObject()) object->engine()->scenes().SetRootIndex(object, index);
}

void Transform::SetAsLastSibling()
{
    SetSiblingIndex(INT_MAX);
}

void Transform::DetachChildren()
{
    // SetParent removes each child from mChildren, so the loop needs a copy to walk.
    const std::vector<Transform*> children = mChildren;
    for (Transform* child : children) child->SetParent(nullptr, true);
}

Transform* Transform::Find(std::string_view nameOrPath) const
{
    if (nameOrPath.empty()) return nullptr;
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = nameOrPath.find('/', start);
        const std::string_view part =
            nameOrPath.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        // An empty name fails the whole path, so "/a", "a//b" and "a/" find nothing.
        if (part.empty()) return nullptr;
        parts.push_back(part);
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(FindPath(this, parts, 0));
}

Transform* Transform::FindDeep(std::string_view name, bool includeInactive) const
{
    for (Transform* child : mChildren) {
        // An inactive child is skipped with its whole subtree, not just as a match itself.
        if (!includeInactive && !child->gameObject()->activeInHierarchy()) continue;
        if (child->name() == name) return child;
        if (Transform* found = child->FindDeep(name, includeInactive)) return found;
    }
    return nullptr;
}

Transform* Transform::root() const
{
    const Transform* top = this;
    while (top->mParent != nullptr) top = top->mParent;
    return const_cast<Transform*>(top);
}

bool Transform::IsChildOf(const Transform* ancestor) const
{
    if (ancestor == nullptr) return false;
    for (const Transform* current = this; current != nullptr; current = current->mParent) {
        if (current == ancestor) return true;
    }
    return false;
}

void Transform::SetLocalRotation(Quaternion rotation)
{
    // Repeated products of rotations drift away from unit length; normalizing on each write keeps
    // that error from building up.
    mLocalRotation = Quaternion::Normalize(rotation);
}

Vector3 Transform::position() const
{
    // The local position is already in the parent's space, so the parent converts it; this
    // transform's own rotation and scale play no part.
    return mParent != nullptr ? mParent->TransformPoint(localPosition()) : localPosition();
}

void Transform::SetPosition(Vector3 position)
{
    SetLocalPosition(mParent != nullptr ? mParent->InverseTransformPoint(position) : position);
}

Quaternion Transform::rotation() const
{
    return mParent != nullptr ? mParent->rotation() * localRotation() : localRotation();
}

void Transform::SetRotation(Quaternion rotation)
{
    // Solves world = parent * local for the local rotation, which is why the inverse stands on the
    // left.
    SetLocalRotation(mParent != nullptr ? Quaternion::Inverse(mParent->rotation()) * rotation : rotation);
}

Vector3 Transform::lossyScale() const
{
    return mParent != nullptr ? Vector3::Scale(mParent->lossyScale(), localScale()) : localScale();
}

Vector3 Transform::TransformPoint(Vector3 point) const
{
    // Goes from this transform out to the root. A point at x 1 under scale 2 and position 5
    // becomes 7, and a parent with scale 3 and position 1 makes it 22.
    for (const Transform* current = this; current != nullptr; current = current->mParent) {
        point = current->LocalToParent(point);
    }
    return point;
}

Matrix4x4 Transform::localToWorldMatrix() const
{
    Matrix4x4 result = Matrix4x4::identity();
    for (const Transform* current = this; current != nullptr; current = current->mParent) {
        // Each ancestor multiplies from the left, so a point meets this transform's matrix first
        // and the root's last.
        result = Matrix4x4::TRS(current->localPosition(), current->localRotation(), current->localScale()) * result;
    }
    return result;
}

Vector3 Transform::InverseTransformPoint(Vector3 point) const
{
    // The recursion undoes the root first and this transform last, the reverse of TransformPoint:
    // without rotation, 22 becomes (22 - 1) / 3 = 7, then (7 - 5) / 2 = 1.
    return ParentToLocal(mParent != nullptr ? mParent->InverseTransformPoint(point) : point);
}

Vector3 Transform::InverseTransformDirection(Vector3 direction) const
{
    // Directions ignore scale and position, so their length is kept; the vector methods below
    // apply scale but still no position.
    return Quaternion::Inverse(rotation()) * direction;
}

Vector3 Transform::TransformVector(Vector3 vector) const
{
    for (const Transform* current = this; current != nullptr; current = current->mParent) {
        vector = current->localRotation() * Vector3::Scale(current->localScale(), vector);
    }
    return vector;
}

Vector3 Transform::InverseTransformVector(Vector3 vector) const
{
    // The ancestors' scale and rotation come off before this transform's own, since they were
    // applied after it.
    if (mParent != nullptr) vector = mParent->InverseTransformVector(vector);
    return DivideOrZero(Quaternion::Inverse(localRotation()) * vector, localScale());
}

void Transform::Translate(Vector3 delta, bool worldSpace)
{
    // A local delta is only rotated, not scaled, so the distance moved is in world units even
    // under a scaled parent.
    SetPosition(position() + (worldSpace ? delta : TransformDirection(delta)));
}

void Transform::Rotate(Vector3 eulerDegrees, bool worldSpace)
{
    const Quaternion turn = Quaternion::Euler(eulerDegrees);
    // Multiplying on the left turns about the world axes, on the right about the transform's own,
    // already rotated axes.
    if (worldSpace)
        SetRotation(turn * rotation());
    else
        SetLocalRotation(localRotation() * turn);
}

bool Transform::ApplyFields(const nlohmann::ordered_json& fields)
{
    if (!fields.is_object()) return false;
    // Starting from the current values lets a missing field, or a left out z, keep what it had.
    // Nothing is written until all three fields have parsed, so malformed input changes no
    // placement.
    Vector3 position = localPosition();
    Vector3 euler = localEulerAngles();
    Vector3 scale = localScale();
    bool rotate = false;
    if (const auto it = fields.find("localPosition"); it != fields.end() && !ReadVector(*it, position)) return false;
    if (const auto it = fields.find("localEulerAngles"); it != fields.end()) {
        if (!ReadVector(*it, euler)) return false;
        rotate = true;
    }
    if (const auto it = fields.find("localScale"); it != fields.end() && !ReadVector(*it, scale)) return false;
    SetLocalPosition(position);
    // The rotation is written only when given, since a trip through Euler angles could alter the
    // stored quaternion slightly.
    if (rotate) SetLocalEulerAngles(euler);
    SetLocalScale(scale);
    return true;
}

// Drops the entry from this side only and keeps the order of the rest; the child's mParent is left
// to the caller.
void Transform::RemoveChild(Transform* child)
{
    const auto it = std::find(mChildren.begin(), mChildren.end(), child);
    if (it != mChildren.end()) mChildren.erase(it);
}

Vector3 Transform::LocalToParent(Vector3 point) const
{
    // The order is scale, rotate, then move; ParentToLocal undoes the same steps backwards, so the
    // two must change together.
    return localPosition() + localRotation() * Vector3::Scale(localScale(), point);
}

Vector3 Transform::ParentToLocal(Vector3 point) const
{
    return DivideOrZero(Quaternion::Inverse(localRotation()) * (point - localPosition()), localScale());
}

}  // namespace engine
