#include "game/arena/Characters/Enemy/EnemyDeath.hpp"

#include <algorithm>
#include <vector>

#include "engine/physics/CharacterController.hpp"
#include "engine/physics/Puppet.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/routines/Routine.hpp"
#include "game/arena/Characters/Enemy/EnemyAttack.hpp"
#include "game/arena/Characters/Enemy/EnemyHealth.hpp"
#include "game/arena/Characters/Enemy/EnemyMovement.hpp"
#include "game/arena/Services/AllServices.hpp"
#include "game/arena/Services/Experience/IExperienceService.hpp"
#include "game/arena/Services/RequiredService.hpp"

namespace Characters::Enemy {

namespace {
// The bodies lying about, oldest first: only the dead whose body is still shown.
std::vector<const EnemyDeath*>& Corpses() {
    static std::vector<const EnemyDeath*> corpses;
    return corpses;
}

template <class Fn> void ForEachBody(const engine::Puppet* puppet, Fn fn) {
    if (!puppet) return;
    for (const engine::PuppetPart& part : puppet->parts())
        if (engine::Rigidbody* body = part.Body.Get(); body && part.Attached && body->isActiveAndEnabled()) fn(*body);
}
} // namespace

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
    std::erase(Corpses(), this);
}

void EnemyDeath::OnHealthChanged() {
    if (EnemyHealth* health = _enemyHealth.Get(); health && health->Current() <= 0.0f) Die();
}

void EnemyDeath::Die() {
    if (_isDied) return;
    _isDied = true;
    if (OnHappened.HasListeners()) OnHappened.Raise();
    if (engine::Puppet* puppet = _puppet.Get()) {
        puppet->Kill();
        if (_corpseLayer >= 0)
            for (const engine::PuppetPart& part : puppet->parts())
                if (engine::Rigidbody* body = part.Body.Get()) body->entity().SetLayer(_corpseLayer);
        Corpses().push_back(this);
        StartRoutine(RestBody());
    }
    if (EnemyMovement* movement = _enemyMovement.Get()) movement->StopMovement();
    if (EnemyAttack* attack = _enemyAttack.Get()) attack->StopAttack();
    if (engine::CharacterController* controller = _characterController.Get()) controller->SetEnabled(false);
    Services::Required(_experienceService, "An enemy's death (EnemyDeath)").Add(1);
    StartRoutine(HideBodyDelay());
}

// Checked after every fixed step while the body is shown. A frozen body is kinematic: it costs the
// solver nothing, nothing wakes it, and bullets still stop on it and strike it (limbs still come off),
// though they no longer push it.
engine::Routine EnemyDeath::RestBody() {
    int calmSteps = 0;
    while (!IsBodyFrozen()) {
        co_await engine::WaitForFixedUpdate{};
        // Beyond the cap a body freezes as soon as it has all but come to rest: never in mid-flight.
        calmSteps = IsBodyCalm(IsOverCap() ? OverCapLeeway : 1.0f) ? calmSteps + 1 : 0;
        if (calmSteps >= SettleSteps) FreezeBody();
    }
}

bool EnemyDeath::IsBodyFrozen() const {
    bool frozen = true;
    ForEachBody(_puppet.Get(), [&](const engine::Rigidbody& body) { frozen = frozen && body.isKinematic(); });
    return frozen;
}

bool EnemyDeath::IsBodyCalm(float leeway) const {
    const float speed = SettledSpeed * leeway;
    const float spin  = SettledSpin * leeway;
    bool        calm  = true;
    ForEachBody(_puppet.Get(), [&](const engine::Rigidbody& body) {
        calm = calm && body.velocity().sqrMagnitude() < speed * speed && body.angularVelocity().sqrMagnitude() < spin * spin;
    });
    return calm;
}

bool EnemyDeath::IsOverCap() const {
    const auto& corpses = Corpses();
    if (corpses.size() <= static_cast<std::size_t>(MaxSimulatedCorpses)) return false;
    const auto at = std::find(corpses.begin(), corpses.end(), this);
    return at - corpses.begin() < static_cast<std::ptrdiff_t>(corpses.size()) - MaxSimulatedCorpses;
}

void EnemyDeath::FreezeBody() const {
    ForEachBody(_puppet.Get(), [](engine::Rigidbody& body) { body.SetIsKinematic(true); });
}

engine::Routine EnemyDeath::HideBodyDelay() {
    co_await engine::WaitForSeconds{HideBodySeconds};
    entity().SetActive(false);
}

} // namespace Characters::Enemy
