#include "engine/physics/CharacterController.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "engine/core/Entity.hpp"
#include "engine/core/Time.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/physics/BulletWorld.hpp"
#include "engine/physics/ControllerScene.hpp"
#include "engine/physics/UprightSweep.hpp"

namespace engine {

// The shapes near the controller. First those of everything but other controllers, gathered for a box
// around it and kept over moves for as long as the controller stays inside that box and none of them
// changed there; then the other controllers', which move all the time, gathered for a smaller box and
// kept only while no controller but this one moved.
struct CharacterController::Nearby {
    std::vector<NearbyShape> Shapes;
    std::size_t              Kept = 0; // how many of Shapes come first and are kept
    btVector3                Min, Max;
    std::uint64_t            Settled = 0; // the scene's settled() when the kept shapes were last known right
    btVector3                MovingMin, MovingMax;
    std::uint64_t            MovedAt     = 0;
    bool                     MovingValid = false;
    bool                     Valid   = false;
    int                      Layer   = 0;
    const btConvexShape*     For     = nullptr;
    bool                     InMove  = false; // sweeps use Shapes only inside a Move

    static bool Covers(const btVector3& low, const btVector3& high, const btVector3& min, const btVector3& max) {
        return low.x() <= min.x() && low.y() <= min.y() && low.z() <= min.z() && max.x() <= high.x() &&
               max.y() <= high.y() && max.z() <= high.z();
    }
};

struct CharacterController::SweepHit {
    float   Fraction = 1.0f;
    Vector3 Normal;
};

namespace {

constexpr int   MaxSlides     = 4;
constexpr int   RecoverPasses = 4;
constexpr float MinimumSize   = 1e-4f;
// A gather of other controllers reaches this much further than the move asks, so that the next move
// (gravity after walking) finds what it needs there; one of the rest reaches further, so that it serves
// the controller's moves for a while.
const btVector3 GatherSlack(0.1f, 0.5f, 0.1f);
const btVector3 KeepSlack(1.0f, 1.0f, 1.0f);

bool IsFinite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The nearest solid surface in the way of the grown capsule.
struct ControllerSweep : btCollisionWorld::ClosestConvexResultCallback {
    const PhysicsWorld&      Physics;
    const btCollisionObject* Self;
    int                      Layer;
    btVector3                Direction;

    ControllerSweep(const btVector3& from, const btVector3& to, const PhysicsWorld& physics, const btCollisionObject* self,
                    int layer)
        : ClosestConvexResultCallback(from, to), Physics(physics), Self(self), Layer(layer), Direction((to - from).normalized()) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        // The scene's copies stand for the originals: our own copy is known by its user pointer.
        if (object->getUserPointer() == Self->getUserPointer() || !object->hasContactResponse()) return false;
        return Physics.LayersCollide(Layer, Physics.LayerOf(*object));
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        const btVector3 normal = normalInWorldSpace
                                     ? result.m_hitNormalLocal
                                     : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        // A surface we slide along or move away from does not stop us: a controller touching a wall would
        // otherwise stick to it.
        if (normal.dot(Direction) > -1e-4f) return m_closestHitFraction;
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }
};

// The deepest overlap with something that cannot make way (static or kinematic), to step out of it.
struct ControllerOverlap : btCollisionWorld::ContactResultCallback {
    const PhysicsWorld&      Physics;
    const btCollisionObject* Self;
    int                      Layer;
    btVector3                Push    = btVector3(0, 0, 0);
    btScalar                 Deepest = 0;

    ControllerOverlap(const PhysicsWorld& physics, const btCollisionObject* self, int layer)
        : Physics(physics), Self(self), Layer(layer) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (object->getUserPointer() == Self->getUserPointer() || !object->hasContactResponse() ||
            !object->isStaticOrKinematicObject())
            return false;
        return Physics.LayersCollide(Layer, Physics.LayerOf(*object));
    }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* first, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        const btScalar depth = -point.getDistance();
        if (depth <= Deepest) return 0;
        Deepest = depth;
        // The normal points from the second object towards the first.
        const bool selfFirst = first->getCollisionObject() == Self;
        Push = (selfFirst ? point.m_normalWorldOnB : -point.m_normalWorldOnB) * depth;
        return 0;
    }
};

} // namespace

