#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "game/arena/Data/Range.hpp"

namespace engine {
class CharacterController;
}

namespace Characters::Enemy {

class EnemyAnimator;

// Walks straight at the player, turning at a limited rate, and stands once within MinimalDistance.
// It does not start again by itself: the attack volume's exit, a wave or StartMovement does that.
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
};

} // namespace Characters::Enemy
