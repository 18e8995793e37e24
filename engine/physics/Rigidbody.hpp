#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/physics/PhysicsTypes.hpp"

class btCompoundShape;
class btRigidBody;

namespace engine {

class Collider;
class PartCarrier;
class PhysicsWorld;

// Puts its entity under physics: gravity, forces, collisions. The colliders on the entity and on its
// children (down to another body) make up its shape; the entity's origin is its centre of mass. A
// kinematic body is moved by game code (MovePosition, MoveRotation, or its transform) and pushes dynamic
// bodies without being pushed. Values set before the body is enabled are kept and applied then.
class Rigidbody : public Component {
    float                            _mass        = 1.0f;
    float                            _drag        = 0.0f;
    float                            _angularDrag = 0.05f;
    bool                             _useGravity  = true;
    bool                             _isKinematic = false;
    RigidbodyConstraints             _constraints = RigidbodyConstraints::None;
    CollisionDetectionMode           _collisionDetectionMode = CollisionDetectionMode::Discrete;
    std::uint32_t                    _ignoreGroup = 0;
    Vector3                          _velocity;           // kept while out of the world
    Vector3                          _angularVelocity;
    Vector3                          _velocityBeforeStep; // for the notices of the step
    PhysicsWorld*                    _physics = nullptr;
    std::unique_ptr<btRigidBody>     _body;
    std::unique_ptr<btCompoundShape> _compound;           // when the shape is not one collider at the origin
    std::vector<Collider*>           _shapeColliders;     // compound child order
    std::vector<Collider*>           _triggerColliders;
    bool                             _inWorld = false;
    PartCarrier*                     _carrier = nullptr;  // carrying it out of Bullet's world, if any
    int                              _carrierSlot = -1;   // where the carrier keeps its pose
    mutable std::uint32_t            _published   = 0;    // the carrier's revision last written into _body
    Vector3                          _syncedPosition;     // the pose last exchanged with the transform
    Quaternion                       _syncedRotation;
    bool                             _hasMovePosition = false;
    bool                             _hasMoveRotation = false;
    Vector3                          _movePosition;
    Quaternion                       _moveRotation;

protected:
    void OnEnable() override;
    void OnDisable() override;

public:
    Rigidbody();
    ~Rigidbody() override;

    // Values, in the order a designer sets them.
    float                  mass() const { return _mass; }
    void                   SetMass(float mass); // throws std::invalid_argument unless positive and finite
    float                  drag() const { return _drag; }
    void                   SetDrag(float drag); // per second; throws std::invalid_argument when negative
    float                  angularDrag() const { return _angularDrag; }
    void                   SetAngularDrag(float drag);
    bool                   useGravity() const { return _useGravity; }
    void                   SetUseGravity(bool use);
    bool                   isKinematic() const { return _isKinematic; }
    void                   SetIsKinematic(bool kinematic);
    RigidbodyConstraints   constraints() const { return _constraints; }
    void                   SetConstraints(RigidbodyConstraints constraints);
    CollisionDetectionMode collisionDetectionMode() const { return _collisionDetectionMode; }
    // Continuous needs the body's shape to be one collider at its origin (a bullet, a part).
    void                   SetCollisionDetectionMode(CollisionDetectionMode mode);
    // Bodies that share a group other than 0 never touch each other (a ragdoll's parts); 0, the
    // default, is no group. NewIgnoreGroup hands out a group nobody has yet.
    std::uint32_t          ignoreGroup() const { return _ignoreGroup; }
    void                   SetIgnoreGroup(std::uint32_t group);
    static std::uint32_t   NewIgnoreGroup();

    // Motion
    Vector3    velocity() const;
    void       SetVelocity(const Vector3& velocity);
    Vector3    angularVelocity() const; // radians per second
    void       SetAngularVelocity(const Vector3& angularVelocity);
    Vector3    position() const;        // the body's pose, which the transform follows after each step
    Quaternion rotation() const;
    void       SetPosition(const Vector3& position); // teleports
    void       SetRotation(const Quaternion& rotation);

    // Forces act on dynamic bodies only.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    // Pushes away from `center`, falling off linearly to nothing at `radius` (0: no fall-off). The
    // direction is taken from a point `upwardsModifier` below the centre, which lifts bodies.
    void AddExplosionForce(float force, const Vector3& center, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);
    // Kinematic bodies travel there during the next step, pushing what is in the way; others teleport.
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

    void WakeUp();
    void Sleep();
    bool IsSleeping() const;

    // For the physics module.
    // A carried body's pose is the carrier's: asking for its Bullet object writes the pose there first.
    btRigidBody* bulletBody() const {
        if (_carrier) PublishCarried();
        return _body.get();
    }
    bool         isInWorld() const { return _inWorld; }
    Vector3      velocityBeforeStep() const { return _isKinematic ? velocity() : _velocityBeforeStep; }
    Collider*    ShapeColliderAt(int childIndex) const;
    void         AttachCollider(Collider& collider);
    void         AttachTrigger(Collider& collider);
    void         DetachCollider(Collider& collider);
    void         ApplyGravity();
    // Before a step; colliders whose scale changed go to `rescaled`, to be rebuilt after the sync.
    void         PushToBullet(bool stepping, std::vector<Collider*>& rescaled);
    void         PullFromBullet();
    // Colliders whose scale changed go to `rescaled`; triggers riding on the body follow it.
    void         PushColliders(std::vector<Collider*>& rescaled);
    void         PushTriggers(std::vector<Collider*>& rescaled);
    bool         hasCompoundShape() const;

    // Carrying (see PartCarrier): a kinematic body that rides a carrier with others is out of Bullet's
    // world but still enabled, in the world as far as game code can tell.
    PartCarrier* carrier() const { return _carrier; }
    bool         isCarried() const { return _carrier != nullptr; }
    // A carried body's carrier moves it; its velocity is the motion of the last step, as Bullet would
    // derive it for a kinematic body. One whose transform was moved since the last step goes there
    // (false when it stayed).
    bool         PushCarried();
    // For PartCarrier: leaving the world for the carrier, and coming back (or not, when being disabled).
    void         EnterCarrier(PartCarrier& carrier);
    void         LeaveCarrier(bool backIntoWorld);

private:
    friend class PartCarrier; // keeps a carried body's pose, and its slot here

    void PublishCarried() const;
    void CheckedVector(const Vector3& v, const char* what) const;
    void RebuildShape();
    void ApplyMass();
    void ApplyFactors();
    void ApplyDamping();
    void ApplyContinuous();
    void Teleport(const Vector3& position, const Quaternion& rotation);
    void ClaimColliders();
    void ReleaseColliders();
    void CarriedMotion(Vector3& linear, Vector3& angular) const; // during the last step
};

} // namespace engine
