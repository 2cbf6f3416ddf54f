/*
 * Geometry helpers: angles between vectors, facing sectors, distances to lines and segments,
 * quaternion blending, the arc of a thrown body, rectangle repair and timing in seconds. The
 * planar V2 angle functions build on V2_Angle180u, and the facing functions pass an angle to
 * Sector. ProjArg solves for the gravity and launch velocity that ProjPos takes to place the body
 * at a given time. Angles are returned in degrees.
 */
#include <chrono>
#include <cmath>
#include <string>

#include "base/Debuger.h"
#include "base/NumberCast.h"
#include "record/MathUtil.h"

namespace {

constexpr float kDegrees = 57.29578f;

engine::Vector2 Normalised(engine::Vector2 v)
{
    const float length = v.magnitude();
    // A vector this short has no dependable direction and becomes zero, which also avoids dividing
    // by zero.
    return length > 0.00001f ? engine::Vector2(v.x / length, v.y / length) : engine::Vector2();
}

// Positive when b lies counterclockwise of a with y pointing up; the signed angles take their sign
// from this.
float Cross(engine::Vector2 a, engine::Vector2 b)
{
    return a.x * b.y - a.y * b.x;
}

float Clamp(float value, float low, float high)
{
    return value < low ? low : (value > high ? high : value);
}

// The facing sector of an angle among count directions, each owning half a sector either side;
// wrap is the k that stands for the first direction again.
std::int32_t Sector(float angle, float width, std::int32_t wrap)
{
    // Works in half sectors, then halves the index. With count 4 the width is 45 and wrap is 8: 30
    // gives k 1 and sector 0, 100 gives 3 and sector 1, and 340 gives 8, which wraps to 1 and so
    // to sector 0.
    float k = std::ceil(angle / width);
    if (k == static_cast<float>(wrap)) k = 1.0f;
    return NumberCast::ToInt32(k) / 2;
}

float Width(std::int32_t count)
{
    return 360.0f / (2.0f * static_cast<float>(count));
}

std::int32_t Twice(std::int32_t count)
{
    // Doubling in floating point keeps a large count from overflowing an int multiplication before
    // the conversion.
    return NumberCast::ToInt32(2.0 * static_cast<double>(count));
}

float Square(float v)
{
    return v * v;
}

}  // namespace

float MathUtil::V2_Angle180u(engine::Vector2 v1_, engine::Vector2 v2_)
{
    const engine::Vector2 u = Normalised(v1_);
    const engine::Vector2 v = Normalised(v2_);
    const float p = std::sqrt(u.sqrMagnitude() * v.sqrMagnitude());
    // Normalised turns a too-short input into zero, so p is 0 and the angle is defined as 0
    // instead of dividing by zero.
    if (p < 1e-15f) return 0.0f;
    // Rounding can push the cosine slightly past 1 or -1, where acos would return NaN, hence the
    // clamp.
    return std::acos(Clamp(engine::Vector2::Dot(u, v) / p, -1.0f, 1.0f)) * kDegrees;
}

// Negative when v2_ lies clockwise of v1_, so a quarter turn clockwise gives -90 where V2_Angle360
// gives 270.
float MathUtil::V2_Angle180s(engine::Vector2 v1_, engine::Vector2 v2_)
{
    const float angle = V2_Angle180u(v1_, v2_);
    return Cross(v1_, v2_) < 0.0f ? -angle : angle;
}

float MathUtil::V2_Angle360(engine::Vector2 v1_, engine::Vector2 v2_)
{
    const float angle = V2_Angle180u(v1_, v2_);
    return Cross(v1_, v2_) < 0.0f ? 360.0f - angle : angle;
}

std::int32_t MathUtil::V2_Face360To(engine::Vector2 v1_, engine::Vector2 v2_, std::int32_t n_)
{
    return V2_Face360To(V2_Angle360(v1_, v2_), n_);
}

