/*
 * Fixes the conventions for rotations: the order in which Euler angles apply, the range they are
 * read back in, the direction of z angles, and the results for inputs without a usable direction
 * or length. Vectors and angles are compared within a tolerance, and whole rotations with the
 * quaternion's own equality.
 */
#include "engine/core/math/Quaternion.h"

#include <gtest/gtest.h>

namespace {

using engine::Quaternion;
using engine::Vector3;

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-3f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(QuaternionTest, EulerTurnsAboutZThenXThenY)
{
    struct Case {
        const char* name;
        Vector3 euler;
        Vector3 input;
        Vector3 expected;
    };
    // In the "z then y" row, the z turn takes y to -x, and the y turn then takes -x to z.
    const Case cases[] = {
        {"z turns x to y", {0, 0, 90}, {1, 0, 0}, {0, 1, 0}},
        {"x turns y to z", {90, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {"y turns z to x", {0, 90, 0}, {0, 0, 1}, {1, 0, 0}},
        // z first: x becomes y; then x: y becomes z; then y: z becomes x.
        {"z, x, y in order", {90, 90, 90}, {1, 0, 0}, {1, 0, 0}},
        {"z then y", {0, 90, 90}, {0, 1, 0}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectNear(Quaternion::Euler(c.euler) * c.input, c.expected);
    }
}

TEST(QuaternionTest, EulerAnglesRoundTripInZeroTo360)
{
    struct Case {
        const char* name;
        Vector3 euler;
        Vector3 expected;
    };
    // At x = 90 the y and z turns share one axis, so only their combination is defined. Reading
    // back puts all of it in y and leaves z at 0.
    const Case cases[] = {
        {"identity", {0, 0, 0}, {0, 0, 0}},
        {"all three", {10, 20, 30}, {10, 20, 30}},
        {"negative wraps", {-10, -20, -30}, {350, 340, 330}},
        {"over 360 wraps", {0, 370, 0}, {0, 10, 0}},
        {"gimbal lock keeps the rotation", {90, 30, 0}, {90, 30, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Vector3 angles = Quaternion::Euler(c.euler).EulerAngles();
        ExpectNear(angles, c.expected);
        // Compares the rotations as well, so angles that were wrapped or redistributed must still
        // describe the same turn.
        EXPECT_TRUE(Quaternion::Euler(angles) == Quaternion::Euler(c.euler));
    }
}

TEST(QuaternionTest, ZAngleHelpersWorkInDegreesCounterClockwise)
{
    struct Case {
        float degrees;
        float zAngle;
        Vector3 right;
    };
    // Angles read back in the range from 0 up to 360: -90 becomes 270, and 405 becomes 45, whose
    // right vector is (cos 45, sin 45).
    const Case cases[] = {
        {0, 0, {1, 0, 0}},
        {90, 90, {0, 1, 0}},
        {-90, 270, {0, -1, 0}},
        {180, 180, {-1, 0, 0}},
        {405, 45, {0.70710678f, 0.70710678f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        const Quaternion q = Quaternion::FromZAngle(c.degrees);
        EXPECT_NEAR(q.ZAngle(), c.zAngle, 1e-3f);
        ExpectNear(q * Vector3::right(), c.right);
    }
}

TEST(QuaternionTest, InverseAngleAndDegenerateInputs)
{
    const Quaternion q = Quaternion::Euler(30, 40, 50);
    EXPECT_TRUE(q * Quaternion::Inverse(q) == Quaternion::identity());
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::FromZAngle(60)), 60.0f, 1e-2f);
    // A zero axis or a zero-length quaternion cannot be normalized by division, so these three
    // calls fall back to identity.
    EXPECT_TRUE(Quaternion::AngleAxis(45, Vector3::zero()) == Quaternion::identity());
    EXPECT_TRUE(Quaternion::Normalize({0, 0, 0, 0}) == Quaternion::identity());
    EXPECT_TRUE(Quaternion::Inverse({0, 0, 0, 0}) == Quaternion::identity());
    const Quaternion half = Quaternion::Slerp(Quaternion::identity(), Quaternion::FromZAngle(90), 0.5f);
    EXPECT_NEAR(half.ZAngle(), 45.0f, 1e-2f);
    EXPECT_TRUE(Quaternion(0, 0, 0, 1) == Quaternion(0, 0, 0, -1)) << "q and -q are the same rotation";
}

}  // namespace
