#include "game/arena/Characters/Enemy/EnemyDeath.hpp"

#include "engine/physics/CharacterController.hpp"
#include "engine/physics/Puppet.hpp"
#include "game/arena/Characters/Enemy/EnemyAttack.hpp"
#include "game/arena/Characters/Enemy/EnemyHealth.hpp"
#include "game/arena/Characters/Enemy/EnemyMovement.hpp"
#include "game/arena/Services/AllServices.hpp"
#include "game/arena/Services/Experience/IExperienceService.hpp"
#include "game/arena/Services/RequiredService.hpp"

namespace Characters::Enemy {

void EnemyDeath::SetParts(EnemyHealth& enemyHealth, EnemyMovement& enemyMovement, EnemyAttack& enemyAttack,
                          engine::Puppet* puppet, engine::CharacterController& characterController) {
    _enemyHealth.Reset(&enemyHealth);
    _enemyMovement.Reset(&enemyMovement);
    _enemyAttack.Reset(&enemyAttack);
    _puppet.Reset(puppet);
    _characterController.Reset(&characterController);
}

void EnemyDeath::Awake() {
    _experienceService = Services::AllServices::Container().Single<Services::Experience::IExperienceService>();
}

void EnemyDeath::OnEnable() {
    if (EnemyHealth* health = _enemyHealth.Get()) health->OnHealthChanged().Subscribe(this, &EnemyDeath::OnHealthChanged);
}

void EnemyDeath::OnDisable() {
    if (EnemyHealth* health = _enemyHealth.Get()) health->OnHealthChanged().Unsubscribe(this, &EnemyDeath::OnHealthChanged);
}

void EnemyDeath::OnHealthChanged() {
    if (EnemyHealth* health = _enemyHealth.Get(); health && health->Current() <= 0.0f) Die();
}

void EnemyDeath::Die() {
    if (_isDied) return;
    _isDied = true;
    if (OnHappened.HasListeners()) OnHappened.Raise();
    if (engine::Puppet* puppet = _puppet.Get()) puppet->Kill();
    if (EnemyMovement* movement = _enemyMovement.Get()) movement->StopMovement();
    if (EnemyAttack* attack = _enemyAttack.Get()) attack->StopAttack();
    if (engine::CharacterController* controller = _characterController.Get()) controller->SetEnabled(false);
    Services::Required(_experienceService, "An enemy's death (EnemyDeath)").Add(1);
    StartRoutine(HideBodyDelay());
}

engine::Routine EnemyDeath::HideBodyDelay() {
    co_await engine::WaitForSeconds{HideBodySeconds};
    entity().SetActive(false);
}

} // namespace Characters::Enemy
