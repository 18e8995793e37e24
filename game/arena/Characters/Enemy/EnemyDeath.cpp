#include "game/arena/Characters/Enemy/EnemyDeath.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/math/Mathf.hpp"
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
std::vector<EnemyDeath*>& Corpses() {
    static std::vector<EnemyDeath*> corpses;
    return corpses;
}

template <class Fn> void ForEachBody(const engine::Puppet* puppet, Fn fn) {
    if (!puppet) return;
    for (const engine::PuppetPart& part : puppet->parts())
        if (engine::Rigidbody* body = part.Body.Get(); body && part.Attached && body->isActiveAndEnabled()) fn(*body);
}

// How far apart the highest and the lowest attached parts are.
float HeightOf(const engine::Puppet* puppet) {
    float lowest = 0.0f, highest = 0.0f;
    bool  any    = false;
    ForEachBody(puppet, [&](const engine::Rigidbody& body) {
        const float y = body.position().y;
        lowest        = any ? std::min(lowest, y) : y;
        highest       = any ? std::max(highest, y) : y;
        any           = true;
    });
    return highest - lowest;
}

// Where a body's parts lie on the ground plane, widened by about a part's thickness, and its lowest part.
struct Footprint {
    float MinX = 0.0f, MaxX = 0.0f, MinZ = 0.0f, MaxZ = 0.0f, Low = 0.0f;
    bool  Any  = false;

    // Whether some part of the body lies over this footprint, above its lowest part: a body lying partly
    // on it falls once it goes, even if a limb reaches the floor beside it.
    bool Under(const engine::Puppet* above) const {
        bool over = false;
        ForEachBody(above, [&](const engine::Rigidbody& body) {
            const engine::Vector3 at = body.position();
            over = over || (at.y > Low + 0.1f && at.x > MinX && at.x < MaxX && at.z > MinZ && at.z < MaxZ);
        });
        return Any && over;
    }
};

Footprint FootprintOf(const engine::Puppet* puppet) {
    constexpr float Reach = 0.3f;
    Footprint       print;
    ForEachBody(puppet, [&](const engine::Rigidbody& body) {
        const engine::Vector3 at = body.position();
        if (!print.Any) print = {at.x - Reach, at.x + Reach, at.z - Reach, at.z + Reach, at.y, true};
        print.MinX = std::min(print.MinX, at.x - Reach);
        print.MaxX = std::max(print.MaxX, at.x + Reach);
        print.MinZ = std::min(print.MinZ, at.z - Reach);
        print.MaxZ = std::max(print.MaxZ, at.z + Reach);
        print.Low  = std::min(print.Low, at.y);
    });
    return print;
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
        // The layer first: the parts, going limp, then join the broadphase once, on it.
        if (_corpseLayer >= 0)
            for (const engine::PuppetPart& part : puppet->parts())
                if (engine::Rigidbody* body = part.Body.Get()) body->entity().SetLayer(_corpseLayer);
        puppet->Kill();
        _standingHeight = HeightOf(puppet);
        Corpses().push_back(this);
        StartRoutine(RestBody());
    }
    if (EnemyMovement* movement = _enemyMovement.Get()) movement->StopMovement();
    if (EnemyAttack* attack = _enemyAttack.Get()) attack->StopAttack();
    if (engine::CharacterController* controller = _characterController.Get()) controller->SetEnabled(false);
    Services::Required(_experienceService, "An enemy's death (EnemyDeath)").Add(1);
    StartRoutine(HideBodyDelay());
}

// Checked after every fixed step while the body is shown. A frozen body is kinematic and asleep: it
// costs the solver nothing, it neither wakes nor is woken by what it touches (a limb torn off it goes to
// sleep beside it), and bullets still stop on it and strike it (limbs still come off), though they no
// longer push it.
//
// Under a speed bound alone a fallen limp body kept costing the solver for most of its two seconds: it
// slid on (bullets push the dying hard), and its head and forearms jitter against the floor and their
// joint limits at several radians a second without getting anywhere, so a third of the dead never froze.
// Once it lies on something it is damped (the slide dies within a few tenths of a second, as a heavy
// body's would) and judged by where it stays over a few steps rather than by its parts' speeds. A body
// still falling or toppling never counts as landed, so nothing stops in mid-air.
engine::Routine EnemyDeath::RestBody() {
    int  calmSteps  = 0;
    int  downSteps  = 0;
    int  stillSteps = 0;
    bool damped     = false;
    while (!IsBodyFrozen()) {
        co_await engine::WaitForFixedUpdate{};
        downSteps         = IsBodyDown() ? downSteps + 1 : 0;
        const bool landed = downSteps >= LandedSteps;
        if (landed != damped) DampBody(damped = landed);
        stillSteps = landed && StaysPut() ? stillSteps + 1 : 0;
        if (!landed) _place.clear();
        else if (stillSteps == 0) MarkPlace();
        // Beyond the cap a body freezes as soon as it has landed or all but come to rest: never in mid-flight.
        const bool overCap = IsOverCap();
        calmSteps = IsBodyCalm(overCap ? OverCapLeeway : 1.0f) ? calmSteps + 1 : 0;
        if (calmSteps >= SettleSteps || stillSteps >= LandedStillSteps || (landed && overCap)) FreezeBody();
    }
}

