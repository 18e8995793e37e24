/*
 * Ties one shape to Bullet for as long as the component is enabled. Attaching builds the shape at
 * the current lossy scale and then takes one of two routes: a solid collider under a live
 * Rigidbody hands its shape to that body, while static colliders, triggers and controllers get a
 * collision object of their own. That choice is made only on attaching, so a change of size,
 * trigger state or body goes through a detach and a new attach. In between, PushToBullet carries
 * transform changes to the own object, and the last pushed pose tells whether there is anything to
 * do.
 */
#include "engine/physics/Collider.hpp"

#include "engine/core/Entity.hpp"
#include "engine/physics/BulletWorld.hpp"
#include "engine/physics/ControllerScene.hpp"
#include "engine/physics/PoseCompare.hpp"
#include "engine/physics/Rigidbody.hpp"

namespace engine {

Collider::Collider(bool isController) : _isController(isController) {}
Collider::~Collider() = default;

void Collider::OnEnable() { Attach(); }
void Collider::OnDisable() { Detach(true); }

void Collider::SetIsTrigger(bool isTrigger) {
    if (_isController || _isTrigger == isTrigger) return;
    _isTrigger = isTrigger;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    if (_attached) Reattach();
}

// The pairs survive because Detach gets false here; OnDisable passes true and drops them.
void Collider::Reattach() {
    if (!_attached) return;
    Detach(false);
    Attach();
}

// The search starts at the collider's own entity and the nearest match wins. A disabled or
// destroy-queued body is passed over, so one higher up can take its place.
Rigidbody* Collider::FindBody() const {
    for (const Transform* t = &transform(); t; t = t->parent())
        for (const auto& component : t->entity().components())
            if (auto* body = dynamic_cast<Rigidbody*>(component.get());
                body && body->isActiveAndEnabled() && !body->isDestroyQueued())
                return body;
    return nullptr;
}

// The offset stays in world units, as only the body's position and rotation are undone, not its
// scale. With an unrotated body at (10, 0, 0) and the shape's centre at (12, 1, 0), the position
// is (2, 1, 0).
void Collider::PoseIn(const Rigidbody& body, Vector3& position, Quaternion& rotation) const {
    const Transform& frame   = body.transform();
    const Quaternion inverse = Quaternion::Inverse(frame.rotation());
    position = inverse * (transform().TransformPoint(ShapeCenter()) - frame.position());
    rotation = (inverse * transform().rotation()).normalized();
}

void Collider::OwnPose(Vector3& position, Quaternion& rotation) const {
    position = transform().TransformPoint(ShapeCenter());
    rotation = transform().rotation();
}

// Reads _body, so Attach must have looked for the body first.
std::unique_ptr<btCollisionObject> Collider::CreateOwnObject() {
    auto object = std::make_unique<btCollisionObject>();
    int  flags  = _isTrigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
    if (_body) {
        // A trigger riding on a body moves every step.
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        object->setActivationState(DISABLE_DEACTIVATION);
    } else {
        flags |= btCollisionObject::CF_STATIC_OBJECT;
        // Static triggers stay awake so that a body asleep inside one still counts as inside; plain static
        // colliders sleep, which spares Bullet their boxes every step.
        object->setActivationState(_isTrigger ? ACTIVE_TAG : ISLAND_SLEEPING);
    }
    object->setCollisionFlags(flags);
    return object;
}

void Collider::Attach() {
    _physics = &PhysicsWorld::Instance();
    // Zero means not yet numbered; the id is then kept through later detaches, so the order stays
    // stable.
    if (_id == 0) _id = _physics->NextColliderId();
    _shapeScale = transform().lossyScale();
    _shape      = CreateShape(_shapeScale);
    _body       = _isController ? nullptr : FindBody();
    _attached   = true;
    if (_body && !_isTrigger) {
        // _object stays null on this route, which is how the other methods recognise a shape that
        // lives in its body.
        _body->AttachCollider(*this);
        return;
    }
    _object = CreateOwnObject();
    _object->setCollisionShape(_shape.get());
    _object->setUserPointer(this);
    _object->setUserIndex(ColliderObject);
    if (_body) {
        PoseIn(*_body, _bodyOffsetPosition, _bodyOffsetRotation);
        _object->setWorldTransform(_body->bulletBody()->getWorldTransform() * ToBt(_bodyOffsetPosition, _bodyOffsetRotation));
    } else {
        Vector3    position;
        Quaternion rotation;
        OwnPose(position, rotation);
        // The object has no broadphase handle until AddObject, so this sets only the transform and
        // the synced pose.
        PlaceOwnObject(position, rotation, true);
    }
    _physics->AddObject(*this);
    if (_body) _body->AttachTrigger(*this);
}

void Collider::Detach(bool notify) {
    if (!_attached) return;
    _attached = false;
    // The world must let go of the object before it is freed below, and the object before its
    // shape.
    if (_object) _physics->RemoveObject(*this);
    if (_body) _body->DetachCollider(*this); // the body lets go of the shape before it is freed
    _body = nullptr;
    // A reattach keeps its pairs: the next scan finds them again, and nothing enters or exits twice.
    if (notify) _physics->ForgetPairs(*this, true);
    _object.reset();
    _shape.reset();
}

void Collider::PlaceOwnObject(const Vector3& position, const Quaternion& rotation, bool teleport, bool deferBox) {
    const btTransform pose = ToBt(position, rotation);
    _object->setWorldTransform(pose);
    // Bullet derives a kinematic body's velocity from the gap between its interpolation and world
    // transforms, so closing the gap keeps a jump from counting as speed.
    if (teleport)
        if (auto* body = btRigidBody::upcast(_object.get())) body->setInterpolationWorldTransform(pose);
    if (_object->getBroadphaseHandle()) {
        if (deferBox) _physics->MarkBoxStale(*this);
        else _physics->dynamicsWorld().updateSingleAabb(_object.get());
        _physics->controllerScene().Sync(*_object);
    }
    _syncedPosition = position;
    _syncedRotation = rotation;
}

bool Collider::ScaleChanged() const { return transform().lossyScale() != _shapeScale; }

bool Collider::PushToBullet() {
    if (!_object) return false;
    // Nothing is pushed in this case, since the rebuild places the object afresh.
    if (ScaleChanged()) return true;
    if (_body) {
        // Follows the body's Bullet pose with the offset taken in Attach.
        _object->setWorldTransform(_body->bulletBody()->getWorldTransform() * ToBt(_bodyOffsetPosition, _bodyOffsetRotation));
        return false;
    }
    Vector3    position;
    Quaternion rotation;
    OwnPose(position, rotation);
    if (SamePosition(position, _syncedPosition) && SameRotation(rotation, _syncedRotation)) return false;
    // The step works out the box of an awake object itself; others get theirs before the next query or step.
    PlaceOwnObject(position, rotation, true, true);
    return false;
}

Bounds Collider::bounds() const {
    btTransform pose;
    if (_object) {
        pose = _object->getWorldTransform();
    } else if (_body && _shape) {
        Vector3    position;
        Quaternion rotation;
        // The shape has no object of its own here, so its world pose is put together from the
        // body's.
        PoseIn(*_body, position, rotation);
        pose = _body->bulletBody()->getWorldTransform() * ToBt(position, rotation);
    } else {
        return Bounds(transform().position(), Vector3::zero);
    }
    btVector3 min, max;
    _shape->getAabb(pose, min, max);
    Bounds bounds;
    bounds.SetMinMax(FromBt(min), FromBt(max));
    return bounds;
}

} // namespace engine