CharacterController::CharacterController() : Collider(true) {}
CharacterController::~CharacterController() = default;

// ---- values ----------------------------------------------------------------

void CharacterController::CheckValue(float value, const char* what) const {
    if (!std::isfinite(value) || value < 0.0f)
        throw std::invalid_argument(std::string("CharacterController ") + what + " must be finite and not negative, got " +
                                    std::to_string(value));
}

void CharacterController::SetHeight(float height) {
    CheckValue(height, "height");
    _height = height;
    ShapeChanged();
}

void CharacterController::SetRadius(float radius) {
    CheckValue(radius, "radius");
    _radius = radius;
    ShapeChanged();
}

void CharacterController::SetCenter(const Vector3& center) {
    if (!IsFinite(center)) throw std::invalid_argument("CharacterController centre must be finite");
    _center = center;
    ShapeChanged();
}

void CharacterController::SetSlopeLimit(float degrees) {
    CheckValue(degrees, "slope limit");
    if (degrees > 180.0f) throw std::invalid_argument("CharacterController slope limit must not exceed 180 degrees");
    _slopeLimit = degrees;
}

void CharacterController::SetStepOffset(float offset) {
    CheckValue(offset, "step offset");
    _stepOffset = offset;
}

void CharacterController::SetSkinWidth(float width) {
    CheckValue(width, "skin width");
    _skinWidth = width;
    ShapeChanged();
}

void CharacterController::SetMinMoveDistance(float distance) {
    CheckValue(distance, "minimum move distance");
    _minMoveDistance = distance;
}

// ---- shape -----------------------------------------------------------------

std::unique_ptr<btCollisionShape> CharacterController::CreateShape(const Vector3& lossyScale) const {
    const float radius   = std::max(_radius * std::max(std::fabs(lossyScale.x), std::fabs(lossyScale.z)), MinimumSize);
    const float cylinder = std::max(_height * std::fabs(lossyScale.y) - 2.0f * radius, 0.0f);
    // Sweeps use the capsule grown by the skin, so the controller stops skinWidth short of every surface.
    _sweepShape = std::make_unique<btCapsuleShape>(radius + _skinWidth, cylinder);
    return std::make_unique<btCapsuleShape>(radius, cylinder);
}

std::unique_ptr<btCollisionObject> CharacterController::CreateOwnObject() {
    // A kinematic body rather than a bare object, so Bullet gives it the velocity that pushes bodies aside.
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, nullptr, btVector3(0, 0, 0));
    auto body = std::make_unique<btRigidBody>(info);
    body->setCollisionFlags((body->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                            btCollisionObject::CF_KINEMATIC_OBJECT);
    body->forceActivationState(DISABLE_DEACTIVATION);
    return body;
}

void CharacterController::OwnPose(Vector3& position, Quaternion& rotation) const {
    position = transform().TransformPoint(_center);
    rotation = Quaternion::identity; // always upright
}

Vector3 CharacterController::CapsuleCenter() const { return transform().TransformPoint(_center); }

// ---- moving ----------------------------------------------------------------

bool CharacterController::Sweep(Vector3& position, const Vector3& motion, SweepHit& hit) const {
    if (motion.sqrMagnitude() < 1e-12f) return false;
    const btVector3 from = ToBt(position);
    const btVector3 to   = ToBt(position + motion);
    ControllerSweep sweep(from, to, physics(), ownObject(), entity().layer());
    if (_nearby && _nearby->InMove)
        physics().controllerScene().SweepAmong(_nearby->Shapes, *_sweepShape, from, to, sweep);
    else
        physics().controllerScene().ConvexSweep(*_sweepShape, from, to, sweep);
    if (!sweep.hasHit()) {
        position += motion;
        return false;
    }
    hit.Fraction = Mathf::Clamp01(sweep.m_closestHitFraction);
    hit.Normal   = FromBt(sweep.m_hitNormalWorld).normalized();
    position += motion * hit.Fraction;
    return true;
}

