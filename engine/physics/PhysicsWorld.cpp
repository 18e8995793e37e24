#include "engine/physics/PhysicsWorld.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include "engine/core/Entity.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/BulletWorld.hpp"
#include "engine/physics/CapsuleBoxCollision.hpp"
#include "engine/physics/CharacterController.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/ControllerScene.hpp"
#include "engine/physics/Layers.hpp"
#include "engine/physics/PartCarrier.hpp"
#include "engine/physics/Rigidbody.hpp"

namespace engine {

PhysicsWorld* PhysicsWorld::s_instance = nullptr;

namespace {

// Rays this long cover any level; Bullet's single precision cannot do much better anyway.
constexpr float MaxRayLength = 100000.0f;

bool IsFinite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

void CheckLayer(int layer) {
    if (layer < 0 || layer >= 32) throw std::out_of_range("Layer " + std::to_string(layer) + " is outside 0..31");
}

// What the interaction rules need to know about one Bullet object.
struct ObjectFacts {
    const Rigidbody* Body    = nullptr;
    bool             Trigger = false;
    bool             Dynamic = false; // a non-kinematic body
    bool             Moving  = false; // has a body or is a character controller
    std::uint32_t    Group   = 0;     // the body's ignore group
};

ObjectFacts FactsOf(const btCollisionObject& object) {
    ObjectFacts facts;
    if (object.getUserIndex() == CarrierObject) { // kinematic bodies, several of them
        facts.Moving = true;
        return facts;
    }
    if (object.getUserIndex() == BodyObject) {
        facts.Body    = static_cast<const Rigidbody*>(object.getUserPointer());
        facts.Dynamic = !facts.Body->isKinematic();
        facts.Moving  = true;
        facts.Group   = facts.Body->ignoreGroup();
        return facts;
    }
    const auto* collider = static_cast<const Collider*>(object.getUserPointer());
    facts.Body    = collider->attachedRigidbody();
    facts.Trigger = collider->isTrigger();
    facts.Moving  = facts.Body != nullptr || collider->isController();
    facts.Group   = facts.Body ? facts.Body->ignoreGroup() : 0;
    return facts;
}

// What a broadphase entry's filter group says about its object, once it was worked out (see TagOf), and
// its mask, which names the object's body and ignore group by short keys (0 for none). The lowest bit
// of both stays set, as Bullet's own filters expect.
constexpr int TagKnown    = 1 << 30;
constexpr int TagTrigger  = 1 << 6;
constexpr int TagDynamic  = 1 << 7;
constexpr int TagMoving   = 1 << 8;
constexpr int TagBody     = 1 << 9;  // part of a body, or with an ignore group
constexpr int TagOddLayer = 1 << 10; // a layer outside 0..31
constexpr int TagLayerShift = 1;     // the layer, in bits 1..5
constexpr int Untagged    = 1;       // what our objects enter the broadphase with
constexpr int KeyBits     = 15;      // of the body's key in mask bits 1..15, the group's in bits 16..30
constexpr int KeyMask     = (1 << KeyBits) - 1;

int KeyOf(std::uintptr_t value) {
    const auto mixed = static_cast<std::uint32_t>((value ^ (value >> 17)) * 2654435761u) >> (32 - KeyBits);
    return mixed == 0 ? 1 : static_cast<int>(mixed);
}

Vector3 VelocityOf(const Collider& collider) {
    if (collider.isController()) return static_cast<const CharacterController&>(collider).velocity();
    if (const Rigidbody* body = collider.attachedRigidbody()) return body->velocityBeforeStep();
    return Vector3::zero;
}

bool Touching(const btManifoldPoint& point, bool trigger) {
    if (trigger) return point.getDistance() <= 0.0f;
    // A point the solver pushed on is in contact after the step, even a predictive one from a fast
    // continuous body that stopped at the surface.
    return point.getDistance() <= PhysicsWorld::ContactOffset || point.getAppliedImpulse() > 0.0f;
}

// Sends a notice to every component of the entity; like the engine the games were made on, disabled
// components hear it too, inactive entities and destroyed components do not.
template <class Fn>
void SendTo(Entity& entity, Fn&& fn) {
    if (!entity.activeInHierarchy() || entity.isDestroyQueued()) return;
    const auto& components = entity.components();
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component& c = *components[i];
        if (!c.isDestroyQueued()) fn(c);
    }
}

// A collider's notices go to its entity and, when different, to its body's entity.
template <class Fn>
void SendToSide(Collider& collider, Fn&& fn) {
    Entity& own = collider.entity();
    SendTo(own, fn);
    if (Rigidbody* body = collider.attachedRigidbody(); body && &body->entity() != &own) SendTo(body->entity(), fn);
}

bool AcceptsForQuery(const PhysicsWorld& physics, const Collider& collider, int mask, QueryTriggerInteraction triggers) {
    if (!collider.isAttached()) return false;
    const int layer = collider.entity().layer();
    if (layer < 0 || layer >= 32 || (mask & LayerMask::Of(layer)) == 0) return false;
    if (!collider.isTrigger()) return true;
    if (triggers == QueryTriggerInteraction::UseGlobal) return physics.queriesHitTriggers();
    return triggers == QueryTriggerInteraction::Collide;
}

struct RayCallback : btCollisionWorld::RayResultCallback {
    const PhysicsWorld&     Physics;
    int                     Mask;
    QueryTriggerInteraction Triggers;
    Collider*               Hit = nullptr;
    btVector3               Normal;

