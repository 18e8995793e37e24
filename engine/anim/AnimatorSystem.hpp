#pragma once
#include <vector>

#include "engine/core/Subsystem.hpp"

namespace engine {

class Animator;

// The world's animation module: advances every enabled Animator in the frame's animation phase, in the
// order they were enabled, on scaled or unscaled time as each one asks.
class AnimatorSystem final : public Subsystem {
    std::vector<Animator*> _animators; // null where one left during a pass
    bool                   _running = false;

public:
    // The current world's system, added on first use.
    static AnimatorSystem& Current();

    void Animate(float deltaTime, float unscaledDelta) override;

    void        Register(Animator& animator);
    void        Unregister(Animator& animator);
    std::size_t count() const;
};

} // namespace engine
