/*
 * Declares the factory that keeps the services a player needs until CreatePlayer passes them on to
 * the new player's components. The pointers are not owned: nothing here deletes them, so the
 * services must outlive the factory.
 */
#pragma once
#include "game/arena/Services/GameFactory/IGameFactory.hpp"

namespace Infrastructure::States { class IGameStateMachine; }
namespace Services::BehavioursProvider { class IBehaviourProvider; }
namespace Services::NearestEnemyFinder { class INearestTargetFinderService; }
namespace Services::Input { class IInputService; }
namespace Services::Abilities::PlayerMovementSpeedAbility { class IMovementSpeedAbilityService; }

namespace Services::GameFactory {

// Creates the character from its template and wires it to the services.
class GameFactory final : public IGameFactory {
public:
    // Serves both as the path the prefab is loaded from and as the name in the error for a missing
    // component.
    static constexpr const char* PlayerTemplatePath = "Prefabs/Player";

private:
    // Used twice by CreatePlayer: passed to PlayerDeath, and told the new player's transform and
    // camera.
    BehavioursProvider::IBehaviourProvider*                               _behaviourProvider;
    NearestEnemyFinder::INearestTargetFinderService*                      _nearestTargetFinderService;
    // Goes to PlayerDeath together with the behaviour provider.
    Infrastructure::States::IGameStateMachine*                            _gameStateMachine;
    Input::IInputService*                                                 _inputService;
    Abilities::PlayerMovementSpeedAbility::IMovementSpeedAbilityService* _movementSpeedAbilityService;

public:
    GameFactory(BehavioursProvider::IBehaviourProvider* behaviourProvider,
                NearestEnemyFinder::INearestTargetFinderService* nearestTargetFinderService,
                Infrastructure::States::IGameStateMachine* gameStateMachine, Input::IInputService* inputService,
                Abilities::PlayerMovementSpeedAbility::IMovementSpeedAbilityService* movementSpeedAbilityService);

    void CreatePlayer(engine::Transform& at) override;
};

} // namespace Services::GameFactory