    RayCallback(const PhysicsWorld& physics, int mask, QueryTriggerInteraction triggers)
        : Physics(physics), Mask(mask), Triggers(triggers) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto& object = *static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (object.getUserIndex() != ColliderObject) { // a body: its colliders are checked one by one
            PartCarrier::SettleObject(object);
            return true;
        }
        return AcceptsForQuery(Physics, *static_cast<const Collider*>(object.getUserPointer()), Mask, Triggers);
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        if (result.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        Collider* collider = ColliderOfObject(*result.m_collisionObject, child);
        if (!collider || !AcceptsForQuery(Physics, *collider, Mask, Triggers)) return m_closestHitFraction;
        m_closestHitFraction = result.m_hitFraction;
        m_collisionObject    = result.m_collisionObject;
        Hit                  = collider;
        Normal               = normalInWorldSpace
                                   ? result.m_hitNormalLocal
                                   : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        return result.m_hitFraction;
    }
};

struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* Probe;
    const PhysicsWorld&      Physics;
    int                      Mask;
    QueryTriggerInteraction  Triggers;
    std::vector<Collider*>&  Results;

    OverlapCallback(const btCollisionObject* probe, const PhysicsWorld& physics, int mask, QueryTriggerInteraction triggers,
                    std::vector<Collider*>& results)
        : Probe(probe), Physics(physics), Mask(mask), Triggers(triggers), Results(results) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto& object = *static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (object.getUserIndex() != ColliderObject) {
            PartCarrier::SettleObject(object);
            return object.getUserIndex() == BodyObject || object.getUserIndex() == CarrierObject;
        }
        return AcceptsForQuery(Physics, *static_cast<const Collider*>(object.getUserPointer()), Mask, Triggers);
    }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* first, int, int firstIndex,
                             const btCollisionObjectWrapper* second, int, int secondIndex) override {
        if (point.getDistance() > 0.0f) return 0;
        const bool probeFirst = first->getCollisionObject() == Probe;
        const btCollisionObject& other = *(probeFirst ? second : first)->getCollisionObject();
        Collider* collider = ColliderOfObject(other, probeFirst ? secondIndex : firstIndex);
        if (!collider || !AcceptsForQuery(Physics, *collider, Mask, Triggers)) return 0;
        if (std::find(Results.begin(), Results.end(), collider) == Results.end()) Results.push_back(collider);
        return 0;
    }
};

} // namespace

Collider* ColliderOfObject(const btCollisionObject& object, int childIndex) {
    switch (object.getUserIndex()) {
    case ColliderObject: return static_cast<Collider*>(object.getUserPointer());
    case BodyObject: return static_cast<const Rigidbody*>(object.getUserPointer())->ShapeColliderAt(childIndex);
    case CarrierObject: return static_cast<const PartCarrier*>(object.getUserPointer())->ColliderAt(childIndex);
    default: return nullptr;
    }
}

