/*
 * Pins down how matrices store, compose and invert their elements, first on bare matrices and then
 * against a live chain of transforms. One table of placements feeds both the TRS test and the
 * inverse test, so a row added there is checked by both. Expected points come from quaternion and
 * vector arithmetic instead of a second matrix, which keeps the two sides of a comparison
 * independent. The last test needs a running engine for its objects and therefore uses a fixture;
 * the others need none.
 */
#include "engine/core/math/Matrix4x4.h"

#include <gtest/gtest.h>

#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"

namespace {

using engine::GameObject;
using engine::Matrix4x4;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;
using engine::Vector4;

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

void ExpectNear(const Matrix4x4& actual, const Matrix4x4& expected, float tolerance = 1e-4f)
{
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(actual(r, c), expected(r, c), tolerance) << r << "," << c;
    }
}

struct Placement {
    const char* name;
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
};

// Every scale here has three nonzero parts, because the inverse test uses each row and a zero
// would make the matrix singular.
const Placement kPlacements[] = {
    {"identity", {0, 0, 0}, Quaternion::identity(), {1, 1, 1}},
    {"translation only", {1, -2, 3}, Quaternion::identity(), {1, 1, 1}},
    {"rotation about z", {0, 0, 0}, Quaternion::Euler(0, 0, 90), {1, 1, 1}},
    {"all three, non-uniform scale", {4, 5, -6}, Quaternion::Euler(30, 45, 60), {2, 0.5f, 3}},
    {"mirrored axis", {-1, 0, 2}, Quaternion::Euler(10, 200, -35), {-1, 2, 1}},
};

TEST(Matrix4x4Test, ElementsAreRowThenColumnAndColumnsAreStoredInOrder)
{
    // The constructor takes columns. The 4 therefore sits in column 0, row 3, which is m30, and
    // m(1, 2) picks row 1 of the third column, 10.
    const Matrix4x4 m({1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16});
    EXPECT_EQ(m.m00, 1.0f);
    EXPECT_EQ(m.m30, 4.0f);
    EXPECT_EQ(m.m03, 13.0f);
    EXPECT_EQ(m(1, 2), 10.0f);
    EXPECT_EQ(m.GetColumn(3), Vector4(13, 14, 15, 16));
    EXPECT_EQ(m.GetRow(0), Vector4(1, 5, 9, 13));
    EXPECT_EQ(m.transpose().GetRow(3), Vector4(13, 14, 15, 16));

    Matrix4x4 edited = m;
    edited.SetColumn(0, {0, 0, 0, 1});
    // The row is written after the column and wins where they cross, so column 0 reads back as (0,
    // 7, 0, 1).
    edited.SetRow(1, {7, 7, 7, 7});
    edited.Set(2, 3, -1.0f);
    EXPECT_EQ(edited.GetColumn(0), Vector4(0, 7, 0, 1));
    EXPECT_EQ(edited.m11, 7.0f);
    EXPECT_EQ(edited.m23, -1.0f);
}

TEST(Matrix4x4Test, IndexOutsideTheMatrixLogsAndChangesNothing)
{
    // Each of the seven calls with a bad index must log exactly one line: four reads that return
    // zeros and three writes that are dropped.
    LogCapture log;
    Matrix4x4 m = Matrix4x4::identity();
    EXPECT_EQ(m(4, 0), 0.0f);
    EXPECT_EQ(m(0, -1), 0.0f);
    EXPECT_EQ(m.GetColumn(4), Vector4::zero());
    EXPECT_EQ(m.GetRow(-1), Vector4::zero());
    m.Set(-1, 0, 5.0f);
    m.SetColumn(7, {9, 9, 9, 9});
    m.SetRow(4, {9, 9, 9, 9});
    EXPECT_TRUE(m.isIdentity());
    EXPECT_EQ(log.lines().size(), 7u);
}

TEST(Matrix4x4Test, TrsMapsPointsAsATransformWithThatPlacement)
{
    const Vector3 points[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1.5f, -2, 0.25f}};
    for (const Placement& p : kPlacements) {
        SCOPED_TRACE(p.name);
        const Matrix4x4 m = Matrix4x4::TRS(p.position, p.rotation, p.scale);
        for (const Vector3& point : points) {
            // Scale comes first, then rotation, then translation. The "translation only" row takes
            // (1, 0, 0) to (2, -2, 3).
            const Vector3 expected = p.position + p.rotation * Vector3::Scale(p.scale, point);
            ExpectNear(m.MultiplyPoint3x4(point), expected);
            ExpectNear(m.MultiplyPoint(point), expected);
            // Directions ignore the position, so only scale and rotation remain in the expected
            // value.
            ExpectNear(m.MultiplyVector(point), p.rotation * Vector3::Scale(p.scale, point));
        }
    }
}