// Collide and slide: after each hit keep the part of the motion along the surface, and stop once what
// is left turns against the motion asked for, which is what keeps it from shaking in corners.
void CharacterController::Slide(Vector3& position, const Vector3& motion, CollisionFlags& flags) const {
    const float walkable  = std::cos(_slopeLimit * Mathf::Deg2Rad);
    Vector3     remaining = motion;
    for (int i = 0; i < MaxSlides && remaining.sqrMagnitude() > 1e-12f; ++i) {
        SweepHit hit;
        if (!Sweep(position, remaining, hit)) return;
        Vector3 normal = hit.Normal;
        if (normal.y >= walkable) {
            flags |= CollisionFlags::Below;
        } else {
            flags |= CollisionFlags::Sides;
            // Too steep to climb (or overhead): treat it as an upright wall.
            normal = Vector3(normal.x, 0.0f, normal.z).normalized();
            if (normal == Vector3::zero) return;
        }
        remaining *= 1.0f - hit.Fraction;
        remaining -= normal * Vector3::Dot(remaining, normal);
        if (Vector3::Dot(remaining, motion) <= 0.0f) return;
    }
}

// Everything within `reach` of the capsule at `position` (across, and up or down).
void CharacterController::GatherNearby(const Vector3& position, const Vector3& reach) {
    btVector3 min, max;
    UprightBox(static_cast<const btCapsuleShape&>(*_sweepShape), ToBt(position), min, max);
    min -= ToBt(reach);
    max += ToBt(reach);
    if (!_nearby) _nearby = std::make_unique<Nearby>();
    Nearby&          nearby = *_nearby;
    ControllerScene& scene  = physics().controllerScene();
    const int        layer  = entity().layer();
    nearby.InMove           = true;
    const auto&     capsule = static_cast<const btCapsuleShape&>(*_sweepShape);
    ControllerSweep filter(ToBt(position), ToBt(position), physics(), ownObject(), layer);
    if (nearby.Valid && nearby.Layer == layer && nearby.For == _sweepShape.get() &&
        Nearby::Covers(nearby.Min, nearby.Max, min, max) && scene.Unchanged(nearby.Settled, nearby.Min, nearby.Max)) {
        nearby.Settled = scene.settled();
    } else {
        nearby.Min = min - KeepSlack;
        nearby.Max = max + KeepSlack;
        scene.Gather(nearby.Min, nearby.Max, filter, capsule, nearby.Shapes);
        nearby.Kept        = nearby.Shapes.size();
        nearby.Settled     = scene.settled();
        nearby.Valid       = true;
        nearby.Layer       = layer;
        nearby.For         = _sweepShape.get();
        nearby.MovingValid = false;
    }
    if (nearby.MovingValid && nearby.MovedAt == scene.moved() &&
        Nearby::Covers(nearby.MovingMin, nearby.MovingMax, min, max))
        return;
    nearby.MovingMin = min - GatherSlack;
    nearby.MovingMax = max + GatherSlack;
    nearby.Shapes.resize(nearby.Kept);
    scene.GatherMoving(nearby.MovingMin, nearby.MovingMax, filter, capsule, nearby.Shapes);
    nearby.MovedAt     = scene.moved();
    nearby.MovingValid = true;
}

// Recover worked out from the shapes near by, when they are all ones the upright sweeps know.
bool CharacterController::RecoverNearby(Vector3& position) {
    const auto* capsule = ownObject()->getCollisionShape();
    if (capsule->getShapeType() != CAPSULE_SHAPE_PROXYTYPE) return false;
    const auto& self = static_cast<const btCapsuleShape&>(*capsule);
    for (int pass = 0; pass < RecoverPasses; ++pass) {
        // After a push, look again around where it put us.
        if (pass > 0 || !_nearby || !_nearby->InMove) GatherNearby(position, Vector3::zero);
        btVector3 min, max;
        UprightBox(static_cast<const btCapsuleShape&>(*_sweepShape), ToBt(position), min, max);
        btScalar  deepest = 0;
        btVector3 push(0, 0, 0);
        for (const NearbyShape& near : _nearby->Shapes) {
            if (!near.Solid || !TestAabbAgainstAabb2(min, max, near.Min, near.Max)) continue;
            if (!near.Upright) return false;
            btScalar  depth = 0;
            btVector3 out;
            OverlapUpright(near.Target, self.getRadius(), ToBt(position), depth, out);
            if (depth > deepest) {
                deepest = depth;
                push    = out * depth;
            }
        }
        if (deepest <= 1e-4f) return true;
        position += FromBt(push);
    }
    return true;
}