Collider* ContactColliderOf(const btCollisionObject& object, int childIndex, const btVector3& point) {
    const btCollisionShape* shape = object.getCollisionShape();
    if (childIndex >= 0 || !shape->isCompound()) return ColliderOfObject(object, childIndex);
    const auto& compound = static_cast<const btCompoundShape&>(*shape);
    int         nearest  = -1;
    btScalar    best     = BT_LARGE_FLOAT;
    for (int i = 0; i < compound.getNumChildShapes(); ++i) {
        const btCollisionShape* child = compound.getChildShape(i);
        const btTransform       pose  = object.getWorldTransform() * compound.getChildTransform(i);
        btScalar                distance;
        if (child->isConvex()) {
            btGjkEpaSolver2::sResults results;
            distance = btGjkEpaSolver2::SignedDistance(point, 0, static_cast<const btConvexShape*>(child), pose, results);
        } else {
            btVector3 min, max;
            child->getAabb(pose, min, max);
            btVector3 inside = point;
            inside.setMax(min);
            inside.setMin(max);
            distance = (point - inside).length();
        }
        if (distance < best) {
            best    = distance;
            nearest = i;
        }
    }
    return ColliderOfObject(object, nearest);
}

PhysicsWorld::Bullet::Bullet(const PhysicsWorld& physics)
    : Dispatcher(&Configuration, physics), Broadphase(&Pairs), Filter(physics),
      World(&Dispatcher, &Broadphase, &Solver, &Configuration) {
    World.getPairCache()->setOverlapFilterCallback(&Filter);
    // Boxes stretched ahead of where a proxy moves (by three half-extents) outlast a few steps of a walk, so
    // a walking crowd's proxies are re-sorted and re-paired less often; the pair filter drops the extra pairs.
    Broadphase.m_prediction = 3.0f;
    // Static objects only change when we move them, and we update their boxes then.
    World.setForceUpdateAllAabbs(false);
    World.setGravity(btVector3(0, 0, 0)); // each body gets its own gravity
    // Six passes hold a ragdoll's joints well enough for a body that lies a moment and goes; Bullet's
    // ten made a whole arena frame about 5 % dearer, with two or three limp bodies about.
    World.getSolverInfo().m_numIterations = 6;
    CapsuleBoxAlgorithm::Register(Dispatcher);
}

// ---- life ------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(World& world)
    : _world(world), _bullet(std::make_unique<Bullet>(*this)), _controllerScene(std::make_unique<ControllerScene>()) {
    _layerCollisions.fill(0xFFFFFFFFu);
    s_instance = this;
}

PhysicsWorld::~PhysicsWorld() {
    if (s_instance == this) s_instance = nullptr;
}

PhysicsWorld& PhysicsWorld::Instance() {
    World& world = World::Current();
    if (s_instance && &s_instance->_world == &world) return *s_instance;
    if (auto* existing = world.GetSubsystem<PhysicsWorld>()) return *(s_instance = existing);
    return world.AddSubsystem<PhysicsWorld>(world);
}

btDiscreteDynamicsWorld& PhysicsWorld::dynamicsWorld() { return _bullet->World; }

// ---- settings --------------------------------------------------------------

void PhysicsWorld::SetGravity(const Vector3& gravity) {
    if (!IsFinite(gravity)) throw std::invalid_argument("Gravity must be finite");
    _gravity = gravity;
    for (Rigidbody* body : _bodies) body->ApplyGravity();
}

int PhysicsWorld::solverIterations() const { return _bullet->World.getSolverInfo().m_numIterations; }

void PhysicsWorld::SetSolverIterations(int iterations) {
    if (iterations < 1) throw std::invalid_argument("The solver needs at least one iteration");
    _bullet->World.getSolverInfo().m_numIterations = iterations;
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    CheckLayer(layerA);
    CheckLayer(layerB);
    if (GetIgnoreLayerCollision(layerA, layerB) == ignore) return; // templates set their rules on every copy
    const std::uint32_t bitA = 1u << layerA, bitB = 1u << layerB;
    auto& rowA = _layerCollisions[static_cast<std::size_t>(layerA)];
    auto& rowB = _layerCollisions[static_cast<std::size_t>(layerB)];
    if (ignore) {
        rowA &= ~bitB;
        rowB &= ~bitA;
    } else {
        rowA |= bitB;
        rowB |= bitA;
    }
    RefreshAllPairs();
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
    CheckLayer(layerA);
    CheckLayer(layerB);
    return !LayersCollide(layerA, layerB);
}

