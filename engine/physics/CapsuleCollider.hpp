#pragma once
#include "engine/physics/Collider.hpp"

namespace engine {

// A capsule around `center` along one local axis (`direction` 0 x, 1 y, 2 z). `height` is the whole length,
// caps included; a height below twice the radius makes a sphere.
class CapsuleCollider : public Collider {
    Vector3 _center    = Vector3::zero;
    float   _radius    = 0.5f;
    float   _height    = 2.0f;
    int     _direction = 1;

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& lossyScale) const override;
    Vector3                           ShapeCenter() const override { return _center; }

public:
    CapsuleCollider() = default;
    CapsuleCollider(float radius, float height, int direction = 1, const Vector3& center = Vector3::zero);

    const Vector3& center() const { return _center; }
    void           SetCenter(const Vector3& center);
    float          radius() const { return _radius; }
    void           SetRadius(float radius); // throws std::invalid_argument when negative or not finite
    float          height() const { return _height; }
    void           SetHeight(float height); // throws std::invalid_argument when negative or not finite
    int            direction() const { return _direction; }
    void           SetDirection(int direction); // throws std::invalid_argument outside 0..2
};

} // namespace engine
