/*
 * Keeps a Bullet body in step with its entity's transform. Enabling builds the shape from the
 * attached colliders, applies the stored values and puts the body into the PhysicsWorld. Around a
 * step, PushToBullet takes transform edits and requested moves into Bullet and PullFromBullet
 * writes the result back; the pose last exchanged, in _syncedPosition and _syncedRotation, tells
 * an edit by game code from the body's own motion. A body riding a PartCarrier is out of Bullet's
 * world although _inWorld stays true, so code that touches the world has to look at _carrier as
 * well.
 */
#include "engine/physics/Rigidbody.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/Entity.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/BulletWorld.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/ControllerScene.hpp"
#include "engine/physics/PartCarrier.hpp"
#include "engine/physics/PoseCompare.hpp"

namespace engine {

namespace {

// Bullet's own defaults (0.8 m/s) would put slow rolling bodies to sleep.
constexpr float SleepLinearSpeed  = 0.1f;
constexpr float SleepAngularSpeed = 0.1f;

// Drag as a per-second rate, like the engine the games were made on: each step keeps (1 - drag × dt) of
// the velocity. Bullet keeps (1 - damping) ^ dt, so match the two at our fixed step.
float DampingFor(float drag) {
    // With a step of 0.02 s, a drag of 1 keeps 0.98 per step, and the damping is 1 - 0.98^50,
    // about 0.64. A drag of 50 or more keeps nothing; the clamp stops the power from getting a
    // negative base.
    const float keptPerStep = std::max(0.0f, 1.0f - drag * Time::FixedDeltaTime);
    return 1.0f - std::pow(keptPerStep, 1.0f / Time::FixedDeltaTime);
}

void CheckFinite(float value, const char* what) {
    if (!std::isfinite(value)) throw std::invalid_argument(std::string("Rigidbody ") + what + " must be finite");
}

// Reads each entity's own flag up to the root, so one inactive ancestor is enough for false.
bool ChainActive(const Entity& entity) {
    for (const Transform* t = &entity.transform(); t; t = t->parent())
        if (!t->entity().activeSelf()) return false;
    return true;
}

// Whether a collider will still take part once this body has gone, so that it falls back to static.
bool StaysLive(const Collider& collider) {
    return !collider.isDestroyQueued() && collider.enabled() && ChainActive(collider.entity());
}

} // namespace

Rigidbody::Rigidbody() {
    _compound = std::make_unique<btCompoundShape>(false, 0);
    // The empty compound and zero inertia stand until RebuildShape and ApplyMass replace them.
    // There is no motion state: PushToBullet and PullFromBullet move the pose themselves.
    btRigidBody::btRigidBodyConstructionInfo info(_mass, nullptr, _compound.get(), btVector3(0, 0, 0));
    _body = std::make_unique<btRigidBody>(info);
    // Leads from a Bullet object back to this component; the user index tells what kind of object
    // it is.
    _body->setUserPointer(this);
    _body->setUserIndex(BodyObject);
    // No gyroscopic torque: it matters for a spinning top, not for a limb or a bullet, and costs the
    // solver a small matrix solve per body and step.
    _body->setFlags((_body->getFlags() | BT_DISABLE_WORLD_GRAVITY) & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
    _body->setSleepingThresholds(SleepLinearSpeed, SleepAngularSpeed);
}

Rigidbody::~Rigidbody() {
    // Does nothing if OnDisable has already taken the body off its carrier.
    if (_carrier) _carrier->Release(*this, false);
}

void Rigidbody::CheckedVector(const Vector3& v, const char* what) const {
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z))
        throw std::invalid_argument(std::string("Rigidbody ") + what + " must be finite");
}

// ---- life ------------------------------------------------------------------

void Rigidbody::OnEnable() {
    // Has to come first: ApplyGravity, reached through RebuildShape, reads gravity from it, and
    // Teleport and AddBody use it.
    _physics = &PhysicsWorld::Instance();
    RebuildShape();
    ApplyFactors();
    ApplyDamping();
    // The pose and shape are set before AddBody, so the body enters the broadphase where it
    // belongs. Teleport skips the world updates here, as there is no broadphase handle yet.
    Teleport(transform().position(), transform().rotation());
    _physics->AddBody(*this);
    _inWorld = true;
    ClaimColliders();
}

