/*
 * Checks how the player walks, turns and carries its camera, by advancing a small world and
 * measuring transforms. The first fixture feeds a fake joystick to the movement and reads the
 * displacement of single frames. The second announces fake targets through a finder and compares
 * the body's rotation with the expected one. Both depend on the static time scale, so a test that
 * pauses the game has to set it back to 1.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PlayerSideSupport.hpp"
#include "engine/physics/CharacterController.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/render/Camera.hpp"
#include "game/arena/Characters/Player/PlayerCameraRig.hpp"
#include "game/arena/Characters/Player/PlayerMovement.hpp"
#include "game/arena/Characters/Player/PlayerRotationToClosestTarget.hpp"
#include "game/arena/Services/Abilities/PlayerMovementSpeedAbility/MovementSpeedAbilityService.hpp"

namespace {

using engine::Quaternion;
using engine::Vector3;

constexpr float Frame = 1.0f / 60.0f;

// A character high above an empty world, so each frame's step shows the whole displacement.
class PlayerMovementTest : public testing::Test {
protected:
    // Input and ability are declared ahead of the world, so they outlive the movement component
    // that points to them.
    player_side::FakeInput                                                   input;
    Services::Abilities::PlayerMovementSpeedAbility::MovementSpeedAbilityService speedAbility;
    engine::World                                                            world;
    engine::Entity&                          cameraEntity = world.CreateEntity("Camera");
    engine::Entity&                          player       = world.CreateEntity("Player");
    Characters::Player::PlayerMovement*      movement     = nullptr;

    void SetUp() override {
        // The movement is handed no camera, so the tagged entity with its Camera component is in
        // place before the movement is added.
        cameraEntity.SetTag("MainCamera");
        cameraEntity.AddComponent<engine::Camera>();
        player.transform().SetPosition(Vector3(0, 50, 0));
        auto& controller = player.AddComponent<engine::CharacterController>();
        movement         = &player.AddComponent<Characters::Player::PlayerMovement>();
        movement->SetCharacterController(controller);
        // The base speed that the expected distances below are computed from.
        movement->SetMovementSpeed(5.0f);
        movement->Construct(&input, &speedAbility);
    }

    // Advances exactly one frame and returns the displacement in world space, vertical part
    // included.
    Vector3 Step() {
        const Vector3 before = player.transform().position();
        world.Frame(Frame);
        return player.transform().position() - before;
    }

    // Leaves out y, so the fall does not count as walking.
    static float Horizontal(Vector3 v) { return std::sqrt(v.x * v.x + v.z * v.z); }
};

// The threshold is on the squared length, 0.001, which is a stick deflection of about 0.032.
// Beyond it the deflection scales the speed directly, so the diagonal is faster than either axis
// alone.
TEST_F(PlayerMovementTest, TheJoystickIsUsedUnnormalisedBeyondItsDeadZone) {
    struct Case {
        Vector3 Axis;
        float   Pitch;           // of the camera, degrees down
        float   HorizontalSpeed; // units per second
    };
    // The speeds are those without a dead zone; the loop replaces them with zero for inputs inside
    // it. With the camera pitched 45 degrees, forward keeps cos 45 = 0.707 of its length, so 5
    // becomes about 3.54 units per second.
    const Case cases[] = {
        {Vector3(0.02f, 0, 0.02f), 0.0f, 0.0f},               // squared length 0.0008: inside the dead zone
        {Vector3(0.03f, 0, 0.0f), 0.0f, 0.03f * 5.0f},         // 0.0009: still inside
        {Vector3(0.04f, 0, 0.0f), 0.0f, 0.04f * 5.0f},         // 0.0016: walks, slowly
        {Vector3(1, 0, 1), 0.0f, std::sqrt(2.0f) * 5.0f},      // the diagonal is not normalised
        {Vector3(1, 0, 0), 45.0f, 5.0f},                       // sideways is unaffected by the pitch
        {Vector3(0, 0, 1), 45.0f, std::sqrt(0.5f) * 5.0f},     // forward is shortened by it
    };
    for (const Case& c : cases) {
        cameraEntity.transform().SetRotation(Quaternion::Euler(c.Pitch, 0, 0));
        input.Axis = c.Axis;
        // The first frame after changing the stick and the camera is discarded, and only the
        // second is measured.
        Step();
        const Vector3 moved = Step();
        const float expected = c.Axis.sqrMagnitude() > 0.001f ? c.HorizontalSpeed * Frame : 0.0f;
        EXPECT_NEAR(Horizontal(moved), expected, 1e-4f) << c.Axis.x << ", " << c.Axis.z << " at " << c.Pitch;
        // Gravity is added every frame and scaled by the walking speed too.
        EXPECT_NEAR(moved.y, engine::Physics::gravity().y * 5.0f * Frame, 1e-3f);
    }
}

// A yaw of 90 degrees turns the stick's forward (0, 0, 1) into world (1, 0, 0), so the whole step
// shows up in x.
TEST_F(PlayerMovementTest, TheJoystickIsTurnedIntoTheCamerasFrame) {
    cameraEntity.transform().SetRotation(Quaternion::Euler(0, 90, 0)); // looking along +x
    input.Axis = Vector3(0, 0, 1);
    Step();
    const Vector3 moved = Step();
    EXPECT_NEAR(moved.x, 5.0f * Frame, 1e-4f);
    EXPECT_NEAR(moved.z, 0.0f, 1e-4f);
}

// The speed is the base plus the level: 5 + 3 = 8.
TEST_F(PlayerMovementTest, TheMovementSpeedAbilityAddsAUnitPerLevelAtOnce) {
    for (int i = 0; i < 3; ++i) speedAbility.UpgradeToNextLevel();
    EXPECT_FLOAT_EQ(movement->CurrentMovementSpeed(), 8.0f);
    input.Axis = Vector3(1, 0, 0);
    Step();
    EXPECT_NEAR(Step().x, 8.0f * Frame, 1e-4f);
    // The run's end clears the level without a notice; the next run's first choice brings it back.
    speedAbility.Clear();
    EXPECT_FLOAT_EQ(movement->CurrentMovementSpeed(), 8.0f);
    speedAbility.UpgradeToNextLevel();
    // Recomputed from the base as 5 + 1, not added to the 8 still in use.
    EXPECT_FLOAT_EQ(movement->CurrentMovementSpeed(), 6.0f);
}

TEST_F(PlayerMovementTest, NothingMovesWhileTheGameIsPausedOrTheMovementIsStopped) {
    input.Axis = Vector3(1, 0, 1);
    Step();
    engine::Time::SetTimeScale(0.0f);
    EXPECT_EQ(Step(), Vector3::zero);
    // Restored at once, because with the time scale at 0 the next check would pass even if
    // StopMovement did nothing.
    engine::Time::SetTimeScale(1.0f);
    movement->StopMovement();
    EXPECT_EQ(Step(), Vector3::zero); // it no longer falls either
    // Shows that the stop can be undone and the earlier stillness was not permanent.
    movement->StartMovement();
    EXPECT_GT(Horizontal(Step()), 0.0f);
}

// ---- turning

class PlayerTurningTest : public testing::Test {
protected:
    // The order counts: the finder outlives the world, the entity needs the world, and the
    // component is added to the entity.
    player_side::FakeFinder finder;
    engine::World           world;
    engine::Entity&         player = world.CreateEntity("Player");
    Characters::Player::PlayerRotationToClosestTarget& turning =
        player.AddComponent<Characters::Player::PlayerRotationToClosestTarget>();

    void SetUp() override {
        turning.SetRotationSpeed(6.0f);
        turning.Construct(&finder);
    }
};

// Each frame covers a fraction of the remaining turn: 6 / 60 = 0.1. The rest shrinks by about a
// tenth per frame, so after two seconds, or 120 frames, it is far below the tolerance.
TEST_F(PlayerTurningTest, TheBodyInterpolatesTowardsTheAnnouncedTarget) {
    player_side::FakeTarget& target = player_side::MakeTarget(world, "Target", Vector3(10, 0, 0));
    world.Frames(3);
    EXPECT_EQ(player.transform().rotation(), Quaternion::identity); // nothing announced yet

    finder.Announce(&target);
    world.Frame(Frame);
    const Quaternion look     = Quaternion::LookRotation(Vector3(10, 0, 0));
    const Quaternion expected = Quaternion::Lerp(Quaternion::identity, look, 6.0f * Frame);
    EXPECT_NEAR(Quaternion::Angle(player.transform().rotation(), expected), 0.0f, 0.05f);
    world.Seconds(2.0f);
    EXPECT_NEAR(Quaternion::Angle(player.transform().rotation(), look), 0.0f, 0.1f);
}

// Five up and five forward is a pitch of 45 degrees. The direction is used in full, without being
// flattened onto the ground.
TEST_F(PlayerTurningTest, TheBodyTiltsTowardsATargetAboveIt) {
    player_side::FakeTarget& target = player_side::MakeTarget(world, "Target", Vector3(0, 5, 5));
    finder.Announce(&target);
    world.Seconds(3.0f);
    EXPECT_NEAR(Vector3::Angle(player.transform().forward(), Vector3(0, 1, 1)), 0.0f, 0.2f);
}

// The target dies before the first frame, yet the body still turns to it and keeps it as its
// target until another is announced.
TEST_F(PlayerTurningTest, TheBodyKeepsFacingADeadTargetAndStandsStillWhilePaused) {
    player_side::FakeTarget& target = player_side::MakeTarget(world, "Target", Vector3(-5, 0, 0));
    finder.Announce(&target);
    target.Die();
    world.Seconds(2.0f);
    EXPECT_NEAR(Vector3::Angle(player.transform().forward(), Vector3(-1, 0, 0)), 0.0f, 0.2f);
    EXPECT_EQ(turning.Target(), &target);

    player_side::FakeTarget& next = player_side::MakeTarget(world, "Next", Vector3(0, 0, -5));
    finder.Announce(&next);
    // The new target is behind the world origin, so any turning during the pause would show as an
    // angle away from the old direction.
    engine::Time::SetTimeScale(0.0f);
    world.Seconds(1.0f);
    EXPECT_NEAR(Vector3::Angle(player.transform().forward(), Vector3(-1, 0, 0)), 0.0f, 0.2f);
    engine::Time::SetTimeScale(1.0f);
}

// The rig is a child of the player, so it would normally turn with the body. The target lies at
// (6, 0, -7) from the player, a yaw of about 139 degrees, which makes any inherited rotation
// obvious.
TEST_F(PlayerTurningTest, TheCameraRigKeepsItsWorldRotationAndOffsetWhileTheBodyTurns) {
    engine::Entity& rigEntity = world.CreateEntity("Rig", &player.transform());
    auto&           rig       = rigEntity.AddComponent<Characters::Player::PlayerCameraRig>();
    rig.SetOffset(Vector3(0, 10, -6));
    rig.SetRotation(Quaternion::Euler(55, 0, 0));
    player_side::FakeTarget& target = player_side::MakeTarget(world, "Target", Vector3(8, 0, -3));
    finder.Announce(&target);
    player.transform().SetPosition(Vector3(2, 0, 4));
    world.Seconds(1.0f);
    EXPECT_GT(Quaternion::Angle(player.transform().rotation(), Quaternion::identity), 45.0f);
    EXPECT_NEAR(Quaternion::Angle(rigEntity.transform().rotation(), Quaternion::Euler(55, 0, 0)), 0.0f, 0.01f);
    // The offset is added along world axes: (2, 0, 4) + (0, 10, -6) = (2, 10, -2). An offset
    // turned with the body would end up elsewhere.
    EXPECT_EQ(rigEntity.transform().position(), Vector3(2, 10, -2));
}

TEST_F(PlayerTurningTest, ADestroyedCharacterNoLongerListensToTheFinder) {
    world.Destroy(player);
    // The destruction takes effect with the frame. A listener left behind would let the finder
    // call a component that no longer exists.
    world.Frames(1);
    EXPECT_FALSE(finder.OnTargetFound().HasListeners());
}

} // namespace
