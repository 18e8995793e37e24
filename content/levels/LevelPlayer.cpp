/*
 * Builds the runner by instantiating the player prefab, tagging it and adding the level game's
 * movement, aiming and state components to its root. Speeds and the transition point come from the
 * tuning data. The components are added in waking order and linked to each other afterwards.
 */
#include "content/levels/LevelPlayer.hpp"

#include <array>

#include "content/levels/CharacterPrefab.hpp"
#include "content/levels/RunnerAnimation.hpp"
#include "engine/core/Entity.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/World.hpp"
#include "engine/storage/Json.hpp"
#include "game/levels/Player/FollowPath.hpp"
#include "game/levels/Player/Player.hpp"
#include "game/levels/Player/RotationToEnemy.hpp"
#include "game/levels/Player/StateMachine.hpp"
#include "game/levels/Player/WorldTransition.hpp"

namespace content::levels {

namespace {

// Running and aiming have separate turn speeds: FollowPath gets RunTurnSpeed, RotationToEnemy gets
// AimTurnSpeed. TransitionPoint is x, y, z.
struct RunnerTuning {
    float                RunSpeed        = 6.0f;
    float                RunTurnSpeed    = 8.0f;
    float                JumpSpeed       = 1.5f;
    float                AimTurnSpeed    = 3.0f;
    std::array<float, 3> TransitionPoint = {0.0f, -60.0f, -40.0f};
};
ENGINE_JSON_RECORD(RunnerTuning, RunSpeed, RunTurnSpeed, JumpSpeed, AimTurnSpeed, TransitionPoint)

} // namespace

LevelGame::Player::Player& BuildLevelPlayer(engine::Scene& scene) {
    // Read before anything is instantiated, so an exception here leaves no half-built runner in
    // the world.
    const auto tuning = engine::Resources::Load<RunnerTuning>(RunnerTuningPath);
    engine::Entity& root = scene.world().Instantiate(LevelPlayerPath);
    root.SetTag("Player");
    // Components in the order they wake: each finds the ones it uses already there.
    auto& machine = root.AddComponent<LevelGame::Player::StateMachine>();
    // Far below the level, out of sight: where the runner goes once it has run through a portal.
    root.AddComponent<LevelGame::Player::WorldTransition>().point =
        engine::Vector3(tuning.TransitionPoint[0], tuning.TransitionPoint[1], tuning.TransitionPoint[2]);
    auto& follow  = root.AddComponent<LevelGame::Player::FollowPath>();
    follow.speed         = tuning.RunSpeed;
    follow.rotationSpeed = tuning.RunTurnSpeed;
    follow.jumpSpeed     = tuning.JumpSpeed;
    auto& rotation         = root.AddComponent<LevelGame::Player::RotationToEnemy>();
    rotation.rotationSpeed = tuning.AimTurnSpeed;
    auto& player       = root.AddComponent<LevelGame::Player::Player>();
    // The machine is added ahead of the three components it refers to, so these links can be made
    // only now. A state component added later has to be linked here as well.
    machine.Player     = player;
    machine.FollowPath = follow;
    machine.Rotation   = rotation;
    root.AddComponent<RunnerAnimation>();
    return player;
}

} // namespace content::levels