void Rigidbody::OnDisable() {
    if (_carrier) _carrier->Release(*this, false); // out of Bullet's world already
    else _physics->RemoveBody(*this);
    // Cleared before the colliders are released, so that a shape rebuild they cause does not touch
    // the pair cache of a world the body has left.
    _inWorld         = false;
    _hasMovePosition = _hasMoveRotation = false;
    ReleaseColliders();
}

// Takes over colliders below this entity that were attached before the body was enabled. FindBody
// decides whose they are, so those that belong to another body further down stay with it.
void Rigidbody::ClaimColliders() {
    for (Collider* collider : entity().GetComponentsInChildren<Collider>())
        if (collider->isAttached() && collider->attachedRigidbody() != this && !collider->isController() &&
            collider->FindBody() == this)
            collider->Reattach();
}

void Rigidbody::ReleaseColliders() {
    // Works on a copy, since DetachCollider erases from both lists and would upset a loop running
    // over them.
    std::vector<Collider*> mine = _shapeColliders;
    mine.insert(mine.end(), _triggerColliders.begin(), _triggerColliders.end());
    for (Collider* collider : mine)
        if (StaysLive(*collider)) collider->Reattach();
}

// ---- shape -----------------------------------------------------------------

bool Rigidbody::hasCompoundShape() const { return _compound && _body->getCollisionShape() == _compound.get(); }

// Compound children are added in the order of _shapeColliders, so a child index is also an index
// into that list. With a single shape used directly, or an index out of range, the first collider
// answers.
Collider* Rigidbody::ShapeColliderAt(int childIndex) const {
    if (_shapeColliders.empty()) return nullptr;
    if (hasCompoundShape() && childIndex >= 0 && childIndex < static_cast<int>(_shapeColliders.size()))
        return _shapeColliders[static_cast<std::size_t>(childIndex)];
    return _shapeColliders.front();
}

void Rigidbody::AttachCollider(Collider& collider) {
    _shapeColliders.push_back(&collider);
    RebuildShape();
}

// A trigger adds nothing to the body's shape or mass, so nothing is rebuilt.
void Rigidbody::AttachTrigger(Collider& collider) {
    _triggerColliders.push_back(&collider);
    if (_carrier) _carrier->ShapeChanged(*this); // it moves the triggers riding on its bodies
}

void Rigidbody::DetachCollider(Collider& collider) {
    // RebuildShape tells the carrier itself, so a trigger needs its own notice just when no solid
    // collider was removed.
    const bool trigger = std::erase(_triggerColliders, &collider) > 0;
    if (std::erase(_shapeColliders, &collider) > 0) RebuildShape();
    else if (trigger && _carrier) _carrier->ShapeChanged(*this);
}

void Rigidbody::RebuildShape() {
    // Keeps the old compound alive to the end of the method: the body points to it until
    // setCollisionShape, and cached pairs may refer to it until they are cleaned below.
    std::unique_ptr<btCompoundShape> previous = std::move(_compound);
    btCollisionShape*                shape    = nullptr;
    Vector3                          position;
    Quaternion                       rotation;
    if (_shapeColliders.size() == 1) _shapeColliders.front()->PoseIn(*this, position, rotation);
    if (_shapeColliders.size() == 1 && SamePosition(position, Vector3::zero) && SameRotation(rotation, Quaternion::identity)) {
        shape = _shapeColliders.front()->shape(); // the common case, and the one continuous detection needs
    } else {
        // Used for several colliders, for one set off from the body's origin or turned, and for
        // none, where it stays empty. The children's shapes still belong to their colliders.
        _compound = std::make_unique<btCompoundShape>(false, static_cast<int>(_shapeColliders.size()));
        for (Collider* collider : _shapeColliders) {
            collider->PoseIn(*this, position, rotation);
            _compound->addChildShape(ToBt(position, rotation), collider->shape());
        }
        shape = _compound.get();
    }
    _body->setCollisionShape(shape);
    // Inertia and the swept sphere both come from the shape, so they are worked out again after
    // each change of it.
    ApplyMass();
    ApplyContinuous();
    if (_carrier) {
        _carrier->ShapeChanged(*this);
    } else if (_inWorld) {
        // The pair cache holds algorithms made for the old shape.
        btDiscreteDynamicsWorld& world = _physics->dynamicsWorld();
        world.getPairCache()->cleanProxyFromPairs(_body->getBroadphaseHandle(), world.getDispatcher());
        world.updateSingleAabb(_body.get());
        _physics->UpdateControllerCopy(*_body);
    }
}

