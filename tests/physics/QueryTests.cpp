/*
 * Places a few colliders at known spots and checks what rays and overlap spheres report about
 * them, with distances worked out from the box faces. Colliders can be queried as soon as they are
 * created, but later changes to a transform count only after a step or an explicit sync. Filters
 * by layer and by trigger are tried with a second collider behind the first, so a skipped one
 * shows up as a hit on the next. The final case covers the layer name table and the masks built
 * from it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "PhysicsTestKit.hpp"
#include "engine/physics/Layers.hpp"

using namespace physics_test;
using testing::ElementsAre;

// The near box is 1 deep around z = 5, so its front face is at 4.5. The direction has length 2,
// and the distance must still come out in world units: 4.5, not 2.25.
TEST(Raycast, ReportsTheNearestHitWithPointNormalAndDistance) {
    World world;
    Entity& near = StaticBox(world, "Near", Vector3(0, 0, 5), Vector3(2, 2, 1));
    StaticBox(world, "Far", Vector3(0, 0, 9), Vector3(2, 2, 1));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(0.5f, 0, 0), Vector3(0, 0, 2), hit)); // the direction need not be unit
    EXPECT_EQ(hit.Collider, near.GetComponent<Collider>());
    // A static collider has no body, so callers must expect null here even on a hit.
    EXPECT_EQ(hit.Rigidbody, nullptr);
    EXPECT_NEAR(hit.Distance, 4.5f, 1e-3f);
    EXPECT_EQ(hit.Point, Vector3(0.5f, 0, 4.5f));
    EXPECT_NEAR(hit.Normal.z, -1.0f, 1e-4f);
}

TEST(Raycast, IgnoresCollidersHoldingItsOrigin) {
    World world;
    Entity& volume = StaticBox(world, "Volume", Vector3::zero, Vector3(3, 3, 3)); // say, an attack volume around the player
    volume.GetComponent<BoxCollider>()->SetIsTrigger(true);
    world.CreateEntity("Body").AddComponent<SphereCollider>(1.0f);
    Entity& wall = StaticBox(world, "Wall", Vector3(0, 0, 10), Vector3(2, 2, 2));
    RaycastHit hit;
    // The origin lies inside both the trigger box and the sphere, and neither is reported; the ray
    // goes on to the wall.
    ASSERT_TRUE(Physics::Raycast(Vector3(0.1f, 0.1f, 0.1f), Vector3::forward, hit));
    EXPECT_EQ(hit.Collider, wall.GetComponent<Collider>());
}

TEST(Raycast, StopsAtItsLengthAndHitsNothingWithoutADirection) {
    World world;
    StaticBox(world, "Box", Vector3(0, 0, 5), Vector3(2, 2, 1));
    RaycastHit hit;
    // The front face is at 4.5, so a length of 4.4 stops just short and 4.6 just reaches it.
    EXPECT_FALSE(Physics::Raycast(Vector3::zero, Vector3::forward, hit, 4.4f));
    EXPECT_EQ(hit.Collider, nullptr);
    EXPECT_TRUE(Physics::Raycast(Vector3::zero, Vector3::forward, hit, 4.6f));
    // A ray with no direction, a NaN origin or a negative length is simply a miss, whereas
    // OverlapSphere throws on a negative radius.
    EXPECT_FALSE(Physics::Raycast(Vector3::zero, Vector3::zero, hit));
    EXPECT_FALSE(Physics::Raycast(Vector3(NAN, 0, 0), Vector3::forward, hit));
    EXPECT_FALSE(Physics::Raycast(Vector3::zero, Vector3::forward, hit, -1.0f));
}

TEST(Raycast, LayerMaskSkipsOtherLayers) {
    World world;
    StaticBox(world, "Near", Vector3(0, 0, 5), Vector3(2, 2, 1)).SetLayer(3);
    Entity& far = StaticBox(world, "Far", Vector3(0, 0, 9), Vector3(2, 2, 1));
    far.SetLayer(4);
    RaycastHit hit;
    // The near box is on layer 3, outside the mask, so it does not even block the ray on its way
    // to the far one.
    ASSERT_TRUE(Physics::Raycast(Vector3::zero, Vector3::forward, hit, 100.0f, LayerMask::Of(4)));
    EXPECT_EQ(hit.Collider, far.GetComponent<Collider>());
    EXPECT_FALSE(Physics::Raycast(Vector3::zero, Vector3::forward, hit, 100.0f, LayerMask::Of(5)));
    // "Ignore Raycast" is out of the default mask.
    far.SetLayer(2);
    // Starting at z = 7, behind the near box, leaves only the far box in the way, so the miss is
    // due to its layer alone.
    EXPECT_FALSE(Physics::Raycast(Vector3(0, 0, 7), Vector3::forward, hit));
}

// One row of the trigger table: what the query asks for, what the global setting says, and whether
// the trigger should be hit.
struct TriggerQueryCase {
    QueryTriggerInteraction Triggers;
    bool                    GlobalHitsTriggers;
    bool                    HitsTrigger;
};

class RaycastTriggers : public testing::TestWithParam<TriggerQueryCase> {};

TEST_P(RaycastTriggers, FollowTheQueryOrTheGlobalSetting) {
    World world;
    Entity& volume = StaticBox(world, "Volume", Vector3(0, 0, 3), Vector3(2, 2, 1));
    volume.GetComponent<BoxCollider>()->SetIsTrigger(true);
    Entity& wall = StaticBox(world, "Wall", Vector3(0, 0, 6), Vector3(2, 2, 1));
    Physics::SetQueriesHitTriggers(GetParam().GlobalHitsTriggers);
    RaycastHit hit;
    // The trigger stands in front of the wall, so the collider returned tells whether it was
    // counted or passed through.
    ASSERT_TRUE(Physics::Raycast(Vector3::zero, Vector3::forward, hit, 100.0f, Physics::AllLayers, GetParam().Triggers));
    EXPECT_EQ(hit.Collider, GetParam().HitsTrigger ? volume.GetComponent<Collider>() : wall.GetComponent<Collider>());
}

// The first two rows follow the global setting. In the last two the query asks for the opposite of
// it and must win.
INSTANTIATE_TEST_SUITE_P(Raycast, RaycastTriggers,
                         testing::Values(TriggerQueryCase{QueryTriggerInteraction::UseGlobal, true, true},
                                         TriggerQueryCase{QueryTriggerInteraction::UseGlobal, false, false},
                                         TriggerQueryCase{QueryTriggerInteraction::Ignore, true, false},
                                         TriggerQueryCase{QueryTriggerInteraction::Collide, false, true}));

TEST(Raycast, SeesTheLastStepUnlessTransformsAreSynced) {
    World world;
    Entity& box = StaticBox(world, "Box", Vector3(0, 0, 5), Vector3(2, 2, 1));
    world.Frame(Step);
    box.transform().SetPosition(Vector3(10, 0, 5));
    // The box is already drawn at x = 10, but the ray still finds it where the last step left it.
    // Code that moves something and queries it in the same frame needs the sync.
    EXPECT_TRUE(Physics::Raycast(Vector3::zero, Vector3::forward, 100.0f));
    Physics::SyncTransforms();
    EXPECT_FALSE(Physics::Raycast(Vector3::zero, Vector3::forward, 100.0f));
}

TEST(Raycast, ScaledCollidersHitAtTheirScaledSize) {
    World world;
    Entity& box = StaticBox(world, "Box", Vector3(0, 0, 5), Vector3(1, 1, 1));
    box.transform().SetLocalScale(Vector3(1, 1, 4));
    world.Frame(Step); // the new scale is picked up with the next step
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3::zero, Vector3::forward, hit));
    // Stretched to a depth of 4 around z = 5, the box begins at 3; unscaled it would begin at 4.5.
    EXPECT_NEAR(hit.Distance, 3.0f, 1e-3f);
    EXPECT_NEAR(box.GetComponent<Collider>()->bounds().size().z, 4.0f, 1e-3f);
}

TEST(OverlapSphere, FindsWhatTouchesInRegistrationOrder) {
    World world;
    // The ball's near side is at x = 0.9, just inside the query radius of 1 although its centre is
    // outside. The volume begins at z = -0.5, and the far box starts at y = 4.5, out of reach.
    Entity& body    = DynamicSphere(world, "Body", Vector3(1.4f, 0, 0), 0.5f);
    Entity& volume  = StaticBox(world, "Volume", Vector3(0, 0, -1), Vector3(1, 1, 1));
    volume.GetComponent<BoxCollider>()->SetIsTrigger(true);
    StaticBox(world, "Far", Vector3(0, 5, 0), Vector3(1, 1, 1));
    Entity& capsule = world.CreateEntity("Capsule");
    capsule.AddComponent<CapsuleCollider>(0.2f, 3.0f, 2).SetCenter(Vector3(0, 0, 2.0f)); // reaches to z = 0.5
    world.Frame(Step);

    const auto found = Physics::OverlapSphere(Vector3::zero, 1.0f);
    // ElementsAre also checks the order, which follows creation and not distance: the ball comes
    // first though it is the furthest of the three.
    EXPECT_THAT(found, ElementsAre(body.GetComponent<Collider>(), volume.GetComponent<Collider>(),
                                   capsule.GetComponent<Collider>()));
    EXPECT_THAT(Physics::OverlapSphere(Vector3::zero, 1.0f, Physics::AllLayers, QueryTriggerInteraction::Ignore),
                ElementsAre(body.GetComponent<Collider>(), capsule.GetComponent<Collider>()));
    // No step follows the change, so a new layer has to count for queries at once, unlike a moved
    // transform.
    body.SetLayer(6);
    std::vector<Collider*> results;
    EXPECT_EQ(Physics::OverlapSphereNonAlloc(Vector3::zero, 1.0f, results, LayerMask::Of(6)), 1);
    EXPECT_THAT(Physics::OverlapSphere(Vector3(20, 20, 20), 1.0f), testing::IsEmpty());
    EXPECT_THROW(Physics::OverlapSphere(Vector3::zero, -1.0f), std::invalid_argument);
}

TEST(Layers, NamesAndMasks) {
    EXPECT_EQ(Layers::NameToLayer("Default"), 0);
    EXPECT_EQ(Layers::NameToLayer("Ignore Raycast"), 2);
    // An unknown name gives -1 here but makes GetMask throw, so a misspelt layer cannot quietly
    // turn into a mask that matches nothing.
    EXPECT_EQ(Layers::NameToLayer("Nope"), -1);
    Layers::SetName(12, "Enemy");
    EXPECT_EQ(Layers::LayerToName(12), "Enemy");
    EXPECT_EQ(LayerMask::GetMask({"Default", "Enemy"}), (1 << 0) | (1 << 12));
    EXPECT_THROW(LayerMask::GetMask({"Enemmy"}), std::invalid_argument);
    // A name may belong to one layer only, or looking it up would be ambiguous. Layers run from 0
    // to 31, one for each bit of the mask, so 32 is out of range.
    EXPECT_THROW(Layers::SetName(13, "Enemy"), std::invalid_argument);
    EXPECT_THROW(Layers::SetName(32, "Far"), std::out_of_range);
    Layers::SetName(12, ""); // the table is the program's: leave it as found
    EXPECT_EQ(Layers::NameToLayer("Enemy"), -1);
    World world;
    // The -1 that NameToLayer gives for an unknown name is refused here instead of being used as
    // an index.
    EXPECT_THROW(Physics::IgnoreLayerCollision(-1, 0), std::out_of_range);
}
