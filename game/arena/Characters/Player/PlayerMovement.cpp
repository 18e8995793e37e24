/*
 * Each frame reads the joystick, turns its axis into the camera's frame, flattens it and moves the
 * controller by it together with gravity. The speed comes from the ability service, once in
 * Construct and again whenever the level changes, so Update only reads a stored value.
 */
#include "game/arena/Characters/Player/PlayerMovement.hpp"

#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/CharacterController.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/render/Camera.hpp"
#include "game/arena/Code/Constants.hpp"
#include "game/arena/Services/Abilities/PlayerMovementSpeedAbility/MovementSpeedAbilityService.hpp"
#include "game/arena/Services/Input/IInputService.hpp"

namespace Characters::Player {

void PlayerMovement::SetCharacterController(engine::CharacterController& controller) { _characterController = controller; }

void PlayerMovement::Construct(
    Services::Input::IInputService* inputService,
    Services::Abilities::PlayerMovementSpeedAbility::IMovementSpeedAbilityService* movementSpeedAbilityService) {
    _inputService                = inputService;
    _movementSpeedAbilityService = movementSpeedAbilityService;
    _movementSpeedAbilityService->OnLevelChanged().Subscribe(this, &PlayerMovement::UpdateMovementSpeed);
    // The event tells of later changes only, so the level already reached is applied here.
    UpdateMovementSpeed();
}

void PlayerMovement::OnDestroy() {
    // Construct may not have run, and then there is nothing to unsubscribe from.
    if (_movementSpeedAbilityService)
        _movementSpeedAbilityService->OnLevelChanged().Unsubscribe(this, &PlayerMovement::UpdateMovementSpeed);
}

void PlayerMovement::UpdateMovementSpeed() {
    // Starts from the base speed, not the current one, so that repeated updates do not compound.
    _currentMovementSpeed = _movementSpeedAbilityService->GetUpgradedSpeed(_movementSpeed);
}

void PlayerMovement::Start() { _camera = engine::Camera::main(); }

void PlayerMovement::Update() {
    engine::CharacterController* controller = _characterController.Get();
    if (!controller || !_inputService) return;
    engine::Vector3       direction = engine::Vector3::zero;
    const engine::Vector3 axis      = _inputService->JoystickAxis();
    // Input this small counts as none, and the character is moved by gravity alone.
    if (axis.sqrMagnitude() > Code::Constants::Epsilon) {
        const engine::Camera*  camera = _camera.Get();
        const engine::Vector3 turned = camera ? camera->transform().TransformDirection(axis) : axis;
        // Dropping the height keeps a pitched camera from driving the character into the ground:
        // an axis of (0, 0, 1) under a camera pitched down 60 degrees leaves a horizontal length
        // of 0.5.
        direction = engine::Vector3(turned.x, 0.0f, turned.z);
    }
    controller->Move((direction + engine::Physics::gravity()) * _currentMovementSpeed * engine::Time::deltaTime());
}

} // namespace Characters::Player
