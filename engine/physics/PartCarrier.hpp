#pragma once
// For engine/physics sources only (it brings Bullet's headers in through BulletWorld.hpp).
#include <cstdint>
#include <vector>

#include "engine/physics/BulletWorld.hpp"
#include "engine/physics/CarriedPoses.hpp"

namespace engine {

class Collider;
class Entity;
class PhysicsWorld;
class Rigidbody;
class Transform;

// Kinematic bodies of one layer that follow a pose together (a calm ragdoll's parts), carried as the
// children of one kinematic compound object placed in a frame its owner gives each step (the ragdoll's
// root): the broadphase then sorts and pairs one proxy for all of them instead of one each. A carried
// body leaves Bullet's world but keeps its colliders and stays enabled. Its pose lives here, in the
// frame, and reaches its own Bullet object only when something asks that object (Rigidbody::bulletBody)
// or the body leaves: a crowd's parts are moved every step and almost never asked.
//
// Each step the owner calls BeginStep with the frame, Move for the bodies it drives, then Follow.
// Contacts and queries on a child report the child's collider, so outside the physics module a carried
// body looks like any kinematic body.
//
// An owner may also leave a step's poses out (Defer) and give them only when something needs them: the
// carrier then keeps a box that does not depend on them (SetFixedBox), and asks the owner to place them
// (CarriedPoses::PlaceCarried) before anything reads them: a contact or sweep test with it (the physics
// world asks Settle), a query, a carried body's pose or motion, a release.
//
// Its layer never meets a character controller's: controllers sweep against copies of single objects,
// so bodies they may meet stay in the world on their own (PhysicsWorld lets go of a carrier whose layer
// starts to meet one).
class PartCarrier {
    // The compound whose box Follow works out from its children's own boxes, without asking each shape.
    struct Shape : btCompoundShape {
        Shape() : btCompoundShape(false, 0) {}
        void SetLocalAabb(const btVector3& min, const btVector3& max) {
            m_localAabbMin = min;
            m_localAabbMax = max;
        }
    };

    // One carried body; what each step touches is kept together here rather than in the bodies.
    struct Slot {
        btTransform Pose;   // in the frame, for the coming step
        btTransform Before; // in the frame before, where the step's motion starts
        Rigidbody*    Body        = nullptr;
        const Entity* Owner       = nullptr; // the body's entity, whose layer it must keep
        int           Tag         = -1;      // the owner's name for it
        bool          HasTriggers = false;   // triggers riding on it follow it each step
    };

    struct Child {
        engine::Collider* Collider = nullptr;
        const Transform*  Place    = nullptr; // the collider's, whose scale the shape was made for
        Vector3           Scale;              // that scale then
        bool              Rescale  = false;   // already changed when the child was made
        int               Slot     = 0;
        btTransform       InBody;          // the collider's pose in its body's frame
        bool              AtOrigin = true; // InBody is the identity (a body of one collider)
        bool              Round    = false; // a sphere: its box does not turn
        btVector3         Center;          // the shape's own box, in its frame
        btVector3         Extent;
    };

    PhysicsWorld&          _physics;
    const int              _layer;
    Shape                  _shape;
    btRigidBody            _object;
    btTransform            _frame       = btTransform::getIdentity();
    btTransform            _frameBefore = btTransform::getIdentity();
    std::vector<Slot>      _slots;
    std::vector<Child>     _children; // compound child order, grouped by slot
    std::vector<Collider*> _rescaled; // colliders to rebuild after a Follow
    std::vector<Rigidbody*> _leaving; // ReleaseAll's, kept so that a wake allocates nothing
    std::uint32_t          _revision; // changes whenever a carried pose does
    bool                   _inWorld  = false;
    CarriedPoses*          _placer   = nullptr;
    mutable bool           _pending  = false; // the poses of this step are the placer's to give
    bool                   _fixed    = false; // the box is _fixedMin.._fixedMax (in the frame), grown as needed
    btVector3              _fixedMin;
    btVector3              _fixedMax;

public:
    PartCarrier(PhysicsWorld& physics, int layer);
    ~PartCarrier(); // lets go of whatever it still carries
    PartCarrier(const PartCarrier&)            = delete;
    PartCarrier& operator=(const PartCarrier&) = delete;