bool PhysicsWorld::LayersCollide(int layerA, int layerB) const {
    if (static_cast<unsigned>(layerA) >= 32u || static_cast<unsigned>(layerB) >= 32u) return true;
    return (_layerCollisions[static_cast<std::size_t>(layerA)] >> layerB) & 1u;
}

// ---- registry --------------------------------------------------------------

// Each object remembers, in its second user index, the layer its pairs were made for.
void PhysicsWorld::AddBody(Rigidbody& body) {
    body.bulletBody()->setUserIndex2(body.entity().layer());
    _bullet->World.addRigidBody(body.bulletBody(), 1, -1);
    _bodies.push_back(&body);
    UpdateControllerCopy(*body.bulletBody());
}

void PhysicsWorld::RemoveBody(Rigidbody& body) {
    btRigidBody* bt = body.bulletBody();
    // Joints must not outlive their bodies' presence in the world; their owners see them disabled.
    while (bt->getNumConstraintRefs() > 0) {
        btTypedConstraint* joint = bt->getConstraintRef(0);
        joint->setEnabled(false);
        _bullet->World.removeConstraint(joint);
    }
    _bullet->World.removeRigidBody(bt);
    std::erase(_bodies, &body);
    _controllerScene->Remove(*bt);
}

void PhysicsWorld::AddObject(Collider& collider) {
    btCollisionObject* object = collider.ownObject();
    object->setUserIndex2(collider.entity().layer());
    if (btRigidBody* body = btRigidBody::upcast(object))
        _bullet->World.addRigidBody(body, 1, -1);
    else
        _bullet->World.addCollisionObject(object, 1, -1);
    _objects.push_back(&collider);
    if (collider.isController()) UpdateControllerLayers();
    UpdateControllerCopy(*object);
}

void PhysicsWorld::RemoveObject(Collider& collider) {
    if (collider.isBoxStale()) {
        std::erase(_staleBoxes, &collider);
        collider.SetBoxStale(false);
    }
    _bullet->World.removeCollisionObject(collider.ownObject());
    std::erase(_objects, &collider);
    _controllerScene->Remove(*collider.ownObject());
    if (collider.isController()) UpdateControllerLayers();
}

void PhysicsWorld::MarkBoxStale(Collider& collider) {
    if (collider.isBoxStale()) return;
    collider.SetBoxStale(true);
    _staleBoxes.push_back(&collider);
}

// The step works out the boxes of the objects it updates itself; before it only the others need it.
void PhysicsWorld::RefreshStaleBoxes(bool stepping) const {
    for (Collider* collider : _staleBoxes) {
        collider->SetBoxStale(false);
        btCollisionObject* object = collider->ownObject();
        if (stepping && SweptDynamicsWorld::StepUpdatesBox(*object)) continue;
        _bullet->World.updateSingleAabb(object);
    }
    _staleBoxes.clear();
}

void PhysicsWorld::AddCarrier(PartCarrier& carrier) { _carriers.push_back(&carrier); }

void PhysicsWorld::RemoveCarrier(PartCarrier& carrier) { std::erase(_carriers, &carrier); }

bool PhysicsWorld::ControllersMayMeetLayer(int layer) const {
    if (static_cast<unsigned>(layer) >= 32u) return _controllerLayers != 0;
    return (_layerCollisions[static_cast<std::size_t>(layer)] & _controllerLayers) != 0;
}

// Triggers never block a controller; everything else does when its layer meets a controller's.
bool PhysicsWorld::ControllersMayMeet(const btCollisionObject& object) const {
    return object.hasContactResponse() && ControllersMayMeetLayer(LayerOf(object));
}

// Controllers sweep against copies of single objects: bodies they may meet ride no carrier.
void PhysicsWorld::ReleaseCarriersControllersMeet() {
    for (PartCarrier* carrier : _carriers)
        if (!carrier->empty() && ControllersMayMeetLayer(carrier->layer())) carrier->ReleaseAll();
}

