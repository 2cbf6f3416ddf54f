/*
 * Builds, reads, multiplies and inverts 4x4 transforms. Access by a run-time row and column goes
 * through one table of member pointers; the public accessors check their indices before using it,
 * while the arithmetic loops index it directly with 0..3. Determinant and inverse share one
 * expansion, computed afresh on each call, so nothing goes stale when an element is written.
 */
#include "engine/core/math/Matrix4x4.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Element pointers by row and column, so index access needs no pointer arithmetic over fields.
constexpr float Matrix4x4::*kElements[4][4] = {
    {&Matrix4x4::m00, &Matrix4x4::m01, &Matrix4x4::m02, &Matrix4x4::m03},
    {&Matrix4x4::m10, &Matrix4x4::m11, &Matrix4x4::m12, &Matrix4x4::m13},
    {&Matrix4x4::m20, &Matrix4x4::m21, &Matrix4x4::m22, &Matrix4x4::m23},
    {&Matrix4x4::m30, &Matrix4x4::m31, &Matrix4x4::m32, &Matrix4x4::m33},
};

bool InRange(int index)
{
    return index >= 0 && index < 4;
}

// The gate in front of every caller-supplied index: a false result means the table must not be
// touched, since indexing it out of range is undefined. Row and column accessors pass 0 for the
// index they don't have.
bool CheckIndex(const char* what, int row, int column)
{
    if (InRange(row) && InRange(column)) return true;
    Log::Error(std::string("Matrix4x4.") + what + ": index out of range (" + std::to_string(row) + ", " +
               std::to_string(column) + ")");
    return false;
}

}  // namespace

// Writes the product of translation, rotation and scale directly instead of multiplying three
// matrices. Each of the first three columns is a rotated axis times that axis's scale, so scale
// acts before rotation. The rotation terms hold for a unit quaternion only; nothing normalizes it
// here.
Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale)
{
    const float x = rotation.x, y = rotation.y, z = rotation.z, w = rotation.w;
    Matrix4x4 m;
    m.m00 = (1.0f - 2.0f * (y * y + z * z)) * scale.x;
    m.m10 = (2.0f * (x * y + w * z)) * scale.x;
    m.m20 = (2.0f * (x * z - w * y)) * scale.x;
    m.m01 = (2.0f * (x * y - w * z)) * scale.y;
    m.m11 = (1.0f - 2.0f * (x * x + z * z)) * scale.y;
    m.m21 = (2.0f * (y * z + w * x)) * scale.y;
    m.m02 = (2.0f * (x * z + w * y)) * scale.z;
    m.m12 = (2.0f * (y * z - w * x)) * scale.z;
    m.m22 = (1.0f - 2.0f * (x * x + y * y)) * scale.z;
    m.m03 = position.x;
    m.m13 = position.y;
    m.m23 = position.z;
    // The rest of the bottom row keeps its default zeros, which makes the matrix affine, as
    // MultiplyPoint3x4 expects.
    m.m33 = 1.0f;
    return m;
}

float Matrix4x4::operator()(int row, int column) const
{
    // The check must come first: the table is read only in the branch where it passed.
    return CheckIndex("get", row, column) ? this->*kElements[row][column] : 0.0f;
}

void Matrix4x4::Set(int row, int column, float value)
{
    if (CheckIndex("Set", row, column)) this->*kElements[row][column] = value;
}

Vector4 Matrix4x4::GetColumn(int index) const
{
    if (!CheckIndex("GetColumn", 0, index)) return Vector4::zero();
    return {this->*kElements[0][index], this->*kElements[1][index], this->*kElements[2][index],
            this->*kElements[3][index]};
}

void Matrix4x4::SetColumn(int index, Vector4 column)
{
    if (!CheckIndex("SetColumn", 0, index)) return;
    this->*kElements[0][index] = column.x;
    this->*kElements[1][index] = column.y;
    this->*kElements[2][index] = column.z;
    this->*kElements[3][index] = column.w;
}

Vector4 Matrix4x4::GetRow(int index) const
{
    if (!CheckIndex("GetRow", index, 0)) return Vector4::zero();
    return {this->*kElements[index][0], this->*kElements[index][1], this->*kElements[index][2],
            this->*kElements[index][3]};
}

void Matrix4x4::SetRow(int index, Vector4 row)
{
    if (!CheckIndex("SetRow", index, 0)) return;
    this->*kElements[index][0] = row.x;
    this->*kElements[index][1] = row.y;
    this->*kElements[index][2] = row.z;
    this->*kElements[index][3] = row.w;
}

namespace {

// Cofactor expansion in double, so near-singular float matrices keep their precision.
struct Cofactors {
    double a[4][4];
    double inv[4][4];
    double det;

