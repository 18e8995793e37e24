#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {

class Puppet;

// The joint-break notice of one puppet part, kept on that part's entity, so that whatever tears a limb
// off (a hit, a blade) needs to know only the entity it struck: BreakJoint takes the part and everything
// below it off the puppet, which then reports it through OnJointBreak.
class PuppetJointBreaker : public Component {
    Ref<Puppet> _puppet;
    int         _part = -1;

public:
    // Throws std::out_of_range when the puppet has no such part.
    void SetParts(Puppet& puppet, int part);
    int  part() const { return _part; }

    // Once: later calls, a root part (which has no joint) or a puppet gone do nothing.
    void BreakJoint();
};

} // namespace engine