void PhysicsWorld::UpdateControllerCopy(const btCollisionObject& object) {
    if (object.getUserIndex() == CarrierObject) return; // see ReleaseCarriersControllersMeet
    // Made again when it is there already: its shape may be new.
    _controllerScene->Remove(object);
    if (ControllersMayMeet(object)) _controllerScene->Add(object);
}

// A new layer among the controllers' (or one fewer) changes what they may meet: every copy is weighed again.
void PhysicsWorld::UpdateControllerLayers() {
    std::uint32_t layers = 0;
    for (const Collider* collider : _objects)
        if (collider->isController()) {
            const int layer = collider->entity().layer();
            layers |= static_cast<unsigned>(layer) < 32u ? 1u << layer : 0xFFFFFFFFu;
        }
    if (layers == _controllerLayers) return;
    _controllerLayers = layers;
    ReleaseCarriersControllersMeet();
    for (Rigidbody* body : _bodies) UpdateControllerCopy(*body->bulletBody());
    for (Collider* collider : _objects) UpdateControllerCopy(*collider->ownObject());
}

int PhysicsWorld::LayerOf(const btCollisionObject& object) const {
    if (object.getUserIndex() == CarrierObject) return static_cast<const PartCarrier*>(object.getUserPointer())->layer();
    if (object.getUserIndex() == BodyObject) return static_cast<const Rigidbody*>(object.getUserPointer())->entity().layer();
    return static_cast<const Collider*>(object.getUserPointer())->entity().layer();
}

bool PhysicsWorld::ShouldInteract(const btCollisionObject& a, const btCollisionObject& b) const {
    const ObjectFacts fa = FactsOf(a), fb = FactsOf(b);
    if (fa.Body && fa.Body == fb.Body) return false;
    if (fa.Group != 0 && fa.Group == fb.Group) return false;
    if (!LayersCollide(LayerOf(a), LayerOf(b))) return false;
    const bool interact = fa.Trigger || fb.Trigger ? fa.Moving || fb.Moving : fa.Dynamic || fb.Dynamic;
    if (interact) { // a carrier may have left its poses to be worked out when needed, which is now
        PartCarrier::SettleObject(a);
        PartCarrier::SettleObject(b);
    }
    return interact;
}

int PhysicsWorld::TagOf(const btCollisionObject& object) const {
    const ObjectFacts facts = FactsOf(object);
    const int         layer = LayerOf(object);
    int               tag   = TagKnown | Untagged;
    if (facts.Trigger) tag |= TagTrigger;
    if (facts.Dynamic) tag |= TagDynamic;
    if (facts.Moving) tag |= TagMoving;
    if (facts.Body || facts.Group != 0) tag |= TagBody;
    if (static_cast<unsigned>(layer) < 32u) tag |= layer << TagLayerShift;
    else tag |= TagOddLayer;
    return tag;
}

int PhysicsWorld::KeysOf(const btCollisionObject& object) const {
    const ObjectFacts facts = FactsOf(object);
    int               keys  = 1;
    if (facts.Body) keys |= KeyOf(reinterpret_cast<std::uintptr_t>(facts.Body)) << 1;
    if (facts.Group != 0) keys |= KeyOf(facts.Group) << (1 + KeyBits);
    return keys;
}

bool PhysicsWorld::ProxiesInteract(btBroadphaseProxy& a, btBroadphaseProxy& b) const {
    const auto& objectA = *static_cast<const btCollisionObject*>(a.m_clientObject);
    const auto& objectB = *static_cast<const btCollisionObject*>(b.m_clientObject);
    if (!(a.m_collisionFilterGroup & TagKnown)) {
        a.m_collisionFilterGroup = TagOf(objectA);
        a.m_collisionFilterMask  = KeysOf(objectA);
    }
    if (!(b.m_collisionFilterGroup & TagKnown)) {
        b.m_collisionFilterGroup = TagOf(objectB);
        b.m_collisionFilterMask  = KeysOf(objectB);
    }
    const int tagA = a.m_collisionFilterGroup, tagB = b.m_collisionFilterGroup, either = tagA | tagB;
    // Two still or kinematic solids need no pair; a trigger needs something moving.
    if (either & TagTrigger) {
        if (!(either & TagMoving)) return false;
    } else if (!(either & TagDynamic)) {
        return false;
    }
    if (either & TagOddLayer) return ShouldInteract(objectA, objectB);
    if (!LayersCollide((tagA >> TagLayerShift) & 31, (tagB >> TagLayerShift) & 31)) return false;
    // Parts of one body, or of one ignore group, keep apart: the keys tell most others apart.
    if (!(tagA & tagB & TagBody)) return true;
    const int keysA = a.m_collisionFilterMask, keysB = b.m_collisionFilterMask;
    const int bodyA = (keysA >> 1) & KeyMask, groupA = (keysA >> (1 + KeyBits)) & KeyMask;
    if ((bodyA != 0 && bodyA == ((keysB >> 1) & KeyMask)) || (groupA != 0 && groupA == ((keysB >> (1 + KeyBits)) & KeyMask)))
        return ShouldInteract(objectA, objectB);
    return true;
}

