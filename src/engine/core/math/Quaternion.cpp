/*
 * Converts between Euler angles, axis-angle form and quaternions, and inverts, compares, blends
 * and applies rotations. Angle, Slerp and EulerAngles normalize their inputs first; Inverse and
 * the vector product use the components as given. Euler and EulerAngles depend on the same
 * composition order and must change together.
 */
#include "engine/core/math/Quaternion.h"

#include <cmath>

#include "engine/core/math/Mathf.h"

namespace engine {

namespace {

// Wraps into [0, 360): -90 becomes 270, and NaN or infinity becomes 0.
float NormalizeDegrees(float degrees)
{
    if (!std::isfinite(degrees)) return 0.0f;
    float result = std::fmod(degrees, 360.0f);
    if (result < 0.0f) result += 360.0f;
    // fmod of a value just below 0 can round up to exactly 360.
    return result >= 360.0f ? 0.0f : result;
}

}  // namespace

// The rightmost factor acts first: z, then x, then y.
Quaternion Quaternion::Euler(float xDegrees, float yDegrees, float zDegrees)
{
    return AngleAxis(yDegrees, Vector3::up()) * AngleAxis(xDegrees, Vector3::right()) *
           AngleAxis(zDegrees, Vector3::forward());
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis)
{
    const Vector3 unit = axis.normalized();
    // An axis too short to normalize gives no rotation.
    if (unit.sqrMagnitude() == 0.0f) return identity();
    const float half = degrees * Mathf::Deg2Rad * 0.5f;
    const float s = std::sin(half);
    return {unit.x * s, unit.y * s, unit.z * s, std::cos(half)};
}

Quaternion Quaternion::Inverse(Quaternion q)
{
    const float norm = Dot(q, q);
    if (norm <= 0.0f) return identity();
    // Dividing by the squared length makes this a true inverse for non-unit quaternions too.
    return {-q.x / norm, -q.y / norm, -q.z / norm, q.w / norm};
}

float Quaternion::Angle(Quaternion a, Quaternion b)
{
    // q and -q are the same rotation, hence the absolute value; the cap keeps rounding from
    // pushing acos out of its domain.
    const float dot = Mathf::Min(Mathf::Abs(Dot(Normalize(a), Normalize(b))), 1.0f);
    // Angles below roughly 0.16 degrees read as 0.
    return dot > 0.999999f ? 0.0f : 2.0f * std::acos(dot) * Mathf::Rad2Deg;
}

Quaternion Quaternion::Normalize(Quaternion q)
{
    const float length = std::sqrt(Dot(q, q));
    if (length < 1e-12f || !std::isfinite(length)) return identity();
    return {q.x / length, q.y / length, q.z / length, q.w / length};
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t)
{
    t = Mathf::Clamp01(t);
    a = Normalize(a);
    b = Normalize(b);
    float dot = Dot(a, b);
    // Negating b keeps its rotation but takes the shorter arc.
    if (dot < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        dot = -dot;
    }
    // Nearly equal inputs make sinTheta approach 0, so a normalized straight blend avoids dividing
    // by it.
    if (dot > 0.9995f) {
        return Normalize({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t});
    }
    const float theta = std::acos(dot);
    const float sinTheta = std::sin(theta);
    const float wa = std::sin((1.0f - t) * theta) / sinTheta;
    const float wb = std::sin(t * theta) / sinTheta;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

Vector3 Quaternion::EulerAngles() const
{
    const Quaternion q = Normalize(*this);
    // Rotation matrix entries of R = Ry * Rx * Rz, the inverse of Euler's composition.
    const float m02 = 2.0f * (q.x * q.z + q.y * q.w);
    const float m22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
    const float m10 = 2.0f * (q.x * q.y + q.z * q.w);
    const float m11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
    const float m12 = 2.0f * (q.y * q.z - q.x * q.w);
    const float m00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
    const float m20 = 2.0f * (q.x * q.z - q.y * q.w);

    // Rounding can carry the sine just past 1, where asin gives NaN.
    const float sinX = Mathf::Clamp(-m12, -1.0f, 1.0f);
    float ex = std::asin(sinX);
    float ey = 0.0f;
    float ez = 0.0f;
    if (Mathf::Abs(sinX) < 0.99999f) {
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {
        // Gimbal lock: y and z turn about the same axis; put it all in y. asin is too coarse here.
        ex = sinX > 0.0f ? Mathf::PI * 0.5f : -Mathf::PI * 0.5f;
        // With z fixed at 0, m00 is cos y and m20 is -sin y; m02 and m22 both shrink to 0 here.
        ey = std::atan2(-m20, m00);
    }
    return {NormalizeDegrees(ex * Mathf::Rad2Deg), NormalizeDegrees(ey * Mathf::Rad2Deg),
            NormalizeDegrees(ez * Mathf::Rad2Deg)};
}

Vector3 operator*(Quaternion q, Vector3 v)
{
    // v + 2w(u×v) + 2u×(u×v), with u the vector part.
    const Vector3 u(q.x, q.y, q.z);
    const Vector3 t = Vector3::Cross(u, v) * 2.0f;
    // Preserves length only when q is a unit quaternion.
    return v + t * q.w + Vector3::Cross(u, t);
}

}  // namespace engine
