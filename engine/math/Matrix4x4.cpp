/*
 * Builds, combines, applies and inverts 4x4 transforms stored column by column, so row r of column
 * c is m[c * 4 + r]. Vectors are columns on the right, which means that in a product the
 * right-hand matrix acts first. TRS is the base for Rotate and LookAt, and WorldToCamera joins
 * Rotate and Translate. Perspective puts view z into w, and MultiplyPoint divides by it, while
 * MultiplyPoint3x4 and MultiplyVector skip the bottom row. The determinant and the inverse both
 * rest on Adjugate.
 */
#include "engine/math/Matrix4x4.hpp"

#include <cmath>
#include <stdexcept>
#include <string>

namespace engine {

Quaternion Matrix4x4::rotation() const {
    // Columns 2 and 1 are where the matrix sends the z and y axes, so they serve as forward and
    // up. Column 0 is not read, so a mirrored x axis does not show in the result.
    return Quaternion::LookRotation(static_cast<Vector3>(GetColumn(2)), static_cast<Vector3>(GetColumn(1)));
}

Matrix4x4 Matrix4x4::Translate(Vector3 v) {
    Matrix4x4 r = identity;
    // Elements 12 to 14 are the top of the last column, which is multiplied by w: points with w of
    // 1 move, directions with w of 0 do not.
    r.m[12] = v.x;
    r.m[13] = v.y;
    r.m[14] = v.z;
    return r;
}

Matrix4x4 Matrix4x4::Rotate(Quaternion q) { return TRS(Vector3::zero, q, Vector3::one); }

Matrix4x4 Matrix4x4::Scale(Vector3 v) {
    Matrix4x4 r = identity;
    // Indices 0, 5 and 10 are the diagonal in column order.
    r.m[0] = v.x;
    r.m[5] = v.y;
    r.m[10] = v.z;
    return r;
}

Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
    // The rotated axes, each stretched by its scale, are the first three columns.
    const Vector3 xAxis = rotation * Vector3::right * scale.x;
    const Vector3 yAxis = rotation * Vector3::up * scale.y;
    const Vector3 zAxis = rotation * Vector3::forward * scale.z;
    Matrix4x4 r;
    // Zeros under the axes and a 1 under the position make the bottom row 0, 0, 0, 1, which
    // MultiplyPoint3x4 counts on. Scale acts first, then rotation, then the move.
    r.SetColumn(0, Vector4(xAxis, 0.0f));
    r.SetColumn(1, Vector4(yAxis, 0.0f));
    r.SetColumn(2, Vector4(zAxis, 0.0f));
    r.SetColumn(3, Vector4(position, 1.0f));
    return r;
}

Matrix4x4 Matrix4x4::LookAt(Vector3 from, Vector3 to, Vector3 up) {
    // Places an object at from with its z axis towards to. It maps local to world space, so it is
    // not a view matrix; WorldToCamera gives that direction.
    return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::one);
}

Matrix4x4 Matrix4x4::WorldToCamera(Vector3 position, Quaternion rotation) {
    // Inverse of a rigid transform: transposed rotation, then the position moved back through it.
    const Quaternion inverse = Quaternion::Inverse(rotation.normalized());
    // Translate is on the right so that it acts first, bringing the camera to the origin before
    // the turn. An unrotated camera at z = -10 sees the world origin at z = 10, so what lies ahead
    // has positive z.
    return Rotate(inverse) * Translate(-position);
}

Matrix4x4 Matrix4x4::Perspective(float fovDegrees, float aspect, float zNear, float zFar) {
    // The conditions here are written as negated ranges so that NaN, which fails every comparison,
    // is rejected too.
    if (!(fovDegrees > 0.0f && fovDegrees < 180.0f))
        throw std::invalid_argument("Matrix4x4::Perspective: field of view must be in (0, 180) degrees, got " +
                                    std::to_string(fovDegrees));
    if (!(aspect > 0.0f))
        throw std::invalid_argument("Matrix4x4::Perspective: aspect must be positive, got " + std::to_string(aspect));
    if (!(zNear > 0.0f && zFar > zNear))
        throw std::invalid_argument("Matrix4x4::Perspective: need 0 < near < far, got near " + std::to_string(zNear) +
                                    ", far " + std::to_string(zFar));
    // Cotangent of half the vertical angle: 90 degrees gives 1, and a narrower view gives a larger
    // value, hence a larger image.
    const float f = 1.0f / std::tan(fovDegrees * Mathf::Deg2Rad * 0.5f);
    Matrix4x4 r;
    r(0, 0) = f / aspect;
    r(1, 1) = f;
    // These two terms send near to -1 and far to 1 after the division by w. With near 1 and far 3
    // they are 2 and -3: z = 1 gives -1 / 1 = -1, and z = 3 gives 3 / 3 = 1.
    r(2, 2) = (zFar + zNear) / (zFar - zNear);
    r(2, 3) = -2.0f * zFar * zNear / (zFar - zNear);
    r(3, 2) = 1.0f;  // w = view z: looking down +z
    return r;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    // Equal bounds would divide by zero. Swapped bounds are accepted and flip that axis.
    if (!(right != left && top != bottom && zFar != zNear))
        throw std::invalid_argument("Matrix4x4::Ortho: the box must have non-zero width, height and depth");
    Matrix4x4 r = identity;
    // Each axis is scaled to a length of 2 and then shifted to centre on 0. Left 0 and right 10
    // give scale 0.2 and offset -1, so 0 maps to -1 and 10 to 1.
    r(0, 0) = 2.0f / (right - left);
    r(1, 1) = 2.0f / (top - bottom);
    r(2, 2) = 2.0f / (zFar - zNear);
    r(0, 3) = -(right + left) / (right - left);
    r(1, 3) = -(top + bottom) / (top - bottom);
    r(2, 3) = -(zFar + zNear) / (zFar - zNear);
    return r;
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 r;
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0f;
            // Row of a times column of b: k steps through the columns of a and down one column of
            // b.
            for (int k = 0; k < 4; ++k) sum += a.m[k * 4 + row] * b.m[column * 4 + k];
            r.m[column * 4 + row] = sum;
        }
    return r;
}