std::int32_t MathUtil::V2_Face360To(engine::Vector2 v_, std::int32_t n_)
{
    // Sector 0 is centred on the positive x axis, and the numbers grow counterclockwise.
    return V2_Face360To(engine::Vector2(1.0f, 0.0f), v_, n_);
}

std::int32_t MathUtil::V2_Face360To(float d_, std::int32_t n_)
{
    return Sector(d_, Width(n_), Twice(n_));
}

// The angle is unsigned, so directions mirrored about v1_ share a sector: with part_ 4, 90 degrees
// to either side gives k 2 and sector 1.
std::int32_t MathUtil::V2_Face180To(engine::Vector2 v1_, engine::Vector2 v2_, std::int32_t part_)
{
    return Sector(V2_Angle180u(v1_, v2_), Width(part_), Twice(part_));
}

float MathUtil::SignedAngle(engine::Vector3 a, engine::Vector3 b, engine::Vector3 forward)
{
    const float root = std::sqrt(a.sqrMagnitude() * b.sqrMagnitude());
    const float angle =
        root < 1e-15f ? 0.0f : std::acos(Clamp(engine::Vector3::Dot(a, b) / root, -1.0f, 1.0f)) * kDegrees;
    // The angle itself has no sign; forward is the axis that decides which turning direction
    // counts as positive.
    return engine::Vector3::Dot(engine::Vector3::Cross(a, b), forward) < 0.0f ? -angle : angle;
}

// Heading from a to b in the xz plane, measured from the positive z axis towards positive x; y
// plays no part. The result runs from -180 to 180.
float MathUtil::GetAngle(engine::Vector3 a, engine::Vector3 b)
{
    const float dx = b.x - a.x;
    const float dz = b.z - a.z;
    if (dx == 0.0f && dz == 0.0f) return 0.0f;
    if (dz == 0.0f) return dx > 0.0f ? 90.0f : -90.0f;
    // atan covers only the half plane with dz above 0, so the lines below shift the rest by half a
    // turn. For dx 1 and dz -1, t is -45 and the result 135; for dx -1 and dz -1, t is 45 and the
    // result -135.
    const float t = std::atan(dx / dz) * kDegrees;
    if (dz > 0.0f) return t;
    if (dx > 0.0f) return 180.0f + t;
    if (dx == 0.0f) return 180.0f;
    return -180.0f + t;
}

double MathUtil::getRotation(float t, float e, float i, float s)
{
    return std::atan2(static_cast<double>(s - e), static_cast<double>(i - t)) / PI * 180.0;
}

// Distance in the xy plane to the endless line through a and b, not to the segment. The two points
// must differ in x or y, or the divisor is zero.
float MathUtil::LineDistance(engine::Vector3 point, engine::Vector3 a, engine::Vector3 b)
{
    return std::fabs(point.x * (b.y - a.y) - point.y * (b.x - a.x) + a.y * b.x - a.x * b.y) /
           std::sqrt(Square(b.y - a.y) + Square(b.x - a.x));
}

// Returns the squared distance, which spares the square root; a and b must differ here as well.
float MathUtil::SqrtLineDistance(engine::Vector3 point, engine::Vector3 a, engine::Vector3 b)
{
    return Square(point.x * (b.y - a.y) - point.y * (b.x - a.x) + a.y * b.x - a.x * b.y) /
           (Square(b.y - a.y) + Square(b.x - a.x));
}

float MathUtil::SegmentDistance(engine::Vector3 point, engine::Vector3 a, engine::Vector3 b)
{
    return std::sqrt(SegmentSqrtDistance(point, a, b));
}

