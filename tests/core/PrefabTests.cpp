/*
 * Builds live entity trees from prefabs with World::Instantiate and checks their placement,
 * wake-up order, registration and failures. A Prefab carries a default local placement and a Build
 * callback; Instantiate makes the root entity, lets Build add components and children, and Awake
 * runs after that. TurretPrefab supplies the shared example, and its Turret keeps in public fields
 * what its Awake could find. The tests read those fields to tell a deferred Awake from one run
 * inside AddComponent.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Entity.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/World.hpp"

using namespace engine;

namespace {

void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class Barrel : public Component {};

// Wires itself in Awake, as a designer's references would be.
class Turret : public Component {
public:
    // Both pointers stay null unless Awake finds a Barrel, so a null after Instantiate shows that
    // Awake ran before the parts were there.
    Barrel* SiblingBarrel = nullptr;
    Barrel* ChildBarrel   = nullptr;
    int     AwakeCount    = 0;

protected:
    void Awake() override {
        ++AwakeCount;
        SiblingBarrel = GetComponent<Barrel>();
        // The child is looked up by name; without a Muzzle, ChildBarrel stays null and no null
        // Transform is read.
        if (Transform* muzzle = transform().Find("Muzzle")) ChildBarrel = muzzle->entity().GetComponent<Barrel>();
    }
};

// The turret is added before what it looks for, so only a deferred Awake can find them.
Prefab TurretPrefab() {
    Prefab p;
    p.Path          = "Prefabs/Tests/Turret";
    p.Name          = "Turret";
    // An offset, a quarter turn and a doubled scale are all set, so losing one of them on the way
    // to the copy shows in the checks.
    p.LocalPosition = Vector3(0, 1, 0);
    p.LocalRotation = Quaternion::Euler(0, 90, 0);
    p.LocalScale    = Vector3(2, 2, 2);
    p.Build         = [](Entity& root) {
        root.AddComponent<Turret>();
        root.AddComponent<Barrel>();
        Entity& muzzle = root.world().CreateEntity("Muzzle", &root.transform());
        muzzle.transform().SetLocalPosition(Vector3(0, 0, 1));
        muzzle.AddComponent<Barrel>();
    };
    return p;
}

} // namespace

TEST(Prefabs, UnderAParentTheCopyKeepsTheTemplatesLocalPlacement) {
    World   world;
    Entity& base = world.CreateEntity("base");
    base.transform().SetPosition(Vector3(10, 0, 0));
    const Prefab prefab = TurretPrefab();

    Entity& turret = world.Instantiate(prefab, &base.transform());
    EXPECT_EQ(turret.name(), "Turret");
    EXPECT_EQ(turret.transform().parent(), &base.transform());
    ExpectNear(turret.transform().localPosition(), prefab.LocalPosition);
    EXPECT_EQ(turret.transform().localRotation(), prefab.LocalRotation);
    ExpectNear(turret.transform().localScale(), prefab.LocalScale);
    ExpectNear(turret.transform().position(), Vector3(10, 1, 0));
    // The muzzle's local (0, 0, 1) is doubled to (0, 0, 2) by the root's scale, turned to (2, 0,
    // 0) by its 90 degree yaw, and moved by the root's (10, 1, 0) to (12, 1, 0).
    ExpectNear(turret.transform().GetChild(0).position(), Vector3(12, 1, 0));
}

TEST(Prefabs, AtAWorldPositionAndRotationUnderAParent) {
    World   world;
    Entity& base = world.CreateEntity("base");
    base.transform().SetPosition(Vector3(10, 0, 0));
    base.transform().SetRotation(Quaternion::Euler(0, 45, 0));

    Entity& turret = world.Instantiate(TurretPrefab(), Vector3(3, 4, 5), Quaternion::Euler(0, 180, 0), &base.transform());
    EXPECT_EQ(turret.transform().parent(), &base.transform());
    ExpectNear(turret.transform().position(), Vector3(3, 4, 5));
    EXPECT_LT(Quaternion::Angle(turret.transform().rotation(), Quaternion::Euler(0, 180, 0)), 0.05f);
    // The given position and rotation are world values and replace the template's, but the scale
    // still comes from the template.
    ExpectNear(turret.transform().lossyScale(), Vector3(2, 2, 2));
}

TEST(Prefabs, AwakeRunsOnceTheWholeTreeIsBuilt) {
    World   world;
    Entity& turret = world.Instantiate(TurretPrefab());
    auto*   t      = turret.GetComponent<Turret>();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->AwakeCount, 1);
    EXPECT_EQ(t->SiblingBarrel, turret.GetComponent<Barrel>());
    ASSERT_NE(t->ChildBarrel, nullptr);
    EXPECT_EQ(&t->ChildBarrel->entity(), &turret.transform().GetChild(0).entity());
    EXPECT_TRUE(t->isActiveAndEnabled());
}

// The keeper lies outside the tree being built, yet its new Turret must have had exactly one Awake
// by the time Instantiate returns.
TEST(Prefabs, ComponentsAddedToAnOlderEntityDuringABuildWakeWithTheBuild) {
    World   world;
    Entity& keeper = world.CreateEntity("keeper");
    Prefab  p;
    p.Path  = "Prefabs/Tests/Attacher";
    p.Build = [&keeper](Entity& root) {
        keeper.AddComponent<Turret>();
        root.AddComponent<Barrel>();
    };
    world.Instantiate(p);
    ASSERT_NE(keeper.GetComponent<Turret>(), nullptr);
    EXPECT_EQ(keeper.GetComponent<Turret>()->AwakeCount, 1);
    EXPECT_TRUE(keeper.GetComponent<Turret>()->isActiveAndEnabled());
}

TEST(Prefabs, EachCopyIsAFreshTree) {
    World   world;
    Entity& a = world.Instantiate(TurretPrefab());
    Entity& b = world.Instantiate(TurretPrefab());
    EXPECT_NE(&a, &b);
    EXPECT_NE(a.GetComponent<Turret>()->ChildBarrel, b.GetComponent<Turret>()->ChildBarrel);
    // Two copies of two entities each, a root and its muzzle.
    EXPECT_EQ(world.EntityCount(), 4u);
}

TEST(Prefabs, RegisteredByPathAndNamedAfterItsLastPart) {
    Prefab p = TurretPrefab();
    p.Path   = "Prefabs/Tests/Registered/Cannon";
    // With an empty name, the copy is called after the part of the path behind the last slash.
    p.Name.clear();
    Resources::RegisterPrefab(p);
    ASSERT_TRUE(Resources::HasPrefab(p.Path));
    EXPECT_EQ(Resources::GetPrefab(p.Path).LocalScale, Vector3(2, 2, 2)) << "the default local placement is exposed";

    World   world;
    Entity& cannon = world.Instantiate(p.Path);
    EXPECT_EQ(cannon.name(), "Cannon");
    EXPECT_NE(cannon.GetComponent<Turret>(), nullptr);
}

TEST(Prefabs, MissingPathGivesAClearError) {
    World world;
    try {
        world.Instantiate("Prefabs/Tests/Nowhere");
        FAIL() << "expected an error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("Prefabs/Tests/Nowhere"), std::string::npos) << e.what();
    }
    // The failed lookup must not leave an empty root behind.
    EXPECT_EQ(world.EntityCount(), 0u);
    EXPECT_THROW(Resources::RegisterPrefab(Prefab{}), std::invalid_argument);
}

TEST(Prefabs, AFailingBuilderLeavesNoHalfBuiltCopy) {
    World  world;
    Prefab broken;
    broken.Path  = "Prefabs/Tests/Broken";
    broken.Name  = "Broken";
    broken.Build = [](Entity& root) {
        root.AddComponent<Turret>();
        throw std::runtime_error("bad tuning");
    };
    EXPECT_THROW(world.Instantiate(broken), std::runtime_error);
    // The Turret was already attached when the builder threw. A frame runs before the count, so a
    // removal that waits for the frame is done by then.
    world.Frames(1);
    EXPECT_EQ(world.EntityCount(), 0u);
    EXPECT_EQ(world.FindObjectOfType<Turret>(true), nullptr);
}