Vector4 operator*(const Matrix4x4& a, Vector4 v) {
    const float* m = a.m;
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12] * v.w, m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13] * v.w,
            m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14] * v.w, m[3] * v.x + m[7] * v.y + m[11] * v.z + m[15] * v.w};
}

bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
    // Compares whole columns, so equality is as strict or as loose as Vector4's own comparison.
    for (int i = 0; i < 4; ++i)
        if (a.GetColumn(i) != b.GetColumn(i)) return false;
    return true;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    const Vector4 r = *this * Vector4(p, 1.0f);
    // The division gives perspective its shrinking: with a 90 degree view and aspect 1, x = 2 at z
    // = 4 lands at 0.5. A w of 0 yields infinities or NaN.
    const float inverseW = 1.0f / r.w;
    return {r.x * inverseW, r.y * inverseW, r.z * inverseW};
}

// Leaves out w and the division, so it agrees with MultiplyPoint only while the bottom row is 0,
// 0, 0, 1. That holds for TRS and Ortho results but not for Perspective.
Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

// Ignores the translation column, as suits directions and offsets. Scale still applies, so the
// length can change, and surface normals under uneven scale need the inverse transpose instead.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
            m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

namespace {

// Cofactors of the 4x4 (column-major in, column-major out), the adjugate before dividing by the determinant.
void Adjugate(const float* m, float* inv) {
    // Each entry is a signed 3x3 minor, stored at the transposed place: inv[4] leaves out the row
    // and column of m[1]. The input is still being read while the output is written, so the two
    // arrays must not overlap.
    inv[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] + m[9] * m[7] * m[14] +
             m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
    inv[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] - m[8] * m[7] * m[14] -
             m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
    inv[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] + m[8] * m[7] * m[13] +
             m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
    inv[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] - m[8] * m[6] * m[13] -
              m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
    inv[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] - m[9] * m[3] * m[14] -
             m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
    inv[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] + m[8] * m[3] * m[14] +
             m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
    inv[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] - m[8] * m[3] * m[13] -
             m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
    inv[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] + m[8] * m[2] * m[13] +
              m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
    inv[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] + m[5] * m[3] * m[14] +
             m[13] * m[2] * m[7] - m[13] * m[3] * m[6];
    inv[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] - m[4] * m[3] * m[14] -
             m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
    inv[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] + m[4] * m[3] * m[13] +
              m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
    inv[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] - m[4] * m[2] * m[13] -
              m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
    inv[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] - m[5] * m[3] * m[10] -
             m[9] * m[2] * m[7] + m[9] * m[3] * m[6];
    inv[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] + m[4] * m[3] * m[10] +
             m[8] * m[2] * m[7] - m[8] * m[3] * m[6];
    inv[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] - m[4] * m[3] * m[9] -
              m[8] * m[1] * m[7] + m[8] * m[3] * m[5];
    inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] + m[4] * m[2] * m[9] +
              m[8] * m[1] * m[6] - m[8] * m[2] * m[5];
}

}  // namespace

float Matrix4x4::determinant() const {
    float adjugate[16];
    Adjugate(m, adjugate);
    // Expands along the first column. Its cofactors sit in the first row of the adjugate, hence
    // the steps of 4. Scale(2, 3, 4) gives 24.
    return m[0] * adjugate[0] + m[1] * adjugate[4] + m[2] * adjugate[8] + m[3] * adjugate[12];
}

Matrix4x4 Matrix4x4::inverse() const {
    Matrix4x4 r;
    Adjugate(m, r.m);
    const float det = m[0] * r.m[0] + m[1] * r.m[4] + m[2] * r.m[8] + m[3] * r.m[12];
    // A matrix that cannot be inverted yields the zero matrix instead of an exception, so callers
    // who care must check for it. The test is for exactly 0, so a tiny determinant still goes
    // through and gives very large entries.
    if (det == 0.0f || !std::isfinite(det)) return zero;
    const float inverseDet = 1.0f / det;
    for (float& v : r.m) v *= inverseDet;
    return r;
}

Matrix4x4 Matrix4x4::transpose() const {
    Matrix4x4 r;
    // Writes into a separate matrix, since swapping in place would need each pair handled once.
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column) r.m[row * 4 + column] = m[column * 4 + row];
    return r;
}

}  // namespace engine
