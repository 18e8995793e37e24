/*
 * Declares the component that walks the player's character. It holds a base speed and the speed in
 * use, which the ability service derives from the base, and Update moves the controller with the
 * latter. Until Construct has supplied the input service the character does not move at all, not
 * even by gravity.
 */
#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class Camera;
class CharacterController;
} // namespace engine
namespace Services::Input { class IInputService; }
namespace Services::Abilities::PlayerMovementSpeedAbility { class IMovementSpeedAbilityService; }

namespace Characters::Player {

// Walks the character with the joystick, relative to the camera, under gravity. The input is not
// renormalised after the camera's turn: a pitched camera shortens forward steps.
class PlayerMovement : public engine::Component {
    engine::Ref<engine::CharacterController>                                   _characterController;
    // The base that upgrades are computed from; an upgrade does not change it.
    float                                                                      _movementSpeed = 5.0f;
    float                                                                      _currentMovementSpeed = 5.0f;
    // Looked up in Start; while it is empty, the joystick's axis is taken as a world direction.
    engine::Ref<engine::Camera>                                                _camera;
    Services::Input::IInputService*                                            _inputService = nullptr;
    Services::Abilities::PlayerMovementSpeedAbility::IMovementSpeedAbilityService* _movementSpeedAbilityService = nullptr;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

public:
    // Editor-set
    void SetCharacterController(engine::CharacterController& controller);
    // Resets the speed in use as well, so a call after Construct drops the upgrade until the level
    // next changes.
    void SetMovementSpeed(float unitsPerSecond) { _movementSpeed = unitsPerSecond; _currentMovementSpeed = unitsPerSecond; }

    // The ability service is used at once and must not be null. It is kept as a plain pointer and
    // used again in OnDestroy, so it has to outlive this component.
    void Construct(Services::Input::IInputService* inputService,
                   Services::Abilities::PlayerMovementSpeedAbility::IMovementSpeedAbilityService* movementSpeedAbilityService);
    void StartMovement() { SetEnabled(true); }
    // Stops gravity along with the walking, but the subscription stays until OnDestroy, so the
    // speed still follows the level.
    void StopMovement() { SetEnabled(false); }

    float CurrentMovementSpeed() const { return _currentMovementSpeed; }

private:
    void UpdateMovementSpeed();
};

} // namespace Characters::Player