void Rigidbody::ApplyMass() {
    // Bullet takes zero mass as immovable by forces. _mass keeps its value, so the body has its
    // weight back when it turns dynamic again.
    if (_isKinematic) {
        _body->setMassProps(0.0f, btVector3(0, 0, 0));
        // A static flag would keep Bullet from deriving the kinematic velocity that pushes other bodies.
        _body->setCollisionFlags((_body->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                                 btCollisionObject::CF_KINEMATIC_OBJECT);
        // A kinematic body must stay active even when it stands still, or Bullet would let it
        // sleep and ignore its moves.
        _body->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        btVector3 inertia(0, 0, 0);
        _body->getCollisionShape()->calculateLocalInertia(_mass, inertia);
        _body->setMassProps(_mass, inertia);
        _body->setCollisionFlags(_body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        // Bullet's ordinary state change refuses to leave DISABLE_DEACTIVATION, so activate alone
        // would leave a formerly kinematic body unable to sleep.
        if (_body->getActivationState() == DISABLE_DEACTIVATION) _body->forceActivationState(ACTIVE_TAG);
        _body->activate(true);
    }
    // Brings the world-space inertia into line with the new local one at the present rotation.
    _body->updateInertiaTensor();
    ApplyGravity(); // Bullet stores gravity as a force, which depends on the mass
}

void Rigidbody::ApplyGravity() {
    // Zero until the first enable, when _physics is set and RebuildShape comes through here again.
    // The constructor's BT_DISABLE_WORLD_GRAVITY keeps Bullet from putting the world's gravity in
    // its place on adding the body.
    const Vector3 gravity = _useGravity && _physics ? _physics->gravity() : Vector3::zero;
    _body->setGravity(ToBt(gravity));
}

void Rigidbody::ApplyFactors() {
    // Bullet multiplies motion per axis by these factors: freezing position on y alone gives (1,
    // 0, 1).
    const auto free = [this](RigidbodyConstraints axis) { return HasAny(_constraints, axis) ? 0.0f : 1.0f; };
    using C = RigidbodyConstraints;
    _body->setLinearFactor(btVector3(free(C::FreezePositionX), free(C::FreezePositionY), free(C::FreezePositionZ)));
    _body->setAngularFactor(btVector3(free(C::FreezeRotationX), free(C::FreezeRotationY), free(C::FreezeRotationZ)));
}

void Rigidbody::ApplyDamping() { _body->setDamping(DampingFor(_drag), DampingFor(_angularDrag)); }

void Rigidbody::ApplyContinuous() {
    const btCollisionShape* shape = _body->getCollisionShape();
    // Bullet sweeps only convex shapes; a compound body stays discrete.
    if (_collisionDetectionMode != CollisionDetectionMode::Continuous || !shape->isConvex()) {
        _body->setCcdMotionThreshold(0.0f);
        _body->setCcdSweptSphereRadius(0.0f);
        return;
    }
    btVector3 min, max;
    shape->getAabb(btTransform::getIdentity(), min, max);
    const btVector3 half   = (max - min) * 0.5f;
    // Half the thinnest side, kept above zero for flat shapes. A box of 0.2 × 0.4 × 1 gives 0.1:
    // it is swept once it moves more than 0.05 in a step, with a sphere of 0.09 that fits inside
    // it.
    const float     radius = std::max(std::min({half.x(), half.y(), half.z()}), 1e-3f);
    _body->setCcdMotionThreshold(radius * 0.5f);
    _body->setCcdSweptSphereRadius(radius * 0.9f);
}

// ---- values ----------------------------------------------------------------

void Rigidbody::SetMass(float mass) {
    if (!std::isfinite(mass) || mass <= 0.0f)
        throw std::invalid_argument("Rigidbody mass must be positive and finite, got " + std::to_string(mass));
    // The checks come before the store, so a refused value leaves the body as it was.
    _mass = mass;
    ApplyMass();
}

void Rigidbody::SetDrag(float drag) {
    CheckFinite(drag, "drag");
    if (drag < 0.0f) throw std::invalid_argument("Rigidbody drag must not be negative");
    _drag = drag;
    ApplyDamping();
}

void Rigidbody::SetAngularDrag(float drag) {
    CheckFinite(drag, "angular drag");
    if (drag < 0.0f) throw std::invalid_argument("Rigidbody angular drag must not be negative");
    _angularDrag = drag;
    ApplyDamping();
}

void Rigidbody::SetIgnoreGroup(std::uint32_t group) {
    if (_ignoreGroup == group) return;
    _ignoreGroup = group;
    // A carried body has no pairs in Bullet's world to refresh.
    if (_inWorld && !_carrier) _physics->RefreshPairs(*_body);
    // The triggers riding on it keep out of the group's pairs too.
    for (Collider* trigger : _triggerColliders)
        if (trigger->ownObject()) PhysicsWorld::Instance().RefreshPairs(*trigger->ownObject());
}

// The first call returns 1, so a body given a new group differs from one in no group.
std::uint32_t Rigidbody::NewIgnoreGroup() {
    static std::uint32_t last = 0;
    if (++last == 0) ++last; // 0 is no group
    return last;
}

void Rigidbody::SetUseGravity(bool use) {
    _useGravity = use;
    ApplyGravity();
    _body->activate(true);
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (_isKinematic == kinematic) return;
    // Must run while the body still counts as kinematic. If the carrier hands it back to the
    // world, LeaveCarrier gives it the velocity it was carried with, and the rest of this method
    // turns it dynamic.
    if (_carrier) _carrier->Release(*this); // only kinematic bodies ride carriers
    _isKinematic = kinematic;
    if (kinematic) {
        _body->setLinearVelocity(btVector3(0, 0, 0));
        _body->setAngularVelocity(btVector3(0, 0, 0));
        // Bullet derives a kinematic body's velocity from the change since this transform. Setting
        // it to the present pose keeps the body from pushing others with motion it had while
        // dynamic.
        _body->setInterpolationWorldTransform(_body->getWorldTransform());
    }
    // Switched in place: the body keeps the joints that hold it; its pairs are made again for the new kind.
    ApplyMass();
    // Outside the world there are no pairs to refresh; OnEnable adds the body as the kind it then
    // is.
    if (!_inWorld) return;
    // The new pairs take the entity's layer as it stands, so a layer changed with the kind costs one refresh.
    _body->setUserIndex2(entity().layer());
    PhysicsWorld::Instance().RefreshPairs(*_body);
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    _constraints = constraints;
    ApplyFactors();
}

void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode mode) {
    _collisionDetectionMode = mode;
    ApplyContinuous();
}

// ---- motion ----------------------------------------------------------------

Vector3 Rigidbody::velocity() const {
    // Bullet does not step a carried body, so its own velocity says nothing about the ride; the
    // carrier's last motion does.
    if (_carrier) {
        Vector3 linear, angular;
        CarriedMotion(linear, angular);
        return linear;
    }
    return FromBt(_body->getLinearVelocity());
}

void Rigidbody::SetVelocity(const Vector3& velocity) {
    CheckedVector(velocity, "velocity");
    _body->setLinearVelocity(ToBt(velocity));
    _body->activate(true);
}

Vector3 Rigidbody::angularVelocity() const {
    if (_carrier) {
        Vector3 linear, angular;
        CarriedMotion(linear, angular);
        return angular;
    }
    return FromBt(_body->getAngularVelocity());
}

void Rigidbody::SetAngularVelocity(const Vector3& angularVelocity) {
    CheckedVector(angularVelocity, "angular velocity");
    _body->setAngularVelocity(ToBt(angularVelocity));
    _body->activate(true);
}

Vector3 Rigidbody::position() const {
    // Three sources, by who holds the pose: the carrier, Bullet while in the world, otherwise the
    // transform.
    if (_carrier) return FromBt(_carrier->WorldPose(*this).getOrigin());
    return _inWorld ? FromBt(_body->getWorldTransform().getOrigin()) : transform().position();
}

Quaternion Rigidbody::rotation() const {
    if (_carrier) return FromBt(_carrier->WorldPose(*this).getRotation());
    return _inWorld ? FromBt(_body->getWorldTransform().getRotation()) : transform().rotation();
}

void Rigidbody::SetPosition(const Vector3& position) {
    CheckedVector(position, "position");
    // The transform is written as well as the body, and Teleport records the pose as synced, so
    // the next PushToBullet does not take it for another edit.
    transform().SetPosition(position);
    if (_inWorld) Teleport(position, rotation());
}

void Rigidbody::SetRotation(const Quaternion& rotation) {
    transform().SetRotation(rotation);
    if (_inWorld) Teleport(position(), transform().rotation());
}

// Force and Acceleration gather until the next step, while Impulse and VelocityChange alter the
// velocity at once. On a mass of 2, a value of 10 gives an acceleration of 5 as Force and 10 as
// Acceleration, and a speed change of 5 as Impulse and 10 as VelocityChange.
void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    CheckedVector(force, "force");
    if (_isKinematic) return;
    switch (mode) {
    case ForceMode::Force: _body->applyCentralForce(ToBt(force)); break;
    case ForceMode::Acceleration: _body->applyCentralForce(ToBt(force * _mass)); break;
    case ForceMode::Impulse: _body->applyCentralImpulse(ToBt(force)); break;
    case ForceMode::VelocityChange:
        // Setting the velocity directly bypasses the frozen axes, so the factor is applied by
        // hand.
        _body->setLinearVelocity(_body->getLinearVelocity() + ToBt(force) * _body->getLinearFactor());
        break;
    }
    _body->activate(true);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    CheckedVector(torque, "torque");
    if (_isKinematic) return;
    const btVector3 factor = _body->getAngularFactor();
    switch (mode) {
    case ForceMode::Force: _body->applyTorque(ToBt(torque)); break;
    case ForceMode::Impulse: _body->applyTorqueImpulse(ToBt(torque)); break;
    case ForceMode::Acceleration:
        // Inertia is left out by turning the acceleration into the speed it adds in one fixed
        // step: 10 rad/s² over 0.02 s adds 0.2 rad/s.
        _body->setAngularVelocity(_body->getAngularVelocity() + ToBt(torque * Time::FixedDeltaTime) * factor);
        break;
    case ForceMode::VelocityChange: _body->setAngularVelocity(_body->getAngularVelocity() + ToBt(torque) * factor); break;
    }
    _body->activate(true);
}

