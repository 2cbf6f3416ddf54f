/*
 * Converts war days and ticks to seconds and clock text, and turns grid directions into rotations
 * and left- or right-facing meshes. The time helpers chain from days through ticks and seconds to
 * text. The orientation helpers measure an unsigned angle first and then let the column step pick
 * the side.
 */
#include "battle/WarSystem/WarUtils.h"

#include <algorithm>
#include <cmath>

#include "base/Format.h"
#include "battle/Presentation/ILocalization.h"
#include "battle/Presentation/IMeshHolder.h"
#include "engine/core/object/Transform.h"

namespace {

constexpr double kRadToDeg = 57.29578;
constexpr double kPi = 3.14159265358979323846;

}  // namespace

std::string WarUtils::WarPos::ToString() const
{
    return Format("({0}, {1})", Row, Col);
}

std::int64_t WarUtils::CalHalfTick(std::int64_t tick)
{
    // 10 gives 6 and 5 gives 3; the added 1 keeps the result at 1 or more even for a tick of 0.
    return tick / 2 + 1;
}

std::int32_t WarUtils::ConvertTicksToSecs(std::int64_t ticks)
{
    return static_cast<std::int32_t>(ticks / 5);
}

std::int32_t WarUtils::ConvertWarDaysToSecs(std::int32_t days)
{
    // Wrap like a 32-bit product instead of overflowing.
    const auto product = static_cast<std::uint32_t>(days) * static_cast<std::uint32_t>(TICKS_PER_WAR_DAY);
    // 100 days are 800 ticks or 160 seconds, which GetTimeStrFromDays shows as 2:40.
    return ConvertTicksToSecs(static_cast<std::int32_t>(product));
}

std::string WarUtils::GetTimeStrFromTotalSecs(std::int32_t totalSecs)
{
    return Format("{0}:{1:00}", totalSecs / 60, totalSecs % 60);
}

std::string WarUtils::GetTimeStrFromTicks(std::int64_t ticks)
{
    return GetTimeStrFromTotalSecs(ConvertTicksToSecs(ticks));
}

std::string WarUtils::GetTimeStrFromDays(std::int32_t days)
{
    return GetTimeStrFromTotalSecs(ConvertWarDaysToSecs(days));
}

std::string WarUtils::ConvertMapNameToDisplay(std::string_view mapName)
{
    return ILocalization::Instance()->Get(mapName);
}

engine::Quaternion WarUtils::GetQuaternionByEulerAngles(float angleDegrees)
{
    // A quaternion takes half the angle, hence 360 rather than 180 in the conversion to radians.
    const double half = static_cast<double>(angleDegrees) * kPi / 360.0;
    return {0.0f, 0.0f, static_cast<float>(std::sin(half)), static_cast<float>(std::cos(half))};
}

float WarUtils::CalDirectionAngle(WarPos dir)
{
    const double vx = dir.Col;
    const double vy = dir.Row;
    const double zx = ZERO_DIRECTION.x;
    const double zy = ZERO_DIRECTION.y;
    const double denominator = std::sqrt((vx * vx + vy * vy) * (zx * zx + zy * zy));
    // A zero direction has no length, and dividing by it would give NaN.
    if (denominator < 1e-15) return 0.0f;
    // Rounding can push the ratio slightly past 1, where acos returns NaN.
    const double ratio = std::clamp((vx * zx + vy * zy) / denominator, -1.0, 1.0);
    return static_cast<float>(std::acos(ratio) * kRadToDeg);
}

void WarUtils::SetObjDirection(WarPos dir, engine::Transform* transform, IMeshHolder& meshHolder, WarMeshType meshType)
{
    const float theta = CalDirectionAngle(dir);
    const bool facesRight = dir.Col >= 1;
    // The angle runs only from 0 to 180, so left and right look alike: (0, 1) and (0, -1) both
    // give 90. The sign separates them, -90 for right and 90 for left.
    if (transform != nullptr) transform->SetRotation(GetQuaternionByEulerAngles(facesRight ? -theta : theta));
    meshHolder.SetMesh(meshType, !facesRight);
}

void WarUtils::SetMesh(WarPos dir, IMeshHolder& meshHolder, WarMeshType meshType)
{
    meshHolder.SetMesh(meshType, dir.Col <= 0);
}
