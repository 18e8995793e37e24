// The three primitive colliders: their values and their Bullet shapes.
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/BulletWorld.hpp"
#include "engine/physics/CapsuleCollider.hpp"
#include "engine/physics/SphereCollider.hpp"

namespace engine {

namespace {

// Bullet rounds box corners by a margin kept inside the box; thin boxes need a thinner one.
constexpr float BoxMargin    = 0.04f;
// Floor for a half extent or radius, so a zero size or zero scale still gives Bullet a shape with
// some volume.
constexpr float MinimumSize  = 1e-4f;

// A mirrored object has negative scale; the sign is dropped because extents and radii must be
// positive and these shapes look the same mirrored.
Vector3 Abs(const Vector3& v) { return Vector3(std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)); }

bool IsFinite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

void CheckCenter(const char* kind, const Vector3& center) {
    if (!IsFinite(center)) throw std::invalid_argument(std::string(kind) + " centre must be finite");
}

// NaN compares false with everything, so the sign test alone would let it through. Zero is
// accepted here and raised to MinimumSize when the shape is made.
void CheckLength(const char* what, float value) {
    if (!std::isfinite(value) || value < 0.0f)
        throw std::invalid_argument(std::string(what) + " must be finite and not negative, got " + std::to_string(value));
}

} // namespace

// ---- box -------------------------------------------------------------------

BoxCollider::BoxCollider(const Vector3& size, const Vector3& center) {
    // Going through the setters gives constructor arguments the same checks as later changes.
    SetSize(size);
    SetCenter(center);
}

void BoxCollider::SetCenter(const Vector3& center) {
    CheckCenter("BoxCollider", center);
    _center = center;
    ShapeChanged();
}

void BoxCollider::SetSize(const Vector3& size) {
    // Checked before anything is stored, so a throw leaves the old size in place and no shape
    // change is announced.
    if (!IsFinite(size) || size.x < 0.0f || size.y < 0.0f || size.z < 0.0f)
        throw std::invalid_argument("BoxCollider size must be finite and not negative");
    _size = size;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(const Vector3& lossyScale) const {
    // btBoxShape takes half extents. Size (2, 0, 4) under scale (1, 1, -0.5) gives (1, 0, 1), and
    // the flat axis is then raised to 1e-4.
    const Vector3 half = Vector3::Max(Vector3::Scale(_size, Abs(lossyScale)) * 0.5f,
                                      Vector3(MinimumSize, MinimumSize, MinimumSize));
    auto box = std::make_unique<btBoxShape>(ToBt(half));
    // At most half the thinnest half extent, so a core is left inside the margin: a half extent of
    // 0.02 gets a margin of 0.01, while 0.5 would allow 0.25 and is held to 0.04.
    box->setMargin(std::min(BoxMargin, std::min({half.x, half.y, half.z}) * 0.5f));
    return box;
}

// ---- sphere ----------------------------------------------------------------

SphereCollider::SphereCollider(float radius, const Vector3& center) {
    SetRadius(radius);
    SetCenter(center);
}

void SphereCollider::SetCenter(const Vector3& center) {
    CheckCenter("SphereCollider", center);
    _center = center;
    ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
    CheckLength("SphereCollider radius", radius);
    _radius = radius;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(const Vector3& lossyScale) const {
    const Vector3 scale = Abs(lossyScale);
    // A sphere can't stretch, so the largest axis wins: radius 0.5 under scale (1, 3, 2) becomes
    // 1.5.
    return std::make_unique<btSphereShape>(std::max(_radius * std::max({scale.x, scale.y, scale.z}), MinimumSize));
}

// ---- capsule ---------------------------------------------------------------

CapsuleCollider::CapsuleCollider(float radius, float height, int direction, const Vector3& center) {
    SetRadius(radius);
    SetHeight(height);
    SetDirection(direction);
    SetCenter(center);
}

void CapsuleCollider::SetCenter(const Vector3& center) {
    CheckCenter("CapsuleCollider", center);
    _center = center;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
    CheckLength("CapsuleCollider radius", radius);
    _radius = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    CheckLength("CapsuleCollider height", height);
    _height = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int direction) {
    // CreateShape indexes the scale with this value, so nothing outside 0 to 2 may be stored.
    if (direction < 0 || direction > 2)
        throw std::invalid_argument("CapsuleCollider direction must be 0 (x), 1 (y) or 2 (z), got " + std::to_string(direction));
    _direction = direction;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(const Vector3& lossyScale) const {
    const Vector3 scale = Abs(lossyScale);
    const float   along = scale[_direction];
    // The two axes other than the capsule's own: for direction 1 they are 2 and 0. The larger one
    // sets the radius.
    const float   across = std::max(scale[(_direction + 1) % 3], scale[(_direction + 2) % 3]);
    const float   radius = std::max(_radius * across, MinimumSize);
    // The height runs from tip to tip. Height 2 with radius 0.5 leaves a cylinder of 1; height 0.5
    // would leave -0.5, so it is held at 0 and the capsule becomes a sphere of radius 0.5.
    const float   cylinder = std::max(_height * along - 2.0f * radius, 0.0f); // Bullet counts the caps apart
    // Bullet has a class for each axis, and the plain btCapsuleShape is the one along y.
    switch (_direction) {
    case 0: return std::make_unique<btCapsuleShapeX>(radius, cylinder);
    case 2: return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
    default: return std::make_unique<btCapsuleShape>(radius, cylinder);
    }
}

} // namespace engine
