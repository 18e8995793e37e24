/*
 * Turns tween progress into values for a single axis, Euler angles, a jump path and a shake. Begin
 * captures the start through the getter and folds a relative end into an absolute one, and Render
 * blends from those captured values and writes through the setter. The _captured flag keeps a
 * second Begin from reading a new start. Random numbers are drawn in the shake's Begin, so its
 * Render is repeatable for a given progress.
 */
#include "engine/tween/TweenActions.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.hpp"
#include "engine/math/Mathf.hpp"

namespace engine {

// ---- one axis ------------------------------------------------------------------

AxisAction::AxisAction(std::function<Vector3()> get, std::function<void(const Vector3&)> set, int axis, float end)
    : _get(std::move(get)), _set(std::move(set)), _axis(axis), _end(end) {}

void AxisAction::Begin() {
    if (_captured) return;
    _captured = true;
    _start    = _get()[_axis];
    // With a start of 3, a relative end of 2 becomes 5. Without the _captured check, a second
    // Begin would add the start again.
    if (_relative) _end += _start;
}

void AxisAction::Render(float progress) {
    // Reads the whole vector afresh so that changes made to the other two axes since the last
    // frame survive the write.
    Vector3 v = _get();
    v[_axis]  = _start + (_end - _start) * progress;
    _set(v);
}

// With a current value of 10 and an end of 4, an absolute tween runs from 4 to 10 and a relative
// one from 14 to 10. Setting _captured stops Begin from replacing these ends, so _relative has to
// be set before this call.
void AxisAction::SetFrom() {
    Vector3     v       = _get();
    const float current = v[_axis];
    _start              = _relative ? current + _end : _end;
    _end                = current;
    _captured           = true;
    v[_axis]            = _start;
    _set(v);
}

// ---- euler spin ----------------------------------------------------------------

EulerAction::EulerAction(std::function<Quaternion()> get, std::function<void(const Quaternion&)> set, Vector3 endEuler)
    : _get(std::move(get)), _set(std::move(set)), _end(endEuler) {}

void EulerAction::Begin() {
    if (_captured) return;
    _captured = true;
    _start    = _get().eulerAngles();
    // The sum isn't wrapped: a start of 90 with a relative end of 360 gives 450, which keeps the
    // full turn.
    if (_relative) _end += _start;
}

void EulerAction::Render(float progress) { _set(Quaternion::Euler(Vector3::LerpUnclamped(_start, _end, progress))); }

// ---- jump ----------------------------------------------------------------------

JumpAction::JumpAction(std::function<Vector3()> get, std::function<void(const Vector3&)> set, Vector3 end, float height,
                       int jumps)
    : _get(std::move(get)), _set(std::move(set)), _end(end), _height(height), _jumps(std::max(1, jumps)) {}

void JumpAction::Begin() {
    if (_captured) return;
    _captured = true;
    _start    = _get();
    if (_relative) _end += _start;
}

// Each hop is the parabola 4h·p·(1−p) over its share of the progress: the peak is exactly `height`
// above the straight line, and every hop touches down on it.
void JumpAction::Render(float progress) {
    // The straight move may overshoot with the ease, but the hops use clamped progress, so no
    // extra hop starts beyond either end. With two jumps, progress 0.25 gives hops 0.5 and phase
    // 0.5, the peak of the first hop; progress 1 gives phase 0.
    const Vector3 base  = Vector3::LerpUnclamped(_start, _end, progress);
    const float   hops  = Mathf::Clamp01(progress) * static_cast<float>(_jumps);
    const float   phase = hops - std::floor(hops);
    _set(base + Vector3(0.0f, 4.0f * _height * phase * (1.0f - phase), 0.0f));
}

// ---- shake ---------------------------------------------------------------------

ShakeAction::ShakeAction(std::function<Vector3()> get, std::function<void(const Vector3&)> set, float duration,
                         Vector3 strength, int vibrato, float randomness, bool snapping, bool fadeOut)
    : _get(std::move(get)),
      _set(std::move(set)),
      _strength(strength),
      _shakes(std::max(2, static_cast<int>(static_cast<float>(std::max(0, vibrato)) * std::max(0.0f, duration)))),
      _randomness(Mathf::Clamp(randomness, 0.0f, 180.0f)),
      _snapping(snapping),
      _fadeOut(fadeOut) {}

namespace {
Vector3 AnyPerpendicular(Vector3 dir) {
    Vector3 axis = Vector3::Cross(dir, Random::onUnitSphere());
    // A random vector nearly parallel to dir gives a cross product too short to normalize. The
    // fallback crosses with up, or with right when dir is itself close to vertical.
    if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(dir, std::abs(dir.y) < 0.9f ? Vector3::up : Vector3::right);
    return axis.normalized();
}
} // namespace

void ShakeAction::Begin() {
    if (_captured) return;
    _captured = true;
    _start    = _get();
    _offsets.clear();
    _offsets.reserve(static_cast<std::size_t>(_shakes) + 2);
    _offsets.push_back(Vector3::zero);
    Vector3 dir = Random::onUnitSphere();
    for (int i = 0; i < _shakes; ++i) {
        if (i > 0) {
            // Mostly back the other way, turned by up to `randomness` degrees.
            const float angle = 180.0f + Random::Range(-_randomness, _randomness);
            dir               = (Quaternion::AngleAxis(angle, AnyPerpendicular(dir)) * dir).normalized();
        }
        // Four fading shakes are scaled by 1, 0.75, 0.5 and 0.25; the closing zero is added after
        // the loop.
        const float decay  = _fadeOut ? static_cast<float>(_shakes - i) / static_cast<float>(_shakes) : 1.0f;
        Vector3     offset = Vector3::Scale(dir, _strength) * decay;
        if (_snapping) offset = Vector3(std::round(offset.x), std::round(offset.y), std::round(offset.z));
        _offsets.push_back(offset);
    }
    _offsets.push_back(Vector3::zero);
}

// Four shakes make six points and five segments, so progress 0.5 gives x = 2.5, halfway between
// points 2 and 3. At progress 1 the index is held at 4 with f = 1, which lands on the final zero
// without reading past the end.
void ShakeAction::Render(float progress) {
    if (_offsets.empty()) return;
    const int   segments = static_cast<int>(_offsets.size()) - 1;
    const float x        = Mathf::Clamp01(progress) * static_cast<float>(segments);
    const int   i        = std::min(static_cast<int>(x), segments - 1);
    const float f        = x - static_cast<float>(i);
    const auto  at       = static_cast<std::size_t>(i);
    _set(_start + Vector3::LerpUnclamped(_offsets[at], _offsets[at + 1], f));
}

} // namespace engine
