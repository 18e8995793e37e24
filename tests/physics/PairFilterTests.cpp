/*
 * Guards the pair filter, which answers from data held in the broadphase entries, against going
 * stale when the objects change. The test builds one scene that mixes static, trigger, dynamic,
 * kinematic and controller objects, then applies one change at a time and runs a frame. After
 * each, ExpectFilterAgrees compares the filter's answer with the one worked out afresh from the
 * objects. The changes are not undone, so later ones are checked on top of earlier ones.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PhysicsTestKit.hpp"
#include "engine/physics/BulletWorld.hpp"

using namespace physics_test;

namespace {

// The name of a Bullet object's collider or body, to say which pair disagreed.
std::string NameOf(const btCollisionObject& object) {
    // The user index tells what the untyped user pointer points to, so it has to be checked before
    // the cast.
    if (object.getUserIndex() == BodyObject)
        return static_cast<const Rigidbody*>(object.getUserPointer())->entity().name();
    if (object.getUserIndex() == ColliderObject)
        return static_cast<const Collider*>(object.getUserPointer())->entity().name();
    return "carrier";
}

// The broadphase's answer, from what its entries hold, against the one worked out from the objects, for
// every pair of objects in the world.
void ExpectFilterAgrees(const std::string& when) {
    PhysicsWorld&            physics = PhysicsWorld::Instance();
    btDiscreteDynamicsWorld& bullet  = physics.dynamicsWorld();
    const auto&              objects = bullet.getCollisionObjectArray();
    // Starting j after i takes each pair once and never an object with itself: 8 objects give 28
    // pairs.
    for (int i = 0; i < objects.size(); ++i)
        for (int j = i + 1; j < objects.size(); ++j) {
            btCollisionObject& a = *objects[i];
            btCollisionObject& b = *objects[j];
            // An expectation and not an assert, so one run names every pair that disagrees.
            EXPECT_EQ(physics.ProxiesInteract(*a.getBroadphaseHandle(), *b.getBroadphaseHandle()),
                      physics.ShouldInteract(a, b))
                << when << ": " << NameOf(a) << " and " << NameOf(b);
        }
}

} // namespace

// What the entries hold must follow every change the answer depends on: layers, the layer matrix, a
// body turning kinematic, ignore groups, a collider turning trigger.
TEST(PairFilter, TurnsAwayExactlyThePairsThatDoNotInteractAfterEveryChange) {
    World world;
    Ground(world);
    StaticBox(world, "Wall", Vector3(3, 1, 0), Vector3(1, 2, 1));
    Entity& zone = StaticBox(world, "Zone", Vector3(-3, 1, 0), Vector3(2, 2, 2));
    zone.GetComponent<BoxCollider>()->SetIsTrigger(true);
    Entity& crate = DynamicSphere(world, "Crate", Vector3(0, 2, 0));
    Entity& sensor = world.CreateEntity("Sensor"); // the crate's own trigger
    sensor.transform().SetParent(&crate.transform(), false);
    sensor.AddComponent<SphereCollider>(0.8f).SetIsTrigger(true);
    Entity& other = DynamicSphere(world, "Other", Vector3(0, 4, 0));
    Entity& lift  = DynamicSphere(world, "Lift", Vector3(2, 2, 2));
    lift.GetComponent<Rigidbody>()->SetIsKinematic(true);
    Entity& walker = world.CreateEntity("Walker");
    walker.transform().SetPosition(Vector3(-2, 1.1f, 2));
    walker.AddComponent<CharacterController>();
    world.Frame(Step);
    // Checked before any change too, so a disagreement already present in the fresh scene is not
    // blamed on the first change.
    ExpectFilterAgrees("as made");

    // Apply is a plain function pointer, which only a lambda without captures converts to. So the
    // entities come in as parameters, and each change names just those it touches.
    struct Change {
        const char* What;
        void (*Apply)(Entity& crate, Entity& other, Entity& lift, Entity& walker, Entity& zone);
    };
    // The order matters: the walker is on layer 9 before that layer starts to ignore the default
    // one, and the other crate joins it only after the rule is in force.
    const std::vector<Change> changes = {
        {"crates in one ignore group",
         [](Entity& crate, Entity& other, Entity&, Entity&, Entity&) {
             const std::uint32_t group = Rigidbody::NewIgnoreGroup();
             crate.GetComponent<Rigidbody>()->SetIgnoreGroup(group);
             other.GetComponent<Rigidbody>()->SetIgnoreGroup(group);
         }},
        {"the lift turned dynamic",
         [](Entity&, Entity&, Entity& lift, Entity&, Entity&) { lift.GetComponent<Rigidbody>()->SetIsKinematic(false); }},
        {"the crate turned kinematic",
         [](Entity& crate, Entity&, Entity&, Entity&, Entity&) { crate.GetComponent<Rigidbody>()->SetIsKinematic(true); }},
        {"the walker moved to layer 9", [](Entity&, Entity&, Entity&, Entity& walker, Entity&) { walker.SetLayer(9); }},
        {"layer 9 ignores the default layer", [](Entity&, Entity&, Entity&, Entity&, Entity&) { Physics::IgnoreLayerCollision(9, 0); }},
        {"the zone turned solid",
         [](Entity&, Entity&, Entity&, Entity&, Entity& zone) { zone.GetComponent<BoxCollider>()->SetIsTrigger(false); }},
        {"the other crate moved to layer 9", [](Entity&, Entity& other, Entity&, Entity&, Entity&) { other.SetLayer(9); }},
    };
    for (const Change& change : changes) {
        change.Apply(crate, other, lift, walker, zone);
        world.Frame(Step);
        ExpectFilterAgrees(change.What);
    }
}
