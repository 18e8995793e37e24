/*
 * Forwards each static call to the PhysicsWorld of the current World, which holds all the state.
 * Instance() is asked on every call and adds the subsystem when the world has none, so even a
 * getter can create it.
 */
#include "engine/physics/Physics.hpp"

#include "engine/physics/PhysicsWorld.hpp"

namespace engine {

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    // The hit is reset first, so a miss leaves it blank. Direction is normalized there: (0, 0, 2)
    // with maxDistance 5 reaches 5 units, not 10.
    return PhysicsWorld::Instance().Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    RaycastHit ignored;
    return Raycast(origin, direction, ignored, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
    std::vector<Collider*> results;
    PhysicsWorld::Instance().OverlapSphere(center, radius, layerMask, triggers, results);
    return results;
}

int Physics::OverlapSphereNonAlloc(const Vector3& center, float radius, std::vector<Collider*>& results, int layerMask,
                                   QueryTriggerInteraction triggers) {
    // The vector is cleared before the radius is checked, so old contents go even when this
    // throws, and the count covers this query alone.
    PhysicsWorld::Instance().OverlapSphere(center, radius, layerMask, triggers, results);
    return static_cast<int>(results.size());
}

Vector3 Physics::gravity() { return PhysicsWorld::Instance().gravity(); }
void    Physics::SetGravity(const Vector3& gravity) { PhysicsWorld::Instance().SetGravity(gravity); }
int     Physics::solverIterations() { return PhysicsWorld::Instance().solverIterations(); }
void    Physics::SetSolverIterations(int iterations) { PhysicsWorld::Instance().SetSolverIterations(iterations); }

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    // Sets both layers' rows, so argument order is irrelevant; a real change re-pairs every
    // object, while repeating the current setting returns early.
    PhysicsWorld::Instance().IgnoreLayerCollision(layerA, layerB, ignore);
}
bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    return PhysicsWorld::Instance().GetIgnoreLayerCollision(layerA, layerB);
}

bool Physics::queriesHitTriggers() { return PhysicsWorld::Instance().queriesHitTriggers(); }
void Physics::SetQueriesHitTriggers(bool hit) { PhysicsWorld::Instance().SetQueriesHitTriggers(hit); }

// Also picks up changed entity layers and reattaches rescaled colliders, without advancing the
// simulation.
void Physics::SyncTransforms() { PhysicsWorld::Instance().SyncTransforms(); }

} // namespace engine