void Rigidbody::AddExplosionForce(float force, const Vector3& center, float radius, float upwardsModifier, ForceMode mode) {
    CheckFinite(force, "explosion force");
    CheckFinite(radius, "explosion radius");
    CheckFinite(upwardsModifier, "explosion upwards modifier");
    CheckedVector(center, "explosion centre");
    const Vector3 at       = position();
    const float   distance = Vector3::Distance(at, center);
    // A radius of zero or less means no limit, and full force at any distance.
    if (radius > 0.0f && distance > radius) return;
    // Falls off in a straight line to nothing at the radius: a force of 500 with radius 10 at
    // distance 4 gives 0.6 of it, 300.
    const float falloff   = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
    // The modifier lowers the centre for the direction alone, which tilts the push upwards; the
    // falloff still uses the real distance. A body exactly at the lowered centre has no direction
    // and is pushed straight up.
    Vector3     direction = (at - (center - Vector3::up * upwardsModifier)).normalized();
    if (direction == Vector3::zero) direction = Vector3::up;
    AddForce(direction * (force * falloff), mode);
}

void Rigidbody::MovePosition(const Vector3& position) {
    CheckedVector(position, "move position");
    if (!_inWorld) {
        transform().SetPosition(position);
        return;
    }
    // Held until PushToBullet takes it up; a second call before then replaces the first.
    _movePosition    = position;
    _hasMovePosition = true;
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
    if (!_inWorld) {
        transform().SetRotation(rotation);
        return;
    }
    _moveRotation    = rotation.normalized();
    _hasMoveRotation = true;
}

