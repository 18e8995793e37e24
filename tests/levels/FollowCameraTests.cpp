// The camera that follows the level game's runner: behind and above, aimed ahead, smooth, and never
// inside the scenery.
#include <gtest/gtest.h>

#include "engine/core/Entity.hpp"
#include "engine/core/World.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/render/FollowCamera.hpp"

namespace {

using engine::Bounds;
using engine::Vector3;

// Members are built in the order they are declared, so the world has to stay first: the entities
// and the camera component are references into it.
class FollowCameraTest : public testing::Test {
protected:
    engine::World         world;
    engine::Entity&       runner = world.CreateEntity("Runner");
    engine::Entity&       rig    = world.CreateEntity("Camera");
    engine::FollowCamera& follow = rig.AddComponent<engine::FollowCamera>();

    // The target and offsets must be set before Snap, which puts the camera in place at once.
    // Without it each test would begin with the camera still gliding in.
    void SetUp() override {
        follow.SetOffsets(5.0f, 3.0f);
        follow.SetLookAhead(5.0f, 1.0f);
        follow.SetTarget(runner);
        follow.Snap();
    }
    Vector3 Camera() const { return rig.transform().position(); }
    // Runs the target towards `to` at `speed`, one 60 Hz frame at a time, calling `check` every frame.
    template <class Check> void RunTo(Vector3 to, float speed, Check check) {
        // The cap of 2000 frames ends a run that never arrives. The longest run used here, 30
        // units at 6 a second, needs about 300.
        for (int frame = 0; frame < 2000; ++frame) {
            const Vector3 at = runner.transform().position();
            if ((to - at).magnitude() < 1e-3f) return;
            // Only the position changes; the runner is never turned to face its path. The camera
            // must therefore take its direction from the movement.
            runner.transform().SetPosition(Vector3::MoveTowards(at, to, speed / 60.0f));
            world.Frames(1);
            check();
        }
    }
};

// First lets the camera settle behind a straight run, then turns the path by 90 degrees. After the
// turn it belongs five units behind along x, at 30 - 5 = 25.
TEST_F(FollowCameraTest, ARunAlongAPathKeepsTheCameraBehindAboveAndLookingAhead) {
    RunTo(Vector3(0, 0, 30), 6.0f, [] {});
    world.Seconds(1.0f);
    const Vector3 cam = Camera();
    EXPECT_NEAR(cam.z, 30.0f - 5.0f, 0.3f);
    EXPECT_NEAR(cam.y, 3.0f, 0.2f);
    EXPECT_NEAR(cam.x, 0.0f, 0.05f);
    EXPECT_GT(rig.transform().forward().z, 0.9f);
    EXPECT_GT(follow.lookPoint().z, 30.0f) << "aimed ahead of the runner";

    // A turn onto +x: the camera swings round to stay behind, without a jump.
    Vector3 last = Camera();
    // Keeps the largest move of any single frame. The runner itself moves 0.1 a frame, so the
    // limit of 0.5 allows a quick swing but no jump.
    float   step = 0.0f;
    RunTo(Vector3(30, 0, 30), 6.0f, [&] {
        step = std::max(step, (Camera() - last).magnitude());
        last = Camera();
    });
    world.Seconds(3.0f);
    EXPECT_LT(step, 0.5f) << "no frame moves the camera more than half a metre";
    EXPECT_NEAR(Camera().x, 25.0f, 0.5f);
    EXPECT_NEAR(Camera().z, 30.0f, 0.5f);
}

// The four seconds let the camera come fully to rest, so that any later movement can only come
// from the turn.
TEST_F(FollowCameraTest, TurningOnTheSpotToShootDoesNotSwingTheView) {
    RunTo(Vector3(0, 0, 10), 6.0f, [] {});
    world.Seconds(4.0f);
    const Vector3 before = Camera();
    runner.transform().SetRotation(engine::Quaternion::Euler(0, 80, 0));
    world.Seconds(2.0f);
    EXPECT_LT((Camera() - before).magnitude(), 0.01f);
}

// The runner rises two units in one frame. The camera may take up less than 0.5 of that at once,
// but must end at 2 + 3 = 5.
TEST_F(FollowCameraTest, AJumpIsFollowedSoftlyUpward) {
    world.Seconds(1.0f);
    runner.transform().SetPosition(Vector3(0, 2.0f, 0)); // a landing on a higher platform
    world.Frames(1);
    EXPECT_LT(Camera().y, 3.0f + 0.5f);
    world.Seconds(3.0f);
    EXPECT_NEAR(Camera().y, 5.0f, 0.05f);
}

TEST_F(FollowCameraTest, TheCameraIsNeverInsideAnObstacle) {
    struct Layout {
        const char*         Name;
        std::vector<Bounds> Boxes;
    };
    const Layout layouts[] = {
        {"a wall across the path behind the runner", {Bounds(Vector3(0, 2, 6), Vector3(20, 6, 1))}},
        {"a low ceiling over the run", {Bounds(Vector3(0, 3.2f, 20), Vector3(10, 1, 40))}},
        {"a block where the camera would stand", {Bounds(Vector3(0, 3, 10), Vector3(3, 3, 3))}},
        {"a wall close beside a turn", {Bounds(Vector3(-3, 3, 24), Vector3(2, 10, 12)), Bounds(Vector3(6, 3, 33), Vector3(30, 10, 1))}},
    };
    for (const Layout& layout : layouts) {
        runner.transform().SetPositionAndRotation(Vector3::zero, engine::Quaternion::identity);
        // Obstacles go in before Snap, so that even the starting place takes them into account.
        follow.SetObstacles(layout.Boxes);
        follow.Snap();
        auto outside = [&] {
            for (const Bounds& box : layout.Boxes) {
                // Tests against a slightly larger box, so the camera has to keep some distance and
                // not merely stay out.
                Bounds grown = box;
                grown.Expand(0.4f);
                ASSERT_FALSE(grown.Contains(Camera())) << layout.Name << ": camera at " << Camera().x << ", " << Camera().y << ", " << Camera().z;
            }
        };
        RunTo(Vector3(0, 0, 30), 6.0f, outside);
        RunTo(Vector3(20, 0, 30), 6.0f, outside);
        // The camera goes on moving after the runner stops, so two more seconds are checked frame
        // by frame.
        for (int i = 0; i < 120; ++i) {
            world.Frames(1);
            outside();
        }
    }
}

// The result is a fraction of the segment. The wall spans z from 4 to 6, so a segment of length 10
// enters it at 0.4, or at 0.35 when the box is grown by 0.5. A miss gives 1, and so does a start
// inside the box.
TEST(FollowCameraHit, TheFirstHitIsWhereTheSegmentEntersTheGrownBoxAndBoxesHoldingTheStartAreIgnored) {
    const std::vector<Bounds> wall = {Bounds(Vector3(0, 0, 5), Vector3(4, 4, 2))};
    EXPECT_NEAR(engine::FollowCamera::FirstHit(Vector3::zero, Vector3(0, 0, 10), wall, 0.0f), 0.4f, 1e-4f);
    EXPECT_NEAR(engine::FollowCamera::FirstHit(Vector3::zero, Vector3(0, 0, 10), wall, 0.5f), 0.35f, 1e-4f);
    EXPECT_FLOAT_EQ(engine::FollowCamera::FirstHit(Vector3::zero, Vector3(0, 10, 0), wall, 0.5f), 1.0f);
    EXPECT_FLOAT_EQ(engine::FollowCamera::FirstHit(Vector3(0, 0, 5), Vector3(0, 0, 10), wall, 0.0f), 1.0f);
}

} // namespace
