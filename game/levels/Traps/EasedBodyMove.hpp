// Moves a kinematic body from one point to another over a duration, one physics step at a time, so that
// the bodies in its way are pushed instead of passed through. The shape of the move is an ease.
#pragma once
#include <functional>

#include "engine/core/Ref.hpp"
#include "engine/math/Vector3.hpp"

namespace engine {
class Rigidbody;
}

namespace LevelGame::Traps {

class EasedBodyMove {
    engine::Ref<engine::Rigidbody> _body;
    engine::Vector3                _from;
    engine::Vector3                _to;
    float                          _duration = 0.0f;
    float                          _elapsed  = 0.0f;
    std::function<float(float)>    _ease;
    bool                           _running = false;

public:
    void Begin(engine::Rigidbody& body, const engine::Vector3& to, float duration, std::function<float(float)> ease);
    // One physics step; true on the step that reaches the end.
    bool FixedStep(float step);
    bool IsRunning() const { return _running; }
};

} // namespace LevelGame::Traps