float MathUtil::SegmentSqrtDistance(engine::Vector3 point, engine::Vector3 a, engine::Vector3 b)
{
    const engine::Vector2 d(b.x - a.x, b.y - a.y);
    const engine::Vector2 q(point.x - a.x, point.y - a.y);
    const float s = engine::Vector2::Dot(q, d);
    // Here the nearest point is a. This also catches a segment whose ends coincide in x and y,
    // since s is then 0, and so keeps SqrtLineDistance from dividing by zero.
    if (s <= 0.0f) return q.sqrMagnitude();
    if (s >= d.sqrMagnitude()) return (point - b).sqrMagnitude();
    return SqrtLineDistance(point, a, b);
}

// The fraction is not clamped, so values outside 0 to 1 extrapolate.
engine::Vector4 MathUtil::lerpVector4(engine::Vector4 t1, engine::Vector4 e, float i, engine::Vector4 /*s*/)
{
    return {t1.x + (e.x - t1.x) * i, t1.y + (e.y - t1.y) * i, t1.z + (e.z - t1.z) * i, t1.w + (e.w - t1.w) * i};
}

std::vector<float>& MathUtil::slerpQuaternionArray(const std::vector<float>& t1, std::int32_t e1,
                                                   const std::vector<float>& i1, std::int32_t s, float fraction,
                                                   std::vector<float>& a, std::int32_t r)
{
    const auto fits = [](const std::vector<float>& list, std::int32_t at) {
        return at >= 0 && static_cast<std::size_t>(at) + 4 <= list.size();
    };
    // Each index is the first of four consecutive floats. If one of the ranges does not fit, a
    // comes back unchanged and only the log tells.
    if (!fits(t1, e1) || !fits(i1, s) || !fits(a, r)) {
        Debuger::LogError("Invalid quaternion index");
        return a;
    }
    // Both inputs are copied before anything is written, so a may be the same vector as t1 or i1.
    float q1[4];
    float q2[4];
    for (int k = 0; k < 4; ++k) {
        q1[k] = t1[static_cast<std::size_t>(e1 + k)];
        q2[k] = i1[static_cast<std::size_t>(s + k)];
    }
    float c = q1[0] * q2[0] + q1[1] * q2[1] + q1[2] * q2[2] + q1[3] * q2[3];
    // A quaternion and its negation are the same rotation; flipping one makes the blend follow the
    // shorter arc.
    if (c < 0.0f) {
        for (float& v : q2) v = -v;
        c = -c;
    }
    float w1 = 1.0f - fraction;
    float w2 = fraction;
    // For nearly equal rotations sin(theta) approaches zero, so the linear weights stay. The test
    // also keeps a c slightly above 1 away from acos. With c 0 and fraction 0.5 both weights are
    // about 0.707.
    if (1.0f - c > 0.000001f) {
        const float theta = std::acos(c);
        w1 = std::sin((1.0f - fraction) * theta) / std::sin(theta);
        w2 = std::sin(fraction * theta) / std::sin(theta);
    }
    for (int k = 0; k < 4; ++k) a[static_cast<std::size_t>(r + k)] = w1 * q1[k] + w2 * q2[k];
    return a;
}

// Finds the gravity and launch velocity for an arc that peaks hit_ above the start and reaches t_
// after tim_ seconds. tim_ must be positive, and hit_ at least 0 and at least the rise from s_ to
// t_, or a square root turns negative.
void MathUtil::ProjArg(engine::Vector3 s_, engine::Vector3 t_, float hit_, float tim_, float& ig_, engine::Vector3& iv_)
{
    const float dx = t_.x - s_.x;
    const float dz = t_.z - s_.z;
    const float dist = std::sqrt(dx * dx + dz * dz);
    const engine::Vector2 direction = dist > 0.0f ? engine::Vector2(dx / dist, dz / dist) : engine::Vector2();
    // Rise and fall times add up to tim_, which gives the square root of gravity. With hit_ 2,
    // level ends and tim_ 2, k is (2 + 2) / 2 = 2, so gravity is 4 and the upward speed 4.
    const float k = (std::sqrt(2.0f * hit_) + std::sqrt(2.0f * hit_ - 2.0f * (t_.y - s_.y))) / tim_;
    ig_ = k * k;
    const float v = std::sqrt(Square(dist / tim_) + 2.0f * ig_ * hit_);
    const float c = dist / (v * tim_);
    iv_ = engine::Vector3(v * c * direction.x, v * std::sqrt(1.0f - c * c), v * c * direction.y);
}

