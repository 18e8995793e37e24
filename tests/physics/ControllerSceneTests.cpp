/*
 * Checks how collision objects are kept for controllers and found again by a box query. The tests
 * add named originals to a scene, change their poses and sync them, then gather over a box and
 * compare the names that come back. A new pose counts once Sync has been called for that original,
 * so the tests pair the two. The version and settled counters are checked as well, since they tell
 * a caller whether an earlier gather may still be used.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/physics/ControllerScene.hpp"

namespace {

using engine::ControllerScene;
using engine::NearbyShape;

// Takes every copy, as a controller that may meet everything would.
struct Everything : btCollisionWorld::ClosestConvexResultCallback {
    // The base class needs the two ends of a sweep. The gather gets its box as separate arguments,
    // so both ends can be zero here.
    Everything() : ClosestConvexResultCallback(btVector3(0, 0, 0), btVector3(0, 0, 0)) {}
    // Replaces the base's test of filter groups and masks, so no name can be missing from a result
    // because of filtering.
    bool needsCollision(btBroadphaseProxy*) const override { return true; }
};

// Originals known by name through their user pointers, which the copies share.
struct Scene {
    ControllerScene                                 Controllers;
    // Bullet's objects hold plain pointers to their shapes. The shapes are declared above Objects,
    // so they are destroyed after the objects that use them.
    btSphereShape                                   Ball{0.5f};
    btBoxShape                                      Ground{btVector3(100, 1, 100)};
    btCapsuleShape                                  Capsule{0.5f, 1.0f};
    // Held by pointer so that the references Add returns stay valid when the vector grows.
    std::vector<std::unique_ptr<btCollisionObject>> Objects;
    // User pointers lead to these strings, so they too must keep their address when the vector
    // grows.
    std::vector<std::unique_ptr<std::string>>       Names;

    // Shape, pose and name are all set before Controllers sees the object, so what it takes over
    // then is complete. Objects added here start unrotated.
    btCollisionObject& Add(const std::string& name, btCollisionShape& shape, const btVector3& at) {
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(&shape);
        object->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
        Names.push_back(std::make_unique<std::string>(name));
        object->setUserPointer(Names.back().get());
        Controllers.Add(*object);
        Objects.push_back(std::move(object));
        // The local pointer is empty after the move, so the reference has to come from the vector.
        return *Objects.back();
    }

    // The names of what a gather over the box finds, with how often each came.
    std::multiset<std::string> Near(const btVector3& min, const btVector3& max) {
        Everything               all;
        std::vector<NearbyShape> nearby;
        Controllers.Gather(min, max, all, Capsule, nearby);
        // A multiset keeps repeats, so an original gathered twice shows up twice and fails the
        // comparison; a plain set would hide it.
        std::multiset<std::string> names;
        // The cast holds because Add gives every object a user pointer to a std::string.
        for (const NearbyShape& near : nearby) names.insert(*static_cast<const std::string*>(near.Object->getUserPointer()));
        return names;
    }
};

// A negative half gives the lower corner of a box round the point and a positive one the upper:
// -0.6 round (9.5, 1, -6.5) gives (8.9, 0.4, -7.1).
btVector3 Around(const btVector3& at, float half) { return at + btVector3(half, half, half); }

TEST(ControllerScene, AGatherFindsEachCopyItsBoxReachesOnceWhereverCellsEnd) {
    Scene scene;
    scene.Add("ground", scene.Ground, btVector3(0, -1, 0));
    scene.Add("on a corner", scene.Ball, btVector3(2, 1, 2)); // its box spans four cells
    scene.Add("far", scene.Ball, btVector3(40, 1, -30));
    scene.Add("near", scene.Ball, btVector3(-1, 1, 0.5f));

    struct Case {
        const char*                What;
        btVector3                  Min, Max;
        std::multiset<std::string> Expected;
    };
    // The ground's top is at -1 + 1 = 0, so boxes starting at y = 0 must find it, while the one
    // from 10 to 11 finds nothing. The corner ball covers 1.5 to 2.5 in x and z, so the thin box
    // from 2.1 to 2.2 in x still reaches it.
    const std::vector<Case> cases = {
        {"round the corner ball", btVector3(1.2f, 0, 1.2f), btVector3(2.8f, 2, 2.8f), {"ground", "on a corner"}},
        {"a box over two of its cells", btVector3(2.1f, 0, 0), btVector3(2.2f, 2, 4), {"ground", "on a corner"}},
        {"both balls near the middle", btVector3(-2, 0, -1), btVector3(3, 2, 3), {"ground", "near", "on a corner"}},
        {"only the ground far from all", btVector3(20, 0, 20), btVector3(21, 2, 21), {"ground"}},
        {"above everything", btVector3(-50, 10, -50), btVector3(50, 11, 50), {}},
        {"the far one", btVector3(39, 0, -31), btVector3(41, 2, -29), {"ground", "far"}},
        {"a box wider than the grid", btVector3(-1000, 0, -1000), btVector3(1000, 2, 1000),
         {"far", "ground", "near", "on a corner"}},
    };
    for (const Case& c : cases) EXPECT_EQ(scene.Near(c.Min, c.Max), c.Expected) << c.What;
}

TEST(ControllerScene, CopiesFollowTheirOriginalsAcrossCellsAndLeaveWhenRemoved) {
    Scene              scene;
    btCollisionObject& walker = scene.Add("walker", scene.Ball, btVector3(0.5f, 1, 0.5f));
    const btVector3    start(0.5f, 1, 0.5f), later(9.5f, 1, -6.5f);

    const std::uint64_t before = scene.Controllers.version();
    // Changing the original's pose does not tell Controllers anything; the Sync below does.
    walker.setWorldTransform(btTransform(btQuaternion::getIdentity(), later));
    scene.Controllers.Sync(walker);
    EXPECT_NE(scene.Controllers.version(), before) << "a move changes what gathers found";
    // This scene has no ground, so an empty result is possible, and a copy left behind at the
    // start would show.
    EXPECT_TRUE(scene.Near(Around(start, -0.6f), Around(start, 0.6f)).empty()) << "gone from where it was";
    EXPECT_EQ(scene.Near(Around(later, -0.6f), Around(later, 0.6f)).count("walker"), 1u);

    const std::uint64_t still = scene.Controllers.version();
    scene.Controllers.Sync(walker);
    EXPECT_EQ(scene.Controllers.version(), still) << "syncing an unmoved original changes nothing";

    scene.Controllers.Remove(walker);
    EXPECT_FALSE(scene.Controllers.Contains(walker));
    EXPECT_TRUE(scene.Near(Around(later, -0.6f), Around(later, 0.6f)).empty());
}

TEST(ControllerScene, AnObjectFarOffOrNowhereIsKeptWithoutHarm) {
    Scene              scene;
    const float        nan = std::numeric_limits<float>::quiet_NaN();
    // Neither NaN nor 1e12 gives a usable place in a grid, yet adding such objects must not spoil
    // gathers near the origin.
    btCollisionObject& lost = scene.Add("lost", scene.Ball, btVector3(nan, 0, nan));
    scene.Add("far off", scene.Ball, btVector3(1e12f, 0, -1e12f));
    scene.Add("here", scene.Ball, btVector3(0, 0, 0));
    EXPECT_EQ(scene.Near(btVector3(-1, -1, -1), btVector3(1, 1, 1)), std::multiset<std::string>{"here"});
    // Once its pose is finite again, a sync must bring the object back: at z = 0.5 the ball covers
    // 0 to 1, inside the box.
    lost.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, 0, 0.5f)));
    scene.Controllers.Sync(lost);
    EXPECT_EQ(scene.Near(btVector3(-1, -1, -1), btVector3(1, 1, 1)), (std::multiset<std::string>{"here", "lost"}));
}

void PlaceAt(Scene& scene, btCollisionObject& object, const btVector3& at) {
    object.setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
    scene.Controllers.Sync(object);
}

TEST(ControllerScene, UnchangedSaysWhetherAChangeSinceReachedTheBox) {
    const btVector3 min(-1, 0, -1), max(1, 2, 1); // a kept gather's box
    struct Case {
        const char* What;
        void (*Change)(Scene&, btCollisionObject& outside, btCollisionObject& inside);
        bool        Expected;
    };
    // The ball's extent decides, not its centre: moved to x = 1.2 it covers 0.7 to 1.7 and so
    // reaches the box, which ends at 1.
    const std::vector<Case> cases = {
        {"nothing", [](Scene&, btCollisionObject&, btCollisionObject&) {}, true},
        {"synced where it was",
         [](Scene& scene, btCollisionObject&, btCollisionObject& inside) { scene.Controllers.Sync(inside); }, true},
        {"moved far from the box",
         [](Scene& scene, btCollisionObject& outside, btCollisionObject&) { PlaceAt(scene, outside, btVector3(30, 1, 20)); }, true},
        {"moved into the box",
         [](Scene& scene, btCollisionObject& outside, btCollisionObject&) { PlaceAt(scene, outside, btVector3(1.2f, 1, 0)); }, false},
        {"moved out of the box",
         [](Scene& scene, btCollisionObject&, btCollisionObject& inside) { PlaceAt(scene, inside, btVector3(30, 1, 20)); }, false},
        {"removed from the box",
         [](Scene& scene, btCollisionObject&, btCollisionObject& inside) { scene.Controllers.Remove(inside); }, false},
        {"added in the box",
         [](Scene& scene, btCollisionObject&, btCollisionObject&) { scene.Add("new", scene.Ball, btVector3(0, 1, 0)); }, false},
        {"cleared", [](Scene& scene, btCollisionObject&, btCollisionObject&) { scene.Controllers.Clear(); }, false},
        {"more changes far off than are kept",
         [](Scene& scene, btCollisionObject& outside, btCollisionObject&) {
             // Switching x between 30 and 31 makes every sync a real move, as syncing in place
             // counts as no change. None of the 600 comes near the box, but with more changes than
             // are kept the answer must fall back to false.
             for (int i = 0; i < 600; ++i) PlaceAt(scene, outside, btVector3(30.0f + static_cast<float>(i % 2), 1, 20));
         },
         false},
    };
    for (const Case& c : cases) {
        Scene              scene;
        btCollisionObject& outside = scene.Add("outside", scene.Ball, btVector3(10, 1, 10));
        btCollisionObject& inside  = scene.Add("inside", scene.Ball, btVector3(0.5f, 1, 0));
        // Taken after both objects are added, so that their own arrival does not count as a
        // change.
        const std::uint64_t settled = scene.Controllers.settled();
        c.Change(scene, outside, inside);
        EXPECT_EQ(scene.Controllers.Unchanged(settled, min, max), c.Expected) << c.What;
    }
}

} // namespace
