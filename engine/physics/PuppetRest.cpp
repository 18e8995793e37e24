#include "engine/physics/PuppetRest.hpp"

#include <algorithm>
#include <vector>

#include "engine/core/Entity.hpp"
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
}

void PuppetRest::FixedUpdate() {
    const Puppet* puppet = _puppet.Get();
    if (!puppet || puppet->state() != PuppetState::Dead) {
        if (_listed) Unlist();
        return;
    }
    if (!_listed) {
        Resting().Dead.push_back(this);
        _listed = true;
        _diedAt = ++Resting().Deaths;
    }
    if (asleep()) {
        _calmSteps = 0;
        return;
    }
    _calmSteps = Still() ? _calmSteps + 1 : 0;
    if (_calmSteps >= SettleSteps || Oldest()) PutToSleep();
}

void PuppetRest::OnDisable() { Unlist(); }

} // namespace engine
