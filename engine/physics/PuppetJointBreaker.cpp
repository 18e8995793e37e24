/*
 * Ties a part's entity to its puppet: SetParts stores the pair once the index is checked, and
 * BreakJoint looks the puppet up again, since it may have gone meanwhile.
 */
#include "engine/physics/PuppetJointBreaker.hpp"

#include <stdexcept>
#include <string>

#include "engine/physics/Puppet.hpp"

namespace engine {

void PuppetJointBreaker::SetParts(Puppet& puppet, int part) {
    if (part < 0 || part >= static_cast<int>(puppet.parts().size()))
        throw std::out_of_range("Puppet has no part " + std::to_string(part) + " to break off");
    _puppet.Reset(&puppet);
    _part = part;
}

void PuppetJointBreaker::BreakJoint() {
    Puppet* puppet = _puppet.Get();
    if (!puppet || puppet->part(_part).Parent < 0) return;
    puppet->BreakLimb(_part); // a limb already off is left alone
}

} // namespace engine
