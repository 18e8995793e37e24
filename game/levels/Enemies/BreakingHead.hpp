// The head that bursts on a lethal head shot: a moment after the shot the head disappears, its fragments fly
// from the explosion point and along the bullet's flight, and the head-shot reward shows.
#pragma once
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/routines/Routine.hpp"

namespace engine {
class Rigidbody;
}

namespace LevelGame::Enemies {

class HedshotsRewarded;

class BreakingHead : public engine::Component {
public:
    std::vector<engine::Ref<engine::Entity>>    bones;     // the head's, hidden at the burst
    std::vector<engine::Ref<engine::Rigidbody>> headParts; // the fragments, switched off until used
    engine::Ref<engine::Entity>                 explosionPoint;
    engine::Ref<HedshotsRewarded>               hedshotsRewarded;
    float kickbackForce  = 25.0f;
    float explosionForce = 100.0f;
    float radius         = 1.0f;
    float time           = 0.05f; // seconds from the shot to the burst

private:
    engine::Vector3 _direction;
    bool            _broken = false;

public:
    bool IsBroken() const { return _broken; }
    void BreakHead(const engine::Vector3& direction);
    void Break();

private:
    engine::Routine BreakLater();
};

} // namespace LevelGame::Enemies