void Rigidbody::WakeUp() { _body->activate(true); }

void Rigidbody::Sleep() {
    if (_isKinematic) return;
    // Stops the body first, so that it does not go on with its old motion when something wakes it.
    _body->setLinearVelocity(btVector3(0, 0, 0));
    _body->setAngularVelocity(btVector3(0, 0, 0));
    _body->setActivationState(ISLAND_SLEEPING);
}

bool Rigidbody::IsSleeping() const { return !_isKinematic && !_body->isActive(); }

// ---- sync ------------------------------------------------------------------

void Rigidbody::Teleport(const Vector3& position, const Quaternion& rotation) {
    const btTransform pose = ToBt(position, rotation);
    // Recorded before the carrier branch, so a carried body's synced pose follows too.
    _syncedPosition = position;
    _syncedRotation = rotation;
    if (_carrier) {
        _carrier->Teleport(*this, pose);
        return;
    }
    _body->setWorldTransform(pose);
    // With both transforms equal, the jump is not read as velocity, and a teleported kinematic
    // body does not fling what it touches.
    _body->setInterpolationWorldTransform(pose);
    if (!_isKinematic) _body->activate(true);
    // There is no handle until AddBody has run, as when OnEnable calls this.
    if (_body->getBroadphaseHandle()) {
        _physics->dynamicsWorld().updateSingleAabb(_body.get());
        _physics->controllerScene().Sync(*_body);
    }
}

