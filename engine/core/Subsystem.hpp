#pragma once

namespace engine {

class Entity;
class Component;

// An engine module that takes part in the frame (physics, tweens, animation). The world calls
// these at the matching frame phases, in the order the subsystems were added.
class Subsystem {
public:
    virtual ~Subsystem() = default;

    virtual void FixedStep(float /*fixedDelta*/) {}                       // after FixedUpdate
    virtual void AfterFixedStep() {}                                       // physics notices
    virtual void Animate(float /*deltaTime*/, float /*unscaledDelta*/) {}  // tweens, animators
    virtual void EndOfFrame() {}
    virtual void OnComponentRemoved(Component& /*component*/) {}
};

} // namespace engine