    int                layer() const { return _layer; }
    bool               empty() const { return _slots.empty(); }
    std::size_t        size() const { return _slots.size(); }
    Rigidbody&         bodyAt(std::size_t slot) const { return *_slots[slot].Body; }
    int                tagAt(std::size_t slot) const { return _slots[slot].Tag; }
    const btRigidBody& object() const { return _object; }
    btRigidBody&       object() { return _object; }
    const btTransform& frame() const { return _frame; }

    // Whether Add may take the body: kinematic, enabled, carried by nobody, held by no joint (Bullet's
    // joints need both bodies in the world), and made of plain shapes.
    static bool CanCarry(const Rigidbody& body);
    // Takes a body that CanCarry out of the world where it is now; it must be on this carrier's layer.
    // The tag is the owner's, for tagAt.
    void Add(Rigidbody& body, int tag = -1);
    // Puts the body back into the world where it is now, moving as it moved while carried. A body that
    // is leaving physics altogether (being disabled) asks not to go back.
    void Release(Rigidbody& body, bool backIntoWorld = true);
    void ReleaseAll();
    // Lets go of bodies whose layer changed since they were added.
    void ReleaseStrays();

    // Each step, before the bodies move: the frame they are moved in for the coming step. Bodies that
    // are not moved ride along with it.
    // `posesKnown` false: the last step's poses were left out and the owner gives this step's start too.
    void BeginStep(const btTransform& frame, bool posesKnown = true);
    void Move(std::size_t slot, const btTransform& poseInFrame) { _slots[slot].Pose = poseInFrame; }
    // Keeps the body where it was in the world, whatever the frame did.
    void Hold(std::size_t slot);
    // Once the bodies were moved: places the children and the carrier's box.
    void Follow();
    // A carried body's colliders changed, or it was placed outside the step.
    void ShapeChanged(Rigidbody& body);
    void Teleport(Rigidbody& body, const btTransform& pose);
    // Carried bodies whose transforms were moved since the last step go there, as kinematic bodies do.
    void SyncTransforms();

    // Deferred poses. After BeginStep, Defer leaves this step's poses to the placer, which gives them
    // (Move, MoveBefore for where the step's motion starts when it had left the last step's out too, then
    // Placed) when Settle asks. The box stays the fixed one meanwhile.
    void SetPlacer(CarriedPoses* placer) { _placer = placer; }
    void Defer() { _pending = _placer != nullptr; }
    void Settle() const {
        if (_pending) SettleNow();
    }
    void ClearPending() { _pending = false; }
    bool pending() const { return _pending; }
    void MoveBefore(std::size_t slot, const btTransform& poseInFrameBefore) { _slots[slot].Before = poseInFrameBefore; }
    void Placed(); // the children follow the moved bodies
    // The carrier's box in the frame, whatever the poses (grown when a placed pose leaves it, but never for
    // the poses of an earlier step while this one's are still to be given: the box would then depend on
    // which steps were read), or back to the bodies' own boxes.
    void SetFixedBox(const btVector3& min, const btVector3& max);
    void ClearFixedBox();
    // Widens min..max to hold a carried body's shapes were it at `poseInFrame`; whether triggers ride on
    // any body.
    void GrowBox(std::size_t slot, const btTransform& poseInFrame, btVector3& min, btVector3& max) const;
    bool hasTriggers() const;
    // Appends what GrowBox reads of a carried body's shapes, as numbers: equal for equal shapes.
    void AppendShapeKey(std::size_t slot, std::vector<float>& key) const;
    // The carrier behind a Bullet object, if it is one: settled before a test with it.
    static void SettleObject(const btCollisionObject& object);

    // A carried body's pose now, and its motion during the last step (from, to).
    btTransform WorldPose(const Rigidbody& body) const;
    void        Motion(const Rigidbody& body, btTransform& from, btTransform& to) const;
    // Writes the body's pose into its own Bullet object, for whoever reads that object directly.
    void        Publish(const Rigidbody& body) const;
    std::uint32_t revision() const { return _revision; }

    // The collider behind a compound child; null for an unknown index.
    Collider* ColliderAt(int child) const;

private:
    void Rebuild();
    void PlaceChildren();
    void Changed();
    void SettleNow() const;
    void EnterWorld();
    void LeaveWorld();
    const Slot& SlotOf(const Rigidbody& body) const;
};

} // namespace engine