void CharacterController::Recover(Vector3& position) {
    const Vector3 before = position;
    if (RecoverNearby(position)) return;
    position                = before;
    btCollisionObject& self = *ownObject();
    for (int pass = 0; pass < RecoverPasses; ++pass) {
        self.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(position)));
        ControllerOverlap overlap(physics(), &self, entity().layer());
        physics().controllerScene().ContactTest(self, overlap);
        if (overlap.Deepest <= 1e-4f) return;
        position += FromBt(overlap.Push);
    }
}

CollisionFlags CharacterController::Move(const Vector3& motion) {
    if (!IsFinite(motion)) throw std::invalid_argument("CharacterController.Move needs a finite motion");
    Transform& t = transform();
    if (!isAttached()) {
        t.SetPosition(t.position() + motion);
        _collisionFlags = CollisionFlags::None;
        return _collisionFlags;
    }
    if (motion.sqrMagnitude() < _minMoveDistance * _minMoveDistance) return _collisionFlags;

    const Vector3 start    = CapsuleCenter();
    Vector3       position = start;
    // Up and the step's lift, across (sliding never lengthens it), then down by the lift and the fall.
    const float   sideways = Vector3(motion.x, 0.0f, motion.z).magnitude() + _skinWidth;
    const Vector3 reach(sideways, std::fabs(motion.y) + 2.0f * _stepOffset + _skinWidth, sideways);
    GatherNearby(position, reach);
    Recover(position);
    if (position != start) GatherNearby(position, reach);

    CollisionFlags flags = CollisionFlags::None;
    SweepHit       hit;
    const Vector3  across(motion.x, 0.0f, motion.z);
    const bool     walking  = across.sqrMagnitude() > 1e-12f;
    const float    walkable = std::cos(_slopeLimit * Mathf::Deg2Rad);

    // Up, then across lifted by the step offset, then down by the lift and the fall.
    if (motion.y > 0.0f && Sweep(position, Vector3(0.0f, motion.y, 0.0f), hit)) flags |= CollisionFlags::Above;
    const float fall = std::max(0.0f, -motion.y);
    if (walking && _stepOffset > 0.0f) {
        const Vector3        beforeStep = position;
        const CollisionFlags beforeFlags = flags;
        // Where nothing is in the way the lift changes nothing: walk plainly, and step only at an obstacle.
        Slide(position, across, flags);
        if (flags == beforeFlags) {
            Drop(position, fall, flags, hit);
            return Finish(start, position, flags);
        }
        const Vector3        plain      = position;
        const CollisionFlags plainFlags = flags;
        position            = beforeStep;
        flags               = beforeFlags;
        const float lifted  = Lift(position);
        if (LiftChangesNothing(beforeStep, lifted, across)) {
            position = Vector3(plain.x, position.y, plain.z);
            flags    = plainFlags;
        } else {
            Slide(position, across, flags);
        }
        const bool landed = Drop(position, lifted + fall, flags, hit);
        // Landing higher on ground too steep to stand on means the lift carried us over an edge we may not
        // climb: walk again without it.
        if (!(landed && position.y > beforeStep.y + 1e-3f && hit.Normal.y < walkable)) return Finish(start, position, flags);
        position = beforeStep;
        flags    = beforeFlags;
    }
    if (walking) Slide(position, across, flags);
    Drop(position, fall, flags, hit);
    return Finish(start, position, flags);
}

