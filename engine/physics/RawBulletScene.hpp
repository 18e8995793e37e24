#pragma once
#include <memory>

#include "engine/math/Vector3.hpp"

namespace engine {

// A bare Bullet world with nothing of our layer on top, set up like PhysicsWorld (same broadphase,
// solver, sleeping and damping). The physics benchmark builds the same scene here and from components
// to measure what the layer costs; nothing else should use it.
class RawBulletScene {
    struct Bullet;
    std::unique_ptr<Bullet> _bullet;

public:
    RawBulletScene();
    ~RawBulletScene();
    RawBulletScene(const RawBulletScene&)            = delete;
    RawBulletScene& operator=(const RawBulletScene&) = delete;

    void AddStaticBox(const Vector3& center, const Vector3& size);
    // Both return the index for Position and MoveKinematic.
    int  AddDynamicBox(const Vector3& center, const Vector3& size, float mass);
    int  AddKinematicCapsule(const Vector3& center, float radius, float height);
    void MoveKinematic(int index, const Vector3& position);
    void Step(float fixedDelta);

    Vector3 Position(int index) const;
    int     AwakeBodies() const;
};

} // namespace engine