void PhysicsWorld::RefreshPairs(btCollisionObject& object) {
    // The new entry takes the old one's group: it is worked out again when first asked about.
    if (btBroadphaseProxy* proxy = object.getBroadphaseHandle()) {
        proxy->m_collisionFilterGroup = Untagged;
        proxy->m_collisionFilterMask  = -1;
    }
    if (object.getBroadphaseHandle()) _bullet->World.refreshBroadphaseProxy(&object);
    UpdateControllerCopy(object);
}

void PhysicsWorld::RefreshAllPairs() {
    ReleaseCarriersControllersMeet();
    for (PartCarrier* carrier : _carriers) RefreshPairs(carrier->object());
    for (Rigidbody* body : _bodies) RefreshPairs(*body->bulletBody());
    for (Collider* collider : _objects) RefreshPairs(*collider->ownObject());
    UpdateControllerLayers();
}

// A layer is a plain field of the entity: changes are found here, before each step and each sync.
void PhysicsWorld::RefreshMovedLayers() {
    // A carrier keeps its layer: a body moved to another leaves it, and its puppet finds it a new one.
    for (PartCarrier* carrier : _carriers) carrier->ReleaseStrays();
    for (Rigidbody* body : _bodies) {
        btCollisionObject& object = *body->bulletBody();
        if (object.getUserIndex2() == body->entity().layer()) continue;
        object.setUserIndex2(body->entity().layer());
        RefreshPairs(object);
    }
    for (Collider* collider : _objects) {
        btCollisionObject& object = *collider->ownObject();
        if (object.getUserIndex2() == collider->entity().layer()) continue;
        object.setUserIndex2(collider->entity().layer());
        RefreshPairs(object);
        if (collider->isController()) UpdateControllerLayers();
    }
}

// ---- the step --------------------------------------------------------------

void PhysicsWorld::FixedStep(float fixedDelta) {
    PushAll(true);
    RefreshStaleBoxes(true);
    _bullet->World.stepSimulation(fixedDelta, 0);
    for (Rigidbody* body : _bodies) body->PullFromBullet();
    _controllerScene->SyncAll();
}

void PhysicsWorld::SyncTransforms() {
    PushAll(false);
    for (PartCarrier* carrier : _carriers) carrier->SyncTransforms();
    _controllerScene->SyncAll();
}

void PhysicsWorld::PushAll(bool stepping) {
    RefreshMovedLayers();
    _rescaled.clear();
    for (Rigidbody* body : _bodies) body->PushToBullet(stepping, _rescaled);
    for (Collider* collider : _objects)
        if (!collider->attachedRigidbody() && collider->PushToBullet()) _rescaled.push_back(collider);
    // Rebuilt after the loops, which they would otherwise disturb; a scale tween changes shapes every step.
    for (Collider* collider : _rescaled) collider->Reattach();
    _rescaled.clear();
}

void PhysicsWorld::AfterFixedStep() {
    ScanPairs();
    BuildNotices();
    _pairs.swap(_scan);
    DeliverNotices();
}

