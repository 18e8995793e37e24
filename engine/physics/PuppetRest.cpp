#include "engine/physics/PuppetRest.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Entity.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/physics/Puppet.hpp"
#include "engine/physics/Rigidbody.hpp"

namespace engine {

namespace {

struct Registry {
    std::vector<const PuppetRest*> Dead; // in the order they died
    std::uint64_t                  Deaths   = 0;
    int                            MaxAwake = 40;
};

Registry& Resting() {
    static Registry registry;
    return registry;
}

template <class Fn> void ForEachAttached(const Puppet* puppet, Fn fn) {
    if (!puppet) return;
    for (const PuppetPart& part : puppet->parts())
        if (Rigidbody* body = part.Body.Get(); body && part.Attached && body->isActiveAndEnabled() && !body->isKinematic()) fn(*body);
}

} // namespace

void PuppetRest::SetParts(Puppet& puppet) { _puppet = puppet; }

int  PuppetRest::MaxAwake() { return Resting().MaxAwake; }
void PuppetRest::SetMaxAwake(int bodies) { Resting().MaxAwake = std::max(0, bodies); }

bool PuppetRest::asleep() const {
    bool asleep = true;
    ForEachAttached(_puppet.Get(), [&](const Rigidbody& body) { asleep = asleep && body.IsSleeping(); });
    return asleep;
}

bool PuppetRest::Still() const {
    bool still = true;
    ForEachAttached(_puppet.Get(), [&](const Rigidbody& body) {
        still = still && body.velocity().sqrMagnitude() < SettledSpeed * SettledSpeed &&
                body.angularVelocity().sqrMagnitude() < SettledSpin * SettledSpin;
    });
    return still;
}

// Speeds alone kept a fallen body awake for seconds: a head or a forearm jitters against the floor and its
// joint limits, or rolls about its own bone, at several radians a second without getting anywhere. Where a
// body lying down stays says more: the centre of mass hardly moves, each part stays near its place and
// keeps its bone's direction (a turn about the bone is left out, the limbs being round along it). A body
// still standing or toppling is not lying down, and nothing falling stays put.
bool PuppetRest::StaysPut() const {
    if (Height() >= LyingHeight * _standingHeight) return false;
    const float near  = StillPartDistance * StillPartDistance;
    const float same  = std::cos(StillBoneDegrees * Mathf::Deg2Rad);
    std::size_t i     = 0;
    bool        stays = (CentreOfMass() - _placeCentre).sqrMagnitude() < StillCentreDistance * StillCentreDistance;
    ForEachAttached(_puppet.Get(), [&](const Rigidbody& body) {
        stays = stays && i < _place.size() && (body.position() - _place[i].Position).sqrMagnitude() < near &&
                Vector3::Dot(body.rotation() * Vector3::up, _place[i].Bone) > same;
        ++i;
    });
    return stays && i == _place.size();
}

void PuppetRest::MarkPlace() {
    _place.clear();
    ForEachAttached(_puppet.Get(), [&](const Rigidbody& body) { _place.push_back({body.position(), body.rotation() * Vector3::up}); });
    _placeCentre = CentreOfMass();
    _stillSteps  = 0;
}

float PuppetRest::Height() const {
    float low = 0.0f, high = 0.0f;
    bool  any = false;
    ForEachAttached(_puppet.Get(), [&](const Rigidbody& body) {
        const float y = body.position().y;
        low  = any ? std::min(low, y) : y;
        high = any ? std::max(high, y) : y;
        any  = true;
    });
    return high - low;
}

Vector3 PuppetRest::CentreOfMass() const {
    Vector3 sum;
    float   mass = 0.0f;
    ForEachAttached(_puppet.Get(), [&](const Rigidbody& body) {
        sum += body.position() * body.mass();
        mass += body.mass();
    });
    return mass > 0.0f ? sum / mass : sum;
}

// Among the oldest dead past the cap: the cap counts the newest ones.
bool PuppetRest::Oldest() const {
    const auto& dead = Resting().Dead;
    const auto  cap  = static_cast<std::size_t>(Resting().MaxAwake);
    if (dead.size() <= cap) return false;
    const auto at = std::find(dead.begin(), dead.end(), this);
    return static_cast<std::size_t>(at - dead.begin()) < dead.size() - cap;
}

void PuppetRest::PutToSleep() const {
    ForEachAttached(_puppet.Get(), [](Rigidbody& body) { body.Sleep(); });
}

void PuppetRest::Unlist() {
    if (_listed) std::erase(Resting().Dead, this);
    _listed    = false;
    _diedAt    = 0;
    _calmSteps = 0;
    _place.clear();
}

void PuppetRest::FixedUpdate() {
    const Puppet* puppet = _puppet.Get();
    if (!puppet || puppet->state() != PuppetState::Dead) {
        if (_listed) Unlist();
        return;
    }
    if (!_listed) {
        Resting().Dead.push_back(this);
        _listed         = true;
        _diedAt         = ++Resting().Deaths;
        _standingHeight = Height();
    }
    if (asleep()) {
        _calmSteps = 0;
        _place.clear(); // marked afresh when something wakes it
        return;
    }
    _calmSteps = Still() ? _calmSteps + 1 : 0;
    if (!_place.empty() && StaysPut()) ++_stillSteps;
    else MarkPlace();
    if (_calmSteps >= SettleSteps || _stillSteps >= SettleSteps || Oldest()) PutToSleep();
}

void PuppetRest::OnDisable() { Unlist(); }

} // namespace engine