// Whether walking `across` from `at` lifted by `lifted` meets everything exactly as walking it plainly
// does: all that lies in the way is upright and unturned, and either stands across both heights (a
// wall, another character: the same walk in the plane) or lies under both with the walk inside its top
// (the ground: never in the way). Then the lifted walk need not be swept again.
bool CharacterController::LiftChangesNothing(const Vector3& at, float lifted, const Vector3& across) const {
    if (!_nearby || !_nearby->InMove) return false;
    const btVector3 from = ToBt(at);
    const btScalar  dx = std::fabs(across.x), dz = std::fabs(across.z);
    btVector3       min, max;
    UprightBox(static_cast<const btCapsuleShape&>(*_sweepShape), from, min, max);
    min -= btVector3(dx, 0, dz);
    max += btVector3(dx, lifted, dz);
    for (const NearbyShape& near : _nearby->Shapes) {
        if (!TestAabbAgainstAabb2(min, max, near.Min, near.Max)) continue;
        if (!near.Upright || !near.Target.Aligned) return false;
        // Kept clear of the edges by a margin, so that rounding cannot tip either height over one.
        constexpr btScalar margin = btScalar(1e-4);
        const btVector3    offset = from - near.Target.Pose.getOrigin();
        const btVector3    core   = near.Target.Core - btVector3(margin, margin, margin);
        const btScalar     low = offset.y(), high = offset.y() + lifted;
        if (std::fabs(low) <= core.y() && std::fabs(high) <= core.y()) continue;
        if (low >= core.y() + 2 * margin && std::fabs(offset.x()) + dx <= core.x() && std::fabs(offset.z()) + dz <= core.z())
            continue;
        return false;
    }
    return true;
}

float CharacterController::Lift(Vector3& position) const {
    SweepHit   hit;
    const float before = position.y;
    Sweep(position, Vector3(0.0f, _stepOffset, 0.0f), hit);
    return position.y - before;
}

bool CharacterController::Drop(Vector3& position, float distance, CollisionFlags& flags, SweepHit& hit) const {
    if (distance <= 0.0f || !Sweep(position, Vector3(0.0f, -distance, 0.0f), hit)) return false;
    flags |= hit.Normal.y > 0.0f ? CollisionFlags::Below : CollisionFlags::Sides;
    return true;
}

CollisionFlags CharacterController::Finish(const Vector3& start, const Vector3& position, CollisionFlags flags) {
    Transform& t = transform();
    // Only our own copy moves here: what we gathered stays right for the next Move.
    ControllerScene& scene = physics().controllerScene();
    const bool       kept  = _nearby && _nearby->MovingValid && _nearby->MovedAt == scene.moved();
    // Standing still (a fall onto the ground it stands on) leaves the body where it is, box and all.
    const bool still = _placedValid && position == start && position == _placed &&
                       ownObject()->getWorldTransform().getOrigin() == ToBt(position);
    if (!still) {
        PlaceOwnObject(position, Quaternion::identity, false, true);
        _placed      = position;
        _placedValid = true;
    }
    if (_nearby) {
        _nearby->InMove      = false;
        _nearby->MovingValid = kept;
        _nearby->MovedAt     = scene.moved();
    }
    t.SetPosition(t.position() + (position - start));
    const float dt  = Time::deltaTime();
    _velocity       = dt > 0.0f ? (position - start) / dt : Vector3::zero;
    _collisionFlags = flags;
    return flags;
}

bool CharacterController::SimpleMove(const Vector3& speed) {
    if (!IsFinite(speed)) throw std::invalid_argument("CharacterController.SimpleMove needs a finite speed");
    const float dt      = Time::deltaTime();
    const float gravity = isAttached() ? physics().gravity().y : -9.81f;
    _fallSpeed          = (isGrounded() ? 0.0f : _fallSpeed) + gravity * dt;
    Move(Vector3(speed.x * dt, _fallSpeed * dt, speed.z * dt));
    return isGrounded();
}

void CharacterController::PlaceAt(const Vector3& position) {
    if (!IsFinite(position)) throw std::invalid_argument("CharacterController.PlaceAt needs a finite position");
    Transform&    t     = transform();
    const Vector3 start = t.position();
    t.SetPosition(position);
    const float dt = Time::deltaTime();
    _velocity      = dt > 0.0f ? (position - start) / dt : Vector3::zero;
    if (!isAttached()) return;
    // Its box is worked out with the others' before the next query or step, as after a Move.
    const Vector3 center = CapsuleCenter();
    PlaceOwnObject(center, Quaternion::identity, false, true);
    _placed      = center;
    _placedValid = true;
}

} // namespace engine