void PhysicsWorld::ScanPairs() {
    _scan.clear();
    btDispatcher& dispatcher = _bullet->Dispatcher;
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        const int contacts = manifold->getNumContacts();
        if (contacts == 0) continue;
        const btCollisionObject& a = *manifold->getBody0();
        const btCollisionObject& b = *manifold->getBody1();
        if (!ShouldInteract(a, b)) continue; // a manifold left over from before a layer or mode change
        for (int k = 0; k < contacts; ++k) {
            const btManifoldPoint& point = manifold->getContactPoint(k);
            Collider* first  = ContactColliderOf(a, point.m_index0, point.getPositionWorldOnA());
            Collider* second = ContactColliderOf(b, point.m_index1, point.getPositionWorldOnB());
            if (!first || !second || first == second) break;
            // One carrier holds several bodies, so the pair filter cannot keep a body's own trigger off it.
            if (first->attachedRigidbody() && first->attachedRigidbody() == second->attachedRigidbody()) break;
            const bool trigger = first->isTrigger() || second->isTrigger();
            if (!Touching(point, trigger)) continue;
            if (second->id() < first->id()) std::swap(first, second);
            _scan.push_back(Pair{first->id(), second->id(), first, second, trigger, manifold});
            break;
        }
    }
    const auto byIds = [](const Pair& x, const Pair& y) {
        return x.FirstId != y.FirstId ? x.FirstId < y.FirstId : x.SecondId < y.SecondId;
    };
    std::sort(_scan.begin(), _scan.end(), byIds);
    const auto sameIds = [](const Pair& x, const Pair& y) { return x.FirstId == y.FirstId && x.SecondId == y.SecondId; };
    _scan.erase(std::unique(_scan.begin(), _scan.end(), sameIds), _scan.end());
}

// Exits first, so a body passing from one volume into the next leaves before it enters; then enters, both
// in the order the colliders were registered.
void PhysicsWorld::BuildNotices() {
    _notices.clear();
    const auto before = [](const Pair& x, const Pair& y) {
        return x.FirstId != y.FirstId ? x.FirstId < y.FirstId : x.SecondId < y.SecondId;
    };
    std::size_t i = 0, j = 0;
    while (i < _pairs.size()) {
        if (j < _scan.size() && before(_scan[j], _pairs[i])) {
            ++j;
        } else if (j < _scan.size() && !before(_pairs[i], _scan[j])) {
            ++i;
            ++j;
        } else {
            if (_pairs[i].Trigger) _notices.push_back(Notice{NoticeKind::TriggerExit, _pairs[i].First, _pairs[i].Second});
            ++i;
        }
    }
    i = j = 0;
    while (j < _scan.size()) {
        if (i < _pairs.size() && before(_pairs[i], _scan[j])) {
            ++i;
        } else if (i < _pairs.size() && !before(_scan[j], _pairs[i])) {
            ++i;
            ++j;
        } else {
            const Pair& pair = _scan[j];
            if (pair.Trigger) {
                _notices.push_back(Notice{NoticeKind::TriggerEnter, pair.First, pair.Second});
            } else {
                Notice notice{NoticeKind::CollisionEnter, pair.First, pair.Second};
                FillCollision(pair, true, notice.ToFirst);
                FillCollision(pair, false, notice.ToSecond);
                _notices.push_back(std::move(notice));
            }
            ++j;
        }
    }
}

void PhysicsWorld::FillCollision(const Pair& pair, bool forFirst, Collision& out) const {
    Collider& self  = forFirst ? *pair.First : *pair.Second;
    Collider& other = forFirst ? *pair.Second : *pair.First;
    out.Collider         = &other;
    out.Rigidbody        = other.attachedRigidbody();
    out.Entity           = &other.entity();
    out.RelativeVelocity = VelocityOf(other) - VelocityOf(self);
    const btPersistentManifold& manifold = *pair.Manifold;
    for (int k = 0; k < manifold.getNumContacts(); ++k) {
        const btManifoldPoint& point = manifold.getContactPoint(k);
        if (!Touching(point, false)) continue;
        const bool selfIsBody0 =
            ContactColliderOf(*manifold.getBody0(), point.m_index0, point.getPositionWorldOnA()) == &self;
        const Vector3 normalOnB = FromBt(point.m_normalWorldOnB); // points from body 1 towards body 0
        out.Contacts.push_back(ContactPoint{FromBt(point.getPositionWorldOnB()), selfIsBody0 ? normalOnB : -normalOnB,
                                            point.getDistance(), &self, &other});
    }
}

