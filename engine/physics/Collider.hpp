#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/Component.hpp"
#include "engine/math/Bounds.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/math/Vector3.hpp"

class btCollisionObject;
class btCollisionShape;

namespace engine {

class PhysicsWorld;
class Rigidbody;

// Base of the shapes that take part in physics. With no live Rigidbody on its entity or above it the
// collider is static; under one it is part of that body. A trigger reports overlaps instead of colliding.
// Sizes follow the entity's lossy scale; the collider's layer is its entity's layer.
class Collider : public Component {
    bool                               _isTrigger = false;
    const bool                         _isController;
    PhysicsWorld*                      _physics  = nullptr;
    Rigidbody*                         _body     = nullptr; // the body it belongs to, while attached
    bool                               _attached = false;   // taking part in physics
    std::uint64_t                      _id       = 0;       // registration order, for stable notices
    std::unique_ptr<btCollisionShape>  _shape;
    std::unique_ptr<btCollisionObject> _object;             // own object: static colliders, triggers, controllers
    Vector3                            _shapeScale;         // the lossy scale the shape was built for
    Vector3                            _syncedPosition;     // own object's pose, as last pushed
    Quaternion                         _syncedRotation;
    Vector3                            _bodyOffsetPosition; // a trigger's pose in its body's frame
    Quaternion                         _bodyOffsetRotation;
    bool                               _boxStale = false; // its own object's broadphase box, see PhysicsWorld

protected:
    explicit Collider(bool isController = false); // out of line: Bullet's types are complete only there

    void OnEnable() override;
    void OnDisable() override;

    // What each kind of collider provides.
    virtual std::unique_ptr<btCollisionShape>  CreateShape(const Vector3& lossyScale) const = 0;
    virtual Vector3                            ShapeCenter() const = 0;
    virtual std::unique_ptr<btCollisionObject> CreateOwnObject();
    virtual void                               OwnPose(Vector3& position, Quaternion& rotation) const;

    // Setters call this after a size or the centre changed.
    void          ShapeChanged();
    PhysicsWorld& physics() const { return *_physics; }
    // Moves the own object; a teleport also resets a kinematic object's motion. A deferred box is worked
    // out before the next query or step rather than now.
    void          PlaceOwnObject(const Vector3& position, const Quaternion& rotation, bool teleport, bool deferBox = false);

public:
    ~Collider() override;

    bool       isTrigger() const { return _isTrigger; }
    void       SetIsTrigger(bool isTrigger);
    Rigidbody* attachedRigidbody() const { return _body; }
    // The world-space box around the collider; a point at the entity while it takes no part in physics.
    Bounds     bounds() const;

    // For the physics module.
    std::uint64_t      id() const { return _id; }
    bool               isAttached() const { return _attached; }
    bool               isController() const { return _isController; }
    btCollisionShape*  shape() const { return _shape.get(); }
    btCollisionObject* ownObject() const { return _object.get(); }
    Rigidbody*         FindBody() const; // the nearest live Rigidbody on the entity or above it
    void               PoseIn(const Rigidbody& body, Vector3& position, Quaternion& rotation) const;
    void               Reattach();       // after its body appears or leaves, or its shape changed
    bool               ScaleChanged() const;
    bool               PushToBullet();   // own objects, before a step; true when the shape must be rebuilt
    bool               isBoxStale() const { return _boxStale; }
    void               SetBoxStale(bool stale) { _boxStale = stale; }

private:
    void Attach();
    void Detach(bool notify);
};

} // namespace engine
