#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Subsystem.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/physics/PhysicsTypes.hpp"

class btBroadphaseProxy;
class btCollisionObject;
class btDiscreteDynamicsWorld;
class btPersistentManifold;

namespace engine {

class World;
class Collider;
class ControllerScene;
class PartCarrier;
class Rigidbody;

// The physics scene of one world: Bullet's dynamics world, the sync between transforms and Bullet's
// objects, the fixed step and the trigger and collision notices. It is added to the world on first use;
// the physics components register themselves with it. Game code goes through `Physics` instead.
class PhysicsWorld : public Subsystem {
    struct Bullet; // Bullet's world and its helpers, defined for this module's sources only

    // Two colliders touching after a step; the one registered first comes first.
    struct Pair {
        std::uint64_t               FirstId  = 0;
        std::uint64_t               SecondId = 0;
        Collider*                   First    = nullptr;
        Collider*                   Second   = nullptr;
        bool                        Trigger  = false;
        const btPersistentManifold* Manifold = nullptr; // valid during the scan that found it
    };
    enum class NoticeKind { TriggerExit, TriggerEnter, CollisionEnter };
    struct Notice {
        NoticeKind Kind;
        Collider*  First;
        Collider*  Second;
        Collision  ToFirst = {}; // collision notices only
        Collision  ToSecond = {};
        bool       Cancelled = false;
    };

    World&                                _world;
    std::unique_ptr<Bullet>               _bullet;
    Vector3                               _gravity = Vector3(0.0f, -9.81f, 0.0f);
    std::array<std::uint32_t, 32>         _layerCollisions; // bit b of row a: layers a and b collide
    bool                                  _queriesHitTriggers = true;
    std::vector<Rigidbody*>               _bodies;
    std::vector<Collider*>                _objects;         // colliders with their own Bullet object
    std::vector<PartCarrier*>             _carriers;        // all there are, carrying or empty
    std::uint64_t                         _nextColliderId = 1;
    std::vector<Pair>                     _pairs;           // touching after the last step, sorted by ids
    std::vector<Pair>                     _scan;
    std::vector<Notice>                   _notices;
    std::vector<Collider*>                _rescaled;        // colliders to rebuild after a sync
    std::unique_ptr<ControllerScene>      _controllerScene; // what controllers sweep against
    std::uint32_t                         _controllerLayers = 0; // layers that hold a character controller
    // Own objects moved since Bullet last worked out their broadphase boxes: a controller moves several
    // times a frame, and only queries and the step need the box.
    mutable std::vector<Collider*>        _staleBoxes;

    static PhysicsWorld* s_instance;

public:
    // Contacts closer than this count as touching for collision notices (triggers need an overlap).
    static constexpr float ContactOffset = 0.01f;

    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&)            = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The current world's physics, added to it when missing.
    static PhysicsWorld& Instance();

    // Frame hooks: sync, step and sync back; then the notices.
    void FixedStep(float fixedDelta) override;
    void AfterFixedStep() override;
    void OnComponentRemoved(Component& component) override;

    // Settings
    const Vector3& gravity() const { return _gravity; }
    void           SetGravity(const Vector3& gravity);
    // How many passes the solver makes over joints and contacts each step; 6 by default. More holds
    // long joint chains and stacks stiffer, at a cost that grows with every joint and contact.
    int            solverIterations() const;
    void           SetSolverIterations(int iterations); // throws std::invalid_argument below 1
    void           IgnoreLayerCollision(int layerA, int layerB, bool ignore);
    bool           GetIgnoreLayerCollision(int layerA, int layerB) const;
    bool           LayersCollide(int layerA, int layerB) const;
    bool           queriesHitTriggers() const { return _queriesHitTriggers; }
    void           SetQueriesHitTriggers(bool hit) { _queriesHitTriggers = hit; }

    // Queries see the poses of the last step (and of controllers after each Move); SyncTransforms
    // pushes transforms moved since then.
    bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance, int layerMask,
                 QueryTriggerInteraction triggers) const;
    void OverlapSphere(const Vector3& center, float radius, int layerMask, QueryTriggerInteraction triggers,
                       std::vector<Collider*>& results) const;
    void SyncTransforms();

    // For the physics components.
    btDiscreteDynamicsWorld& dynamicsWorld();
    std::uint64_t            NextColliderId() { return _nextColliderId++; }
    void                     AddBody(Rigidbody& body);
    void                     RemoveBody(Rigidbody& body);
    void                     AddObject(Collider& collider);
    void                     RemoveObject(Collider& collider);
    // The collider's own object moved; its box is worked out before the next query or step.
    void                     MarkBoxStale(Collider& collider);
    // Carriers register for their lifetime; they put their own object in and out of Bullet's world.
    void                     AddCarrier(PartCarrier& carrier);
    void                     RemoveCarrier(PartCarrier& carrier);
    // Drops the collider's touching pairs; with `notify`, trigger pairs say their exit to both sides.
    void                     ForgetPairs(Collider& collider, bool notify);
    // Whether two objects interact now. The broadphase keeps only such pairs, so whatever the answer
    // depends on (layers, the layer matrix, kinematic switches) refreshes the objects' pairs when it changes.
    bool                     ShouldInteract(const btCollisionObject& a, const btCollisionObject& b) const;
    // The same for two broadphase entries, read from what each entry's filter group holds about its object
    // (its layer, and whether it is a trigger, a dynamic body, moving, part of a body), written there the
    // first time the entry is asked about and again after RefreshPairs: most pairs are turned away
    // without reading the objects.
    bool                     ProxiesInteract(btBroadphaseProxy& a, btBroadphaseProxy& b) const;
    void                     RefreshPairs(btCollisionObject& object);
    // The solid objects a character controller may meet, for its sweeps; an object's copy there follows
    // it after it moved or changed its shape.
    ControllerScene&         controllerScene() { return *_controllerScene; }
    void                     UpdateControllerCopy(const btCollisionObject& object);
    // Whether a solid object on the layer may block a character controller now.
    bool                     ControllersMayMeetLayer(int layer) const;
    int                      LayerOf(const btCollisionObject& object) const;

private:
    int  TagOf(const btCollisionObject& object) const;
    int  KeysOf(const btCollisionObject& object) const;
    void PushAll(bool stepping);
    void RefreshStaleBoxes(bool stepping) const;
    void RefreshMovedLayers();
    void RefreshAllPairs();
    bool ControllersMayMeet(const btCollisionObject& object) const;
    void UpdateControllerLayers();
    void ReleaseCarriersControllersMeet();
    void ScanPairs();
    void BuildNotices();
    void DeliverNotices();
    void FillCollision(const Pair& pair, bool forFirst, Collision& out) const;
    bool QueryAccepts(const Collider& collider, int layerMask, QueryTriggerInteraction triggers) const;
};

} // namespace engine