void Rigidbody::PushToBullet(bool stepping, std::vector<Collider*>& rescaled) {
    if (!_inWorld || _carrier) return;
    const bool moving = _hasMovePosition || _hasMoveRotation;
    // A kinematic body moved by MovePosition/MoveRotation goes where it is sent: its transform's world
    // placement (a walk up the hierarchy) is not needed then.
    const auto moved = [this](Vector3& position, Quaternion& rotation) {
        const Transform& t = transform();
        position           = t.position();
        rotation           = t.rotation();
        return !SamePosition(position, _syncedPosition) || !SameRotation(rotation, _syncedRotation);
    };
    Vector3    position;
    Quaternion rotation;
    if (_isKinematic) {
        // The requests stay set after this branch, because PullFromBullet uses them to tell that
        // the transform must follow. A push without a step leaves them waiting and looks at the
        // transform instead.
        if (stepping && moving) {
            // Only the world transform: Bullet derives the pushing velocity from the change since the last step.
            btTransform target = _body->getWorldTransform();
            // The half that was not asked for keeps the body's present value.
            if (_hasMovePosition) target.setOrigin(ToBt(_movePosition));
            if (_hasMoveRotation) target.setRotation(ToBt(_moveRotation));
            _body->setWorldTransform(target);
        } else if (moved(position, rotation)) {
            Teleport(position, rotation);
        }
    } else {
        const bool changed = moved(position, rotation);
        if (moving) {
            // A dynamic body jumps to the requested pose, the missing half coming from the
            // transform. The requests end here, since PullFromBullet writes an awake dynamic body
            // back in any case.
            Teleport(_hasMovePosition ? _movePosition : position, _hasMoveRotation ? _moveRotation : rotation);
            _hasMovePosition = _hasMoveRotation = false;
        } else if (changed) {
            Teleport(position, rotation);
        }
        // The step changes the velocity, so the one the body goes in with is kept, read after any
        // teleport.
        _velocityBeforeStep = velocity();
    }
    PushColliders(rescaled);
}

// Colliders whose scale changed are just gathered here; their shapes are left for the caller to
// deal with.
void Rigidbody::PushColliders(std::vector<Collider*>& rescaled) {
    for (Collider* collider : _shapeColliders)
        if (collider->ScaleChanged()) rescaled.push_back(collider);
    PushTriggers(rescaled);
}

