/*
 * Turns a list of key points into a curve that can be sampled at any time. The constructor does
 * the preparation once: it checks the keys, sorts them, then derives one tangent per key at the
 * same index. Evaluate only reads those two parallel arrays, so keys and tangents must change
 * together.
 */
#include "engine/tween/AnimationCurve.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys, CurveInterpolation interpolation)
    : _keys(std::move(keys)), _interpolation(interpolation) {
    // Runs before the sort because a NaN time would break its ordering, and so the index in the
    // message is the caller's own.
    for (std::size_t i = 0; i < _keys.size(); ++i) {
        if (!std::isfinite(_keys[i].Time) || !std::isfinite(_keys[i].Value))
            throw std::invalid_argument("AnimationCurve: key " + std::to_string(i) + " has a time or value that is not finite");
    }
    // Stable, so keys sharing a time keep the caller's order, which sets the direction of the
    // step.
    std::stable_sort(_keys.begin(), _keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.Time < b.Time; });
    ComputeTangents();
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    return AnimationCurve({{timeStart, valueStart}, {timeEnd, valueEnd}}, CurveInterpolation::Linear);
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    return AnimationCurve({{timeStart, valueStart}, {timeEnd, valueEnd}}, CurveInterpolation::Smooth);
}

// Interior tangents are the slope between the neighbours; a key that is a peak or a valley gets a flat
// tangent, which keeps the curve from overshooting it.
void AnimationCurve::ComputeTangents() {
    const std::size_t n = _keys.size();
    _tangents.assign(n, 0.0f);
    for (std::size_t i = 1; i + 1 < n; ++i) {
        const Keyframe& prev = _keys[i - 1];
        const Keyframe& key  = _keys[i];
        const Keyframe& next = _keys[i + 1];
        const float     span = next.Time - prev.Time;
        if (span <= 0.0f) continue;
        // Keys (0,0), (1,2), (2,1) give 2 * -1 = -2, so the middle stays flat; (0,0), (1,1), (3,4)
        // give a slope of 4/3.
        if ((key.Value - prev.Value) * (next.Value - key.Value) <= 0.0f) continue;
        _tangents[i] = (next.Value - prev.Value) / span;
    }
}

float AnimationCurve::Evaluate(float time) const {
    if (_keys.empty()) return 0.0f;
    if (!(time > _keys.front().Time)) return _keys.front().Value; // NaN reads the first key
    if (time >= _keys.back().Time) return _keys.back().Value;

    // First key strictly after `time`; keys sharing a time make a step.
    const auto after = std::upper_bound(_keys.begin(), _keys.end(), time,
                                        [](float t, const Keyframe& k) { return t < k.Time; });
    // The two early returns leave `time` strictly inside the keys, so i1 is neither 0 nor past the
    // end, and dt is above zero.
    const std::size_t i1 = static_cast<std::size_t>(after - _keys.begin());
    const std::size_t i0 = i1 - 1;
    const Keyframe&   a  = _keys[i0];
    const Keyframe&   b  = _keys[i1];
    const float       dt = b.Time - a.Time;
    const float       u  = (time - a.Time) / dt;
    if (_interpolation == CurveInterpolation::Linear) return a.Value + (b.Value - a.Value) * u;

    const float u2  = u * u;
    const float u3  = u2 * u;
    const float h00 = 2.0f * u3 - 3.0f * u2 + 1.0f;
    const float h10 = u3 - 2.0f * u2 + u;
    const float h01 = -2.0f * u3 + 3.0f * u2;
    const float h11 = u3 - u2;
    // Tangents are per unit of time, so dt scales them to the segment.
    return h00 * a.Value + h10 * dt * _tangents[i0] + h01 * b.Value + h11 * dt * _tangents[i1];
}

} // namespace engine