    // Expands by pairs of rows: s0..s5 are the 2x2 minors of the top two rows, c0..c5 those of the
    // bottom two. Each is reused in the determinant and in the cofactors, so a changed sign or
    // index spoils many results at once.
    explicit Cofactors(const Matrix4x4& m)
    {
        for (int r = 0; r < 4; ++r) {
            for (int c = 0; c < 4; ++c) a[r][c] = static_cast<double>(m.*kElements[r][c]);
        }
        const double s0 = a[0][0] * a[1][1] - a[1][0] * a[0][1];
        const double s1 = a[0][0] * a[1][2] - a[1][0] * a[0][2];
        const double s2 = a[0][0] * a[1][3] - a[1][0] * a[0][3];
        const double s3 = a[0][1] * a[1][2] - a[1][1] * a[0][2];
        const double s4 = a[0][1] * a[1][3] - a[1][1] * a[0][3];
        const double s5 = a[0][2] * a[1][3] - a[1][2] * a[0][3];
        const double c5 = a[2][2] * a[3][3] - a[3][2] * a[2][3];
        const double c4 = a[2][1] * a[3][3] - a[3][1] * a[2][3];
        const double c3 = a[2][1] * a[3][2] - a[3][1] * a[2][2];
        const double c2 = a[2][0] * a[3][3] - a[3][0] * a[2][3];
        const double c1 = a[2][0] * a[3][2] - a[3][0] * a[2][2];
        const double c0 = a[2][0] * a[3][1] - a[3][0] * a[2][1];
        // Each top minor meets the bottom minor of the two remaining columns. For a diagonal of 2,
        // 3, 4, 1 only s0 = 6 and c5 = 4 are non-zero, giving 24.
        det = s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
        // These are the cofactors already transposed but not yet divided by the determinant. With
        // the diagonal 2, 3, 4, 1 this entry is 3 * 4 = 12, and 12 / 24 gives the expected 0.5.
        inv[0][0] = a[1][1] * c5 - a[1][2] * c4 + a[1][3] * c3;
        inv[0][1] = -a[0][1] * c5 + a[0][2] * c4 - a[0][3] * c3;
        inv[0][2] = a[3][1] * s5 - a[3][2] * s4 + a[3][3] * s3;
        inv[0][3] = -a[2][1] * s5 + a[2][2] * s4 - a[2][3] * s3;
        inv[1][0] = -a[1][0] * c5 + a[1][2] * c2 - a[1][3] * c1;
        inv[1][1] = a[0][0] * c5 - a[0][2] * c2 + a[0][3] * c1;
        inv[1][2] = -a[3][0] * s5 + a[3][2] * s2 - a[3][3] * s1;
        inv[1][3] = a[2][0] * s5 - a[2][2] * s2 + a[2][3] * s1;
        inv[2][0] = a[1][0] * c4 - a[1][1] * c2 + a[1][3] * c0;
        inv[2][1] = -a[0][0] * c4 + a[0][1] * c2 - a[0][3] * c0;
        inv[2][2] = a[3][0] * s4 - a[3][1] * s2 + a[3][3] * s0;
        inv[2][3] = -a[2][0] * s4 + a[2][1] * s2 - a[2][3] * s0;
        inv[3][0] = -a[1][0] * c3 + a[1][1] * c1 - a[1][2] * c0;
        inv[3][1] = a[0][0] * c3 - a[0][1] * c1 + a[0][2] * c0;
        inv[3][2] = -a[3][0] * s3 + a[3][1] * s1 - a[3][2] * s0;
        inv[3][3] = a[2][0] * s3 - a[2][1] * s1 + a[2][2] * s0;
    }
};

}  // namespace

float Matrix4x4::determinant() const
{
    return static_cast<float>(Cofactors(*this).det);
}

Matrix4x4 Matrix4x4::inverse() const
{
    const Cofactors f(*this);
    // The test uses the determinant narrowed to float, so it agrees with determinant(). A uniform
    // scale of 1e-16 has a determinant near 1e-48, which becomes 0 as a float and yields the zero
    // matrix although the double is not 0.
    const float det = static_cast<float>(f.det);
    if (det == 0.0f || !std::isfinite(det)) return zero();
    Matrix4x4 result;
    for (int r = 0; r < 4; ++r) {
        // Divides by the double determinant and narrows last, keeping the extra precision up to
        // the final step.
        for (int c = 0; c < 4; ++c) result.*kElements[r][c] = static_cast<float>(f.inv[r][c] / f.det);
    }
    return result;
}

Matrix4x4 Matrix4x4::transpose() const
{
    Matrix4x4 result;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) result.*kElements[r][c] = this->*kElements[c][r];
    }
    return result;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 point) const
{
    // The point enters with w of 1, so translation applies. A result of (4, 2, 0) with w of 2
    // comes back as (2, 1, 0).
    const Vector4 v = *this * Vector4(point, 1.0f);
    if (v.w == 0.0f) return {v.x, v.y, v.z};
    return {v.x / v.w, v.y / v.w, v.z / v.w};
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 point) const
{
    return {m00 * point.x + m01 * point.y + m02 * point.z + m03, m10 * point.x + m11 * point.y + m12 * point.z + m13,
            m20 * point.x + m21 * point.y + m22 * point.z + m23};
}

Vector3 Matrix4x4::MultiplyVector(Vector3 vector) const
{
    return {m00 * vector.x + m01 * vector.y + m02 * vector.z, m10 * vector.x + m11 * vector.y + m12 * vector.z,
            m20 * vector.x + m21 * vector.y + m22 * vector.z};
}

// The product a * b applies b first, then a. The sum goes into a separate result, so an operand
// may also be the target of the assignment.
Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b)
{
    Matrix4x4 result;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) sum += a.*kElements[r][k] * b.*kElements[k][c];
            result.*kElements[r][c] = sum;
        }
    }
    return result;
}

Vector4 operator*(const Matrix4x4& m, Vector4 v)
{
    return {
        m.m00 * v.x + m.m01 * v.y + m.m02 * v.z + m.m03 * v.w, m.m10 * v.x + m.m11 * v.y + m.m12 * v.z + m.m13 * v.w,
        m.m20 * v.x + m.m21 * v.y + m.m22 * v.z + m.m23 * v.w, m.m30 * v.x + m.m31 * v.y + m.m32 * v.z + m.m33 * v.w};
}

bool operator==(const Matrix4x4& a, const Matrix4x4& b)
{
    for (int c = 0; c < 4; ++c) {
        // The tolerance is that of Vector4's comparison, applied to a column at a time.
        if (a.GetColumn(c) != b.GetColumn(c)) return false;
    }
    return true;
}

}  // namespace engine