TEST(Matrix4x4Test, InverseUndoesTheMatrix)
{
    for (const Placement& p : kPlacements) {
        SCOPED_TRACE(p.name);
        const Matrix4x4 m = Matrix4x4::TRS(p.position, p.rotation, p.scale);
        ExpectNear(m * m.inverse(), Matrix4x4::identity());
        ExpectNear(m.inverse() * m, Matrix4x4::identity());
        ExpectNear(m.inverse().MultiplyPoint3x4(m.MultiplyPoint3x4({3, -1, 2})), {3, -1, 2});
        // Rotation and translation leave the determinant alone, so it is the product of the
        // scales: 2 * 0.5 * 3 = 3 for the non-uniform row, and -2 for the mirrored one.
        EXPECT_NEAR(m.determinant(), p.scale.x * p.scale.y * p.scale.z, 1e-4f);
    }
    // A general (projective) matrix too.
    const Matrix4x4 general({2, 0, 1, 0.5f}, {1, 3, 0, 0}, {0, 1, 4, 0}, {1, 2, 3, 1});
    ExpectNear(general * general.inverse(), Matrix4x4::identity());
    // The bottom row is (0.5, 0, 0, 1), so (1, 2, 3) gets w = 1.5 and both directions divide by w.
    // The wider tolerance allows for the rounding this adds.
    ExpectNear(general.inverse().MultiplyPoint(general.MultiplyPoint({1, 2, 3})), {1, 2, 3}, 1e-3f);
}

TEST(Matrix4x4Test, SingularMatrixInvertsToZero)
{
    EXPECT_EQ(Matrix4x4::zero().inverse(), Matrix4x4::zero());
    // A zero scale on y flattens space and gives determinant 0. The result is then the zero
    // matrix, not infinities or NaN.
    EXPECT_EQ(Matrix4x4::Scale({1, 0, 1}).inverse(), Matrix4x4::zero());
    EXPECT_EQ(Matrix4x4::zero().determinant(), 0.0f);
}

TEST(Matrix4x4Test, ProductAppliesTheRightFactorFirst)
{
    const Matrix4x4 move = Matrix4x4::Translate({10, 0, 0});
    const Matrix4x4 turn = Matrix4x4::Rotate(Quaternion::Euler(0, 0, 90));
    // Turning first takes (1, 0, 0) to (0, 1, 0) and the move adds 10 to x. In the other order the
    // point reaches (11, 0, 0) before it is turned onto the y axis.
    ExpectNear((move * turn).MultiplyPoint3x4({1, 0, 0}), {10, 1, 0});
    ExpectNear((turn * move).MultiplyPoint3x4({1, 0, 0}), {0, 11, 0});
    EXPECT_EQ(move * Matrix4x4::identity(), move);
    const Vector4 v = turn * Vector4(1, 0, 0, 0);
    EXPECT_EQ(v, Vector4(0, 1, 0, 0));
}

TEST(Matrix4x4Test, ProjectiveDivideOnlyInMultiplyPoint)
{
    Matrix4x4 m = Matrix4x4::identity();
    m.m33 = 2.0f;
    // With m33 = 2 the point gets w = 2, so MultiplyPoint halves it while MultiplyPoint3x4 leaves
    // it as it is.
    ExpectNear(m.MultiplyPoint({2, 4, 6}), {1, 2, 3});
    ExpectNear(m.MultiplyPoint3x4({2, 4, 6}), {2, 4, 6});
    m.m33 = 0.0f;
    // When w is 0 MultiplyPoint skips the divide and returns the plain product.
    ExpectNear(m.MultiplyPoint({2, 4, 6}), {2, 4, 6});
}

class Matrix4x4TransformTest : public EngineFixture {};

TEST_F(Matrix4x4TransformTest, LocalToWorldMatrixMatchesTransformPointThroughAChain)
{
    Transform* root = GameObject::Create("root")->transform();
    Transform* middle = GameObject::Create("middle")->transform();
    Transform* leaf = GameObject::Create("leaf")->transform();
    middle->SetParent(root, false);
    leaf->SetParent(middle, false);
    // Local values are set after parenting, so they are the ones in force when the matrices are
    // read.
    root->SetLocalPosition({1, 2, 3});
    root->SetLocalRotation(Quaternion::Euler(0, 90, 0));
    root->SetLocalScale({2, 2, 2});
    middle->SetLocalPosition({0, 1, 0});
    middle->SetLocalRotation(Quaternion::Euler(30, 0, 45));
    middle->SetLocalScale({1, 3, 0.5f});
    leaf->SetLocalPosition({-2, 0, 1});

    const Vector3 points[] = {{0, 0, 0}, {1, 1, 1}, {-3, 0.5f, 2}};
    for (const Transform* t : {root, middle, leaf}) {
        SCOPED_TRACE(t->name());
        const Matrix4x4 m = t->localToWorldMatrix();
        for (const Vector3& point : points) {
            ExpectNear(m.MultiplyPoint3x4(point), t->TransformPoint(point));
            ExpectNear(m.inverse().MultiplyPoint3x4(t->TransformPoint(point)), point, 1e-3f);
        }
        // The local origin maps to the translation column, which has to equal the world position.
        ExpectNear(m.MultiplyPoint3x4(Vector3::zero()), t->position());
    }
}

}  // namespace
