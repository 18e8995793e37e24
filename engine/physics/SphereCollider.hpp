#pragma once
#include "engine/physics/Collider.hpp"

namespace engine {

// A sphere around `center`; the radius grows with the largest axis of the entity's scale.
class SphereCollider : public Collider {
    Vector3 _center = Vector3::zero;
    float   _radius = 0.5f;

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& lossyScale) const override;
    Vector3                           ShapeCenter() const override { return _center; }

public:
    SphereCollider() = default;
    explicit SphereCollider(float radius, const Vector3& center = Vector3::zero);

    const Vector3& center() const { return _center; }
    void           SetCenter(const Vector3& center);
    float          radius() const { return _radius; }
    void           SetRadius(float radius); // throws std::invalid_argument when negative or not finite
};

} // namespace engine