// g_ is a positive number that pulls towards negative y, as ProjArg returns it. dir_ is the unit
// direction of travel at t_, or zero when the body is practically at rest.
void MathUtil::ProjPos(engine::Vector3 p_, engine::Vector3 v_, float g_, float t_, engine::Vector3& pos_,
                       engine::Vector3& dir_)
{
    pos_ = engine::Vector3(p_.x + v_.x * t_, p_.y + v_.y * t_ - g_ * t_ * t_ / 2.0f, p_.z + v_.z * t_);
    const engine::Vector3 velocity(v_.x, v_.y - g_ * t_, v_.z);
    const float length = velocity.magnitude();
    dir_ = length > 0.00001f ? engine::Vector3(velocity.x / length, velocity.y / length, velocity.z / length)
                             : engine::Vector3();
}

engine::Rect MathUtil::ClampRect(engine::Rect rect, engine::Rect frame)
{
    // Written out rather than std::clamp: a frame under one unit wide must not make low > high.
    const float x = Clamp(rect.x, 0.0f, frame.width - 1.0f);
    // The near edge stops one unit short of the frame and the far edge starts at 1, so a rectangle
    // fully outside keeps a one-unit strip. In a frame 100 wide, x 150 with width 20 becomes x 99
    // with width 1.
    const float y = Clamp(rect.y, 0.0f, frame.height - 1.0f);
    const float right = Clamp(rect.x + rect.width, 1.0f, frame.width);
    const float bottom = Clamp(rect.y + rect.height, 1.0f, frame.height);
    return engine::Rect(x, y, right - x, bottom - y);
}

engine::Rect MathUtil::OrderMinMax(engine::Rect rect)
{
    if (rect.width < 0.0f) {
        // The origin must move before the sign is dropped: x 10 with width -4 becomes x 6 with
        // width 4.
        rect.x += rect.width;
        rect.width = -rect.width;
    }
    if (rect.height < 0.0f) {
        rect.y += rect.height;
        rect.height = -rect.height;
    }
    return rect;
}

double MathUtil::Timer()
{
    // The epoch and now shift by the same local offset, so the count is the universal one.
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<double>(std::chrono::duration_cast<std::chrono::seconds>(now).count());
}

double MathUtil::TimerNow(double sec_, bool forb_)
{
    // With forb_ set this is the time stamp sec_ seconds from now; otherwise sec_ is a time stamp
    // and the result is the seconds left until it. A time stamp already passed gives -1.
    const double result = forb_ ? Timer() + sec_ : sec_ - Timer();
    return result < 0.0 ? -1.0 : result;
}

std::string MathUtil::TimeFormat(double sec_)
{
    const std::int64_t s = NumberCast::ToInt64(sec_);
    const std::int64_t days = s / 86400;
    const std::int64_t rest = s % 86400;
    const std::int64_t hours = rest / 3600;
    const std::int64_t minutes = rest % 3600 / 60;
    const std::int64_t seconds = rest % 3600 % 60;
    std::string text;
    if (s >= 86400) text += std::to_string(days) + "d";
    if (hours > 0) text += std::to_string(hours) + "h";
    if (minutes > 0) text += std::to_string(minutes) + "m";
    // Units that are zero are left out, so 3600 gives "1h" and 90061 gives "1d1h1m1s"; seconds are
    // still written when no other unit is, so 0 gives "0s".
    if (seconds > 0 || (days == 0 && hours == 0 && minutes == 0)) text += std::to_string(seconds) + "s";
    return text;
}
