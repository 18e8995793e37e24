#pragma once
#include <vector>

#include "engine/math/Mathf.hpp"
#include "engine/math/Ray.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/physics/Layers.hpp"
#include "engine/physics/PhysicsTypes.hpp"

namespace engine {

class Collider;

// Game code's door to the current world's physics: queries, gravity and the layer collision matrix.
// Queries see the poses of the last fixed step (and controllers right after each Move); call
// SyncTransforms first to include transforms moved since.
class Physics {
public:
    static constexpr int IgnoreRaycastLayer   = 1 << 2;
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
    static constexpr int AllLayers            = ~0;

    // The nearest collider along the ray within maxDistance. A zero or non-finite direction hits nothing.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = Mathf::Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Colliders touching or inside the sphere, in the order they were registered. Throws
    // std::invalid_argument for a negative or non-finite radius.
    static std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, int layerMask = AllLayers,
                                                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // The same into a caller's vector, for queries every frame; returns the count.
    static int OverlapSphereNonAlloc(const Vector3& center, float radius, std::vector<Collider*>& results,
                                     int layerMask = AllLayers,
                                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    static Vector3 gravity();
    static void    SetGravity(const Vector3& gravity);
    // The solver's passes over joints and contacts per step (6 unless set); throws std::invalid_argument below 1.
    static int     solverIterations();
    static void    SetSolverIterations(int iterations);

    // The collision matrix; it also filters trigger notices. Throws std::out_of_range outside 0..31.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);

    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);

    static void SyncTransforms();

    Physics() = delete;
};

} // namespace engine
