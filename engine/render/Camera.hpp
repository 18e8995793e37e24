#pragma once
#include <array>

#include "engine/core/Component.hpp"
#include "engine/math/Bounds.hpp"
#include "engine/math/Color.hpp"
#include "engine/math/Matrix4x4.hpp"
#include "engine/math/Plane.hpp"
#include "engine/math/Ray.hpp"
#include "engine/math/Vector2.hpp"
#include "engine/math/Vector3.hpp"

namespace engine {

enum class CameraClearFlags { Skybox, SolidColor };

// A perspective camera looking along its entity's forward direction, its aspect taken from the
// screen. Screen points are in pixels from the bottom-left corner; their z is the depth along the
// view direction in world units (negative behind the camera). The camera's scale is ignored.
class Camera : public Component {
    float            _fieldOfView     = 60.0f; // vertical, degrees
    float            _nearClipPlane   = 0.3f;
    float            _farClipPlane    = 1000.0f;
    CameraClearFlags _clearFlags      = CameraClearFlags::Skybox;
    Color            _backgroundColor = Color(0.19f, 0.30f, 0.47f, 1.0f);
    int              _depth           = 0; // cameras draw in ascending depth

protected:
    void OnEnable() override;
    void OnDisable() override;

public:
    // The enabled camera tagged "MainCamera" (the first one enabled), else the first enabled camera;
    // null when there is none.
    static Camera* main();

    // Settings. Throws std::invalid_argument unless 0 < fov < 180 and 0 < near < far.
    float            fieldOfView() const { return _fieldOfView; }
    void             SetFieldOfView(float degrees);
    float            nearClipPlane() const { return _nearClipPlane; }
    float            farClipPlane() const { return _farClipPlane; }
    void             SetClipPlanes(float nearPlane, float farPlane);
    CameraClearFlags clearFlags() const { return _clearFlags; }
    void             SetClearFlags(CameraClearFlags flags) { _clearFlags = flags; }
    const Color&     backgroundColor() const { return _backgroundColor; }
    void             SetBackgroundColor(const Color& color) { _backgroundColor = color; }
    int              depth() const { return _depth; }
    void             SetDepth(int depth) { _depth = depth; }
    float            aspect() const; // screen width / height
    float            pixelWidth() const;
    float            pixelHeight() const;

    // Matrices (see Matrix4x4 for the conventions).
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 projectionMatrix() const;
    Matrix4x4 viewProjectionMatrix() const { return projectionMatrix() * worldToCameraMatrix(); }

    // Conversions
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 WorldToViewportPoint(const Vector3& world) const; // x, y in 0..1 across the view
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;  // z: depth along the view
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    // From the near plane through the screen point.
    Ray     ScreenPointToRay(const Vector2& screen) const;
    Ray     ScreenPointToRay(const Vector3& screen) const { return ScreenPointToRay(Vector2(screen.x, screen.y)); }

    // The view volume's planes in the order left, right, bottom, top, near, far, normals inwards: a
    // point is inside when its distance to every plane is >= 0.
    std::array<Plane, 6> FrustumPlanes() const;
};

// View-volume tests in the shape game code expects.
struct GeometryUtility {
    static std::array<Plane, 6> CalculateFrustumPlanes(const Camera& camera) { return camera.FrustumPlanes(); }
    // The planes from a view-projection matrix (clip = m * world).
    static std::array<Plane, 6> CalculateFrustumPlanes(const Matrix4x4& viewProjection);
    // True when the box is at least partly inside every plane (conservative: may say yes near corners).
    static bool TestPlanesAABB(const std::array<Plane, 6>& planes, const Bounds& bounds);
    static bool TestPlanesPoint(const std::array<Plane, 6>& planes, const Vector3& point);
};

} // namespace engine
