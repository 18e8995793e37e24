#pragma once
#include "engine/physics/Collider.hpp"

namespace engine {

// A box around `center` (in the entity's space) of full size `size`, scaled with the entity.
class BoxCollider : public Collider {
    Vector3 _center = Vector3::zero;
    Vector3 _size   = Vector3::one;

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& lossyScale) const override;
    Vector3                           ShapeCenter() const override { return _center; }

public:
    BoxCollider() = default;
    explicit BoxCollider(const Vector3& size, const Vector3& center = Vector3::zero);

    const Vector3& center() const { return _center; }
    void           SetCenter(const Vector3& center);
    const Vector3& size() const { return _size; }
    void           SetSize(const Vector3& size); // throws std::invalid_argument when negative or not finite
};

} // namespace engine
