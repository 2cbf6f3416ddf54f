/*
 * Moves between 4x4 matrices and transforms, and takes a skinned vertex back through its bones.
 * Both matrix setters check the rotation part first and then write scale, rotation and position,
 * so a rejected matrix leaves the transform untouched. Bad input is logged and answered with a
 * neutral value or an early return.
 */
#include <cmath>
#include <cstddef>

#include "base/Debuger.h"
#include "engine/core/object/Transform.h"
#include "record/MathUtil.h"

namespace {

float RowLength(const engine::Matrix4x4& m, int row)
{
    const engine::Vector4 r = m.GetRow(row);
    return std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
}

// 1 + trace of the upper 3x3 part: the rotation read needs it positive.
float RotationTrace(const engine::Matrix4x4& m)
{
    return 1.0f + m.m00 + m.m11 + m.m22;
}

bool HasRotation(const engine::Matrix4x4& m)
{
    const float trace = RotationTrace(m);
    // GetRotation takes a square root of this number and divides by the result, so zero and
    // negative values are refused. NaN fails the comparison too.
    if (trace > 0.0f) return true;
    Debuger::LogErrorFormat("Invalid rotation matrix:{0}", trace);
    return false;
}

bool ValidBone(int index, const std::vector<engine::Matrix4x4>& bindposes, const std::vector<engine::Transform*>& bones)
{
    // The sign is tested before the casts, since a negative index would turn into a huge unsigned
    // one, and both list sizes are tested before the bone pointer is read.
    if (index >= 0 && static_cast<std::size_t>(index) < bindposes.size() &&
        static_cast<std::size_t>(index) < bones.size() && bones[static_cast<std::size_t>(index)] != nullptr) {
        return true;
    }
    Debuger::LogErrorFormat("Invalid bone index:{0}", index);
    return false;
}

}  // namespace

engine::Vector3 MathUtil::GetScale(const engine::Matrix4x4& m)
{
    return {RowLength(m, 0), RowLength(m, 1), RowLength(m, 2)};
}

engine::Quaternion MathUtil::GetRotation(const engine::Matrix4x4& matrix)
{
    if (!HasRotation(matrix)) return engine::Quaternion::identity();
    // A quarter turn about z has m10 1, m01 -1, m22 1 and zeros for m00 and m11: the trace is 2, w
    // about 0.707, and z is 2 / 2.828, again about 0.707.
    const float w = std::sqrt(RotationTrace(matrix)) / 2.0f;
    const float w4 = 4.0f * w;
    return {(matrix.m21 - matrix.m12) / w4, (matrix.m02 - matrix.m20) / w4, (matrix.m10 - matrix.m01) / w4, w};
}

void MathUtil::WorldFromMatrix4x4(engine::Transform* transform, const engine::Matrix4x4& matrix)
{
    if (transform == nullptr) {
        Debuger::LogError("null transform");
        return;
    }
    // Checked before the first setter so that no partial pose is written; the identity fallback in
    // GetRotation is therefore not reached from here.
    if (!HasRotation(matrix)) return;
    transform->SetLocalScale(GetScale(matrix));
    transform->SetRotation(GetRotation(matrix));
    transform->SetPosition(GetPosition(matrix));
}

// Differs from WorldFromMatrix4x4 in setting rotation and position relative to the parent.
void MathUtil::LocalFromMatrix4x4(engine::Transform* transform, const engine::Matrix4x4& matrix)
{
    if (transform == nullptr) {
        Debuger::LogError("null transform");
        return;
    }
    if (!HasRotation(matrix)) return;
    transform->SetLocalScale(GetScale(matrix));
    transform->SetLocalRotation(GetRotation(matrix));
    transform->SetLocalPosition(GetPosition(matrix));
}

engine::Vector3 MathUtil::TransformPoint(const engine::Transform* transform, engine::Vector3 position)
{
    if (transform == nullptr) {
        Debuger::LogError("null transform");
        return engine::Vector3::zero();
    }
    return transform->TransformPoint(position);
}

// Undoes linear blend skinning: the weighted bone matrices are summed, the sum is inverted to
// bring the position back to the bind pose, and localToWorld then places it in the world. The
// weights are used as given, without being normalised.
engine::Vector3 MathUtil::Unskin(engine::Vector3 skinedPosition, const engine::Matrix4x4& localToWorld,
                                 const engine::BoneWeight& boneWeight, const std::vector<engine::Matrix4x4>& bindposes,
                                 const std::vector<engine::Transform*>& bones)
{
    const int indexes[] = {boneWeight.boneIndex0, boneWeight.boneIndex1, boneWeight.boneIndex2, boneWeight.boneIndex3};
    const float weights[] = {boneWeight.weight0, boneWeight.weight1, boneWeight.weight2, boneWeight.weight3};
    engine::Vector4 blended[4];
    for (int k = 0; k < 4; ++k) {
        // All four indexes must be valid, even those whose weight is 0; one bad index ends the
        // call with the zero vector.
        if (!ValidBone(indexes[k], bindposes, bones)) return engine::Vector3::zero();
        const auto bone = static_cast<std::size_t>(indexes[k]);
        // The bind pose is applied first, taking the vertex into the space of the bone, and the
        // current bone matrix then carries it to the world.
        const engine::Matrix4x4 m = bones[bone]->localToWorldMatrix() * bindposes[bone];
        for (int c = 0; c < 4; ++c) blended[c] = blended[c] + m.GetColumn(c) * weights[k];
    }
    const engine::Matrix4x4 b(blended[0], blended[1], blended[2], blended[3]);
    const float det = b.determinant();
    // A zero determinant has no inverse, and a NaN or infinity from the inputs would spread into
    // the result.
    if (det == 0.0f || !std::isfinite(det)) {
        Debuger::LogError("Singular bone matrix");
        return engine::Vector3::zero();
    }
    return localToWorld.MultiplyPoint3x4(b.inverse().MultiplyPoint3x4(skinedPosition));
}
