#pragma once

#include <vector>

#include "engine/core/math/Mathf.h"
#include "engine/core/math/Vector3.h"

namespace engine {

class BoxCollider;
class GameObject;
class Transform;

// A half-line from a point along a direction (normalised when made).
struct Ray {
    Vector3 origin;
    Vector3 direction = Vector3::forward();

    Ray() = default;
    Ray(Vector3 origin_, Vector3 direction_) : origin(origin_), direction(direction_.normalized()) {}
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

// Where a ray met a collider.
struct RaycastHit {
    BoxCollider* collider = nullptr;
    Vector3 point;
    // The face's outward direction in world space.
    Vector3 normal;
    float distance = 0.0f;

    Transform* transform() const;
    GameObject* gameObject() const;
};

// Ray casts against the live box colliders. A box whose inside holds the ray's origin is not hit
// (a flat box has no inside). Ties in distance go to the collider made first, so results are
// deterministic. Layer masks as LayerMask values; the default skips the "Ignore Raycast" layer.
class Physics {
public:
    static constexpr int kIgnoreRaycastLayer = 2;
    static constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);
    static constexpr int kAllLayers = -1;

    Physics() = delete;

    // The nearest hit within maxDistance. A zero or non-finite direction or origin answers false.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                        int layerMask = kDefaultRaycastLayers);
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                        int layerMask = kDefaultRaycastLayers);
    // Every hit, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Mathf::Infinity,
                                              int layerMask = kDefaultRaycastLayers);
    // The hit object of a ray from a world point along the view axis (+z), or null.
    static GameObject* PickFromWorldPoint(Vector3 worldPoint, int layerMask = kDefaultRaycastLayers);

    // One collider against a ray (layers and liveness ignored).
    static bool RaycastBox(const BoxCollider& box, const Ray& ray, float maxDistance, RaycastHit& hit);

    // --- For BoxCollider ---
    static void AddCollider(BoxCollider* collider);
    static void RemoveCollider(BoxCollider* collider);
    static int colliderCount();
};

}  // namespace engine
