/*
 * Converts points between world, viewport and screen space for a perspective camera, and tests
 * boxes and points against its view volume. While enabled, a camera sits in the RenderRegistry,
 * which main() searches. The screen conversions scale the viewport ones by the pixel size.
 * Matrices and planes are computed on each call from the transform, settings and screen size, so a
 * change needs no refresh step.
 */
#include "engine/render/Camera.hpp"

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/Entity.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/render/RenderRegistry.hpp"
#include "engine/render/Screen.hpp"

namespace engine {

namespace {

// Depths this close to the camera's plane would divide by zero; keep their sign.
float SafeDepth(float z) {
    constexpr float tiny = 1e-7f;
    if (std::fabs(z) >= tiny) return z;
    return z < 0.0f ? -tiny : tiny;
}

// Dividing the offset by the same length as the normal makes plane distances come out in world
// units.
Plane PlaneFrom(const Vector4& c) {
    const Vector3 n(c.x, c.y, c.z);
    const float   length = n.magnitude();
    Plane         plane;
    // A zero normal has no direction to scale to, so the default plane is returned instead of
    // dividing by zero.
    if (length <= 0.0f) return plane;
    plane.normal   = n / length;
    plane.distance = c.w / length;
    return plane;
}

Vector4 Add(const Vector4& a, const Vector4& b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
Vector4 Sub(const Vector4& a, const Vector4& b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }

} // namespace

void Camera::OnEnable() { RenderRegistry::Current().Add(*this); }

void Camera::OnDisable() {
    // The registry may not exist at this point; then there is nothing to leave.
    if (RenderRegistry* registry = RenderRegistry::Existing()) registry->Remove(*this);
}

Camera* Camera::main() {
    RenderRegistry* registry = RenderRegistry::Existing();
    if (!registry) return nullptr;
    const auto& cameras = registry->cameras();
    for (Camera* camera : cameras)
        if (camera->entity().CompareTag("MainCamera")) return camera;
    return cameras.empty() ? nullptr : cameras.front();
}

void Camera::SetFieldOfView(float degrees) {
    // Written as a negated range so that NaN is rejected too. The throw comes before the
    // assignment, so a bad value leaves the old one in place.
    if (!(degrees > 0.0f && degrees < 180.0f))
        throw std::invalid_argument("Camera field of view must be between 0 and 180 degrees, got " +
                                    std::to_string(degrees));
    _fieldOfView = degrees;
}

void Camera::SetClipPlanes(float nearPlane, float farPlane) {
    // The planes are checked as a pair and set together, so a failed call changes neither.
    if (!(nearPlane > 0.0f && farPlane > nearPlane))
        throw std::invalid_argument("Camera clip planes need 0 < near < far, got near " + std::to_string(nearPlane) +
                                    ", far " + std::to_string(farPlane));
    _nearClipPlane = nearPlane;
    _farClipPlane  = farPlane;
}

float Camera::aspect() const { return Screen::aspect(); }
float Camera::pixelWidth() const { return static_cast<float>(Screen::width()); }
float Camera::pixelHeight() const { return static_cast<float>(Screen::height()); }

Matrix4x4 Camera::worldToCameraMatrix() const {
    return Matrix4x4::WorldToCamera(transform().position(), transform().rotation());
}

Matrix4x4 Camera::projectionMatrix() const {
    return Matrix4x4::Perspective(_fieldOfView, aspect(), _nearClipPlane, _farClipPlane);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Transform& t       = transform();
    // Undoes the camera's position, then its rotation, leaving z as the depth along the view.
    const Vector3    view    = Quaternion::Inverse(t.rotation()) * (world - t.position());
    const float      tanHalf = std::tan(_fieldOfView * Mathf::Deg2Rad * 0.5f);
    const float      depth   = SafeDepth(view.z);
    const float      ndcX    = view.x / (depth * tanHalf * aspect());
    // At 60 degrees tanHalf is about 0.577, so a point 5.77 up at depth 10 gives 1, the top edge
    // of the view.
    const float      ndcY    = view.y / (depth * tanHalf);
    // Returns the true depth, not the adjusted one. Behind the camera the negative divisor mirrors
    // x and y, so check the sign of z before using them.
    return {ndcX * 0.5f + 0.5f, ndcY * 0.5f + 0.5f, view.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const Vector3 v = WorldToViewportPoint(world);
    return {v.x * pixelWidth(), v.y * pixelHeight(), v.z};
}

// The inverse of WorldToViewportPoint; z is depth along the view, not distance from the camera.
// With 60 degrees and aspect 0.5625, viewport (1, 0.5, 10) becomes (3.25, 0, 10) in camera space.
// At z = 0 every x and y gives the camera's own position.
Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    const float   tanHalf = std::tan(_fieldOfView * Mathf::Deg2Rad * 0.5f);
    const float   ndcX    = viewport.x * 2.0f - 1.0f;
    const float   ndcY    = viewport.y * 2.0f - 1.0f;
    const Vector3 view(ndcX * viewport.z * tanHalf * aspect(), ndcY * viewport.z * tanHalf, viewport.z);
    const Transform& t = transform();
    return t.position() + t.rotation() * view;
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint(Vector3(screen.x / pixelWidth(), screen.y / pixelHeight(), screen.z));
}

Ray Camera::ScreenPointToRay(const Vector2& screen) const {
    const Vector3 onNear = ScreenToWorldPoint(Vector3(screen.x, screen.y, _nearClipPlane));
    // The camera and the near point lie on the same line of sight, so their difference is the
    // direction. It has a length because the near plane is kept above zero.
    return Ray(onNear, onNear - transform().position());
}

std::array<Plane, 6> Camera::FrustumPlanes() const { return GeometryUtility::CalculateFrustumPlanes(viewProjectionMatrix()); }

std::array<Plane, 6> GeometryUtility::CalculateFrustumPlanes(const Matrix4x4& m) {
    // A point is inside when its clip x, y and z lie between -w and w. For the left side, x >= -w
    // means that row 3 plus row 0, applied to the point, is >= 0; the right side subtracts
    // instead. The near plane's r3 + r2 relies on OpenGL's -w..w depth range.
    const Vector4 r0 = m.GetRow(0), r1 = m.GetRow(1), r2 = m.GetRow(2), r3 = m.GetRow(3);
    return {PlaneFrom(Add(r3, r0)), PlaneFrom(Sub(r3, r0)), PlaneFrom(Add(r3, r1)),
            PlaneFrom(Sub(r3, r1)), PlaneFrom(Add(r3, r2)), PlaneFrom(Sub(r3, r2))};
}

bool GeometryUtility::TestPlanesAABB(const std::array<Plane, 6>& planes, const Bounds& bounds) {
    for (const Plane& p : planes) {
        // The box corner furthest along the normal: if even it is outside, the whole box is.
        const Vector3 e = bounds.extents;
        // For normal (1, 0, 0) and extents (2, 1, 1) the reach is 2: a centre 1.5 outside the
        // plane keeps the box, one 2.5 outside rejects it.
        const float   reach = std::fabs(p.normal.x) * e.x + std::fabs(p.normal.y) * e.y + std::fabs(p.normal.z) * e.z;
        if (p.GetDistanceToPoint(bounds.center) + reach < 0.0f) return false;
    }
    return true;
}

bool GeometryUtility::TestPlanesPoint(const std::array<Plane, 6>& planes, const Vector3& point) {
    // A point exactly on a plane counts as inside.
    for (const Plane& p : planes)
        if (p.GetDistanceToPoint(point) < 0.0f) return false;
    return true;
}

} // namespace engine
