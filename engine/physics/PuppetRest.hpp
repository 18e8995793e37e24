#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Vector3.hpp"

namespace engine {

class Puppet;

// Lets a dead puppet's body stop costing the physics: once its attached parts have lain still for
// `settleSteps` fixed steps, or the body has stayed put that long, they are put to sleep, and a strike (a bullet, a falling body) wakes them as
// Bullet wakes any sleeping body, after which they rest again when still. Beyond `MaxAwake()` dead bodies
// of the whole scene, the oldest are put to sleep at once, still or not. A living puppet is left alone, so
// a pooled body brought back to life simply stops resting. Add it beside the Puppet.
class PuppetRest : public Component {
    struct Place {
        Vector3 Position;
        Vector3 Bone; // the part's up axis
    };

    Ref<Puppet>        _puppet;
    int                _calmSteps  = 0;
    int                _stillSteps = 0; // steps the body has stayed where it was marked
    std::vector<Place> _place;
    Vector3            _placeCentre;
    float              _standingHeight = 0.0f; // the parts' height from lowest to highest as it died
    std::uint64_t _diedAt    = 0; // the order of death among the resting, 0 while alive
    bool          _listed    = false;

public:
    static constexpr float SettledSpeed = 0.15f; // units per second, any part
    static constexpr float SettledSpin  = 0.6f;  // radians per second
    static constexpr int   SettleSteps  = 30;    // half a second of still parts at 60 steps a second
    // Staying put, over the same steps: the centre of mass, each part, and each part's bone.
    static constexpr float StillCentreDistance = 0.03f;
    static constexpr float StillPartDistance   = 0.10f;
    static constexpr float StillBoneDegrees    = 20.0f;
    // ... and only lying down: its parts within this share of the height they had as it died.
    static constexpr float LyingHeight = 0.35f;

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
    bool    Still() const;
    bool    StaysPut() const;
    void    MarkPlace();
    Vector3 CentreOfMass() const;
    float   Height() const;
    bool Oldest() const;
    void PutToSleep() const;
    void Unlist();
};

} // namespace engine