void EnemyDeath::MarkPlace() {
    _place.clear();
    ForEachBody(_puppet.Get(), [&](const engine::Rigidbody& body) {
        _place.push_back({body.position(), body.rotation() * engine::Vector3::up});
    });
    _placeCentre = CentreOfMass();
}

engine::Vector3 EnemyDeath::CentreOfMass() const {
    engine::Vector3 sum;
    float           mass = 0.0f;
    ForEachBody(_puppet.Get(), [&](const engine::Rigidbody& body) {
        sum += body.position() * body.mass();
        mass += body.mass();
    });
    return mass > 0.0f ? sum / mass : sum;
}

// The body as a whole still where it was marked, and each part near its place and pointing the same
// way. The parts' bound is looser: a light head or forearm jitters against the floor and its joint
// without getting anywhere, and a turn about a part's own bone is left out, the limbs being capsules
// along it (a forearm rolling on the floor, the elbow holding it in place, would never stop).
bool EnemyDeath::StaysPut() const {
    const float near  = LandedPartDistance * LandedPartDistance;
    const float same  = std::cos(LandedStillDegrees * engine::Mathf::Deg2Rad);
    std::size_t i     = 0;
    bool        stays = (CentreOfMass() - _placeCentre).sqrMagnitude() < LandedStillDistance * LandedStillDistance;
    ForEachBody(_puppet.Get(), [&](const engine::Rigidbody& body) {
        stays = stays && i < _place.size() && (body.position() - _place[i].Position).sqrMagnitude() < near &&
                engine::Vector3::Dot(body.rotation() * engine::Vector3::up, _place[i].Bone) > same;
        ++i;
    });
    return stays && i == _place.size();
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

// The centre of mass judges the fall: a head nodding or a forearm flapping on the floor leaves it be.
bool EnemyDeath::IsBodyDown() const {
    float mass = 0.0f, momentum = 0.0f;
    ForEachBody(_puppet.Get(), [&](const engine::Rigidbody& body) {
        mass += body.mass();
        momentum += body.mass() * body.velocity().y;
    });
    return mass > 0.0f && std::abs(momentum) < LandedFallSpeed * mass &&
           HeightOf(_puppet.Get()) < LandedHeight * _standingHeight;
}

// A body knocked off what it lay on falls undamped again.
void EnemyDeath::DampBody(bool landed) {
    const engine::Puppet* puppet = _puppet.Get();
    if (!puppet) return;
    const auto& parts = puppet->parts();
    if (landed) _drags.resize(parts.size());
    for (std::size_t i = 0; i < parts.size(); ++i) {
        engine::Rigidbody* body = parts[i].Body.Get();
        if (!body) continue;
        if (landed) {
            _drags[i] = {body->drag(), body->angularDrag()};
            body->SetDrag(std::max(body->drag(), LandedDrag));
            body->SetAngularDrag(std::max(body->angularDrag(), LandedAngularDrag));
        } else if (i < _drags.size()) {
            body->SetDrag(_drags[i].first);
            body->SetAngularDrag(_drags[i].second);
        }
    }
}

bool EnemyDeath::IsOverCap() const {
    const auto& corpses = Corpses();
    if (corpses.size() <= static_cast<std::size_t>(MaxSimulatedCorpses)) return false;
    const auto at = std::find(corpses.begin(), corpses.end(), this);
    return at - corpses.begin() < static_cast<std::ptrdiff_t>(corpses.size()) - MaxSimulatedCorpses;
}

void EnemyDeath::FreezeBody() const {
    if (engine::Puppet* puppet = _puppet.Get()) puppet->FreezeDead();
}

engine::Routine EnemyDeath::HideBodyDelay() {
    co_await engine::WaitForSeconds{HideBodySeconds};
    LetGoOfThoseOnTop();
    entity().SetActive(false);
}

// A frozen body lying on this one would stay in the air once this one is hidden; so would one lying on
// that one, and so on.
void EnemyDeath::LetGoOfThoseOnTop() {
    std::vector<EnemyDeath*> going{this};
    for (std::size_t i = 0; i < going.size(); ++i) {
        const Footprint under = FootprintOf(going[i]->_puppet.Get());
        for (EnemyDeath* other : Corpses()) {
            if (std::find(going.begin(), going.end(), other) != going.end() || !other->IsBodyFrozen()) continue;
            if (!under.Under(other->_puppet.Get())) continue;
            other->Thaw();
            going.push_back(other);
        }
    }
}

// Limp and falling again, undamped, and judged afresh.
void EnemyDeath::Thaw() {
    engine::Puppet* puppet = _puppet.Get();
    if (!puppet) return;
    ForEachBody(puppet, [](engine::Rigidbody& body) {
        body.SetIsKinematic(false);
        body.WakeUp();
    });
    DampBody(false);
    _place.clear();
    StartRoutine(RestBody());
}

} // namespace Characters::Enemy
