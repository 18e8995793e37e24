/*
 * Carries a body from where it stands at Begin to a target, advancing by one FixedStep call at a
 * time. Calling Begin again replaces a move under way.
 */
#include "game/levels/Traps/EasedBodyMove.hpp"

#include "engine/physics/Rigidbody.hpp"

namespace LevelGame::Traps {

void EasedBodyMove::Begin(engine::Rigidbody& body, const engine::Vector3& to, float duration, std::function<float(float)> ease) {
    _body     = body;
    _from     = body.position();
    _to       = to;
    _duration = duration;
    _elapsed  = 0.0f;
    _ease     = std::move(ease);
    _running  = true;
}

bool EasedBodyMove::FixedStep(float step) {
    if (!_running) return false;
    engine::Rigidbody* body = _body.Get();
    // If the body is gone, the move ends without reporting arrival.
    if (!body) {
        _running = false;
        return false;
    }
    _elapsed += step;
    // Capped at 1, so with a duration of 0.5 an elapsed 0.52 gives 1, not 1.04. A duration of zero
    // finishes on the first step.
    const float t    = _duration > 0.0f ? (_elapsed < _duration ? _elapsed / _duration : 1.0f) : 1.0f;
    const float eased = _ease ? _ease(t) : t;
    body->MovePosition(_from + (_to - _from) * eased);
    if (t < 1.0f) return false;
    _running = false;
    return true;
}

} // namespace LevelGame::Traps
