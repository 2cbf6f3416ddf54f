/*
 * Casts rays against the enabled box colliders, held in one shared list sorted by instance id. The
 * queries walk that whole list, skip boxes outside the layer mask and pass the rest to RaycastBox,
 * which tests in the box's local space and reports in world space. Raycast keeps the nearest hit
 * and RaycastAll sorts them all by distance. At equal distances both favour the lower instance id,
 * because of the list's order.
 */
#include "engine/core/physics/Physics.h"

#include <algorithm>
#include <cmath>

#include "engine/core/math/Matrix4x4.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/physics/BoxCollider.h"

namespace engine {

namespace {

// Live colliders by instance id, which is the order they were made in.
std::vector<BoxCollider*>& Colliders()
{
    static std::vector<BoxCollider*> colliders;
    return colliders;
}

bool Finite(Vector3 v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

float Axis(Vector3 v, int axis)
{
    return axis == 0 ? v.x : (axis == 1 ? v.y : v.z);
}

bool InMask(const BoxCollider& collider, int layerMask)
{
    const int layer = collider.gameObject()->layer();
    // Bit n of the mask stands for layer n, which must lie within 0 to 31. Mask 5 has bits 0 and 2
    // set, so layer 2 passes and layer 1 does not.
    return (static_cast<unsigned>(layerMask) >> layer & 1u) != 0;
}

}  // namespace

Transform* RaycastHit::transform() const
{
    return collider != nullptr ? collider->transform() : nullptr;
}

GameObject* RaycastHit::gameObject() const
{
    return collider != nullptr ? collider->gameObject() : nullptr;
}

bool Physics::RaycastBox(const BoxCollider& box, const Ray& ray, float maxDistance, RaycastHit& hit)
{
    if (box.transform() == nullptr) return false;
    const Matrix4x4 toWorld = box.transform()->localToWorldMatrix();
    const Matrix4x4 toLocal = toWorld.inverse();
    // A zero scale on the way collapses the box; it cannot be hit.
    if (toLocal == Matrix4x4::zero()) return false;
    const Vector3 origin = toLocal.MultiplyPoint3x4(ray.origin);
    const Vector3 direction = toLocal.MultiplyVector(ray.direction);

    // Narrows the stretch of the ray that lies between each pair of faces. For a unit box at the
    // origin and a ray from (0, 0, -5) along +z, x and y are parallel and inside, and z gives 4.5
    // to 5.5: the ray enters at 4.5 through the z face.
    float tNear = -Mathf::Infinity;
    float tFar = Mathf::Infinity;
    int nearAxis = -1;
    bool strictlyInside = true;
    for (int axis = 0; axis < 3; ++axis) {
        const float half = std::fabs(Axis(box.size(), axis)) * 0.5f;
        const float low = Axis(box.center(), axis) - half;
        const float high = Axis(box.center(), axis) + half;
        const float o = Axis(origin, axis);
        const float d = Axis(direction, axis);
        if (!(o > low && o < high)) strictlyInside = false;
        // A ray parallel to this pair of faces never crosses them, and dividing by d would be
        // meaningless; it misses unless it already runs between them.
        if (std::fabs(d) < 1e-12f) {
            if (o < low || o > high) return false;
            continue;
        }
        float t1 = (low - o) / d;
        float t2 = (high - o) / d;
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > tNear) {
            tNear = t1;
            nearAxis = axis;
        }
        tFar = std::min(tFar, t2);
        // Equality passes, which is what lets a box of zero thickness be hit.
        if (tNear > tFar) return false;
    }
    // Rejects a ray that starts strictly inside the box and a box lying wholly behind the origin.
    // A start exactly on a face can still hit, with t at 0.
    if (strictlyInside || tFar < 0.0f || nearAxis < 0) return false;
    const float t = std::max(tNear, 0.0f);
    const Vector3 localPoint = origin + direction * t;
    const Vector3 worldPoint = toWorld.MultiplyPoint3x4(localPoint);
    // Measured in the world, since t depends on the length of the direction and is no distance in
    // itself.
    const float distance = Vector3::Distance(worldPoint, ray.origin);
    if (distance > maxDistance) return false;

    Vector3 localNormal;
    // The normal points against the ray along the axis it entered by: travelling towards +x gives
    // -x.
    const float sign = Axis(direction, nearAxis) > 0.0f ? -1.0f : 1.0f;
    if (nearAxis == 0) localNormal.x = sign;
    if (nearAxis == 1) localNormal.y = sign;
    if (nearAxis == 2) localNormal.z = sign;
    hit.collider = const_cast<BoxCollider*>(&box);
    hit.point = worldPoint;
    // Normals need the inverse transpose of the world matrix to stay perpendicular to the faces
    // under uneven scale; toLocal is already the inverse.
    hit.normal = toLocal.transpose().MultiplyVector(localNormal).normalized();
    hit.distance = distance;
    return true;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask)
{
    if (!Finite(ray.origin) || !Finite(ray.direction) || ray.direction.sqrMagnitude() == 0.0f) return false;
    // A NaN limit has to be refused here, because the distance check in RaycastBox would let
    // everything through. Infinity is accepted.
    if (std::isnan(maxDistance) || maxDistance < 0.0f) return false;
    bool found = false;
    for (BoxCollider* collider : Colliders()) {
        if (!InMask(*collider, layerMask)) continue;
        RaycastHit candidate;
        if (!RaycastBox(*collider, ray, maxDistance, candidate)) continue;
        // The caller's hit is written only when a box is found, so a miss leaves it as it was.
        if (!found || candidate.distance < hit.distance) {
            hit = candidate;
            found = true;
        }
    }
    return found;
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask)
{
    return Raycast(Ray(origin, direction), hit, maxDistance, layerMask);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask)
{
    std::vector<RaycastHit> hits;
    if (!Finite(ray.origin) || !Finite(ray.direction) || ray.direction.sqrMagnitude() == 0.0f) return hits;
    if (std::isnan(maxDistance) || maxDistance < 0.0f) return hits;
    for (BoxCollider* collider : Colliders()) {
        if (!InMask(*collider, layerMask)) continue;
        RaycastHit candidate;
        if (RaycastBox(*collider, ray, maxDistance, candidate)) hits.push_back(candidate);
    }
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

// Looks forward from the point only, so boxes behind it, or strictly around it, are not picked.
GameObject* Physics::PickFromWorldPoint(Vector3 worldPoint, int layerMask)
{
    RaycastHit hit;
    return Raycast(Ray(worldPoint, Vector3::forward()), hit, Mathf::Infinity, layerMask) ? hit.gameObject() : nullptr;
}

void Physics::AddCollider(BoxCollider* collider)
{
    if (collider == nullptr) return;
    auto& colliders = Colliders();
    const auto at =
        std::lower_bound(colliders.begin(), colliders.end(), collider,
                         [](const BoxCollider* a, const BoxCollider* b) { return a->InstanceId() < b->InstanceId(); });
    // Adding a collider twice leaves a single entry.
    if (at != colliders.end() && *at == collider) return;
    colliders.insert(at, collider);
}

void Physics::RemoveCollider(BoxCollider* collider)
{
    auto& colliders = Colliders();
    // Compares pointers without reading the collider, so null or one already removed changes
    // nothing.
    const auto at = std::find(colliders.begin(), colliders.end(), collider);
    if (at != colliders.end()) colliders.erase(at);
}

int Physics::colliderCount()
{
    return static_cast<int>(Colliders().size());
}

}  // namespace engine
