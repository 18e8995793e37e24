#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "game/arena/Data/Range.hpp"
#include "game/arena/Services/Crowd/ICrowdService.hpp"

namespace engine {
class CharacterController;
}

namespace Characters::Enemy {

class EnemyAnimator;

// Walks straight at the player, turning at a limited rate, and stands once within MinimalDistance.
// It does not start again by itself: the attack volume's exit, a wave or StartMovement does that.
// On open flat ground the crowd walks it, pushed out of the others; elsewhere its controller does.
class EnemyMovement : public engine::Component {
public:
    static constexpr float MinimalDistance = 2.0f;

private:
    float                                    _movementSpeed = 0.0f; // units per second, offset once at creation
    Data::Range                              _movementRandomRange;
    float                                    _rotationSpeed = 0.0f; // degrees per second
    engine::Ref<engine::CharacterController> _characterController;
    engine::Ref<EnemyAnimator>               _animator;
    engine::Ref<engine::Entity>              _playerTransform;
    engine::Ref<engine::CharacterController> _playerBody; // the crowd keeps clear of it
    Services::Crowd::ICrowdService*          _crowd = nullptr;
    Services::Crowd::CrowdPlace              _crowdPlace;

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

public:
    void SetParts(engine::CharacterController& characterController, EnemyAnimator& animator);
    void SetMovement(float movementSpeed, Data::Range movementRandomRange, float rotationSpeed);

    float MovementSpeed() const { return _movementSpeed; }

    void StartMovement() { SetEnabled(true); }
    void StopMovement() { SetEnabled(false); }

private:
    // False where the crowd does not walk it.
    bool WalkInCrowd(engine::CharacterController& controller, const engine::Entity& player, const engine::Vector3& step);
};

} // namespace Characters::Enemy
