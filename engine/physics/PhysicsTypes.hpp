#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/math/Vector3.hpp"

namespace engine {

class Collider;
class Entity;
class Rigidbody;

// How AddForce and AddTorque change a body's motion during the next fixed step.
enum class ForceMode {
    Force,          // Δv = F / m × fixed step
    Acceleration,   // Δv = a × fixed step, whatever the mass
    Impulse,        // Δv = J / m, at once
    VelocityChange, // Δv = v, at once, whatever the mass
};

// Axes a body may not move or turn along; combine with |.
enum class RigidbodyConstraints : std::uint32_t {
    None            = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition  = (1u << 1) | (1u << 2) | (1u << 3),
    FreezeRotation  = (1u << 4) | (1u << 5) | (1u << 6),
    FreezeAll       = FreezePosition | FreezeRotation,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr bool HasAny(RigidbodyConstraints set, RigidbodyConstraints flags) {
    return (static_cast<std::uint32_t>(set) & static_cast<std::uint32_t>(flags)) != 0;
}

// Continuous bodies sweep their motion each step, so small fast ones (bullets) cannot pass through thin parts.
enum class CollisionDetectionMode { Discrete, Continuous };

// Which sides of a character controller touched something during its last Move; combine with |.
enum class CollisionFlags : std::uint32_t { None = 0, Sides = 1, Above = 2, Below = 4 };

constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr CollisionFlags& operator|=(CollisionFlags& a, CollisionFlags b) { return a = a | b; }
constexpr bool HasAny(CollisionFlags set, CollisionFlags flags) {
    return (static_cast<std::uint32_t>(set) & static_cast<std::uint32_t>(flags)) != 0;
}

// Whether a query reports trigger colliders; UseGlobal follows Physics::queriesHitTriggers().
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

// One point where two colliders touch, seen from the collider that receives the notice.
struct ContactPoint {
    Vector3         Point;
    Vector3         Normal;     // out of the other collider, towards this one
    float           Separation = 0.0f; // negative while they overlap
    engine::Collider* ThisCollider  = nullptr;
    engine::Collider* OtherCollider = nullptr;
};

// The points of one contact. A pair of colliders touches in at most four points at a time, so they are
// kept in place: a collision notice allocates nothing.
class ContactPoints {
public:
    static constexpr std::size_t Capacity = 4;

private:
    std::array<ContactPoint, Capacity> _points{};
    std::size_t                        _count = 0;

public:
    bool                empty() const { return _count == 0; }
    std::size_t         size() const { return _count; }
    const ContactPoint& operator[](std::size_t i) const { return _points[i]; }
    const ContactPoint& at(std::size_t i) const {
        if (i >= _count) throw std::out_of_range("No contact point " + std::to_string(i));
        return _points[i];
    }
    const ContactPoint* begin() const { return _points.data(); }
    const ContactPoint* end() const { return _points.data() + _count; }
    // Points beyond the capacity are dropped.
    void push_back(const ContactPoint& point) {
        if (_count < Capacity) _points[_count++] = point;
    }
};

// What OnCollisionEnter receives: the other side of the contact.
struct Collision {
    engine::Collider*         Collider  = nullptr;
    engine::Rigidbody*        Rigidbody = nullptr; // the other collider's body, if any
    engine::Entity*           Entity    = nullptr; // the other collider's entity
    Vector3                   RelativeVelocity;    // the other's velocity minus this one's, just before the impact
    ContactPoints             Contacts;
};

// The nearest hit of a ray.
struct RaycastHit {
    engine::Collider*  Collider  = nullptr;
    engine::Rigidbody* Rigidbody = nullptr;
    Vector3            Point;
    Vector3            Normal;
    float              Distance = 0.0f;
};

} // namespace engine
