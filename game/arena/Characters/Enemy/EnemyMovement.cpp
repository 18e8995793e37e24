/*
 * Chases the player frame by frame: Awake looks up the player and joins the crowd, Update turns
 * the enemy and works out a level step, and either the crowd or the enemy's own controller carries
 * that step out. Coming within MinimalDistance disables the component, which ends both the updates
 * and the walking animation. The parts and the speed have to be set before Awake, which uses the
 * controller and adds the random offset to the speed.
 */
#include "game/arena/Characters/Enemy/EnemyMovement.hpp"

#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/CharacterController.hpp"
#include "engine/physics/Physics.hpp"
#include "game/arena/Characters/Enemy/EnemyAnimator.hpp"
#include "game/arena/Characters/Player/PlayerMovement.hpp"
#include "game/arena/Services/AllServices.hpp"

namespace Characters::Enemy {

using engine::Quaternion;
using engine::Vector3;

namespace {
constexpr float StandStillDistance = 0.1f; // closer than this the enemy only falls
}

void EnemyMovement::SetParts(engine::CharacterController& characterController, EnemyAnimator& animator) {
    _characterController.Reset(&characterController);
    _animator.Reset(&animator);
}

// A call after Awake would overwrite the speed together with the random offset added there.
void EnemyMovement::SetMovement(float movementSpeed, Data::Range movementRandomRange, float rotationSpeed) {
    _movementSpeed       = movementSpeed;
    _movementRandomRange = movementRandomRange;
    _rotationSpeed       = rotationSpeed;
}

void EnemyMovement::Awake() {
    if (auto* player = entity().world().FindObjectOfType<Player::PlayerMovement>()) {
        _playerTransform.Reset(&player->entity());
        _playerBody.Reset(player->entity().GetComponent<engine::CharacterController>());
    }
    _crowd = Services::AllServices::Container().Single<Services::Crowd::ICrowdService>();
    // Standing until a wave wakes it, it is still in the others' way.
    if (engine::CharacterController* controller = _characterController.Get(); _crowd && controller)
        _crowd->Join(*this, *controller, _crowdPlace);
    // Once per enemy, so that enemies of one template do not walk in lockstep.
    _movementSpeed += engine::Random::Range(_movementRandomRange.From, _movementRandomRange.To);
}

void EnemyMovement::OnEnable() {
    if (EnemyAnimator* animator = _animator.Get()) animator->StartMovement();
}

void EnemyMovement::OnDisable() {
    if (EnemyAnimator* animator = _animator.Get()) animator->StopMovement();
}

void EnemyMovement::Update() {
    const engine::Entity*        player     = _playerTransform.Get();
    engine::CharacterController* controller = _characterController.Get();
    // A dead enemy's controller is off; it must not be walked like a loose transform.
    if (!player || !controller || !controller->enabled()) return;

    const float    deltaTime = engine::Time::deltaTime();
    const Vector3  own       = transform().position();
    Vector3        chase     = player->transform().position();
    // Taking the enemy's own height keeps a difference in level out of both the turning and the
    // distance.
    chase.y                  = own.y;

    Vector3 facing = chase - own;
    facing.y       = 0.0f;
    // With the player straight above or below, there is no direction to look in, so the rotation
    // stays.
    if (facing.sqrMagnitude() > 0.0f)
        transform().SetRotation(
            Quaternion::RotateTowards(transform().rotation(), Quaternion::LookRotation(facing), _rotationSpeed * deltaTime));

    const Vector3 toChase  = chase - own;
    const float   distance = toChase.magnitude();
    // At speed 3 and a frame of 0.02 s the step is 0.06 units. The threshold also keeps the
    // division away from a distance of zero.
    const Vector3 step     = distance > StandStillDistance ? toChase / distance * _movementSpeed * deltaTime : Vector3::zero;
    if (!WalkInCrowd(*controller, *player, step)) {
        if (step != Vector3::zero) controller->Move(step);
        // Gravity acts here as a fixed velocity, not as an acceleration: no falling speed is kept
        // between frames.
        controller->Move(engine::Physics::gravity() * deltaTime);
    }

    // Measured after the move, so the enemy stops in the same frame in which it arrives.
    if (Vector3::Distance(transform().position(), chase) <= MinimalDistance) StopMovement();
}

bool EnemyMovement::WalkInCrowd(engine::CharacterController& controller, const engine::Entity& player, const Vector3& step) {
    // With no crowd or no time passed, the caller falls back to its own controller.
    if (!_crowd || engine::Time::deltaTime() <= 0.0f) return false;
    const engine::CharacterController* body      = _playerBody.Get();
    // A player whose controller is missing or switched off takes up no room, so the clearance is
    // 0.
    const float                        clearance = body && body->isActiveAndEnabled() ? body->radius() : 0.0f;
    return _crowd->Walk(*this, controller, _crowdPlace, step, player.transform().position(), clearance);
}

} // namespace Characters::Enemy
