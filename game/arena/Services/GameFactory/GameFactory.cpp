/*
 * Builds the player in the current world and hands its components the services they work with. The
 * constructor only stores the service pointers; CreatePlayer instantiates the template, constructs
 * three of its components through Require, and then gives the behaviour provider the player's
 * transform and camera.
 */
#include "game/arena/Services/GameFactory/GameFactory.hpp"

#include <stdexcept>

#include "engine/core/Resources.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Camera.hpp"
#include "game/arena/Characters/Player/PlayerDeath.hpp"
#include "game/arena/Characters/Player/PlayerMovement.hpp"
#include "game/arena/Characters/Player/PlayerRotationToClosestTarget.hpp"
#include "game/arena/Services/BehavioursProvider/IBehaviourProvider.hpp"

namespace Services::GameFactory {

using namespace Characters::Player;

GameFactory::GameFactory(BehavioursProvider::IBehaviourProvider* behaviourProvider,
                         NearestEnemyFinder::INearestTargetFinderService* nearestTargetFinderService,
                         Infrastructure::States::IGameStateMachine* gameStateMachine, Input::IInputService* inputService,
                         Abilities::PlayerMovementSpeedAbility::IMovementSpeedAbilityService* movementSpeedAbilityService)
    : _behaviourProvider(behaviourProvider), _nearestTargetFinderService(nearestTargetFinderService),
      _gameStateMachine(gameStateMachine), _inputService(inputService),
      _movementSpeedAbilityService(movementSpeedAbilityService) {}

namespace {
// Turns a missing component into a std::logic_error that names the template path, so a broken
// prefab stops here instead of at a null pointer later.
template <class T>
T& Require(engine::Entity& player) {
    T* component = player.GetComponent<T>();
    if (!component)
        throw std::logic_error(std::string("The player template \"") + GameFactory::PlayerTemplatePath + "\" lacks a component it needs");
    return *component;
}
} // namespace

void GameFactory::CreatePlayer(engine::Transform& at) {
    const engine::Prefab& playerTemplate = engine::Resources::GetPrefab(PlayerTemplatePath);
    // Only the position of `at` counts; its rotation is ignored and the player starts unrotated.
    engine::Entity& player = engine::World::Current().Instantiate(playerTemplate, at.position(), engine::Quaternion::identity);
    Require<PlayerRotationToClosestTarget>(player).Construct(_nearestTargetFinderService);
    Require<PlayerDeath>(player).Construct(_gameStateMachine, _behaviourProvider);
    Require<PlayerMovement>(player).Construct(_inputService, _movementSpeedAbilityService);
    // Set after the three Construct calls, so the provider hands out a player whose components
    // already have their services, and a throw in Require leaves it untouched.
    _behaviourProvider->SetPlayerTransform(&player.transform());
    _behaviourProvider->SetMainCamera(player.GetComponentInChildren<engine::Camera>());
}

} // namespace Services::GameFactory
