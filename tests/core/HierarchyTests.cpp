/*
 * Checks the entity tree of a world from three sides: how transforms combine local values with
 * those of their ancestors, how activity passes down from parent to child, and how components and
 * entities are found. Searches by type, interface, tag or name pass over inactive entities, though
 * some can be asked to include them, and over those queued for destruction. Several tests share a
 * rig with a moved, turned and scaled parent, so that a step left out or done in the wrong order
 * changes the numbers.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Entity.hpp"
#include "engine/core/World.hpp"

using namespace engine;

namespace {

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Compares by the angle between the two, since a quaternion and its negation describe the same
// rotation though their components differ.
void ExpectSameRotation(const Quaternion& actual, const Quaternion& expected) {
    EXPECT_LT(Quaternion::Angle(actual, expected), 0.05f);
}

class IDamageable {
public:
    virtual ~IDamageable()   = default;
    virtual void TakeDamage() = 0;
};

// Has two bases, so a lookup can reach it as a component type or through the interface alone.
class Health : public Component, public IDamageable {
public:
    int Hits = 0;
    void TakeDamage() override { ++Hits; }
};

class Marker : public Component {};

// Looks up another component by type in Awake, before that one has woken.
class Seeker : public Component {
public:
    // Stays null when the search in Awake finds nothing, which is how a wrong wake order would
    // show.
    Health* Found = nullptr;

protected:
    void Awake() override { Found = entity().world().FindObjectOfType<Health>(); }
};

// A parent at (1, 2, 3), turned 90 degrees about y (forward becomes right), scaled by 2.
struct Rig {
    // Has to come first: members are initialised in declaration order, and both references below
    // are made by this world.
    World   world;
    Entity& parent = world.CreateEntity("parent");
    Entity& child  = world.CreateEntity("child", &parent.transform());

    Rig() {
        parent.transform().SetLocalPosition(Vector3(1, 2, 3));
        parent.transform().SetLocalRotation(Quaternion::Euler(0, 90, 0));
        parent.transform().SetLocalScale(Vector3(2, 2, 2));
        child.transform().SetLocalPosition(Vector3(0, 0, 1));
    }
};

} // namespace

TEST(Transforms, WorldPlacementComposesTheParentChain) {
    Rig        rig;
    Transform& child = rig.child.transform();
    ExpectNear(child.position(), Vector3(3, 2, 3)); // local forward 1, scaled 2, turned to +x
    ExpectSameRotation(child.rotation(), Quaternion::Euler(0, 90, 0));
    ExpectNear(child.lossyScale(), Vector3(2, 2, 2));
    ExpectNear(rig.parent.transform().InverseTransformPoint(child.position()), Vector3(0, 0, 1));

    // From the parent this point lies (0, 0, 4) away. Undoing the turn makes that (-4, 0, 0), and
    // halving for the scale gives the local (-2, 0, 0).
    child.SetPosition(Vector3(1, 2, 7));
    ExpectNear(child.localPosition(), Vector3(-2, 0, 0));
}

TEST(Transforms, DirectionsFollowTheWorldRotation) {
    Rig        rig;
    Transform& child = rig.child.transform();
    child.SetLocalRotation(Quaternion::Euler(-90, 0, 0)); // then pitch up: local forward becomes up
    ExpectNear(child.forward(), Vector3(0, 1, 0));
    // The pitch leaves local right alone, then the parent's turn carries +x to -z. Local up is
    // pitched to -z first, and the turn carries that to -x.
    ExpectNear(child.right(), Vector3(0, 0, -1));
    ExpectNear(child.up(), Vector3(-1, 0, 0));
    // Directions ignore position and scale.
    ExpectNear(child.TransformDirection(Vector3(0, 0, 2)), Vector3(0, 2, 0));
    ExpectNear(child.InverseTransformDirection(Vector3(0, 1, 0)), Vector3(0, 0, 1));
}

TEST(Transforms, SetParentKeepsWorldPlacementOrLocalValues) {
    struct Case {
        bool    worldPositionStays;
        Vector3 localPosition;
        Vector3 position;
    };
    // First case: (5,2,3) minus the parent's (1,2,3) is (4,0,0), unturned (0,0,4), halved (0,0,2).
    // Second case: (5,2,3) doubled is (10,4,6), turned (6,4,-10), and moved by (1,2,3) it ends at
    // (7,6,-7).
    const Case cases[] = {
        {true, Vector3(0, 0, 2), Vector3(5, 2, 3)},   // world (5,2,3) seen from the parent
        {false, Vector3(5, 2, 3), Vector3(7, 6, -7)}, // local (5,2,3) placed under the parent
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.worldPositionStays ? "world position stays" : "local values kept");
        Rig        rig;
        Entity&    loose = rig.world.CreateEntity("loose");
        Transform& t     = loose.transform();
        t.SetLocalPosition(Vector3(5, 2, 3));
        t.SetLocalRotation(Quaternion::Euler(0, 90, 0));

        t.SetParent(&rig.parent.transform(), c.worldPositionStays);
        EXPECT_EQ(t.parent(), &rig.parent.transform());
        ExpectNear(t.localPosition(), c.localPosition);
        ExpectNear(t.position(), c.position);
        // Keeping local values adds the parent's 90 degrees to the entity's own 90, giving 180,
        // and takes on its scale of 2; keeping the placement leaves 90 and 1.
        ExpectSameRotation(t.rotation(), c.worldPositionStays ? Quaternion::Euler(0, 90, 0) : Quaternion::Euler(0, 180, 0));
        ExpectNear(t.lossyScale(), c.worldPositionStays ? Vector3(1, 1, 1) : Vector3(2, 2, 2));
    }
}

TEST(Transforms, LookAtTurnsForwardTowardsTheTarget) {
    World      world;
    Transform& eye    = world.CreateEntity("eye").transform();
    Transform& target = world.CreateEntity("target").transform();
    eye.SetPosition(Vector3(1, 1, 1));
    target.SetPosition(Vector3(4, 1, 5));
    eye.LookAt(target);
    // The offset to the target is (3, 0, 4) with length 5, hence (0.6, 0, 0.8).
    ExpectNear(eye.forward(), Vector3(0.6f, 0, 0.8f));
    ExpectNear(eye.up(), Vector3(0, 1, 0));

    eye.LookAt(eye.position()); // no direction: stays as it was
    ExpectNear(eye.forward(), Vector3(0.6f, 0, 0.8f));
}

TEST(Transforms, ParentingIntoItsOwnSubtreeIsRefused) {
    Rig rig;
    EXPECT_THROW(rig.parent.transform().SetParent(&rig.child.transform()), std::invalid_argument);
    EXPECT_THROW(rig.parent.transform().SetParent(&rig.parent.transform()), std::invalid_argument);
    // The refused calls must leave the tree as it was, with the parent still a root.
    EXPECT_EQ(rig.parent.transform().parent(), nullptr);
}

TEST(Hierarchy, ActiveInHierarchyNeedsEveryAncestorActive) {
    struct Case {
        bool parentActive, childActive, expected;
    };
    const Case cases[] = {{true, true, true}, {true, false, false}, {false, true, false}, {false, false, false}};
    for (const Case& c : cases) {
        Rig rig;
        rig.parent.SetActive(c.parentActive);
        rig.child.SetActive(c.childActive);
        EXPECT_EQ(rig.child.activeSelf(), c.childActive);
        EXPECT_EQ(rig.child.activeInHierarchy(), c.expected) << "parent " << c.parentActive << ", child " << c.childActive;
    }
}

TEST(Hierarchy, GetComponentFindsByInterface) {
    World   world;
    Entity& e = world.CreateEntity("a");
    e.AddComponent<Marker>();
    Health& health = e.AddComponent<Health>();
    IDamageable* damageable = e.GetComponent<IDamageable>();
    ASSERT_EQ(damageable, &health);
    EXPECT_EQ(health.GetComponent<Marker>(), e.GetComponent<Marker>());
    EXPECT_EQ(e.GetComponent<Seeker>(), nullptr);
}

TEST(Hierarchy, GetComponentInChildrenSkipsInactiveUnlessAsked) {
    Rig     rig;
    Entity& grand = rig.world.CreateEntity("grand", &rig.child.transform());
    Health& deep  = grand.AddComponent<Health>();
    // Only the middle entity is switched off, but grand lies below it and so counts as inactive
    // too.
    rig.child.SetActive(false);

    EXPECT_EQ(rig.parent.GetComponentInChildren<IDamageable>(), nullptr);
    EXPECT_EQ(rig.parent.GetComponentInChildren<IDamageable>(true), &deep);
    EXPECT_EQ(rig.parent.GetComponentsInChildren<Health>(true).size(), 1u);

    Health& own = rig.parent.AddComponent<Health>();
    EXPECT_EQ(rig.parent.GetComponentInChildren<Health>(true), &own) << "the entity itself comes first";
}

TEST(Hierarchy, GetComponentInParentSearchesUpwardsFromItself) {
    Rig     rig;
    Entity& grand  = rig.world.CreateEntity("grand", &rig.child.transform());
    Health& health = rig.parent.AddComponent<Health>();
    EXPECT_EQ(grand.GetComponentInParent<IDamageable>(), &health);
    // Nearer to grand than the one on the parent, so the upward search has to stop here.
    Health& near = rig.child.AddComponent<Health>();
    EXPECT_EQ(grand.GetComponentInParent<Health>(), &near);
    EXPECT_EQ(rig.parent.GetComponentInParent<Marker>(), nullptr);
}

TEST(Finding, ByTagAndByNameSkipInactiveAndDestroyedEntities) {
    World   world;
    Entity& hidden = world.CreateEntity("hero");
    hidden.SetTag("Player");
    hidden.SetActive(false);
    Entity& doomed = world.CreateEntity("hero");
    doomed.SetTag("Player");
    // Merely queued, as no frame runs in this test, yet both searches have to pass over it
    // already.
    world.Destroy(doomed);
    EXPECT_EQ(world.FindWithTag("Player"), nullptr);
    EXPECT_EQ(world.Find("hero"), nullptr);

    Entity& hero = world.CreateEntity("hero");
    hero.SetTag("Player");
    EXPECT_EQ(world.FindWithTag("Player"), &hero);
    EXPECT_EQ(world.Find("hero"), &hero);
    EXPECT_TRUE(hero.CompareTag("Player"));
    EXPECT_EQ(world.FindAllWithTag("Player"), std::vector<Entity*>{&hero});
}

TEST(Finding, ObjectsOfTypeInCreationOrderOptionallyWithInactive) {
    World   world;
    Health& first  = world.CreateEntity("a").AddComponent<Health>();
    Entity& off    = world.CreateEntity("b");
    Health& hidden = off.AddComponent<Health>();
    off.SetActive(false);
    Health& third = world.CreateEntity("c").AddComponent<Health>();
    world.Destroy(third.entity());

    EXPECT_EQ(world.FindObjectOfType<IDamageable>(), &first);
    EXPECT_THAT(world.FindObjectsOfType<Health>(), ::testing::ElementsAre(&first));
    // Asking for inactive ones brings back hidden but not third, whose entity is queued for
    // destruction.
    EXPECT_THAT(world.FindObjectsOfType<Health>(true), ::testing::ElementsAre(&first, &hidden));
}

TEST(Finding, ObjectOfTypeIsFoundFromAwakeBeforeItHasWoken) {
    World world;
    // Holds back Awake until EndBuild. Otherwise the seeker would wake as soon as it was added,
    // before the target existed, and find nothing.
    world.BeginBuild(); // as a scene builder does
    Seeker& seeker = world.CreateEntity("seeker").AddComponent<Seeker>();
    Health& health = world.CreateEntity("target").AddComponent<Health>();
    world.EndBuild();
    EXPECT_EQ(seeker.Found, &health);
}
