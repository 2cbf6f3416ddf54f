/*
 * Checks the MathUtil helpers that take placement out of matrices, write it into transforms, and
 * undo skinning. The first tests need matrices alone; the rest create GameObjects through fixtures
 * built on EngineFixture. Unskin is checked against a forward skinning computed in its own
 * fixture, so the two must cancel out. Bad input is expected to log an error and then leave the
 * transform as it was, or return a zero vector.
 */
#include <gtest/gtest.h>

#include <vector>

#include "RecordLog.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "record/MathUtil.h"
#include "support/EngineFixture.h"

namespace {

using engine::BoneWeight;
using engine::GameObject;
using engine::Matrix4x4;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

// Compares each axis on its own, so a failure names the axis that is off. The default tolerance
// suits a single matrix product; callers that go through an inverse pass a looser one.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(MathUtilMatrixTest, ReadsPositionScaleAndRotationOfTrsMatrices)
{
    struct Case {
        const char* name;
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
        // What GetScale should return: the lengths of the matrix rows. It equals the scale above
        // only while rotation and uneven scale are not combined.
        Vector3 expectedScale;
    };
    const Case cases[] = {
        {"identity", {0, 0, 0}, Quaternion::identity(), {1, 1, 1}, {1, 1, 1}},
        {"unrotated non-uniform scale", {1, 2, 3}, Quaternion::identity(), {2, 3, 4}, {2, 3, 4}},
        {"rotated unit scale", {-4, 0, 9}, Quaternion::Euler(20, 40, 60), {1, 1, 1}, {1, 1, 1}},
        // Rows, not columns: a quarter turn about z moves the x scale onto the second row.
        {"rows of a rotated scale", {0, 0, 0}, Quaternion::Euler(0, 0, 90), {2, 1, 1}, {1, 2, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Matrix4x4 m = Matrix4x4::TRS(c.position, c.rotation, c.scale);
        ExpectNear(MathUtil::GetPosition(m), c.position);
        ExpectNear(MathUtil::GetScale(m), c.expectedScale);
        // Rotation is read from the matrix diagonal, which scale also multiplies, so it is
        // compared only where the scale is one.
        if (c.scale == Vector3::one()) {
            EXPECT_EQ(MathUtil::GetRotation(m), c.rotation);
        }
    }
}

TEST(MathUtilMatrixTest, RotationNeedsAPositiveTrace)
{
    RecordLog log;
    // A half turn about y has the diagonal -1, 1, -1, and the last element adds 1, so the trace is
    // 0. That is not positive, and the identity comes back with a logged error.
    const Quaternion q = MathUtil::GetRotation(Matrix4x4::Rotate(Quaternion::Euler(0, 180, 0)));
    EXPECT_EQ(q, Quaternion::identity());
    EXPECT_TRUE(log.Contains("Invalid rotation matrix:")) << log.Dump();
}

class MathUtilMatrixTransformTest : public EngineFixture {
protected:
    // Creates a new GameObject on each call and hands out its transform as a raw pointer that the
    // tests do not delete.
    Transform* Make(const char* name, Transform* parent = nullptr)
    {
        Transform* transform = GameObject::Create(name)->transform();
        if (parent != nullptr) transform->SetParent(parent, false);
        return transform;
    }
};

TEST_F(MathUtilMatrixTransformTest, MatrixSettersWriteWorldOrLocalPlacement)
{
    // The parent is moved and turned so that world and local placement of the child differ. Under
    // an unplaced parent, a setter that wrote the wrong one would still pass.
    Transform* parent = Make("parent");
    parent->SetLocalPosition({5, 0, -2});
    parent->SetLocalRotation(Quaternion::Euler(0, 90, 0));
    Transform* child = Make("child", parent);
    const Vector3 position(1, 2, 3);
    const Quaternion rotation = Quaternion::Euler(10, 20, 30);

    MathUtil::WorldFromMatrix4x4(child, Matrix4x4::TRS(position, rotation, Vector3::one()));
    ExpectNear(child->position(), position);
    EXPECT_EQ(child->rotation(), rotation);

    MathUtil::LocalFromMatrix4x4(child, Matrix4x4::TRS(position, rotation, Vector3::one()));
    ExpectNear(child->localPosition(), position);
    EXPECT_EQ(child->localRotation(), rotation);

    // The scale goes to the local scale in both forms.
    MathUtil::WorldFromMatrix4x4(child, Matrix4x4::TRS(position, Quaternion::identity(), {2, 3, 4}));
    ExpectNear(child->localScale(), {2, 3, 4});
    ExpectNear(child->position(), position);

    ExpectNear(MathUtil::TransformPoint(child, {1, 0, 0}), child->TransformPoint({1, 0, 0}));
}

TEST_F(MathUtilMatrixTransformTest, BadTransformOrMatrixLogsAndChangesNothing)
{
    RecordLog log;
    Transform* t = Make("t");
    t->SetLocalPosition({1, 1, 1});
    // With scale 2 the diagonal is -2, 2, -2 and 1, a trace of -1, the number in the logged
    // message. Position and scale also differ from those of the transform, so a partial write
    // before the refusal would show.
    const Matrix4x4 halfTurn = Matrix4x4::TRS({9, 9, 9}, Quaternion::Euler(0, 180, 0), {2, 2, 2});
    MathUtil::WorldFromMatrix4x4(t, halfTurn);
    MathUtil::LocalFromMatrix4x4(t, halfTurn);
    ExpectNear(t->localPosition(), {1, 1, 1});
    ExpectNear(t->localScale(), Vector3::one());

    MathUtil::WorldFromMatrix4x4(nullptr, Matrix4x4::identity());
    MathUtil::LocalFromMatrix4x4(nullptr, Matrix4x4::identity());
    ExpectNear(MathUtil::TransformPoint(nullptr, {1, 2, 3}), Vector3::zero());
    // The lines follow the order of the calls: two refused matrices, then three null transforms.
    EXPECT_EQ(log.DebugerErrors(), (std::vector<std::string>{"Invalid rotation matrix:-1", "Invalid rotation matrix:-1",
                                                             "null transform", "null transform", "null transform"}))
        << log.Dump();
}

// Builds a root with two child bones, records their bind poses, and then moves the skeleton, so
// that skinning has a real displacement to undo.
class MathUtilUnskinTest : public MathUtilMatrixTransformTest {
protected:
    void SetUp() override
    {
        // This override hides the inherited set-up, which therefore has to be called explicitly,
        // before the first GameObject is made.
        MathUtilMatrixTransformTest::SetUp();
        Transform* root = Make("root");
        bones = {root, Make("arm", root), Make("hand", root)};
        // The offsets must be set before the bind poses are taken below; set later, they would
        // count as movement of the skeleton.
        bones[1]->SetLocalPosition({0, 1, 0});
        bones[2]->SetLocalPosition({0, 2, 0});
        // Bind poses: the inverse of each bone's placement at bind time.
        for (const Transform* bone : bones) bindposes.push_back(bone->localToWorldMatrix().inverse());
        // Then the skeleton moves.
        root->SetLocalPosition({3, 0, 0});
        bones[1]->SetLocalRotation(Quaternion::Euler(0, 0, 45));
        bones[2]->SetLocalScale({1.5f, 1.5f, 1.5f});
        // The slots name the bones out of order, so mixing up slot number and bone index would
        // give a wrong result. The weights 0.5, 0.3 and 0.2 add up to 1.
        weight.boneIndex0 = 1;
        weight.boneIndex1 = 2;
        weight.boneIndex2 = 0;
        weight.boneIndex3 = 0;
        weight.weight0 = 0.5f;
        weight.weight1 = 0.3f;
        weight.weight2 = 0.2f;
    }

    // Linear blend skinning of a bind-space point.
    Vector3 Skin(Vector3 point) const
    {
        const int indexes[] = {weight.boneIndex0, weight.boneIndex1, weight.boneIndex2, weight.boneIndex3};
        const float weights[] = {weight.weight0, weight.weight1, weight.weight2, weight.weight3};
        Vector3 sum;
        for (int k = 0; k < 4; ++k) {
            const auto i = static_cast<std::size_t>(indexes[k]);
            // The bind pose takes the point into the space of the bone, and the current matrix
            // brings it back out at the new placement. For a bone that has not moved, the two
            // cancel and the point stays where it was.
            sum += (bones[i]->localToWorldMatrix() * bindposes[i]).MultiplyPoint3x4(point) * weights[k];
        }
        return sum;
    }

    std::vector<Transform*> bones;
    // Runs parallel to bones: entry i of both lists belongs to the same bone, and the bone indexes
    // of the weight address both.
    std::vector<Matrix4x4> bindposes;
    BoneWeight weight;
};

// Skin moves a point with the skeleton, Unskin must recover it, and the result is then mapped by
// localToWorld. The tolerance is ten times the default because inverting the blended matrix adds
// rounding error.
TEST_F(MathUtilUnskinTest, UndoesTheBlendedBonesAndMapsToWorld)
{
    const Matrix4x4 localToWorld = Matrix4x4::TRS({0, 0, 10}, Quaternion::Euler(0, 30, 0), {2, 2, 2});
    for (const Vector3 point : {Vector3(0, 0, 0), Vector3(0.5f, 1.5f, 0), Vector3(-1, 2.5f, 0.25f)}) {
        ExpectNear(MathUtil::Unskin(Skin(point), localToWorld, weight, bindposes, bones),
                   localToWorld.MultiplyPoint3x4(point), 1e-3f);
    }
}

TEST_F(MathUtilUnskinTest, BadBonesOrSingularBlendLogAndGiveZero)
{
    RecordLog log;
    struct Case {
        const char* name;
        int index;
        float weight;
        const char* error;
    };
    // There are three bones, so index 3 is the first one past the end. With a weight of 0 the
    // blended matrix is all zeros and has no inverse.
    const Case cases[] = {
        {"index past the lists", 3, 0.5f, "Invalid bone index:3"},
        {"negative index", -1, 0.5f, "Invalid bone index:-1"},
        {"no weight at all", 0, 0.0f, "Singular bone matrix"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The whole list of errors is compared for each case, so lines from the previous case must
        // go first.
        log.Clear();
        BoneWeight w;
        w.boneIndex0 = c.index;
        w.weight0 = c.weight;
        ExpectNear(MathUtil::Unskin({1, 1, 1}, Matrix4x4::identity(), w, bindposes, bones), Vector3::zero());
        EXPECT_EQ(log.DebugerErrors(), std::vector<std::string>{c.error}) << log.Dump();
    }

    log.Clear();
    std::vector<Transform*> withNull = bones;
    // Bone 0 sits in the third slot of the weight, so the two valid bones before it must not hide
    // the null entry. It is reported by index, like a bone outside the lists.
    withNull[0] = nullptr;
    ExpectNear(MathUtil::Unskin({1, 1, 1}, Matrix4x4::identity(), weight, bindposes, withNull), Vector3::zero());
    EXPECT_TRUE(log.Has("Invalid bone index:0")) << log.Dump();
}

}  // namespace
