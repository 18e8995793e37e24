#pragma once
// For engine/physics sources only (it brings Bullet's headers in through BulletWorld.hpp).
#include <vector>

#include "engine/physics/BulletWorld.hpp"

namespace engine {

class Collider;
class PhysicsWorld;
class Rigidbody;

// Kinematic bodies of one layer that follow a pose together (a calm ragdoll's parts), carried as the
// children of one kinematic compound object placed at the first body's pose: the broadphase then sorts
// and pairs one proxy for all of them instead of one each. A carried body leaves Bullet's world but
// keeps its colliders and stays enabled; whoever drives it moves it with Rigidbody::MoveCarried and then
// calls Follow once per step. Contacts and queries on a child report the child's collider, so outside
// the physics module a carried body looks like any kinematic body.
//
// Its layer never meets a character controller's: controllers sweep against copies of single objects,
// so bodies they may meet stay in the world on their own (PhysicsWorld lets go of a carrier whose layer
// starts to meet one).
class PartCarrier {
    struct Child {
        engine::Collider* Collider = nullptr;
        int               Body     = 0; // index into _bodies
        btTransform       InBody;       // the collider's pose in its body's frame
        bool              AtOrigin = true; // InBody is the identity (a body of one collider)
    };

    PhysicsWorld&           _physics;
    const int               _layer;
    btCompoundShape         _shape;
    btRigidBody             _object;
    std::vector<Rigidbody*> _bodies;   // the first one places the carrier
    std::vector<Child>      _children; // compound child order
    std::vector<Collider*>  _rescaled; // colliders to rebuild after a Follow
    bool                    _inWorld = false;

public:
    PartCarrier(PhysicsWorld& physics, int layer);
    ~PartCarrier(); // lets go of whatever it still carries
    PartCarrier(const PartCarrier&)            = delete;
    PartCarrier& operator=(const PartCarrier&) = delete;

    int                            layer() const { return _layer; }
    bool                           empty() const { return _bodies.empty(); }
    const std::vector<Rigidbody*>& bodies() const { return _bodies; }
    const btRigidBody&             object() const { return _object; }
    btRigidBody&                   object() { return _object; }

    // Whether Add may take the body: kinematic, enabled, carried by nobody, held by no joint (Bullet's
    // joints need both bodies in the world), and made of plain shapes.
    static bool CanCarry(const Rigidbody& body);
    // Takes a body that CanCarry out of the world; it must be on this carrier's layer.
    void Add(Rigidbody& body);
    // Puts the body back into the world where it is now, moving as it moved while carried. A body that
    // is leaving physics altogether (being disabled) asks not to go back.
    void Release(Rigidbody& body, bool backIntoWorld = true);
    void ReleaseAll();
    // Lets go of bodies whose layer changed since they were added.
    void ReleaseStrays();

    // Once the bodies were moved for the next step: places the children and the carrier.
    void Follow();
    // A carried body's colliders changed, or it was placed outside the step.
    void ShapeChanged(Rigidbody& body);
    void Teleported(Rigidbody& body);
    // Carried bodies whose transforms were moved since the last step go there, as kinematic bodies do.
    void SyncTransforms();

    // The collider behind a compound child; null for an unknown index.
    Collider* ColliderAt(int child) const;

private:
    void Rebuild();
    void Place(bool teleport);
    void PlaceChildren();
    void EnterWorld();
    void LeaveWorld();
};

} // namespace engine
