#include "engine/physics/PartCarrier.hpp"

#include <algorithm>

#include "engine/core/Entity.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"

namespace engine {

namespace {

btRigidBody::btRigidBodyConstructionInfo KinematicInfo(btCollisionShape* shape) {
    return btRigidBody::btRigidBodyConstructionInfo(0.0f, nullptr, shape, btVector3(0, 0, 0));
}

// Shared by all carriers, so that a body moving from one carrier to another never meets a revision it
// published in the first. 0 stands for none.
std::uint32_t s_lastRevision = 0;

std::uint32_t NextRevision() {
    if (++s_lastRevision == 0) ++s_lastRevision;
    return s_lastRevision;
}

} // namespace

PartCarrier::PartCarrier(PhysicsWorld& physics, int layer)
    : _physics(physics), _layer(layer), _object(KinematicInfo(&_shape)), _revision(NextRevision()) {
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

const PartCarrier::Slot& PartCarrier::SlotOf(const Rigidbody& body) const {
    return _slots[static_cast<std::size_t>(body._carrierSlot)];
}

// ---- bodies ----------------------------------------------------------------

void PartCarrier::Add(Rigidbody& body, int tag) {
    if (_slots.empty()) {
        // Nothing rides yet: the carrier starts where it is, without a motion.
        _frameBefore = _frame;
        _object.setWorldTransform(_frame);
        _object.setInterpolationWorldTransform(_frame);
    }
    const btTransform world = body._body->getWorldTransform();
    body.EnterCarrier(*this);
    Slot slot;
    slot.Pose   = _frame.inverseTimes(world);
    slot.Before = _frameBefore.inverseTimes(world); // it starts this step's motion where it is
    slot.Body   = &body;
    slot.Owner  = &body.entity();
    slot.Tag    = tag;
    body._carrierSlot = static_cast<int>(_slots.size());
    _slots.push_back(slot);
    Changed();
    Rebuild();
    if (!_inWorld) EnterWorld();
}

void PartCarrier::Release(Rigidbody& body, bool backIntoWorld) {
    if (body._carrier != this) return;
    Settle();
    Publish(body); // where it goes back to, and the motion it keeps
    const auto index = static_cast<std::size_t>(body._carrierSlot);
    _slots.erase(_slots.begin() + static_cast<std::ptrdiff_t>(index));
    for (std::size_t i = index; i < _slots.size(); ++i) _slots[i].Body->_carrierSlot = static_cast<int>(i);
    if (_slots.empty()) LeaveWorld();
    Changed();
    Rebuild();
    body.LeaveCarrier(backIntoWorld);
}

void PartCarrier::ReleaseAll() {
    if (_slots.empty()) return;
    Settle();
    LeaveWorld();
    _leaving.clear();
    for (const Slot& slot : _slots) {
        Publish(*slot.Body);
        _leaving.push_back(slot.Body);
    }
    _slots.clear();
    Changed();
    Rebuild();
    for (Rigidbody* body : _leaving) body->LeaveCarrier(true);
    _leaving.clear();
}

void PartCarrier::ReleaseStrays() {
    for (std::size_t i = _slots.size(); i-- > 0;)
        if (_slots[i].Owner->layer() != _layer) Release(*_slots[i].Body);
}

// ---- shape and placement ---------------------------------------------------

// Children are changed in place: the compound's revision tells Bullet's pair algorithms to start over,
// and the pairs themselves, with whatever else the carrier touches, stay.
void PartCarrier::Rebuild() {
    Settle();
    for (int i = _shape.getNumChildShapes(); i-- > 0;) _shape.removeChildShapeByIndex(i);
    _children.clear();
    for (std::size_t s = 0; s < _slots.size(); ++s) {
        Slot&              slot = _slots[s];
        const Rigidbody&   body = *slot.Body;
        const btRigidBody& bt   = *body._body;
        slot.HasTriggers        = !body._triggerColliders.empty();
        const auto add = [&](Collider* collider, btCollisionShape* shape, const btTransform& inBody) {
            if (!collider) return;
            Child child;
            child.Collider = collider;
            child.Place    = &collider->transform();
            child.Scale    = child.Place->lossyScale();
            child.Rescale  = collider->ScaleChanged();
            child.Slot     = static_cast<int>(s);
            child.InBody   = inBody;
            child.AtOrigin = inBody.getOrigin().isZero() && inBody.getBasis() == btMatrix3x3::getIdentity();
            child.Round    = shape->getShapeType() == SPHERE_SHAPE_PROXYTYPE;
            btVector3 min, max;
            shape->getAabb(btTransform::getIdentity(), min, max);
            child.Center = (min + max) * 0.5f;
            child.Extent = (max - min) * 0.5f;
            _children.push_back(child);
            _shape.addChildShape(slot.Pose * inBody, shape);
        };
        if (body.hasCompoundShape()) {
            auto& compound = static_cast<btCompoundShape&>(*const_cast<btCollisionShape*>(bt.getCollisionShape()));
            for (int i = 0; i < compound.getNumChildShapes(); ++i)
                add(body.ShapeColliderAt(i), compound.getChildShape(i), compound.getChildTransform(i));
        } else {
            add(body.ShapeColliderAt(0), const_cast<btCollisionShape*>(bt.getCollisionShape()), btTransform::getIdentity());
        }
    }
    PlaceChildren();
    if (_inWorld) _physics.dynamicsWorld().updateSingleAabb(&_object);
}

void PartCarrier::BeginStep(const btTransform& frame, bool posesKnown) {
    if (_slots.empty()) {
        _frame = _frameBefore = frame;
        _object.setWorldTransform(frame);
        _object.setInterpolationWorldTransform(frame);
        return;
    }
    _frameBefore = _frame;
    _frame       = frame;
    if (posesKnown)
        for (Slot& slot : _slots) slot.Before = slot.Pose;
    _object.setWorldTransform(frame);
    Changed();
}

void PartCarrier::Placed() {
    Changed();
    PlaceChildren();
}

void PartCarrier::SetFixedBox(const btVector3& min, const btVector3& max) {
    _fixed    = true;
    _fixedMin = min;
    _fixedMax = max;
    if (_pending) { // the children hold poses of an earlier step, which the box need not hold
        _shape.SetLocalAabb(min, max);
        return;
    }
    PlaceChildren();
}

void PartCarrier::ClearFixedBox() {
    if (!_fixed) return;
    _fixed = false;
    PlaceChildren();
}

void PartCarrier::GrowBox(std::size_t slot, const btTransform& poseInFrame, btVector3& min, btVector3& max) const {
    for (const Child& child : _children) {
        if (child.Slot != static_cast<int>(slot)) continue;
        const btTransform place  = child.AtOrigin ? poseInFrame : poseInFrame * child.InBody;
        const btVector3   center = place * child.Center;
        btVector3         extent = child.Extent;
        if (!child.Round) {
            const btMatrix3x3 turned = place.getBasis().absolute();
            extent = child.Extent.dot3(turned[0], turned[1], turned[2]);
        }
        min.setMin(center - extent);
        max.setMax(center + extent);
    }
}

void PartCarrier::AppendShapeKey(std::size_t slot, std::vector<float>& key) const {
    const auto add = [&](const btVector3& v) { key.insert(key.end(), {v.x(), v.y(), v.z()}); };
    for (const Child& child : _children) {
        if (child.Slot != static_cast<int>(slot)) continue;
        key.push_back(child.Round ? 1.0f : 0.0f);
        key.push_back(child.AtOrigin ? 1.0f : 0.0f);
        add(child.Center);
        add(child.Extent);
        add(child.InBody.getOrigin());
        for (int row = 0; row < 3; ++row) add(child.InBody.getBasis()[row]);
    }
    key.push_back(-1.0f); // the slot's end
}

bool PartCarrier::hasTriggers() const {
    for (const Slot& slot : _slots)
        if (slot.HasTriggers) return true;
    return false;
}

void PartCarrier::SettleObject(const btCollisionObject& object) {
    if (object.getUserIndex() == CarrierObject) static_cast<const PartCarrier*>(object.getUserPointer())->Settle();
}

// Cleared first: the placer's own calls (Move, Placed) must not come back here.
void PartCarrier::SettleNow() const {
    _pending = false;
    if (_placer) _placer->PlaceCarried();
}

void PartCarrier::Hold(std::size_t slot) {
    Slot& s = _slots[slot];
    s.Pose  = _frame.inverseTimes(_frameBefore * s.Before);
}

void PartCarrier::Follow() {
    if (_slots.empty()) return;
    Changed();
    // The colliders' own transforms are the parts' (just moved), so their scales cost little to check.
    for (const Child& child : _children)
        if (child.Rescale || child.Place->lossyScale() != child.Scale) _rescaled.push_back(child.Collider);
    for (const Slot& slot : _slots)
        if (slot.HasTriggers) slot.Body->PushTriggers(_rescaled);
    // Rebuilt after the loops, which they would otherwise disturb (a rebuilt shape collider rebuilds the
    // children too).
    if (!_rescaled.empty()) {
        for (Collider* collider : _rescaled) collider->Reattach();
        _rescaled.clear();
    }
    PlaceChildren(); // the step updates the carrier's box
}

// Moving children keeps the pair algorithms and their contacts, as a moving body would. The box is the
// union of the children's boxes, each its shape's own box turned with it (as Bullet turns a box or a
// capsule), so no shape is asked.
void PartCarrier::PlaceChildren() {
    if (_children.empty()) {
        _shape.recalculateLocalAabb();
        if (_fixed) _shape.SetLocalAabb(_fixedMin, _fixedMax);
        return;
    }
    btVector3 min(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT);
    btVector3 max(-BT_LARGE_FLOAT, -BT_LARGE_FLOAT, -BT_LARGE_FLOAT);
    for (std::size_t i = 0; i < _children.size(); ++i) {
        const Child&       child = _children[i];
        const btTransform& pose  = _slots[static_cast<std::size_t>(child.Slot)].Pose;
        btTransform&       place = _shape.getChildTransform(static_cast<int>(i));
        place                    = child.AtOrigin ? pose : pose * child.InBody;
        const btMatrix3x3& basis  = place.getBasis();
        const btVector3    center = place * child.Center;
        btVector3          extent = child.Extent;
        if (!child.Round) {
            const btMatrix3x3 turned = basis.absolute();
            extent = child.Extent.dot3(turned[0], turned[1], turned[2]);
        }
        min.setMin(center - extent);
        max.setMax(center + extent);
    }
    if (_fixed) { // a pose outside the fixed box widens it for good
        _fixedMin.setMin(min);
        _fixedMax.setMax(max);
        _shape.SetLocalAabb(_fixedMin, _fixedMax);
        return;
    }
    _shape.SetLocalAabb(min, max);
}

void PartCarrier::ShapeChanged(Rigidbody& body) {
    if (body._carrier == this) Rebuild();
}

void PartCarrier::Teleport(Rigidbody& body, const btTransform& pose) {
    if (body._carrier != this) return;
    Settle();
    Slot& slot  = _slots[static_cast<std::size_t>(body._carrierSlot)];
    slot.Pose   = _frame.inverseTimes(pose);
    slot.Before = _frameBefore.inverseTimes(pose); // no motion
    Changed();
    PlaceChildren();
    if (_inWorld) _physics.dynamicsWorld().updateSingleAabb(&_object);
}

void PartCarrier::SyncTransforms() {
    for (std::size_t i = 0; i < _slots.size(); ++i) _slots[i].Body->PushCarried();
}

// ---- poses -----------------------------------------------------------------

btTransform PartCarrier::WorldPose(const Rigidbody& body) const {
    Settle();
    return _frame * SlotOf(body).Pose;
}

void PartCarrier::Motion(const Rigidbody& body, btTransform& from, btTransform& to) const {
    Settle();
    const Slot& slot = SlotOf(body);
    from             = _frameBefore * slot.Before;
    to               = _frame * slot.Pose;
}

void PartCarrier::Publish(const Rigidbody& body) const {
    Settle();
    const Slot& slot = SlotOf(body);
    body._body->setWorldTransform(_frame * slot.Pose);
    body._body->setInterpolationWorldTransform(_frameBefore * slot.Before);
    body._published = _revision;
}

Collider* PartCarrier::ColliderAt(int child) const {
    if (child < 0 || child >= static_cast<int>(_children.size())) return nullptr;
    return _children[static_cast<std::size_t>(child)].Collider;
}

// ---- the world -------------------------------------------------------------

void PartCarrier::Changed() { _revision = NextRevision(); }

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
