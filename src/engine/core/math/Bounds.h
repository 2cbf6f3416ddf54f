/*
 * Stores a box as centre and half size, and derives its size, corners and point test from those on
 * each call.
 */
#pragma once

#include "engine/core/math/Vector3.h"

namespace engine {

// An axis-aligned box by centre and extents (half the size).
struct Bounds {
    Vector3 center;
    Vector3 extents;

    constexpr Bounds() = default;
    // Takes the full size: 4 is stored as 2.
    Bounds(Vector3 center_, Vector3 size) : center(center_), extents(size * 0.5f) {}

    Vector3 size() const { return extents * 2.0f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    bool Contains(Vector3 p) const
    {
        const Vector3 lo = min();
        const Vector3 hi = max();
        // Points on a face count as inside.
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
    }
};

}  // namespace engine
