#pragma once

#include <cassert>

#include "engine/math/Quaternion.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/math/Vector4.hpp"

namespace engine {

// A 4x4 transform for the camera and the GL renderer.
// Conventions: column vectors (M * v), storage column-major (m[column * 4 + row]) so `data()` uploads to
// OpenGL without transposing; A * B applies B first. View space is the camera's own left-handed frame
// (x right, y up, looking down +z), and Perspective/Ortho map it straight to OpenGL clip space
// (x, y, z in -1..1 after the divide, near -> -1, far -> +1); no handedness flip is needed because
// OpenGL's normalised device coordinates are left-handed too.
struct Matrix4x4 {
    float m[16] = {};

    static const Matrix4x4 zero;
    static const Matrix4x4 identity;

    constexpr float& operator()(int row, int column) { assert(InRange(row, column)); return m[column * 4 + row]; }
    constexpr float operator()(int row, int column) const { assert(InRange(row, column)); return m[column * 4 + row]; }
    constexpr const float* data() const { return m; }

    constexpr Vector4 GetColumn(int i) const { return {m[i * 4], m[i * 4 + 1], m[i * 4 + 2], m[i * 4 + 3]}; }
    constexpr Vector4 GetRow(int i) const { return {m[i], m[4 + i], m[8 + i], m[12 + i]}; }
    constexpr void SetColumn(int i, Vector4 c) { m[i * 4] = c.x; m[i * 4 + 1] = c.y; m[i * 4 + 2] = c.z; m[i * 4 + 3] = c.w; }
    constexpr void SetRow(int i, Vector4 r) { m[i] = r.x; m[4 + i] = r.y; m[8 + i] = r.z; m[12 + i] = r.w; }
    constexpr Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }
    // Rotation of an affine transform (scale divided out through the axes' directions).
    Quaternion rotation() const;

    // ---- construction
    static Matrix4x4 Translate(Vector3 v);
    static Matrix4x4 Rotate(Quaternion q);
    static Matrix4x4 Scale(Vector3 v);
    // Translation * rotation * scale: scales first, then rotates, then moves.
    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
    // Object-to-world transform of something at `from` facing `to` (Unity's meaning, not a view matrix).
    static Matrix4x4 LookAt(Vector3 from, Vector3 to, Vector3 up = Vector3::up);
    // World-to-view for a camera at `position` with `rotation`: the inverse of its rigid transform.
    static Matrix4x4 WorldToCamera(Vector3 position, Quaternion rotation);
    // Vertical field of view in degrees. Throws std::invalid_argument unless 0 < fov < 180, aspect > 0
    // and 0 < near < far.
    static Matrix4x4 Perspective(float fovDegrees, float aspect, float zNear, float zFar);
    // Box to clip space, z: near -> -1, far -> +1 (unlike glOrtho, which flips z for right-handed views).
    // Throws std::invalid_argument for an empty box.
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);

    // ---- operations
    friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
    friend Vector4 operator*(const Matrix4x4& a, Vector4 v);
    friend bool operator==(const Matrix4x4& a, const Matrix4x4& b);
    friend bool operator!=(const Matrix4x4& a, const Matrix4x4& b) { return !(a == b); }

    // Full projective transform with the divide by w.
    Vector3 MultiplyPoint(Vector3 p) const;
    // Affine transform: ignores the bottom row (faster; for non-projective matrices).
    Vector3 MultiplyPoint3x4(Vector3 p) const;
    // Direction: rotation and scale only.
    Vector3 MultiplyVector(Vector3 v) const;
    float determinant() const;
    // A singular matrix has no inverse: gives the zero matrix, as in Unity.
    Matrix4x4 inverse() const;
    Matrix4x4 transpose() const;

private:
    static constexpr bool InRange(int row, int column) { return row >= 0 && row < 4 && column >= 0 && column < 4; }
};

inline constexpr Matrix4x4 Matrix4x4::zero{};
inline constexpr Matrix4x4 Matrix4x4::identity{{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};

}  // namespace engine