void PhysicsWorld::DeliverNotices() {
    // Index loop: a listener that disables a collider adds nothing here but may cancel later entries.
    for (std::size_t i = 0; i < _notices.size(); ++i) {
        Notice& n = _notices[i];
        if (n.Cancelled) continue;
        Collider& first  = *n.First;
        Collider& second = *n.Second;
        switch (n.Kind) {
        case NoticeKind::TriggerExit:
            SendToSide(first, [&](Component& c) { ComponentNotices::TriggerExit(c, second); });
            SendToSide(second, [&](Component& c) { ComponentNotices::TriggerExit(c, first); });
            break;
        case NoticeKind::TriggerEnter:
            if (!first.isAttached() || !second.isAttached()) break;
            SendToSide(first, [&](Component& c) { ComponentNotices::TriggerEnter(c, second); });
            SendToSide(second, [&](Component& c) { ComponentNotices::TriggerEnter(c, first); });
            break;
        case NoticeKind::CollisionEnter:
            if (!first.isAttached() || !second.isAttached()) break;
            SendToSide(first, [&](Component& c) { ComponentNotices::CollisionEnter(c, n.ToFirst); });
            SendToSide(second, [&](Component& c) { ComponentNotices::CollisionEnter(c, n.ToSecond); });
            break;
        }
    }
    _notices.clear();
}

void PhysicsWorld::ForgetPairs(Collider& collider, bool notify) {
    std::vector<Pair> gone;
    std::erase_if(_pairs, [&](const Pair& p) {
        if (p.First != &collider && p.Second != &collider) return false;
        if (p.Trigger) gone.push_back(p);
        return true;
    });
    if (!notify) return;
    for (const Pair& p : gone) {
        // An enter still waiting in this step's notices never reached anyone: cancel it rather than exit.
        const auto pending = std::find_if(_notices.begin(), _notices.end(), [&](const Notice& n) {
            return n.Kind == NoticeKind::TriggerEnter && n.First == p.First && n.Second == p.Second;
        });
        if (pending != _notices.end()) {
            pending->Cancelled = true;
            continue;
        }
        SendToSide(*p.First, [&](Component& c) { ComponentNotices::TriggerExit(c, *p.Second); });
        SendToSide(*p.Second, [&](Component& c) { ComponentNotices::TriggerExit(c, *p.First); });
    }
}

void PhysicsWorld::OnComponentRemoved(Component& component) {
    // Colliders leave on OnDisable already; this only guards against a stale pair.
    if (auto* collider = dynamic_cast<Collider*>(&component)) ForgetPairs(*collider, false);
}

// ---- queries ---------------------------------------------------------------

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                           int layerMask, QueryTriggerInteraction triggers) const {
    hit = RaycastHit{};
    RefreshStaleBoxes(false);
    if (!IsFinite(origin) || !IsFinite(direction) || !(maxDistance > 0.0f)) return false;
    const Vector3 unit = direction.normalized();
    if (unit == Vector3::zero) return false;
    const float     length = std::min(maxDistance, MaxRayLength);
    const btVector3 from   = ToBt(origin);
    const btVector3 to     = ToBt(origin + unit * length);
    RayCallback rays(*this, layerMask, triggers);
    _bullet->World.rayTest(from, to, rays);
    if (!rays.Hit) return false;
    hit.Collider  = rays.Hit;
    hit.Rigidbody = rays.Hit->attachedRigidbody();
    hit.Distance  = rays.m_closestHitFraction * length;
    hit.Point     = origin + unit * hit.Distance;
    hit.Normal    = FromBt(rays.Normal).normalized();
    return true;
}

void PhysicsWorld::OverlapSphere(const Vector3& center, float radius, int layerMask, QueryTriggerInteraction triggers,
                                 std::vector<Collider*>& results) const {
    results.clear();
    RefreshStaleBoxes(false);
    if (!IsFinite(center) || !std::isfinite(radius)) throw std::invalid_argument("OverlapSphere needs a finite centre and radius");
    if (radius < 0.0f) throw std::invalid_argument("OverlapSphere radius must not be negative");
    btSphereShape     sphere(std::max(radius, 1e-4f));
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    OverlapCallback callback(&probe, *this, layerMask, triggers, results);
    _bullet->World.contactTest(&probe, callback);
    std::sort(results.begin(), results.end(), [](const Collider* a, const Collider* b) { return a->id() < b->id(); });
}

} // namespace engine
