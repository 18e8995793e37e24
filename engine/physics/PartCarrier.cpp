#include "engine/physics/PartCarrier.hpp"

#include <algorithm>

#include "engine/core/Entity.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"

namespace engine {

namespace {

btRigidBody::btRigidBodyConstructionInfo KinematicInfo(btCollisionShape* shape) {
    return btRigidBody::btRigidBodyConstructionInfo(0.0f, nullptr, shape, btVector3(0, 0, 0));
}

} // namespace

PartCarrier::PartCarrier(PhysicsWorld& physics, int layer)
    : _physics(physics), _layer(layer), _shape(false, 0), _object(KinematicInfo(&_shape)) {
    _object.setUserPointer(this);
    _object.setUserIndex(CarrierObject);
    _object.setUserIndex2(layer); // never changes: a body on another layer leaves
    // Kinematic, so that Bullet derives from each placement the velocity that pushes dynamic bodies.
    _object.setCollisionFlags(_object.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    _object.setFlags(_object.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    _object.forceActivationState(DISABLE_DEACTIVATION);
    _physics.AddCarrier(*this);
}

PartCarrier::~PartCarrier() {
    ReleaseAll();
    _physics.RemoveCarrier(*this);
}

bool PartCarrier::CanCarry(const Rigidbody& body) {
    if (!body.isInWorld() || body.isCarried() || !body.isKinematic()) return false;
    const btRigidBody& bt = *body.bulletBody();
    if (bt.getNumConstraintRefs() > 0) return false;
    // A child's own index must name its collider: nested compounds would hide it.
    if (!body.hasCompoundShape()) return !bt.getCollisionShape()->isCompound();
    const auto& compound = static_cast<const btCompoundShape&>(*bt.getCollisionShape());
    for (int i = 0; i < compound.getNumChildShapes(); ++i)
        if (compound.getChildShape(i)->isCompound()) return false;
    return true;
}

// ---- bodies ----------------------------------------------------------------

void PartCarrier::Add(Rigidbody& body) {
    body.EnterCarrier(*this);
    _bodies.push_back(&body);
    if (_bodies.size() == 1) Place(true);
    Rebuild();
    if (!_inWorld) EnterWorld();
}

void PartCarrier::Release(Rigidbody& body, bool backIntoWorld) {
    const auto found = std::find(_bodies.begin(), _bodies.end(), &body);
    if (found == _bodies.end()) return;
    const bool placed = found == _bodies.begin();
    _bodies.erase(found);
    if (_bodies.empty()) LeaveWorld();
    else if (placed) Place(true); // the next body places the carrier from now on, moving as it moves
    Rebuild();
    body.LeaveCarrier(backIntoWorld);
}

void PartCarrier::ReleaseAll() {
    if (_bodies.empty()) return;
    LeaveWorld();
    for (Rigidbody* body : _bodies) body->LeaveCarrier(true);
    _bodies.clear();
    Rebuild();
}

void PartCarrier::ReleaseStrays() {
    for (std::size_t i = _bodies.size(); i-- > 0;)
        if (_bodies[i]->entity().layer() != _layer) Release(*_bodies[i]);
}

// ---- shape and placement ---------------------------------------------------

// Children are changed in place: the compound's revision tells Bullet's pair algorithms to start over,
// and the pairs themselves, with whatever else the carrier touches, stay.
void PartCarrier::Rebuild() {
    for (int i = _shape.getNumChildShapes(); i-- > 0;) _shape.removeChildShapeByIndex(i);
    _children.clear();
    const btTransform frame = _object.getWorldTransform().inverse();
    for (std::size_t b = 0; b < _bodies.size(); ++b) {
        const Rigidbody&   body = *_bodies[b];
        const btRigidBody& bt   = *body.bulletBody();
        const btTransform  pose = frame * bt.getWorldTransform();
        const auto add = [&](Collider* collider, btCollisionShape* shape, const btTransform& inBody) {
            if (!collider) return;
            const bool atOrigin = inBody.getOrigin().isZero() && inBody.getBasis() == btMatrix3x3::getIdentity();
            _children.push_back(Child{collider, static_cast<int>(b), inBody, atOrigin});
            _shape.addChildShape(pose * inBody, shape);
        };
        if (body.hasCompoundShape()) {
            auto& compound = static_cast<btCompoundShape&>(*const_cast<btCollisionShape*>(bt.getCollisionShape()));
            for (int i = 0; i < compound.getNumChildShapes(); ++i)
                add(body.ShapeColliderAt(i), compound.getChildShape(i), compound.getChildTransform(i));
        } else {
            add(body.ShapeColliderAt(0), const_cast<btCollisionShape*>(bt.getCollisionShape()), btTransform::getIdentity());
        }
    }
    _shape.recalculateLocalAabb();
    if (_inWorld) _physics.dynamicsWorld().updateSingleAabb(&_object);
}

void PartCarrier::Place(bool teleport) {
    const btTransform& frame = _bodies.front()->bulletBody()->getWorldTransform();
    _object.setWorldTransform(frame);
    if (teleport) _object.setInterpolationWorldTransform(frame);
}

void PartCarrier::Follow() {
    if (_bodies.empty()) return;
    for (Rigidbody* body : _bodies) body->PushColliders(_rescaled);
    // Rebuilt after the loop, which they would otherwise disturb (a rebuilt shape collider rebuilds the
    // children too).
    if (!_rescaled.empty()) {
        for (Collider* collider : _rescaled) collider->Reattach();
        _rescaled.clear();
    }
    Place(false);
    PlaceChildren(); // the step updates the carrier's box
}

// Moving children keeps the pair algorithms and their contacts, as a moving body would.
void PartCarrier::PlaceChildren() {
    const btTransform& frame = _object.getWorldTransform();
    for (std::size_t i = 0; i < _children.size(); ++i) {
        const Child&       child  = _children[i];
        const btTransform& pose   = _bodies[static_cast<std::size_t>(child.Body)]->bulletBody()->getWorldTransform();
        const btTransform  inside = frame.inverseTimes(pose);
        _shape.updateChildTransform(static_cast<int>(i), child.AtOrigin ? inside : inside * child.InBody, false);
    }
    _shape.recalculateLocalAabb();
}

void PartCarrier::ShapeChanged(Rigidbody& body) {
    if (std::find(_bodies.begin(), _bodies.end(), &body) != _bodies.end()) Rebuild();
}

void PartCarrier::Teleported(Rigidbody& body) {
    if (_bodies.empty()) return;
    if (std::find(_bodies.begin(), _bodies.end(), &body) == _bodies.end()) return;
    if (_bodies.front() == &body) Place(true);
    PlaceChildren();
    if (_inWorld) _physics.dynamicsWorld().updateSingleAabb(&_object);
}

void PartCarrier::SyncTransforms() {
    for (Rigidbody* body : _bodies) body->PushCarried();
}

Collider* PartCarrier::ColliderAt(int child) const {
    if (child < 0 || child >= static_cast<int>(_children.size())) return nullptr;
    return _children[static_cast<std::size_t>(child)].Collider;
}

// ---- the world -------------------------------------------------------------

void PartCarrier::EnterWorld() {
    _physics.dynamicsWorld().addRigidBody(&_object, 1, -1);
    _inWorld = true;
}

void PartCarrier::LeaveWorld() {
    if (!_inWorld) return;
    _physics.dynamicsWorld().removeRigidBody(&_object);
    _inWorld = false;
}

} // namespace engine
