/*
 * Shared ground for the physics tests: builders that put ready-made entities into a world, and a
 * component that records the notices they hear. The builders return the entity, so a test can go
 * on to change its layer, scale or components.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/core/Entity.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/CapsuleCollider.hpp"
#include "engine/physics/CharacterController.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/SphereCollider.hpp"

namespace physics_test {

using namespace engine;

// One fixed step per frame, so a test can count steps.
constexpr float Step = Time::FixedDeltaTime;

// The size is the full edge length, not half of it. With no Rigidbody added, the box is static.
inline Entity& StaticBox(World& world, const std::string& name, const Vector3& position, const Vector3& size) {
    Entity& e = world.CreateEntity(name);
    e.transform().SetPosition(position);
    e.AddComponent<BoxCollider>(size);
    return e;
}

// A 40 × 40 floor whose top is at y = 0.
inline Entity& Ground(World& world) { return StaticBox(world, "Ground", Vector3(0, -0.5f, 0), Vector3(40, 1, 40)); }

inline Entity& DynamicSphere(World& world, const std::string& name, const Vector3& position, float radius = 0.5f) {
    Entity& e = world.CreateEntity(name);
    e.transform().SetPosition(position);
    e.AddComponent<Rigidbody>();
    e.AddComponent<SphereCollider>(radius);
    return e;
}

// Writes every physics notice its entity hears as "<entity> <event> <other entity>".
class NoticeLog : public Component {
public:
    // Not owned: the vector belongs to the test and must outlive every notice sent to this log.
    std::vector<std::string>* Lines = nullptr;
    // Copies in the order heard, one for each "hit" line of this entity, so contacts can be
    // examined after the steps have run.
    std::vector<Collision>    Collisions;

    explicit NoticeLog(std::vector<std::string>& lines) : Lines(&lines) {}

protected:
    void OnTriggerEnter(Collider& other) override { Lines->push_back(entity().name() + " enter " + other.entity().name()); }
    void OnTriggerExit(Collider& other) override { Lines->push_back(entity().name() + " exit " + other.entity().name()); }
    void OnCollisionEnter(const Collision& collision) override {
        Lines->push_back(entity().name() + " hit " + collision.Entity->name());
        Collisions.push_back(collision);
    }
};

} // namespace physics_test
