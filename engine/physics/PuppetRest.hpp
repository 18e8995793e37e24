#pragma once
#include <cstdint>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {

class Puppet;

// Lets a dead puppet's body stop costing the physics: once its attached parts have lain still for
// `settleSteps` fixed steps they are put to sleep, and a strike (a bullet, a falling body) wakes them as
// Bullet wakes any sleeping body, after which they rest again when still. Beyond `MaxAwake()` dead bodies
// of the whole scene, the oldest are put to sleep at once, still or not. A living puppet is left alone, so
// a pooled body brought back to life simply stops resting. Add it beside the Puppet.
class PuppetRest : public Component {
    Ref<Puppet>   _puppet;
    int           _calmSteps = 0;
    std::uint64_t _diedAt    = 0; // the order of death among the resting, 0 while alive
    bool          _listed    = false;

public:
    static constexpr float SettledSpeed = 0.15f; // units per second, any part
    static constexpr float SettledSpin  = 0.6f;  // radians per second
    static constexpr int   SettleSteps  = 30;    // half a second of still parts at 60 steps a second

    void SetParts(Puppet& puppet);
    // The most dead bodies kept awake at once; 40 unless set. 0 puts each to sleep as soon as it dies.
    static int  MaxAwake();
    static void SetMaxAwake(int bodies);
    bool        resting() const { return _diedAt != 0; }
    // Whether every attached part of the dead body sleeps now.
    bool        asleep() const;

protected:
    void FixedUpdate() override;
    void OnDisable() override;

private:
    bool Still() const;
    bool Oldest() const;
    void PutToSleep() const;
    void Unlist();
};

} // namespace engine
