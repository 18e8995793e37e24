#pragma once
#include <memory>
#include <vector>

#include "engine/physics/Collider.hpp"
#include "engine/physics/PhysicsTypes.hpp"

class btCollisionObject;
class btConvexShape;

namespace engine {


// An upright kinematic capsule that game code walks with Move(displacement). It slides along what it
// meets, climbs steps up to stepOffset and slopes up to slopeLimit, keeps skinWidth away from surfaces,
// and reports which sides touched. Dynamic bodies do not push it; it stops at them. It enters trigger
// volumes like any body. Disabled, it takes no part in physics and Move just translates it.
class CharacterController : public Collider {
    float                          _height          = 2.0f;
    float                          _radius          = 0.5f;
    Vector3                        _center          = Vector3::zero;
    float                          _slopeLimit      = 45.0f; // degrees
    float                          _stepOffset      = 0.3f;
    float                          _skinWidth       = 0.08f;
    float                          _minMoveDistance = 0.001f;
    CollisionFlags                 _collisionFlags  = CollisionFlags::None;
    Vector3                        _velocity;
    float                          _fallSpeed       = 0.0f; // SimpleMove's own gravity
    mutable std::unique_ptr<btConvexShape> _sweepShape;     // the capsule grown by the skin, made with the shape
    Vector3                        _placed; // where the last Move put the body
    bool                           _placedValid = false;
    struct Nearby;
    std::unique_ptr<Nearby>        _nearby; // what a Move may meet, kept for the next while nothing else moves

protected:
    std::unique_ptr<btCollisionShape>  CreateShape(const Vector3& lossyScale) const override;
    Vector3                            ShapeCenter() const override { return _center; }
    std::unique_ptr<btCollisionObject> CreateOwnObject() override;
    void                               OwnPose(Vector3& position, Quaternion& rotation) const override;

public:
    CharacterController();
    ~CharacterController() override;

    // Values; setters throw std::invalid_argument for negative or non-finite values.
    float          height() const { return _height; }
    void           SetHeight(float height);
    float          radius() const { return _radius; }
    void           SetRadius(float radius);
    const Vector3& center() const { return _center; }
    void           SetCenter(const Vector3& center);
    float          slopeLimit() const { return _slopeLimit; }
    void           SetSlopeLimit(float degrees);
    float          stepOffset() const { return _stepOffset; }
    void           SetStepOffset(float offset);
    float          skinWidth() const { return _skinWidth; }
    void           SetSkinWidth(float width);
    float          minMoveDistance() const { return _minMoveDistance; }
    void           SetMinMoveDistance(float distance);

    // State after the last Move.
    CollisionFlags collisionFlags() const { return _collisionFlags; }
    bool           isGrounded() const { return HasAny(_collisionFlags, CollisionFlags::Below); }
    Vector3        velocity() const { return _velocity; } // the distance really moved over the frame's time

    // Moves by `motion` now. A motion shorter than minMoveDistance does nothing and keeps the last flags.
    CollisionFlags Move(const Vector3& motion);
    // Moves at `speed` (per second, its height ignored) for this frame, with gravity; true when grounded.
    bool           SimpleMove(const Vector3& speed);
    // Puts the entity at `position` at once, without a sweep, for callers that keep the capsule clear of
    // everything themselves; the capsule goes along as after a Move. The collision flags stay as they were.
    void           PlaceAt(const Vector3& position);

private:
    struct SweepHit;
    void CheckValue(float value, const char* what) const;
    Vector3 CapsuleCenter() const;
    bool    Sweep(Vector3& position, const Vector3& motion, SweepHit& hit) const;
    void    Slide(Vector3& position, const Vector3& motion, CollisionFlags& flags) const;
    float   Lift(Vector3& position) const;
    bool    LiftChangesNothing(const Vector3& at, float lifted, const Vector3& across) const;
    bool    Drop(Vector3& position, float distance, CollisionFlags& flags, SweepHit& hit) const;
    CollisionFlags Finish(const Vector3& start, const Vector3& position, CollisionFlags flags);
    void    Recover(Vector3& position);
    bool    RecoverNearby(Vector3& position); // false when something near is not one it can work out
    void    GatherNearby(const Vector3& position, const Vector3& reach);
};

} // namespace engine