void Rigidbody::PushTriggers(std::vector<Collider*>& rescaled) {
    for (Collider* trigger : _triggerColliders)
        if (trigger->PushToBullet()) rescaled.push_back(trigger);
}

void Rigidbody::PullFromBullet() {
    if (!_inWorld || _carrier) return;
    if (_isKinematic) {
        // A kinematic body moves in a step by request alone; otherwise its transform is already
        // right.
        if (!_hasMovePosition && !_hasMoveRotation) return;
        _hasMovePosition = _hasMoveRotation = false;
    } else if (!_body->isActive()) {
        return; // asleep: nothing moved
    }
    const btTransform& pose = _body->getWorldTransform();
    // Noting the pose along with writing it keeps the next PushToBullet from seeing Bullet's own
    // result as an edit.
    _syncedPosition         = FromBt(pose.getOrigin());
    _syncedRotation         = FromBt(pose.getRotation());
    transform().SetPositionAndRotation(_syncedPosition, _syncedRotation);
}

// ---- carrying --------------------------------------------------------------

// The motion is only worked out when asked for: most carried bodies are never asked.
void Rigidbody::PublishCarried() const {
    // The revision says whether the carrier has moved on since this body was last published, so
    // repeated questions cost one comparison.
    if (_published != _carrier->revision()) _carrier->Publish(*this);
}

// Its transform holds the carried pose (its owner wrote it there) unless game code moved it since.
bool Rigidbody::PushCarried() {
    const btTransform pose     = _carrier->WorldPose(*this);
    const Transform&  t        = transform();
    const Vector3     position = t.position();
    const Quaternion  rotation = t.rotation();
    if (SamePosition(position, FromBt(pose.getOrigin())) && SameRotation(rotation, FromBt(pose.getRotation()))) return false;
    // The edit wins: the carrier is told the new pose, and true reports that the body was moved.
    Teleport(position, rotation);
    return true;
}

void Rigidbody::EnterCarrier(PartCarrier& carrier) {
    // Comes before _carrier is set, while the body is still an ordinary member of the world.
    // _inWorld is left true.
    _physics->RemoveBody(*this);
    _carrier         = &carrier;
    _published       = 0;
    _hasMovePosition = _hasMoveRotation = false; // whoever carries it drives it
}

void Rigidbody::CarriedMotion(Vector3& linear, Vector3& angular) const {
    btTransform from, to;
    _carrier->Motion(*this, from, to);
    btVector3 l, a;
    // The motion from one pose to the other over a fixed step: 0.1 units in 0.02 s is 5 units per
    // second.
    btTransformUtil::calculateVelocity(from, to, Time::FixedDeltaTime, l, a);
    linear  = FromBt(l);
    angular = FromBt(a);
}

// The carrier wrote the pose and where the last step's motion started into the Bullet object.
void Rigidbody::LeaveCarrier(bool backIntoWorld) {
    // Worked out first, because the interpolation transform holding the start of the motion is
    // overwritten below.
    btVector3 linear, angular;
    btTransformUtil::calculateVelocity(_body->getInterpolationWorldTransform(), _body->getWorldTransform(),
                                       Time::FixedDeltaTime, linear, angular);
    _carrier         = nullptr;
    _carrierSlot     = -1;
    _hasMovePosition = _hasMoveRotation = false;
    // The pose left by the carrier counts as synced, so a transform that differs from it is pushed
    // as an edit.
    _syncedPosition  = FromBt(_body->getWorldTransform().getOrigin());
    _syncedRotation  = FromBt(_body->getWorldTransform().getRotation());
    // OnDisable and the destructor ask for no return to the world.
    if (!backIntoWorld) return;
    // A body made dynamic keeps the velocity it was carried with; Bullet derives a kinematic body's next
    // velocity from here.
    _body->setLinearVelocity(linear);
    _body->setAngularVelocity(angular);
    // The carried motion now lives in the velocities; leaving the old start here would have Bullet
    // derive it once more.
    _body->setInterpolationWorldTransform(_body->getWorldTransform());
    ApplyGravity();
    _physics->AddBody(*this);
}

} // namespace engine
