/*
 * Scale aims at the target size, and Update steps towards it in unscaled time, then back to the
 * size recorded in Awake. Looping repeats the trip; otherwise the size rests at the default until
 * the next Scale.
 */
#include "game/arena/Tools/ScaleAnimation.hpp"

#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"

namespace Tools {

namespace {
// Compared with a squared length, so it means a difference of about 0.00001.
constexpr float SameScaleSqr = 1e-10f;

bool SameScale(const engine::Vector3& a, const engine::Vector3& b) { return (a - b).sqrMagnitude() < SameScaleSqr; }
} // namespace

void ScaleAnimation::Awake() { _defaultScale = transform().localScale(); }

void ScaleAnimation::OnEnable() {
    if (_startOnEnable) Scale();
}

void ScaleAnimation::Scale() {
    _isRunning    = true;
    _currentScale = _targetScale;
}

void ScaleAnimation::Update() {
    if (!_isRunning) return;
    engine::Transform& own = transform();
    own.SetLocalScale(engine::Vector3::MoveTowards(own.localScale(), _currentScale, _speed * engine::Time::unscaledDeltaTime()));
    // With a default of 1 and a target of 1.2, reaching 1.2 turns the aim back to 1.
    if (SameScale(own.localScale(), _currentScale)) _currentScale = _defaultScale;
    if (_isLoop && SameScale(own.localScale(), _defaultScale)) _currentScale = _targetScale;
}

} // namespace Tools
